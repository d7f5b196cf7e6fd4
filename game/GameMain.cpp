#include "GameMain.h"

#include "GameClient.h"
#include "ProductInfo.h"

#include "core/Logger.h"
#include "core/Random.h"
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
    application->SetWindowMode(0, 0, product::kDesignWidth, product::kDesignHeight, false);

    cGameClient client;
    if (!client.Init(*application))
        return 0;
    application->Run(&client);
    return 0;
}
