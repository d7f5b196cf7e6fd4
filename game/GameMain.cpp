#include "GameMain.h"

#include "BuildStamp.h"
#include "GameClient.h"
#include "ProductInfo.h"

#include "app/Shell.h"
#include "config/Config.h"
#include "core/CrashHandler.h"
#include "core/Logger.h"
#include "core/Random.h"
#include "core/StringHelpers.h"
#include "framework/FrameworkUtils.h"
#include "graphics/DirectXGraphics.h"
#include "input/InputManager.h"
#include "resource/ResourceManager.h"
#include "script/ScriptServer.h"
#include "text/TextManager.h"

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
    return true;
}

} // namespace

int GameMain(const cLaunchParams& params)
{
    cConfig* config = cConfig::Instance();
    config->SetValue("short_name", product::kShortName);
    config->Load();
    cLogger::Instance()->Open(true, true);
    LOG_MESSAGE("Version: %s\n", BuildStamp().c_str());
    InstallCrashHandler(config->GetValue("log_directory"));
    RandomSeed();

    // The pack builder needs no window: it runs before one would be opened.
    if (params.commandLine.find("-pack") != std::string::npos) {
        CreateResourceTypeOwners();
        AddResourceGroups();
        cFrameworkUtils::ProcessCommandLine(params.commandLine, kDefaultPackFolder, "");
        return 0;
    }

    cWin32Application* application = cWin32Application::Instance();
    if (!application->CreateMainWindow(params, product::kShortName, product::kFirstWindowTitle,
                                       config->GetUserFolder())) {
        // Another instance runs (or no window): its profiles are left alone.
        config->Save();
        OpenProductLinks();
        return 0;
    }
    if (!CreateGraphics())
        return 0;

    cGameClient client;
    if (!client.Init())
        return 0;
    cInputManager::Instance()->Init(false);
    CreateResourceTypeOwners();
    AddResourceGroups();
    cFrameworkUtils::ProcessCommandLine(params.commandLine, kDefaultPackFolder, "");
    cFrameworkUtils::InitEngine(kPlatformName);

    config->AddSavedKey("video.frame_cap");
    application->SetFrameCap(StringToInt(config->GetValue("video.frame_cap")));
    application->Run(&client);

    config->Save();
    OpenProductLinks();
    return 0;
}
