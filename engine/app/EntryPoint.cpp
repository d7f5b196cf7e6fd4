/*
 * Turns the raw arguments into a cLaunchParams and wraps the game's main function in set-up and
 * clean-up. The arguments are read first: --data is taken out and the other words are joined into
 * one command line. The working directory is settled next, since later steps such as reading the
 * beta link depend on it. Options this code doesn't know are not refused but passed on to the game
 * in the command line.
 */
#include "app/EntryPoint.h"

#include "app/Shell.h"
#include "core/Singleton.h"
#include "core/TextConversion.h"
#include "framework/Language.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Options:\n"
    "  --data DIR     play on the game data in DIR: a folder holding the content folders or\n"
    "                 the packs the pack builder wrote (\"data\", \"localization.en\", ...).\n"
    "                 Without it the game looks in the working folder, in the program's\n"
    "                 folder, in share/resort beside the program's bin folder (where\n"
    "                 \"cmake --install\" puts the packs) and in the data folder the\n"
    "                 program was built with.\n"
    "  -lang CODE     prefer the texts of the language CODE (\"localization.CODE\")\n"
    "  -loc CODE      also load the texts group \"localization.CODE\"\n"
    "  -pack          build pack files from the content folders instead of playing:\n"
    "    -o DIR         the folder the packs are written to (default ../data)\n"
    "    -f PATTERN     pack only the folders matching PATTERN\n"
    "    -no_compress   store the entries uncompressed\n"
    "    -reorder       write byte-swapped fields\n"
    "  --quit-at-menu end the game with exit code 0 once the main menu has been drawn,\n"
    "                 1 when the menu could not be built\n"
    "                 (a check that the game starts on its data)\n"
    "  --help         print this text\n";

// Either name is enough, and only its presence is checked, not what it contains.
bool HoldsGameData(const std::string& folder)
{
    return EntryExists(folder + "/data") || EntryExists(folder + "/resources.dat");
}

// An installed program lives in <prefix>/bin and its data in <prefix>/share/resort.
std::string InstalledDataFolder(const std::string& executableFolder)
{
    // "/opt/game/bin" gives "/opt/game/share/resort"; a folder without any slash gives an empty
    // string, which the candidate loop skips.
    const size_t slash = executableFolder.find_last_of('/');
    return slash == std::string::npos ? std::string() : executableFolder.substr(0, slash) + "/share/resort";
}

std::string Absolute(const std::string& folder)
{
    // A relative folder is resolved against the working directory of the moment, so this has to
    // run before that directory changes: "mods" in "/home/p" becomes "/home/p/mods".
    return !folder.empty() && folder[0] == '/' ? folder : GetWorkingDirectory() + "/" + folder;
}

} // namespace

void ChooseWorkingDirectory(const std::string& dataOption, const std::string& executableFolder,
                            const std::string& builtInDataFolder, cLaunchParams& params)
{
    std::vector<std::string> candidates;
    // A folder named by --data is the sole candidate: when it holds no game data, no other place
    // is tried and the working directory stays as it was.
    if (!dataOption.empty()) {
        candidates.push_back(Absolute(dataOption));
    } else {
        candidates.push_back(GetWorkingDirectory());
        candidates.push_back(executableFolder);
        candidates.push_back(InstalledDataFolder(executableFolder));
        if (!builtInDataFolder.empty())
            candidates.push_back(builtInDataFolder);
    }
    params.searchedDataFolders.clear();
    for (const std::string& folder : candidates) {
        if (folder.empty())
            continue;
        params.searchedDataFolders.push_back(folder);
        // A folder that holds data but cannot be entered is passed over and the search goes on. On
        // success the recorded list ends with the chosen folder.
        if (HoldsGameData(folder) && SetWorkingDirectory(folder)) {
            params.hasGameData = true;
            return;
        }
    }
    params.hasGameData = false;
    if (dataOption.empty() && !executableFolder.empty())
        SetWorkingDirectory(executableFolder);
}

int RunEntryPoint(int argc, char** argv, GameMainFunction gameMain, const std::string& builtInDataFolder)
{
    cLaunchParams params;
    params.singleInstance = true;
    std::string dataOption;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help") {
            std::printf("Usage: %s [options]\n%s", argv[0], kUsage);
            return 0;
        }
        if (word == "--data") {
            if (i + 1 == argc) {
                std::fprintf(stderr, "--data needs a folder.\nUsage: %s [options]\n%s", argv[0], kUsage);
                return 1;
            }
            // Kept out of the command line: a folder name is no game option.
            dataOption = argv[++i];
            continue;
        }
        if (!params.commandLine.empty())
            params.commandLine += ' ';
        // Arguments arrive already split; quote those with blanks so the words survive.
        params.commandLine += word.find_first_of(" \t") == std::string::npos ? word : "\"" + word + "\"";
    }

    ChooseWorkingDirectory(dataOption, GetExecutableFolder(), builtInDataFolder, params);

    std::vector<std::string> words;
    SplitCommandLine(params.commandLine.c_str(), words);
    // Comparing i + 1 with the size ignores a -lang that ends the line without a code, and an
    // empty list cannot wrap the unsigned size. The first -lang followed by a word wins.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == "-lang") {
            SetLanguage(words[i + 1]);
            break;
        }
    }

    const int result = gameMain(params);
    // A game that ended with an error code opens no link.
    if (result == 0)
        OpenBetaLink();
    DestroyAllSingletons();
    return result;
}
