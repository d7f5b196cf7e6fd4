// The quest bubble on a running scene: its buttons and clicks call back into the script
// that spoke, the click that showed it is not taken for an answer, the quests can keep
// it open, and the in-game options window keeps clicks away from it.
#include "game/sim/LevelFrameFixture.h"

#include "screens/QuestBubble.h"
#include "sim/QuestManager.h"

#include <memory>

namespace {

// Each callback appends its name to "log".
constexpr const char* kSpeakerScript = R"(
log = ""
function OnYes() log = log .. "OnYes;" end
function OnNo() log = log .. "OnNo;" end
)";

// Shows the bubble on a press, as a character clicked earlier in the same input pass would;
// with a line, says it too, as the map does for a click on a locked location.
class cShowOnPress : public cGameObject
{
public:
    // Keeps a reference to the owning pointer, not to the bubble, so this object can be created
    // before Make fills the pointer and follows each later replacement.
    cShowOnPress(std::unique_ptr<cQuestBubble>& bubble, cGameObject* parent, std::string line = {})
        : cGameObject("show_on_press", parent), m_bubble(bubble), m_line(std::move(line))
    {
    }
    // Runs ahead of the bubble's own input when this object was put under the root first, so what
    // it does to the bubble happens within the same press.
    void PreInput() override
    {
        if (!cInputManager::Instance()->GetMouse().WasPressed(0) || !m_bubble)
            return;
        // A bubble already on screen is not shown again; for it the press only says the line.
        if (!m_bubble->IsVisible())
            m_bubble->Show();
        if (!m_line.empty())
            m_bubble->SetMessage(m_line, nullptr);
    }

private:
    std::unique_ptr<cQuestBubble>& m_bubble;
    std::string m_line;
};

// Runs a quest bubble on the level frame fixture with one speaking script. Tests call Make first,
// then ShowSettled or Say, then click and read what the script logged.
class QuestBubbleTest : public cLevelFrameFixture
{
protected:
    void SetUp() override
    {
        cLevelFrameFixture::SetUp();
        // "ask" has three numbered buttons and "note" has none, which gives the two ways of
        // closing: a button, or a click anywhere.
        AddScene(R"(<resource type="scene_resource" name="ask"><object name="back">
          <text name="message"/><button name="b_1"/><button name="b_2"/><button name="b_3"/></object></resource>)");
        AddScene(R"(<resource type="scene_resource" name="note"><object name="back"><text name="message"/></object>
          </resource>)");
        quests = cQuestManager::Instance();
        LoadSpeaker();
    }
    void TearDown() override
    {
        // The bubble goes first, while the quest manager, the script, the hit box and the scene it
        // hangs in still exist. The handle is released before the script it refers to is deleted.
        bubble.reset();
        DestroySingleton(quests);
        m_speaker.Release();
        m_speakerScript.reset();
        cLevelFrameFixture::TearDown();
    }

    void LoadSpeaker(const std::string& source = kSpeakerScript)
    {
        // The script must exist under its name before the handle can look it up.
        m_speakerScript = std::make_unique<cTestScript>("speaker", source);
        ASSERT_TRUE(m_speaker.SetByName("speaker"));
    }
    void UnloadSpeaker()
    {
        // Same order as in TearDown: the handle lets go, then the script is deleted. LoadSpeaker
        // has to follow before Speaker or Called is used again.
        m_speaker.Release();
        m_speakerScript.reset();
    }
    cScriptInterface* Speaker() { return m_speaker->GetInterface(); }
    // Reading also empties the log, so each check sees only the calls made since the one before.
    std::string Called() { return ScriptGlobalText(*m_speaker.Get(), "log", true); }
    void RunInSpeaker(const std::string& chunk) { Speaker()->RunChunk(chunk.data(), chunk.size()); }

    // The bubble of that scene under the root; button i sits at x = 100 i.
    cQuestBubble& Make(const std::string& scene)
    {
        // Replaces the bubble of an earlier Make, so a reference returned by that call is dead
        // from here on.
        bubble.reset(static_cast<cQuestBubble*>(MakeQuestBubble(scene)));
        bubble->SetParent(m_manager->GetRoot(), false);
        // Counts from b_1 and ends at the first number with no button, so a scene without buttons
        // skips the loop.
        for (int i = 1; cGameObject* button = bubble->FindByPath("back/b_" + std::to_string(i)); ++i) {
            cMatrix4 local = cMatrix4::Identity;
            local.SetTranslation({100.0f * float(i), 0.0f, 0.0f});
            button->Transform().SetLocalMatrix(local);
            // All buttons share the fixture's one box by address. m_hitBox is declared after the
            // bubble and would be destroyed before it, so TearDown resets the bubble by hand.
            button->Transform().CollisionShape().SetCustom(&m_hitBox);
        }
        // Carries the new local matrices into world space, where the clicks are aimed; without it
        // the buttons would still be hit at their old places.
        m_manager->UpdateTransforms(bubble.get());
        return *bubble;
    }
    // Shown and settled: the pass after Show has run.
    void ShowSettled(const std::string& textKey, const std::vector<std::string>& callbacks)
    {
        bubble->Show();
        Say(textKey, callbacks);
        Frame(0.0f);
        // The bubble does not take a click in the pass that showed it. This empty pass uses that
        // up, so the test's next click counts.
        InputFrame();
    }
    void Say(const std::string& textKey, const std::vector<std::string>& callbacks)
    {
        // The message comes first because setting it drops the callbacks of the one before. The
        // first callback added belongs to button 1, the second to button 2.
        bubble->SetMessage(textKey, Speaker());
        for (const std::string& function : callbacks)
            bubble->AddCallback(function);
    }
    // Matches the places given in Make: index 2 clicks at x = 200.
    void ClickButton(int index) { Click({100.0f * float(index), 0.0f, 0.0f}); }
    void ClickAway() { Click({-500.0f, -500.0f, 0.0f}); }
    // A bubble fading out is still visible, so its state is checked too and it counts as gone.
    bool IsOnScreen() const { return bubble->IsVisible() && bubble->GetState() != cGameForm::STATE_DISAPPEARING; }

    cQuestManager* quests = nullptr;
    std::unique_ptr<cQuestBubble> bubble;

private:
    std::unique_ptr<cTestScript> m_speakerScript;
    cResourceHandleOf<cScriptResource> m_speaker;
    cBoxHitShape m_hitBox;
};

TEST_F(QuestBubbleTest, TheButtonsAreTheSceneNumberedChildrenOfBack)
{
    EXPECT_EQ(Make("ask").ButtonCount(), 3u);
    EXPECT_EQ(Make("note").ButtonCount(), 0u);
    // With b_2 absent, b_3 is not counted although it exists.
    AddScene(R"(<resource type="scene_resource" name="gap"><object name="back">
      <button name="b_1"/><button name="b_3"/></object></resource>)");
    EXPECT_EQ(Make("gap").ButtonCount(), 1u) << "up to the first missing number";
    EXPECT_EQ(Make("missing").ButtonCount(), 0u) << "no scene: an empty bubble";
    // Saying a line must also be harmless on a bubble with no message text to fill and no speaking
    // script.
    bubble->SetMessage("guide_hello", nullptr);
}

TEST_F(QuestBubbleTest, EachButtonCallsItsCallbackInTheSpeakingScriptAndHidesTheBubble)
{
    Make("ask");
    const struct
    {
        const char* label;
        bool keptOpen;
        int button;
        const char* called;
    } cases[] = {
        {"first", false, 1, "OnYes;"},
        {"second", false, 2, "OnNo;"},
        {"third has no callback", false, 3, ""},
        {"kept open by the quests", true, 2, "OnNo;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Set in both directions each round, so that no case depends on what the one before left
        // behind.
        RunInSpeaker(c.keptOpen ? "dlg_manual_stop(true)" : "dlg_manual_stop(false)");
        ShowSettled("question", {"OnYes", "OnNo"});
        ClickAway();
        EXPECT_TRUE(IsOnScreen()) << "a bubble with buttons waits for one";
        ClickButton(c.button);
        EXPECT_EQ(Called(), c.called);
        EXPECT_EQ(IsOnScreen(), c.keptOpen);
        // The kept-open round leaves the bubble up, so every round hides it before the next one
        // shows it.
        bubble->Hide();
        Frame(0.0f);
    }
}

TEST_F(QuestBubbleTest, ASecondMessageReplacesTheCallbacksWithoutHiding)
{
    Make("ask");
    ShowSettled("question", {"OnYes", "OnNo"});
    // Button 1 had OnYes. After this call the list is just OnNo, so the same button now calls
    // OnNo.
    Say("other", {"OnNo"});
    EXPECT_TRUE(IsOnScreen());
    ClickButton(1);
    EXPECT_EQ(Called(), "OnNo;");
}

TEST_F(QuestBubbleTest, AButtonlessBubbleClosesOnTheNextFreshClickNotTheOneThatShowedIt)
{
    // Before the bubble under the root: the press shows it in the same pass.
    auto* shower = new cShowOnPress(bubble, m_manager->GetRoot());
    Make("note");
    // Said while the bubble is still hidden: message and callbacks must survive the later Show,
    // which the press triggers.
    Say("hello", {"OnYes", "OnNo"});
    SetButton(true);
    InputFrame();
    EXPECT_EQ(bubble->GetState(), cGameForm::STATE_APPEARING);
    // The button is still down in this pass but was not freshly pressed, so it is no click.
    InputFrame();
    SetButton(false);
    InputFrame();
    EXPECT_EQ(bubble->GetState(), cGameForm::STATE_APPEARING) << "neither the press nor holding it closes";
    EXPECT_EQ(Called(), "");

    ClickAway();
    EXPECT_EQ(bubble->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(Called(), "OnYes;") << "the first callback";
    ClickAway();
    EXPECT_EQ(Called(), "") << "a bubble on its way out answers once";
    // Removed by hand while the bubble pointer it refers to still exists.
    delete shower;
}

TEST_F(QuestBubbleTest, ALineSaidOnAShownBubbleBySomePressStaysForTheNextClick)
{
    auto* speaker = new cShowOnPress(bubble, m_manager->GetRoot(), "level_inaccesible");
    Make("note");
    ShowSettled("hello", {});
    // The bubble is already visible, so the press only replaces its line, and that alone must keep
    // it open through this press.
    Click({-500.0f, -500.0f, 0.0f});
    EXPECT_TRUE(IsOnScreen()) << "the press that said the line does not close it";
    // Left in place, it would say its line again on the next press and keep the bubble open once
    // more.
    delete speaker;
    ClickAway();
    EXPECT_FALSE(IsOnScreen());
}

TEST_F(QuestBubbleTest, KeptOpenAButtonlessBubbleRunsItsFirstCallbackOnEveryClick)
{
    Make("note");
    RunInSpeaker("dlg_manual_stop(true)");
    ShowSettled("hello", {"OnYes"});
    ClickAway();
    // The bubble never closes in between, so the same callback answers twice and the log holds two
    // entries.
    ClickAway();
    EXPECT_EQ(Called(), "OnYes;OnYes;");
    EXPECT_TRUE(IsOnScreen());
}

TEST_F(QuestBubbleTest, WhileTheOptionsWindowShowsClicksNeverReachTheBubble)
{
    Make("note");
    ShowSettled("hello", {"OnYes"});
    services->Plain().SetOptionsVisible(true);
    ClickAway();
    ClickAway();
    EXPECT_TRUE(IsOnScreen());
    EXPECT_EQ(Called(), "");

    services->Plain().SetOptionsVisible(false);
    // The same bubble, never shown again, takes the first click after the window is gone, so the
    // blocked clicks cost it nothing.
    ClickAway();
    EXPECT_FALSE(IsOnScreen());
    EXPECT_EQ(Called(), "OnYes;");
}

// The callback goes by the script's handle: a script loaded in its place under the same
// name, perhaps at the same address, is a stranger (ASan).
TEST_F(QuestBubbleTest, AScriptUnloadedMeanwhileIsNotCalledNorItsSuccessor)
{
    for (const char* scene : {"ask", "note"}) {
        SCOPED_TRACE(scene);
        Make(scene);
        ShowSettled("hello", {"OnYes"});
        UnloadSpeaker();
        LoadSpeaker();
        // Both ways of answering are covered: "ask" through its first button, "note" by a click
        // anywhere. The bubble still closes although nobody is left to call.
        bubble->ButtonCount() ? ClickButton(1) : ClickAway();
        EXPECT_FALSE(IsOnScreen());
        // Reads the log of the newly loaded script, which also defines OnYes; an empty log shows
        // that a lookup by name did not reach it.
        EXPECT_EQ(Called(), "");
    }
}

} // namespace
