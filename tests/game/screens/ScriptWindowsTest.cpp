// The documents and minigames scripts open: each command's window with its callback at its
// own moment, callbacks into scripts that are gone, CloseAll, the flag while any window
// shows, the level they cover, the minigames' "menu" and its question, and layouts that do
// not exist.
#include "ScriptWindowFixture.h"

#include "framework/MessageBoxes.h"
#include "support/LogCapture.h"

#include "framework/MessageBoxes.h"

namespace {

// Every kind's layout: a page 100 wide at the origin, one object to find far off, skip at
// (300, 0) and menu at (300, -100).
std::string WindowLayoutXml(const std::string& name)
{
    return "<resource type=\"scene_resource\" name=\"" + name + R"("><object name="back"><button name="ok"/>
        <object name="shell" local="1 0 0 0 1 0 0 0 1 -400 300 0"/>
        <object name="interface"><object name="inventory"><object name="shell"><object name="item"/>
        <object name="contour"/></object></object>
        <button name="skip" local="1 0 0 0 1 0 0 0 1 300 0 0"/>
        <button name="menu" local="1 0 0 0 1 0 0 0 1 300 -100 0"/></object></object></resource>)";
}

struct sWindowKind
{
    const char* command;
    // Whether the flag is cleared and the script called back as the window starts to hide
    // rather than once it has closed.
    bool offScreenOnHide;
    bool calledOnHide;
};
const sWindowKind kWindowKinds[] = {
    {"show_document", true, true},
    {"show_ispy", false, false},
    {"show_game", true, false},
};

class ScriptWindowsTest : public cScriptWindowFixture
{
protected:
    void SetUp() override
    {
        cScriptWindowFixture::SetUp();
        AddLayout(WindowLayoutXml("layout"));
    }
    // The window the command opens from the script, its page and buttons pickable and its
    // disappearing 0.5 s long.
    cScriptWindow* Open(cScriptInterface* from, const std::string& command)
    {
        Run(from, command + "('layout', 'done')");
        cScriptWindow* window = LastAs<cScriptWindow>();
        if (!window)
            return nullptr;
        Animate(window, {{"disappear", 0.5f}});
        Pickable(window->FindChild("back"), 50.0f);
        Pickable(window->FindByPath("back/interface/skip"), 20.0f);
        Pickable(window->FindByPath("back/interface/menu"), 20.0f);
        return window;
    }
    // A press outside the page on skip, then its release: every kind starts to hide.
    void Dismiss() { ClickButtonAt(300.0f, 0.0f); }
};

TEST_F(ScriptWindowsTest, EachCommandOpensANewWindowAndCallsBackAtItsOwnMoment)
{
    for (const sWindowKind& kind : kWindowKinds) {
        SCOPED_TRACE(kind.command);
        cScriptWindow* first = Open(script, kind.command);
        cScriptWindow* second = Open(script, kind.command);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first, second);
        EXPECT_EQ(first->GetParent(), Manager()->GetDefaultCamera());
        EXPECT_EQ(m_dialogs->OpenWindows().back(), second);
        EXPECT_TRUE(m_dialogs->IsDialogOnScreen());
        EXPECT_TRUE(m_dialogs->IsLevelCovered());
        Step(0.0f);

        // The one above goes; the other keeps the flag.
        Dismiss();
        EXPECT_EQ(second->GetState(), cGameForm::STATE_DISAPPEARING);
        EXPECT_EQ(Checks(), kind.calledOnHide ? std::vector<std::string>{"a done"} : std::vector<std::string>{});
        Step(0.5f);
        EXPECT_EQ(second->GetState(), cGameForm::STATE_CLOSED);
        EXPECT_TRUE(m_dialogs->IsDialogOnScreen());
        EXPECT_EQ(Checks(), kind.calledOnHide ? std::vector<std::string>{} : std::vector<std::string>{"a done"});

        Dismiss();
        EXPECT_EQ(m_dialogs->IsDialogOnScreen(), !kind.offScreenOnHide);
        EXPECT_EQ(m_dialogs->IsLevelCovered(), !kind.offScreenOnHide);
        Step(0.5f);
        EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
        EXPECT_FALSE(m_dialogs->IsLevelCovered());
        EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
        m_dialogs->CloseAll();
        Step(0.0f);
    }
}

TEST_F(ScriptWindowsTest, AScriptUnloadedMeanwhileIsNotCalled)
{
    for (const sWindowKind& kind : kWindowKinds) {
        SCOPED_TRACE(kind.command);
        cScriptInterface* gone = NewScript("gone");
        ASSERT_NE(Open(gone, kind.command), nullptr);
        EndScript(gone);
        Step(0.0f);
        Dismiss();
        Step(0.5f);
        Step(0.5f);
        EXPECT_TRUE(Checks().empty());
        EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    }
}

TEST_F(ScriptWindowsTest, CloseAllDeletesEveryWindowAndCallsNone)
{
    for (const sWindowKind& kind : kWindowKinds)
        ASSERT_NE(Open(script, kind.command), nullptr);
    Step(0.0f);
    m_dialogs->CloseAll();
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_TRUE(m_dialogs->OpenWindows().empty());
    for (int frame = 0; frame < 3; ++frame)
        Step(0.5f);
    EXPECT_TRUE(Checks().empty());
    EXPECT_TRUE(Manager()->GetDefaultCamera()->GetChildren().empty());
}

// The menu asks as the pause window does: no keeps every window as it was, yes closes them.
TEST_F(ScriptWindowsTest, AMinigamesMenuAsksFirstAndOnYesClosesEveryScriptWindowWithoutCallbacks)
{
    cMessageBoxes::Create();
    Step(0.0f);
    cYesNoMessageBox* question = cMessageBoxes::YesNo();
    ASSERT_NE(question, nullptr);
    for (const char* command : {"show_ispy", "show_game"}) {
        SCOPED_TRACE(command);
        ASSERT_NE(Open(script, "show_document"), nullptr);
        cScriptWindow* game = Open(script, command);
        ASSERT_NE(game, nullptr);
        Step(0.0f);
        ClickButtonAt(300.0f, -100.0f);
        ASSERT_TRUE(question->IsUp());
        question->OnNoClick(nullptr);
        Step(0.5f);
        EXPECT_EQ(m_dialogs->OpenWindows().size(), 2u);
        EXPECT_TRUE(game->IsOnScreen());
        EXPECT_EQ(game->GetState(), cGameForm::STATE_WORKING);

        ClickButtonAt(300.0f, -100.0f);
        ASSERT_TRUE(question->IsUp());
        question->OnYesClick(nullptr);
        EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
        EXPECT_TRUE(m_dialogs->OpenWindows().empty());
        Step(0.5f);
        for (cGameObject* child : Manager()->GetDefaultCamera()->GetChildren())
            EXPECT_EQ(dynamic_cast<cScriptWindow*>(child), nullptr) << child->GetName();
        EXPECT_TRUE(Checks().empty());
    }
}

// A window a script opens, in a level too, takes the input: no question stays over it.
TEST_F(ScriptWindowsTest, EveryWindowClosesTheQuestionItWouldOpenUnder)
{
    {
        cLogCapture quiet; // the boxes' scenes are not needed here
        cMessageBoxes::Create();
        Step(0.0f);
    }
    cYesNoMessageBox* question = cMessageBoxes::YesNo();
    for (const sWindowKind& kind : kWindowKinds) {
        SCOPED_TRACE(kind.command);
        cMessageBoxes::ShowYesNo(u"Leave?", u"", {}, {});
        ASSERT_TRUE(question->IsUp());
        cScriptWindow* window = Open(script, kind.command);
        ASSERT_NE(window, nullptr);
        Step(0.0f);
        EXPECT_FALSE(question->IsUp());
        EXPECT_EQ(Manager()->GetCaptureTop(), window);
        m_dialogs->CloseAll();
        Step(0.5f);
    }
}

TEST_F(ScriptWindowsTest, ALayoutThatDoesNotExistOpensNothing)
{
    cLogCapture log;
    for (const sWindowKind& kind : kWindowKinds) {
        Run(script, std::string(kind.command) + "('nowhere', 'done')");
        EXPECT_EQ(log.Count(std::string(kind.command) + ": there is no layout \"nowhere\""), 1) << kind.command;
    }
    EXPECT_TRUE(m_dialogs->OpenWindows().empty());
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_TRUE(Manager()->GetDefaultCamera()->GetChildren().empty());
}

} // namespace
