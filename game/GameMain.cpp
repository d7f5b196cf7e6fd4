#include "GameMain.h"

#include "GameClient.h"
#include "ProductInfo.h"

#include "core/Logger.h"
#include "core/Random.h"
#include "graphics/DirectXGraphics.h"
#include "platform/FileSystem.h"

int GameMain(const cLaunchParams& params)
{
    RandomSeed();
    const std::string userFolder =
        GetUserDataRoot() + "/" + product::kDeveloperFolder + "/" + product::kShortName;
    if (!CreateFolders(userFolder))
        LOG_WARNING("Can not create profile folder: %s", userFolder.c_str());

    cWin32Application* application = cWin32Application::Instance();
    if (!application->CreateMainWindow(params, product::kShortName, product::kFirstWindowTitle, userFolder))
        return 0;

    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    graphics->SetDefaultFilter(1);
    graphics->SetDesignRect(0, 0, product::kDesignWidth, product::kDesignHeight);
    VideoMode mode = graphics->GetInitialMode();
    // The stored settings are not read at this point of start-up yet, and their
    // default is full screen: open a window until they are.
    mode.windowed = true;
    if (!graphics->CreateDevice(mode))
        return 0;
    graphics->InitShaders(0x200, 0x200);
    graphics->SetDepthTest(false);

    cGameClient client;
    if (!client.Init())
        return 0;
    application->Run(&client);
    return 0;
}
