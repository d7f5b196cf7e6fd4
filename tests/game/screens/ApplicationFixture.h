// The game's application run in-process on the real content, as the start-up makes it
// (without a window): its loading thread builds the screens while the test runs frames.
// Every test starts in a fresh user folder with a fresh player, so that no name or
// record is left from an earlier run.
#pragma once

#include "../ContentScene.h"
#include "CurrentPlayer.h"
#include "ScreenSetup.h"
#include "config/UserDataFolder.h"

#include "screens/DialogManager.h"
#include "screens/GameApplication.h"
#include "screens/GameFlow.h"
#include "screens/GameWidgetTypes.h"
#include "screens/GlobalPanel.h"
#include "screens/MainMenu.h"

#include "framework/FrameworkHost.h"
#include "framework/GameCamera.h"
#include "framework/SceneManager.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "input/InputManager.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEvent.h"
#include "sim/LevelScript.h"
#include "sim/ProductInfo.h"
#include "sim/QuestManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The window as the flow sees it: the close callback kept, quits counted; the cursor
// goes to the shell that was there.
class cRecordingHost final : public cFrameworkHost
{
public:
    explicit cRecordingHost(cFrameworkHost* shell) : m_shell(shell) {}
    cPlatformCursor* SetCursor(cPlatformCursor* cursor) override { return m_shell ? m_shell->SetCursor(cursor) : nullptr; }
    void SetCloseCallback(const cDelegateRef& callback) override { m_close = callback; }
    const cDelegateRef& GetCloseCallback() const override { return m_close; }
    bool Quit() override
    {
        ++quits;
        return true;
    }
    void AddListener(const cDelegateRef& listener) override { m_shell->AddListener(listener); }
    void RemoveListener(const cDelegateRef& listener) override { m_shell->RemoveListener(listener); }

    int quits = 0;

private:
    cFrameworkHost* m_shell;
    cDelegateRef m_close;
};

class cApplicationFixture : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        // The owners of script commands and resource kinds come before the groups are read.
        cScriptServer::Instance();
        cQuestManager::Instance();
        cLevelScript::Instance();
        RegisterGameWidgetTypes(m_content.scene->Factory());
        cResourceManager::Instance()->RemoveGroup("data");
        cResourceManager::Instance()->AddGroup("data");
        ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("pz_app", m_record));
        cDialogManager::Instance();
        if (cLevelEventTypes::Instance()->IndexOf("building_sale") < 0)
            cLevelEventTypes::Instance()->AddStandardKinds();
        m_catalogue = cBuildingCatalogue::Instance();
        cInputManager::Instance();
        s_shell = cFrameworkHost::Get();
        s_recording = std::make_unique<cRecordingHost>(s_shell);
        cFrameworkHost::Register([](bool) -> cFrameworkHost* { return s_recording.get(); });
        m_application = std::make_unique<cGameApplication>();
        SetUpDefaultCamera();
    }
    void TearDown() override
    {
        // The tree goes first: the flow's thread ends with it, and its forms hold the
        // application's handlers.
        m_content.DestroyScene();
        m_application.reset();
        if (cQuestManager* quests = cQuestManager::Get())
            DestroySingleton(quests);
        // Its commands would open the story's windows in a later test's level.
        if (cDialogManager* dialogs = cDialogManager::Get())
            DestroySingleton(dialogs);
        DestroySingleton(m_catalogue);
        cProductInfo::Instance()->InstallCloseHandler({});
        cFrameworkHost::Register([](bool) { return s_shell; });
        s_recording.reset();
        cProfileManager::Instance()->Shutdown();
        m_content.Close();
    }

    void Frame(float dt = kFrame) { m_application->Update(dt); }
    // Frames until the condition holds, for at most the seconds given (of frames).
    bool FramesUntil(float seconds, const std::function<bool()>& done)
    {
        for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    cGameApplication& Application() { return *m_application; }
    cRecordingHost& Host() { return *s_recording; }
    // Until the loader has built the main menu and the menu is working on screen.
    bool ReachMainMenu()
    {
        return FramesUntil(60.0f, [this] {
            cMainMenu* menu = Application().MainMenu();
            return menu && menu->GetState() == cGameForm::STATE_WORKING;
        });
    }

    // The scene's mouse ray through the middle of the object's world box, along the view's
    // depth as the orthographic default camera looks; the cameras stop aiming it themselves.
    void AimAt(cGameObject& object)
    {
        StopCamerasAimingTheMouse(*m_content.scene->GetRoot());
        object.Transform().UpdateWorldBounds();
        const cBoundingBox& box = object.Transform().GetWorldBounds();
        const cVector3 middle = (box.min + box.max) * 0.5f;
        m_content.scene->SetMouseRay({middle.x, middle.y, -1000.0f}, {0.0f, 0.0f, 2000.0f});
    }
    static void StopCamerasAimingTheMouse(cGameObject& object)
    {
        if (auto* camera = dynamic_cast<cGameCamera*>(&object))
            camera->mouseRayEnabled = false;
        for (cGameObject* child : object.GetChildren())
            StopCamerasAimingTheMouse(*child);
    }

    cContentScene m_content;
    cUserDataFolder m_user;
    cPlayerProgress* m_record = nullptr;
    cBuildingCatalogue* m_catalogue = nullptr;
    std::unique_ptr<cGameApplication> m_application;
    // Reached through a plain accessor: no capture.
    static inline cFrameworkHost* s_shell = nullptr;
    static inline std::unique_ptr<cRecordingHost> s_recording;
};
