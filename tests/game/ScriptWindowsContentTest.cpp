// The content's postcard, beach search and shell pairs, opened by a script as the level
// opens them: every name the windows look up is there, the texts are in the English texts,
// they draw as the golden images show (the postcard, a find on its way to the inventory,
// and two cards turned), and each is finished or skipped with one callback.
#include "ContentScene.h"
#include "ScreenSetup.h"

#include "framework/WidgetFixture.h"
#include "screens/CardGame.h"
#include "screens/DialogManager.h"
#include "screens/DocumentForm.h"
#include "screens/HiddenObjectGame.h"
#include "script/ScriptCheckLog.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class ScriptWindowsContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        SetUpDefaultCamera();
        m_content.scene->GetDefaultCamera()->mouseRayEnabled = false;
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        SetLeftMouseButton(*m_input, false);
        m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{});
        cScriptServer::Instance()->RegisterCommand("check", MakeDelegate(&m_checks, &cScriptCheckLog::Check));
        m_dialogs = new cDialogManager();
        m_script = cScriptServer::Instance()->NewInterface();
        Run("function done() check('done') end");
    }
    void TearDown() override
    {
        SetLeftMouseButton(*m_input, false);
        cScriptServer::DestroyInterface(m_script);
        DestroySingleton(m_dialogs);
        cScriptServer::Instance()->RegisterCommand("check", cDelegateRef());
        m_content.DestroyScene();
        m_sounds.reset();
        m_content.Close();
    }
    void Run(const std::string& chunk) { m_script->RunChunk(chunk.data(), chunk.size()); }
    template <class Window>
    Window* Open(const std::string& command, const std::string& layout)
    {
        Run(command + "('" + layout + "', 'done')");
        return m_dialogs->OpenWindows().empty() ? nullptr : dynamic_cast<Window*>(m_dialogs->OpenWindows().back());
    }
    // One frame, the button down when asked.
    void Step(float dt, bool down = false)
    {
        SetLeftMouseButton(*m_input, down);
        m_input->Update(0.0f);
        m_content.scene->ProcessInput();
        m_content.scene->Update(dt);
    }
    // A press at the design point, then its release, without time passing.
    void ClickAt(float x, float y)
    {
        m_content.scene->SetMouseRay({x, y, -1800.0f}, {0.0f, 0.0f, 3600.0f});
        Step(0.0f, true);
        Step(0.0f);
    }
    void Click(cGameObject* object)
    {
        const cVector3 at = object->Transform().GetWorldMatrix().GetTranslation();
        ClickAt(at.x, at.y);
    }
    // Frames of dt until the window has closed (at most 10 s).
    void UntilClosed(cScriptWindow* window)
    {
        for (int frame = 0; frame < 100 && window->GetState() != cGameForm::STATE_CLOSED; ++frame)
            Step(0.1f);
        EXPECT_EQ(window->GetState(), cGameForm::STATE_CLOSED);
    }
    static void ExpectTexts(const std::vector<std::string>& ids)
    {
        for (const std::string& id : ids)
            EXPECT_FALSE(TextManager::Instance()->GetText(id).empty()) << id;
    }

    cContentScene m_content;
    cInputManager* m_input = nullptr;
    std::unique_ptr<cWidgetSounds> m_sounds;
    cScriptCheckLog m_checks;
    cDialogManager* m_dialogs = nullptr;
    cScriptInterface* m_script = nullptr;
};

TEST_F(ScriptWindowsContentTest, ThePostcardDrawsAndAPressBesideItPutsItAway)
{
    cDocumentForm* postcard = Open<cDocumentForm>("show_document", "doc_postcard");
    ASSERT_NE(postcard, nullptr);
    ExpectTexts(cContentScene::TextIdsOf("data/scenes/script_windows.resource"));
    cGameObject* ok = postcard->FindByPath("back/ok");
    ASSERT_NE(ok, nullptr);
    for (int frame = 0; frame < 5; ++frame)
        Step(0.1f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "postcard"));

    // A press on the card keeps it; one beside it puts it away.
    Click(postcard->FindByPath("back/title"));
    EXPECT_EQ(postcard->GetState(), cGameForm::STATE_WORKING);
    ClickAt(20.0f, 20.0f);
    EXPECT_EQ(postcard->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(m_checks.lines, std::vector<std::string>{"done"});
    UntilClosed(postcard);
}

TEST_F(ScriptWindowsContentTest, TheBeachSearchIsFoundThroughWithAFindDrawnOnItsWay)
{
    cHiddenObjectGame* search = Open<cHiddenObjectGame>("show_ispy", "ispy_beach");
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(search->SlotCount(), 8u);
    EXPECT_GT(search->Motion().GetMaxNamedMotionLength("win"), 0.0f);
    cGameObject* effect = search->FindChild("effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(effect->Motion().GetMaxNamedMotionLength("ispy_sfx"), 0.0f);
    for (int frame = 0; frame < 5; ++frame)
        Step(0.1f);

    // The shell is found: its icon waits for the glint, then flies.
    cGameObject* shell = search->FindByPath("back/shell");
    Click(shell);
    EXPECT_FALSE(shell->IsEnabled());
    for (int frame = 0; frame < 7; ++frame)
        Step(0.1f);
    EXPECT_EQ(search->FlightCount(), 1u);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "ispy_beach_in_flight"));

    for (cGameObject* find : search->FindChild("back")->GetChildren()) {
        if (find->GetName() == "interface" || !find->IsEnabled())
            continue;
        Click(find);
        EXPECT_FALSE(find->IsEnabled()) << find->GetName();
        Step(0.1f);
    }
    // "Well done!" is dark on the light sand.
    const cGameObject* banner = search->FindByPath("banner/well_done");
    ASSERT_NE(banner, nullptr);
    const cColor& colour = banner->Transform().GetLocalColor();
    EXPECT_LT(0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b, 0.4f);
    UntilClosed(search);
    EXPECT_EQ(m_checks.lines, std::vector<std::string>{"done"});
}

TEST_F(ScriptWindowsContentTest, TheShellPairsAreSixPairsOverThreeRowsAndTwoTurnedCardsDraw)
{
    cCardGame* cards = Open<cCardGame>("show_game", "cards_shells");
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->Cards().size(), 12u);
    std::map<std::string, std::vector<cGameObject*>> faces;
    for (cGameObject* card : cards->Cards()) {
        faces[card->FindChild(card->GetName())->GetPropertyByName("card")].push_back(card);
        EXPECT_NE(card->FindChild("sfx"), nullptr);
    }
    ASSERT_EQ(faces.size(), 6u);
    for (const auto& [face, pair] : faces)
        EXPECT_EQ(pair.size(), 2u) << face;
    for (const char* button : {"back/interface/skip", "back/interface/menu"})
        EXPECT_NE(cards->FindByPath(button), nullptr) << button;
    for (int frame = 0; frame < 5; ++frame)
        Step(0.1f);

    // Two cards that differ, turned and drawn face up, then turned back.
    cGameObject* first = cards->Cards()[0];
    cGameObject* other = faces.begin()->second[0] == first ? std::next(faces.begin())->second[0]
                                                            : faces.begin()->second[0];
    Click(first);
    Click(other);
    ASSERT_EQ(cards->SecondCard(), other);
    Step(0.5f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "cards_two_turned"));
    // The pair stays up long enough to be read before it turns back.
    float up = 0.5f;
    for (; up < 5.0f && !IsMotionOrAnimationPlaying(*cards, "turn_2"); up += 0.05f)
        Step(0.05f);
    EXPECT_GE(up, 1.0f);

    // Every pair taken in turn wins the game.
    for (const auto& [face, pair] : faces) {
        for (int frame = 0; frame < 20 && IsMotionOrAnimationPlaying(*cards, "turn_1"); ++frame)
            Step(0.1f);
        Click(pair[0]);
        Click(pair[1]);
        for (int frame = 0; frame < 20 && pair[0]->IsEnabled(); ++frame)
            Step(0.1f);
        EXPECT_FALSE(pair[0]->IsEnabled()) << face;
    }
    EXPECT_TRUE(cards->IsFinished());
    // "Well done!" at its fullest, to be read on the table.
    Step(0.6f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "cards_well_done"));
    UntilClosed(cards);
    EXPECT_EQ(m_checks.lines, std::vector<std::string>{"done"});
}

// The two games given up at once: the skip button closes each without its "win", and the
// script hears its callback once, after the window has gone.
TEST_F(ScriptWindowsContentTest, EachGameSkippedClosesWithoutItsWinAndCallsBackOnce)
{
    struct sGame
    {
        const char* command;
        const char* layout;
    };
    for (const sGame& game : {sGame{"show_ispy", "ispy_beach"}, sGame{"show_game", "cards_shells"}}) {
        SCOPED_TRACE(game.layout);
        m_checks.lines.clear();
        cScriptWindow* window = Open<cScriptWindow>(game.command, game.layout);
        ASSERT_NE(window, nullptr);
        for (int frame = 0; frame < 5; ++frame)
            Step(0.1f);
        Click(window->FindByPath("back/interface/skip"));
        Step(0.1f);
        EXPECT_FALSE(IsMotionOrAnimationPlaying(*window, "win"));
        EXPECT_TRUE(m_checks.lines.empty()) << "called back before the window has gone";
        UntilClosed(window);
        EXPECT_EQ(m_checks.lines, std::vector<std::string>{"done"});
    }
}

} // namespace
