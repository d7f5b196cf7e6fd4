// The card game: cards turned together by one press, a third one ignored, a card taken
// again while it turns back, the last pair leaving as "win" starts, a table without cards,
// and cards without a face left out.
#include "ScriptWindowFixture.h"

#include "support/LogCapture.h"

#include <algorithm>

namespace {

// A card at (x, 0) whose face child carries "card" = face (no face child for "-", a face
// child without the property for "").
std::string PairCardXml(const std::string& name, float x, const std::string& face)
{
    const std::string faceChild = face == "-"  ? ""
                                  : face.empty() ? "<object name=\"" + name + "\"/>"
                                                 : "<object name=\"" + name + "\" card=\"" + face + "\"/>";
    return "<object name=\"" + name + "\" local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " 0 0\">" + faceChild +
           "</object>";
}

// The cards, then skip at (300, 200) and menu at (300, 300).
std::string PairTableXml(const std::string& name, const std::string& cards)
{
    return "<resource type=\"scene_resource\" name=\"" + name + "\">" + cards +
           R"(<object name="back"><object name="interface">
             <button name="skip" local="1 0 0 0 1 0 0 0 1 300 200 0"/>
             <button name="menu" local="1 0 0 0 1 0 0 0 1 300 300 0"/></object></object></resource>)";
}

// Three overlapping cards around x -95, the first two alike; a fourth alike the third at 100.
const std::string kShellTable = PairTableXml("shells", PairCardXml("card_11", -100, "shell") + PairCardXml("card_12", -95, "shell") +
                                                   PairCardXml("card_21", -90, "star") + PairCardXml("card_31", 100, "star"));

class CardGameTest : public cScriptWindowFixture
{
protected:
    // The game of that layout, shown by the script: cards 20 wide that turn and leave in
    // 0.5 s, buttons 40 wide, "win" 1 s and the disappearing 0.5 s.
    cCardGame* Open(const std::string& layout)
    {
        Run(script, "show_game('" + layout + "', 'done')");
        cCardGame* game = LastAs<cCardGame>();
        if (!game)
            return nullptr;
        Animate(game, {{"win", 1.0f}, {"disappear", 0.5f}});
        for (cGameObject* card : game->Cards()) {
            Animate(card, {{"turn_1", 0.5f}, {"turn_2", 0.5f}, {"hide", 0.5f}});
            Pickable(card, 10.0f);
        }
        for (const char* button : {"back/interface/skip", "back/interface/menu"})
            if (cGameObject* object = game->FindByPath(button))
                Pickable(object, 20.0f);
        Step(0.0f);
        return game;
    }
    static int Count(cGameObject* object, const std::string& name)
    {
        const std::vector<std::string>& played = static_cast<cScriptedVisual*>(object->GetVisual())->played;
        return int(std::count(played.begin(), played.end(), name));
    }
};

TEST_F(CardGameTest, OnePressTurnsTwoOverlappingCardsIgnoresAThirdAndTheLastPairLeavesAsWinStarts)
{
    AddLayout(R"(<resource type="scene_resource" name="minigame_1_sfx"><object name="glow"/></resource>)");
    AddLayout(kShellTable);
    cCardGame* game = Open("shells");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->Cards().size(), 4u);
    cGameObject* const c11 = game->Cards()[0];
    cGameObject* const c12 = game->Cards()[1];
    cGameObject* const c21 = game->Cards()[2];
    cGameObject* const c31 = game->Cards()[3];
    EXPECT_NE(c31->FindChild("sfx"), nullptr);

    ClickAt(-95.0f, 0.0f);
    EXPECT_EQ(game->FirstCard(), c11);
    EXPECT_EQ(game->SecondCard(), c12);
    EXPECT_EQ(Count(c21, "turn_1"), 0);
    // Clicks wait while the pair turns; then the pair leaves.
    ClickAt(100.0f, 0.0f, 0.25f);
    EXPECT_EQ(Count(c31, "turn_1"), 0);
    Step(0.25f);
    EXPECT_EQ(Count(c11, "hide"), 1);
    EXPECT_EQ(Count(c12, "hide"), 1);
    EXPECT_FALSE(c11->IsEnabled());
    EXPECT_FALSE(game->IsFinished());

    // The last pair: "hide" and "win" in one update, the window hides once "win" has played.
    ClickAt(-82.0f, 0.0f);
    EXPECT_EQ(game->FirstCard(), c21);
    ClickAt(100.0f, 0.0f);
    Step(0.5f);
    EXPECT_EQ(Count(c21, "hide"), 1);
    EXPECT_EQ(Count(c31, "hide"), 1);
    EXPECT_EQ(Count(game, "win"), 1);
    EXPECT_TRUE(game->IsFinished());
    Step(0.5f);
    EXPECT_EQ(game->GetState(), cGameForm::STATE_WORKING);
    Step(0.5f);
    // Off screen as it hides; called back once it has closed.
    EXPECT_EQ(game->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_TRUE(Checks().empty());
    Step(0.5f);
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
}

TEST_F(CardGameTest, AMismatchTurnsBackAndACardTurningBackCanBeTakenAgain)
{
    AddLayout(kShellTable);
    cCardGame* game = Open("shells");
    ASSERT_NE(game, nullptr);
    cGameObject* const c11 = game->Cards()[0];
    cGameObject* const c31 = game->Cards()[3];
    ClickAt(-108.0f, 0.0f);
    // The first card again does nothing.
    ClickAt(-108.0f, 0.0f);
    EXPECT_EQ(game->SecondCard(), nullptr);
    ClickAt(100.0f, 0.0f);
    Step(0.5f);
    EXPECT_EQ(Count(c11, "turn_2"), 1);
    EXPECT_EQ(Count(c31, "turn_2"), 1);
    EXPECT_TRUE(c11->IsEnabled());
    EXPECT_EQ(game->FirstCard(), nullptr);

    ClickAt(-108.0f, 0.0f, 0.1f);
    EXPECT_EQ(game->FirstCard(), c11);
    EXPECT_EQ(Count(c11, "turn_1"), 2);
}

TEST_F(CardGameTest, ATableWithoutCardsIsNeverWonAndSkipStillCloses)
{
    AddLayout(PairTableXml("bare", ""));
    cCardGame* game = Open("bare");
    ASSERT_NE(game, nullptr);
    for (int frame = 0; frame < 5; ++frame)
        ClickAt(0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(game->IsFinished());
    EXPECT_EQ(game->GetState(), cGameForm::STATE_WORKING);
    ClickButtonAt(300.0f, 200.0f);
    EXPECT_EQ(game->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(Count(game, "win"), 0);
    Step(0.5f);
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
}

TEST_F(CardGameTest, CardsWithoutAFaceAreLeftOutSoThatTheRestCanBeWon)
{
    AddLayout(PairTableXml("worn", PairCardXml("card_11", -100, "shell") + PairCardXml("card_12", -50, "-") +
                                   PairCardXml("card_13", 0, "") + PairCardXml("card_14", 50, "shell")));
    cLogCapture log;
    cCardGame* game = Open("worn");
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->Cards().size(), 2u);
    EXPECT_EQ(game->Cards()[1]->GetName(), "card_14");
    for (const char* card : {"card_12", "card_13"}) {
        EXPECT_EQ(log.Count(std::string("card \"") + card + "\" has no face"), 1) << card;
        EXPECT_FALSE(game->FindChild(card)->IsVisible()) << card;
    }
    ClickAt(-100.0f, 0.0f);
    ClickAt(50.0f, 0.0f);
    Step(0.5f);
    EXPECT_TRUE(game->IsFinished());
}

} // namespace
