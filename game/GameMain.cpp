#include "GameMain.h"

#include "BuildStamp.h"
#include "ProductInfo.h"
#include "ScreenSetup.h"
#include "menu/RateController.h"
#include "screens/DialogManager.h"
#include "screens/GameApplication.h"
#include "screens/GameWidgetTypes.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/LevelEvent.h"
#include "sim/LevelScript.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProfiles.h"
#include "sim/ProfileNotices.h"
#include "sim/ProductInfo.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"

#include "app/Shell.h"
#include "config/Config.h"
#include "core/CrashHandler.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "core/StringHelpers.h"
#include "framework/FrameworkUtils.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsResourceTypes.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "input/InputManager.h"
#include "io/CurrentFolder.h"
#include "platform/DisplayLoss.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"
#include "sound/SoundManager.h"
#include "sound/SoundResource.h"
#include "text/TextManager.h"

namespace {

constexpr const char* kDefaultPackFolder = "../data";

// The links and the helper program that every ending offers the player.
void OpenProductLinks()
{
    OpenLinkFile("play.url");
    StartProgram("fscommand\\lobrun.exe");
}

// The owners of resource types register them before any group is scanned.
void CreateResourceTypeOwners()
{
    TextManager::Instance();
    // Plays on the default device; without one the game runs silent.
    cSoundManager::Instance();
}

void AddResourceGroups()
{
    cResourceManager* resources = cResourceManager::Instance();
    resources->AddGroup("data");
    resources->AddGroup(cFrameworkUtils::GetLocalizationPath(""));
    resources->AddGroup("splash");
    resources->AddGroup("fsdata");
    cProductInfo::AddProductResourceGroup();
}

// Their commands exist before any Lua state that may call them is made.
void CreateScriptCommandOwners()
{
    cScriptServer::Instance();
    cQuestManager::Instance();
    cLevelScript::Instance();
}

// The graphics device in the display mode of the stored settings; false when it could not be made.
bool CreateGraphics()
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    graphics->SetDefaultFilter(1);
    graphics->SetDesignRect(0, 0, product::kDesignWidth, product::kDesignHeight);
    if (!graphics->CreateDevice(graphics->GetInitialMode()))
        return false;
    graphics->InitShaders(0x200, 0x200);
    graphics->SetDepthTest(false);
    // Before the engine settings map the fonts.
    cDirectXGraphicsText::CreateInstance()->SetLayoutRect(graphics->GetDesignRect());
    return true;
}

bool HasWord(const std::string& commandLine, const std::string& word)
{
    std::vector<std::string> words;
    SplitCommandLine(commandLine.c_str(), words);
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::string JoinFolders(const std::vector<std::string>& folders)
{
    std::string text;
    for (const std::string& folder : folders)
        text += (text.empty() ? "" : ", ") + folder;
    return text;
}

// The display went under the running game: the player's state is kept as a quit keeps it,
// without the screens, which can no longer be touched.
void SaveForLostDisplay()
{
    LOG_WARNING("The display was lost: the game saves the player and ends");
    if (cLevel* level = cLevelSession::ShownLevel())
        level->KeepResultOfMetGoals();
    SavePlayerProfiles();
    cConfig::Instance()->Save();
}

} // namespace

int GameMain(const cLaunchParams& params)
{
    int exitCode = 0;
    if (!StartGame(params, exitCode))
        return exitCode;
    {
        cGameApplication application;
        if (HasWord(params.commandLine, "--quit-at-menu"))
            application.QuitWhenMainMenuShows();
        PrepareGameRun();
        cWin32Application::Instance()->Run(&application);
        FinishGameRun();
        exitCode = application.ExitCode();
    }
    const int ended = EndGame();
    return exitCode != 0 ? exitCode : ended;
}

bool StartGame(const cLaunchParams& params, int& exitCode)
{
    exitCode = 0;
    cProductInfo::Instance();
    cConfig* config = cConfig::Instance();
    config->SetValue("short_name", product::kShortName);
    // The pack builder needs no window: it runs before one would be opened. It keeps no
    // players either, so another account's folder does not stop it.
    const bool packBuilder = params.commandLine.find("-pack") != std::string::npos;
    if (!config->Load() && !config->FolderRefusal().empty() && !packBuilder) {
        // Another account's players: nothing of theirs is touched, and the one who started
        // this copy was told whose they are (standard error).
        exitCode = 1;
        return false;
    }
    // From here on a crash also leaves its files beside the log.
    InstallCrashHandler(config->GetValue("log_directory"));
    cWin32Application* shell = cWin32Application::Instance();
    if (!packBuilder && params.singleInstance &&
        !shell->ClaimSingleInstance(product::kShortName, config->GetUserFolder())) {
        // A second copy: it writes nothing that the first owns (log files, settings,
        // profiles). Whether that one shows its window is its own business.
        LOG_MESSAGE(shell->SingleInstance().HolderAsked()
                        ? "%s is already running for this user: it was asked to bring its window to the front"
                        : "%s is already running for this user, and could not be asked to bring its window to the front",
                    product::kShortName);
        OpenProductLinks();
        return false;
    }

    cLogger::Instance()->Open(true, true);
    LOG_MESSAGE("Version: %s\n", BuildStamp().c_str());
    // Two copies on one folder write over each other's players: the player is told when the
    // game cannot keep them apart.
    if (const cSingleInstance& instance = shell->SingleInstance(); !instance.LockFailure().empty()) {
        LOG_WARNING("The single-instance lock could not be taken (%s): the game runs without it, and another copy "
                    "may be running on the same players",
                    instance.LockFailure().c_str());
        QueueProfileNotice("instance_unlocked_title", "instance_unlocked_text");
    }
    if (params.randomSeed)
        RandomSeedWith(*params.randomSeed);
    else
        RandomSeed();

    if (packBuilder) {
        // Scene descriptions are compiled without a device: no shaders to ask about.
        new cSceneManager(sSceneSetup{false});
        RegisterGameWidgetTypes(cSceneManager::Instance()->Factory());
        cScriptServer::Instance();
        TextManager::Instance();
        // The sound type without the sound manager: packing plays nothing, and a machine
        // without sound would say so.
        RegisterSoundResourceType(cResourceManager::Instance());
        // The device's types without a device: fonts, textures, models and effects are
        // packed under their own types, not as plain data the game could not use.
        RegisterGraphicsResourceTypes();
        AddResourceGroups();
        cFrameworkUtils::ProcessCommandLine(params.commandLine, kDefaultPackFolder, "");
        return false;
    }
    if (!params.hasGameData)
        LOG_FATAL("game_config.xml is missing! No game data (\"data\" or \"resources.dat\") in %s; start the "
                  "game in its data folder or name that folder with --data DIR",
                  JoinFolders(params.searchedDataFolders).c_str());
    LOG_MESSAGE("Game data: %s", GetCurrentFolder().c_str());

    if (!shell->CreateMainWindow(params, product::kShortName, product::kFirstWindowTitle,
                                       config->GetUserFolder())) {
        // No window (the reason is logged): a failed start. Nothing was bound or changed,
        // so the settings are not saved (a save now would write them empty).
        exitCode = 1;
        return false;
    }
    if (!CreateGraphics())
        return false;

    cInputManager::Instance()->Init(false);
    CreateScriptCommandOwners();
    // Its block is read with the profile list: made later, the rated state would be lost.
    cRateController::Instance();
    StartPlayerProfiles();
    RegisterGameWidgetTypes(cSceneManager::Instance()->Factory());
    CreateResourceTypeOwners();
    AddResourceGroups();
    cFrameworkUtils::ProcessCommandLine(params.commandLine, kDefaultPackFolder, "");
    // A damaged install cannot be played: say which file, rather than fail later without data.
    if (std::vector<std::string> refused = cResourceManager::Instance()->RefusedPacks(); !refused.empty()) {
        for (std::string& pack : refused)
            pack = pack.starts_with('/') ? pack : GetCurrentFolder() + "/" + pack;
        LOG_FATAL("The game data is damaged: the pack file %s could not be read; install the game again",
                  JoinFolders(refused).c_str());
    }
    // Without them the game still starts, silent and without its levels' rules: say so.
    if (cScriptResource::TypeRegistry().Count() == 0)
        LOG_ERROR("The game data has no scripts (no data/scripts folder): levels, quests and the map run without them");
    if (cSoundResource::TypeRegistry().Count() == 0)
        LOG_ERROR("The game data has no sounds (no data/sounds folder): the game plays no sound or music");
    cDialogManager::Instance();
    // Level descriptions name their event kinds.
    cLevelEventTypes::Instance()->AddStandardKinds();
    // Read before the loading thread starts: buildings are made from its tables on this thread.
    cBuildingCatalogue::Instance();
    return true;
}

void PrepareGameRun()
{
    SetDisplayLostAction(&SaveForLostDisplay);
    SetUpDefaultCamera();
    ShowCursor();
    cConfig* config = cConfig::Instance();
    config->AddSavedKey("video.frame_cap");
    cWin32Application::Instance()->SetFrameCap(StringToInt(config->GetValue("video.frame_cap")));
}

void FinishGameRun()
{
    // A close, a quit from the menu or a termination signal: a level left with its goals met
    // (its results held back by a minigame) keeps its result, as leaving it by its menu would.
    if (cLevel* level = cLevelSession::ShownLevel())
        level->KeepResultOfMetGoals();
    // Objects still waiting for their parent (the loop may end during loading) join the
    // tree (one still update), which deletes them with itself.
    cSceneManager::Instance()->Update(0.0f);
    // A tool still carried points into the catalogue, which goes before the scene: put it
    // down while both are there, so the level's teardown finds nothing carried.
    ScreenServices().ToolCursor().Cancel();
    // The player's state is kept.
    SavePlayerProfiles();
}

int EndGame()
{
    cConfig::Instance()->Save();
    // From here on the singletons go: a lost display ends the game without a save.
    SetDisplayLostAction(nullptr);
    OpenProductLinks();
    return 0;
}
