// The welcome dialog of the content, opened by a script as the game opens it: its scene
// holds what the dialog names, a line draws as the golden image shows, and the dialog
// runs to its end with clicks and calls back once.
#include "ContentScene.h"
#include "ScreenSetup.h"

#include "framework/WidgetFixture.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "screens/DialogForm.h"
#include "screens/DialogManager.h"
#include "script/ScriptCheckLog.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class DialogContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        cResourceManager::Instance()->AddGroup("localization.en");
        cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
        text->AddFont(0, "font_body");
        text->AddFont(1, "font_heading");
        SetUpDefaultCamera();
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{});
        cScriptServer::Instance()->RegisterCommand("check", MakeDelegate(&m_checks, &cScriptCheckLog::Check));
        m_dialogs = new cDialogManager();
        m_script = cScriptServer::Instance()->NewInterface();
        Run("function done() check('done') end show_dialog('dlg_welcome', 'done')");
    }
    void TearDown() override
    {
        cScriptServer::DestroyInterface(m_script);
        DestroySingleton(m_dialogs);
        cScriptServer::Instance()->RegisterCommand("check", cDelegateRef());
        m_content.DestroyScene();
        m_sounds.reset();
        cResourceManager::Instance()->RemoveGroup("localization.en");
        m_content.Close();
    }
    void Run(const std::string& chunk) { m_script->RunChunk(chunk.data(), chunk.size()); }
    void Step(float dt, bool click = false)
    {
        SetLeftMouseButton(*m_input, click);
        m_input->Update(0.0f);
        m_content.scene->ProcessInput();
        m_content.scene->Update(dt);
    }
    cDialogForm* Form() const
    {
        return m_dialogs->OpenWindows().empty() ? nullptr : dynamic_cast<cDialogForm*>(m_dialogs->OpenWindows()[0]);
    }

    cContentScene m_content;
    cInputManager* m_input = nullptr;
    std::unique_ptr<cWidgetSounds> m_sounds;
    cScriptCheckLog m_checks;
    cDialogManager* m_dialogs = nullptr;
    cScriptInterface* m_script = nullptr;
};

TEST_F(DialogContentTest, TheWelcomeUsesEveryWordAndEverySpeakerItsSceneHolds)
{
    const DialogEntries& entries = *m_dialogs->Dialogs().at("dlg_welcome");
    std::set<std::string> words;
    cDialogForm* form = Form();
    ASSERT_NE(form, nullptr);
    for (const DialogEntry& entry : entries) {
        if (entry.name == "command")
            words.emplace(entry.command);
        else
            EXPECT_NE(form->FindByPath(std::string(entry.name) + "/text"), nullptr) << entry.name;
    }
    EXPECT_EQ(words, (std::set<std::string>{"animation", "music", "sound", "wait", "wait_click"}));
    int frames = 0;
    for (; frames < 40 && form->GetState() != cGameForm::STATE_CLOSED; ++frames)
        Step(10.5f, frames % 2 == 0);
    EXPECT_EQ(form->GetState(), cGameForm::STATE_CLOSED);
    EXPECT_EQ(form->StepIndex(), entries.size());
    EXPECT_EQ(m_checks.lines, std::vector<std::string>{"done"});
}

TEST_F(DialogContentTest, TheHostsFirstLineDraws)
{
    cDialogForm* form = Form();
    ASSERT_NE(form, nullptr);
    for (int frame = 0; frame < 10 && !form->Speaker(); ++frame)
        Step(0.2f);
    ASSERT_NE(form->Speaker(), nullptr);
    EXPECT_EQ(form->Speaker()->GetName(), "host");
    Step(0.5f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(0, 468, 1024, 300), "dialog_welcome_line", 24, 0.01));
}

} // namespace
