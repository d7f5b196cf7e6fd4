// Start-up services of the engine: the choice of the localisation group, the
// command line with its pack-builder mode, and the set-up from "game_config".
#pragma once

#include <string>

class cFrameworkUtils
{
public:
    // The first of prefix + "localization.<language>" and prefix + "localization.en" that
    // exists in the working directory, else prefix + "localization".
    static std::string GetLocalizationPath(const std::string& prefix);

    // 1 to go on with the game (after adding the "-loc" groups), 0 when the text asked
    // for the pack builder and it ran.
    static int ProcessCommandLine(const std::string& commandLine, const std::string& defaultOutputFolder,
                                  const std::string& prefix);

    // Packs "data", "SaveSlots" when present, every "localization*" folder and, always
    // stored, every "dataAudio*" folder into the output folder.
    static void BuildPacks(bool compress, bool reorder, const std::string& outputFolder, const std::string& prefix);
    // Packs every folder that matches the pattern.
    static void BuildFilteredPacks(bool compress, bool reorder, const std::string& outputFolder,
                                   const std::string& prefix, const std::string& folderPattern);

    // Sets the engine up from the "game_config" resource (fatal when it is missing): the
    // texts of the platform variant, the text switches, the app-store link settings and
    // the fonts by id and the cursors.
    static void InitEngine(const std::string& platformName);
    // Only the fonts by id of "game_config"; false when it is missing.
    static bool MapConfigFonts();
};
