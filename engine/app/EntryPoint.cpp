#include "app/EntryPoint.h"

#include "app/Language.h"
#include "app/Shell.h"
#include "core/Singleton.h"
#include "core/TextConversion.h"
#include "platform/FileSystem.h"

#include <vector>

void ChooseWorkingDirectory()
{
    if (EntryExists("data") || EntryExists("resources.dat"))
        return;
    const std::string folder = GetExecutableFolder();
    if (!folder.empty())
        SetWorkingDirectory(folder);
}

int RunEntryPoint(int argc, char** argv, GameMainFunction gameMain)
{
    cLaunchParams params;
    params.singleInstance = true;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            params.commandLine += ' ';
        // Arguments arrive already split; quote those with blanks so the words survive.
        const std::string word = argv[i];
        params.commandLine += word.find_first_of(" \t") == std::string::npos ? word : "\"" + word + "\"";
    }

    ChooseWorkingDirectory();

    std::vector<std::string> words;
    SplitCommandLine(params.commandLine.c_str(), words);
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == "-lang") {
            SetLanguage(words[i + 1]);
            break;
        }
    }

    const int result = gameMain(params);
    if (result == 0)
        OpenBetaLink();
    DestroyAllSingletons();
    return result;
}
