// The hidden-object game on a fake clock: one find per press, flights that wait for the
// find's effect and land exactly on their slot, fades that end strictly after their time,
// "win" once all has settled, skip, and the slots a layout leaves incomplete.
#include "ScriptWindowFixture.h"

#include "support/LogCapture.h"

#include <algorithm>

namespace {

std::string IspyAt(float x, float y)
{
    return " local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " 0\"";
}

// A slot of the inventory, with what it holds.
std::string IspySlotXml(const std::string& name, float x, bool item = true, bool contour = true)
{
    return "<object name=\"" + name + "\"" + IspyAt(x, 0) + ">" + (item ? "<object name=\"item\"/>" : "") +
           (contour ? "<object name=\"contour\"/>" : "") + "</object>";
}

// The picture's hidden objects and the inventory's slots; the inventory stands at
// (0, -200), skip at (300, 0) and menu at (300, -100).
std::string IspyXml(const std::string& name, const std::string& hidden, const std::string& slots)
{
    return "<resource type=\"scene_resource\" name=\"" + name + "\"><object name=\"back\">" + hidden +
           "<object name=\"interface\"><object name=\"inventory\"" + IspyAt(0, -200) + ">" + slots +
           "</object><button name=\"skip\"" + IspyAt(300, 0) + "/><button name=\"menu\"" + IspyAt(300, -100) +
           "/></object></object></resource>";
}

// Two overlapping objects, "shell" at (-100, 50) and "star" at (-95, 50), with their slots at
// x -50 and 50.
const std::string kIspyTwoObjects =
    IspyXml("beach", "<object name=\"shell\"" + IspyAt(-100, 50) + "/><object name=\"star\"" + IspyAt(-95, 50) + "/>",
            IspySlotXml("shell", -50) + IspySlotXml("star", 50));
const char* const kIspyEffectXml =
    R"(<resource type="scene_resource" name="ispy_sfx"><object name="spark"/></resource>)";

class HiddenObjectGameTest : public cScriptWindowFixture
{
protected:
    // The game of that layout, shown by the script: objects 20 wide, buttons 40 wide, the
    // find's effect 0.3 s long (none for 0), "win" 1 s and the disappearing 0.5 s.
    cHiddenObjectGame* Open(const std::string& layout, std::map<std::string, float> window = {},
                            float effectSeconds = 0.3f)
    {
        Run(script, "show_ispy('" + layout + "', 'done')");
        cHiddenObjectGame* game = LastAs<cHiddenObjectGame>();
        if (!game)
            return nullptr;
        window.insert({{"win", 1.0f}, {"disappear", 0.5f}});
        Animate(game, window);
        if (cGameObject* picture = game->FindChild("back"))
            for (cGameObject* child : picture->GetChildren())
                Pickable(child, 10.0f);
        for (const char* button : {"back/interface/skip", "back/interface/menu"})
            if (cGameObject* object = game->FindByPath(button))
                Pickable(object, 20.0f);
        for (cGameObject* child : game->GetChildren())
            if (child->GetName() == "effect" && effectSeconds > 0.0f)
                Animate(child, {{"ispy_sfx", effectSeconds}});
        return game;
    }
    static cVector3 WorldAt(cGameObject* object) { return object->Transform().GetWorldMatrix().GetTranslation(); }
    static bool Played(cGameObject* object, const std::string& name)
    {
        const auto& played = static_cast<cScriptedVisual*>(object->GetVisual())->played;
        return std::find(played.begin(), played.end(), name) != played.end();
    }
};

TEST_F(HiddenObjectGameTest, APressFindsOnlyTheFirstOfOverlappingObjects)
{
    AddLayout(kIspyEffectXml);
    AddLayout(kIspyTwoObjects);
    cHiddenObjectGame* game = Open("beach");
    ASSERT_NE(game, nullptr);
    Step(0.0f);
    cGameObject* shell = game->FindByPath("back/shell");
    cGameObject* star = game->FindByPath("back/star");

    ClickAt(-97.0f, 50.0f);
    EXPECT_FALSE(shell->IsEnabled());
    EXPECT_TRUE(star->IsEnabled());
    EXPECT_EQ(game->FlightCount(), 1u);
    EXPECT_EQ(game->FadeCount(), 2u);
    // A press on nothing finds nothing; the next press on the spot finds the other.
    ClickAt(500.0f, 500.0f);
    EXPECT_EQ(game->FlightCount(), 1u);
    ClickAt(-97.0f, 50.0f);
    EXPECT_FALSE(star->IsEnabled());
    EXPECT_EQ(game->FlightCount(), 2u);
}

TEST_F(HiddenObjectGameTest, AFlightWaitsForItsEffectThenLandsExactlyOnItsSlot)
{
    AddLayout(kIspyEffectXml);
    AddLayout(kIspyTwoObjects);
    cHiddenObjectGame* game = Open("beach");
    ASSERT_NE(game, nullptr);
    Step(0.0f);
    cGameObject* icon = game->FindByPath("back/interface/inventory/shell/item");
    EXPECT_FALSE(icon->IsVisible());

    ClickAt(-105.0f, 50.0f);
    EXPECT_TRUE(icon->IsVisible());
    EXPECT_EQ(WorldAt(icon), cVector3(-100.0f, 50.0f, 0.0f));
    // The effect plays at the find, in front of the picture; the icon waits for it.
    Step(0.25f);
    EXPECT_EQ(WorldAt(icon), cVector3(-100.0f, 50.0f, 0.0f));
    cGameObject* effect = game->FindChild("effect");
    EXPECT_EQ(WorldAt(effect), cVector3(-100.0f, 50.0f, -1000.0f));
    // The effect ends in this update; the flight's clock runs from then on.
    Step(0.125f);
    const cVector3 quarter = WorldAt(icon);
    EXPECT_FLOAT_EQ(quarter.x, -100.0f + 50.0f * 0.25f);
    EXPECT_FLOAT_EQ(quarter.y, 50.0f - 250.0f * 0.25f);
    EXPECT_FLOAT_EQ(quarter.z, -1000.0f);
    Step(0.25f);
    EXPECT_EQ(game->FlightCount(), 1u);
    Step(0.125f);
    EXPECT_EQ(game->FlightCount(), 0u);
    EXPECT_EQ(WorldAt(icon), cVector3(-50.0f, -200.0f, -1000.0f));
}

TEST_F(HiddenObjectGameTest, AFadeReachingItsTimeExactlyStaysOneMoreFrame)
{
    AddLayout(kIspyTwoObjects);
    cHiddenObjectGame* game = Open("beach");
    ASSERT_NE(game, nullptr);
    Step(0.0f);
    ClickAt(-105.0f, 50.0f);
    cGameObject* shell = game->FindByPath("back/shell");
    cGameObject* contour = game->FindByPath("back/interface/inventory/shell/contour");
    Step(0.2f);
    EXPECT_FLOAT_EQ(shell->Transform().GetLocalColor().a, 0.5f);
    Step(0.2f);
    EXPECT_EQ(game->FadeCount(), 2u);
    EXPECT_EQ(shell->Transform().GetLocalColor().a, 0.0f);
    EXPECT_TRUE(shell->IsVisible());
    EXPECT_TRUE(contour->IsVisible());
    Step(0.01f);
    EXPECT_EQ(game->FadeCount(), 0u);
    EXPECT_FALSE(shell->IsVisible());
    EXPECT_FALSE(contour->IsVisible());
    EXPECT_EQ(contour->Transform().GetLocalColor().a, 0.0f);
}

TEST_F(HiddenObjectGameTest, WinStartsOnlyOnceTheLastFlightAndFadesHaveEndedAndTheCallbackWaitsForTheClose)
{
    AddLayout(kIspyEffectXml);
    AddLayout(IspyXml("one", "<object name=\"shell\"" + IspyAt(-100, 50) + "/>", IspySlotXml("shell", -50)));
    cHiddenObjectGame* game = Open("one");
    ASSERT_NE(game, nullptr);
    Step(0.0f);
    ClickAt(-100.0f, 50.0f);
    // The fades are over at 0.5 s; the flight, held 0.3 s by its effect, at 0.75 s.
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(game->FadeCount(), 0u);
    EXPECT_FALSE(Played(game, "win"));
    Step(0.25f);
    EXPECT_EQ(game->FlightCount(), 0u);
    EXPECT_TRUE(Played(game, "win"));
    EXPECT_TRUE(game->IsFinished());
    // Presses no longer find anything; the window hides once "win" has played.
    Step(0.5f);
    EXPECT_EQ(game->GetState(), cGameForm::STATE_WORKING);
    Step(0.5f);
    EXPECT_EQ(game->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_TRUE(m_dialogs->IsDialogOnScreen());
    EXPECT_TRUE(Checks().empty());
    Step(0.5f);
    EXPECT_EQ(game->GetState(), cGameForm::STATE_CLOSED);
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
}

TEST_F(HiddenObjectGameTest, AnEmptyInventoryIsWonInTheFirstUpdate)
{
    AddLayout(IspyXml("empty", "", ""));
    cHiddenObjectGame* game = Open("empty");
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(Played(game, "win"));
    Step(0.0f);
    EXPECT_TRUE(Played(game, "win"));
}

TEST_F(HiddenObjectGameTest, SkipWhileAppearingHidesOnReachingWorkWithoutWin)
{
    AddLayout(kIspyTwoObjects);
    cHiddenObjectGame* game = Open("beach", {{"appear", 0.5f}});
    ASSERT_NE(game, nullptr);
    // Shown again, now that its visual can play the appearing.
    game->Show();
    ClickButtonAt(300.0f, 0.0f);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_EQ(game->GetState(), cGameForm::STATE_APPEARING);
    // Finds are over once skipped.
    ClickAt(-105.0f, 50.0f);
    EXPECT_EQ(game->FlightCount(), 0u);
    Step(0.5f);
    EXPECT_EQ(game->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_FALSE(Played(game, "win"));
    Step(0.5f);
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
}

TEST_F(HiddenObjectGameTest, IncompleteSlotsAreLeftOutAndWithoutTheEffectSceneFlightsSetOffAtOnce)
{
    AddLayout(IspyXml("gaps", "<object name=\"shell\"" + IspyAt(-100, 50) + "/><object name=\"cup\"/><object name=\"fan\"/>",
                      IspySlotXml("shell", -50) + IspySlotXml("crab", 0) + IspySlotXml("cup", 50, false, true) +
                          IspySlotXml("fan", 100, true, false)));
    cLogCapture log;
    cHiddenObjectGame* game = Open("gaps", {}, 0.0f);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SlotCount(), 1u);
    for (const char* slot : {"crab", "cup", "fan"})
        EXPECT_EQ(log.Count(std::string("slot \"") + slot + "\" lacks"), 1) << slot;
    EXPECT_EQ(log.Count("\"ispy_sfx\" is missing"), 1);

    Step(0.0f);
    ClickAt(-100.0f, 50.0f);
    cGameObject* icon = game->FindByPath("back/interface/inventory/shell/item");
    Step(0.25f);
    EXPECT_FLOAT_EQ(WorldAt(icon).x, -75.0f);
}

} // namespace
