#include "GameMain.h"

#include "BuildStamp.h"
#include "GameClient.h"
#include "ProductInfo.h"
#include "ScreenSetup.h"
#include "menu/RateController.h"
#include "sim/PlayerProfiles.h"

#include "app/Shell.h"
#include "config/Config.h"
#include "core/CrashHandler.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "core/StringHelpers.h"
#include "framework/FrameworkUtils.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "input/InputManager.h"
#include "resource/ResourceManager.h"
#include "script/ScriptServer.h"
#include "sound/SoundManager.h"
#include "text/TextManager.h"

#include <chrono>

namespace {

constexpr const char* kDefaultPackFolder = "../data";
constexpr const char* kPlatformName = "pc";

// The links and the helper program that every ending offers the player.
void OpenProductLinks()
{
    OpenLinkFile("play.url");
    StartProgram("fscommand\\lobrun.exe");
}

// The owners of resource types register them before any group is scanned.
void CreateResourceTypeOwners()
{
    cScriptServer::Instance();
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
    resources->AddGroup("product");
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

std::string JoinFolders(const std::vector<std::string>& folders)
{
    std::string text;
    for (const std::string& folder : folders)
        text += (text.empty() ? "" : ", ") + folder;
    return text;
}

} // namespace

int GameMain(const cLaunchParams& params)
{
    const auto started = std::chrono::steady_clock::now();
    cConfig* config = cConfig::Instance();
    config->SetValue("short_name", product::kShortName);
    config->Load();
    // From here on a crash also leaves its files beside the log.
    InstallCrashHandler(config->GetValue("log_directory"));

    // The pack builder needs no window: it runs before one would be opened.
    const bool packBuilder = params.commandLine.find("-pack") != std::string::npos;
    cWin32Application* application = cWin32Application::Instance();
    if (!packBuilder && params.singleInstance &&
        !application->ClaimSingleInstance(product::kShortName, config->GetUserFolder())) {
        // A second copy: it has raised the first and writes nothing that copy owns
        // (log files, settings, profiles).
        LOG_MESSAGE("%s is already running: its window was brought to the front", product::kShortName);
        OpenProductLinks();
        return 0;
    }

    cLogger::Instance()->Open(true, true);
    LOG_MESSAGE("Version: %s\n", BuildStamp().c_str());
    RandomSeed();

    if (packBuilder) {
        // Scene descriptions are compiled without a device: no shaders to ask about.
        new cSceneManager(sSceneSetup{false});
        CreateResourceTypeOwners();
        AddResourceGroups();
        cFrameworkUtils::ProcessCommandLine(params.commandLine, kDefaultPackFolder, "");
        return 0;
    }
    if (!params.hasGameData)
        LOG_FATAL("game_config.xml is missing! No game data (\"data\" or \"resources.dat\") in %s; start the "
                  "game in its data folder or name that folder with --data DIR",
                  JoinFolders(params.searchedDataFolders).c_str());

    if (!application->CreateMainWindow(params, product::kShortName, product::kFirstWindowTitle,
                                       config->GetUserFolder())) {
        // No window (the reason is logged): a failed start. Nothing was bound or changed,
        // so the settings are not saved (a save now would write them empty).
        return 1;
    }
    if (!CreateGraphics())
        return 0;

    cInputManager::Instance()->Init(false);
    // Its block is read with the profile list: made later, the rated state would be lost.
    cRateController::Instance();
    StartPlayerProfiles();
    cSceneManager::Instance();
    CreateResourceTypeOwners();
    AddResourceGroups();
    cFrameworkUtils::ProcessCommandLine(params.commandLine, kDefaultPackFolder, "");
    cFrameworkUtils::InitEngine(kPlatformName);

    cGameClient client(started);
    SetUpDefaultCamera();
    ShowCursor();
    client.Start();

    config->AddSavedKey("video.frame_cap");
    application->SetFrameCap(StringToInt(config->GetValue("video.frame_cap")));
    application->Run(&client);

    SavePlayerProfiles();
    config->Save();
    OpenProductLinks();
    return 0;
}
