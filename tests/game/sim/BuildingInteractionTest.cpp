// The player's side of buildings: clicks driven through the input manager and the
// scene's input pass, the building menu they open in the shop, offers and purchases,
// and the question before a demolition.
#include "BuildingFixture.h"
#include "RecordingScreenServices.h"

#include "app/Win32Application.h"
#include "core/Random.h"
#include "framework/CustomShape.h"
#include "framework/HintController.h"
#include "framework/MessageBoxes.h"
#include "framework/PopupForm.h"
#include "input/InputManager.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "script/TestScript.h"
#include "sim/Building.h"
#include "sim/Level.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProgress.h"
#include "support/LogCapture.h"

#include <lua.hpp>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// The children are the parts that the tests find by path: the sale sign with its buy button, the
// price text, the light of a selected building and the mark of one not owned.
const char* const kClickableKioskSceneXml = R"(<resource type="scene_resource" name="buildings">
  <object name="kiosk">
    <object name="builds"/><object name="lux"/><object name="light"/><object name="info"/><object name="cost"/>
    <object name="parent"><object name="sales"><object name="buy"/></object><object name="glow"/></object>
    <object name="income"/>
    <object name="not_owned"/>
  </object>
</resource>)";

// Picked where the segment crosses the box.
class cInteractionHitBox : public cCustomShape
{
public:
    cBoundingBox GetBounds() const override { return m_box; }
    // The ray is treated as a segment with an end, so its length matters as well as its direction.
    bool HitTest(const cRay& ray) const override { return m_box.IntersectsSegment(ray); }
    // Gives no point and leaves the argument untouched; the clicks in these tests are decided by
    // HitTest.
    bool Intersect(const cRay& ray, cVector3& point) const override { return false; }

private:
    // A box 40 x 40 units wide about the building's origin, the size of one cell as SetUp sets it.
    // A click at x 0 hits it and one at x 30 misses.
    cBoundingBox m_box{{-20, -20, -10}, {20, 20, 10}};
};

// A kiosk whose materials value and demolition permit are the test's to set,
// and which notes its selection hooks in the services' log.
class cClickableKiosk : public cBuilding
{
public:
    using cBuilding::cBuilding;

    int32_t GetMaterialsValue() const override { return materials; }
    bool CanBeDemolished() const override { return demolishable; }
    // The two hooks are replaced, not extended, so a selection leaves just a line in the log.
    void OnSelected() override { Note("kiosk.OnSelected"); }
    void ShowRange() override { Note("kiosk.ShowRange"); }

    // Starts at the value the fixture's catalogue gives the kiosk.
    int32_t materials = 7;
    bool demolishable = true;
    // Not owned. It stays null until Make sets it, and until then the hooks note nothing.
    std::vector<std::string>* log = nullptr;

private:
    void Note(const char* line)
    {
        if (log)
            log->push_back(line);
    }
};

// Factory function for the catalogue, registered under "kiosk" so that CreateBuilding gives the
// test's class.
cBuilding* MakeClickableKiosk(const std::string& typeName, cGameObject* parent)
{
    return new cClickableKiosk(typeName, parent);
}

// Fixture for what the player does to a building. Make creates a kiosk through the catalogue and
// gives it a fixed hit box, Offer puts it up for sale, and Click sends a press and release through
// the input manager and the scene's input pass. The services and the kiosk's own hooks write to
// one log, so tests can check which calls were made and in what order.
class BuildingInteractionTest : public cBuildingFixture
{
protected:
    static constexpr float kStep = 0.25f;

    // Scenes, cell size and factory entry are in place before a kiosk is made. The application,
    // input manager and message boxes follow, since clicks pass through them.
    void SetUp() override
    {
        cBuildingFixture::SetUp();
        AddScene(kClickableKioskSceneXml);
        AddScene(R"(<resource type="scene_resource" name="sell_hint"><object name="cost"/></resource>)");
        // Bars that run for their process's duration.
        for (const std::string bars : {"building_bars", "sell_bars", "demolishing_bars"})
            AddScene(R"(<resource type="scene_resource" name=")" + bars + R"("><clock name="fill"/></resource>)");
        // One cell is as large as the hit box. The base fixture saved the old size and restores it
        // in TearDown.
        SetCellSize(40, 40);
        cBuildingCatalogue::Instance()->Factory().Register("kiosk", &MakeClickableKiosk);
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*Root());

        // The application first: singletons go newest first at exit.
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        // With the camera's own mouse ray off, the ray set by Click is the one the input pass
        // uses.
        m_manager->GetDefaultCamera()->mouseRayEnabled = false;
        // The input manager outlives the test: the button starts up.
        SetButton(false);
        {
            cLogCapture quiet; // the boxes' scenes are not needed here
            cMessageBoxes::Create();
            m_manager->Update(0.0f);
        }
    }
    // The scene goes before the services because kiosks still in it point to the services' log.
    void TearDown() override
    {
        cBuildingFixture::TearDown();
        services.reset();
    }

    // Creates a kiosk ready to be clicked, owned by the player unless told otherwise. Its hit box
    // sits at the origin like that of any other kiosk, so tests delete one before making the next.
    cClickableKiosk& Make(bool owned = true)
    {
        auto* kiosk = dynamic_cast<cClickableKiosk*>(cBuildingCatalogue::Instance()->CreateBuilding("kiosk", Root()));
        EXPECT_NE(kiosk, nullptr);
        // The shape belongs to the fixture and is shared by the kiosks, so it must outlive them.
        kiosk->Transform().CollisionShape().SetCustom(&m_hitBox);
        kiosk->log = &services->log;
        kiosk->SetPlayerOwn(owned);
        Root()->UpdateTransforms(false, false);
        // Drops what creating the kiosk and setting its owner logged, so a test starts with an
        // empty log.
        services->log.clear();
        return *kiosk;
    }
    // An offer at the one price given.
    static void Offer(cBuilding& kiosk, int32_t price, float duration)
    {
        // Equal limits leave the draw a single result, and such a price is not rounded to
        // hundreds. Both must be set before OnForSale, which draws the price.
        kiosk.SetPropertyByName("min_cost", std::to_string(price));
        kiosk.SetPropertyByName("max_cost", std::to_string(price));
        kiosk.OnForSale(duration);
    }
    // A press and a release of the first button with the mouse at (x, y), each
    // read by the input pass.
    void Click(float x = 0.0f, float y = 0.0f)
    {
        // The ray starts at z -100 and runs 200 units along z, so it passes right through a hit
        // box that spans z -10 to 10.
        m_manager->SetMouseRay({x, y, -100.0f}, {0.0f, 0.0f, 200.0f});
        SetButton(true);
        SetButton(false);
    }
    // Updates the whole scene, buildings included, by a quarter second.
    void Step() { m_manager->Update(kStep); }
    bool Shown(cGameObject& object, const char* path) { return object.FindByPath(path)->IsVisible(); }
    bool Logged(const std::string& line) const
    {
        return std::find(services->log.begin(), services->log.end(), line) != services->log.end();
    }

    cPlayerProgress record;
    std::unique_ptr<cRecordingScreenServices> services;

private:
    // The latch keeps a released button down for one more read.
    void SetButton(bool down)
    {
        sInputEvent event;
        event.type = down ? eInputEventType::MouseButtonDown : eInputEventType::MouseButtonUp;
        event.button = 0;
        // The event is only handed over here; the input manager reads it in the Update that
        // follows.
        m_input->OnInputEvent(event);
        if (!down)
            m_input->Update(0.0f);
        // The scene's input pass comes after the read, so that it sees the new state of the
        // button.
        m_input->Update(0.0f);
        m_manager->ProcessInput();
    }

    cInputManager* m_input = nullptr;
    cInteractionHitBox m_hitBox;
};

// Draws 500 prices for each cost range and checks limits, rounding and spread. The upper limit is
// left out of the draw, so 1000 to 10000 gives the 90 hundreds from 1000 to 9900.
TEST_F(BuildingInteractionTest, OfferPricesAreDrawnFromTheCostRangeInWholeHundreds)
{
    const struct
    {
        int32_t minCost, maxCost;
        int32_t lowest, highest, step;
        // With 500 draws over 90 possible prices, nearly all of them turn up; asking for 80 leaves
        // room for a few that do not.
        size_t distinct; // at least, over the draws
    } cases[] = {
        {1000, 10000, 1000, 9900, 100, 80},
        {1234, 1234, 1234, 1234, 1, 1},
        // Every draw from 1000 to 1049 is rounded down.
        {1000, 1050, 1000, 1000, 100, 1},
    };
    // A fixed seed gives the same draws on each run, so the spread check cannot fail by chance.
    RandomSeedWith(11);
    cBuilding& kiosk = Make(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxCost);
        kiosk.SetPropertyByName("min_cost", std::to_string(c.minCost));
        kiosk.SetPropertyByName("max_cost", std::to_string(c.maxCost));
        std::set<int32_t> prices;
        for (int32_t draw = 0; draw < 500; ++draw) {
            // Each call starts a new offer and draws again, so one kiosk serves for the whole
            // table.
            kiosk.OnForSale(10.0f);
            const int32_t price = kiosk.OfferPrice();
            ASSERT_GE(price, c.lowest);
            ASSERT_LE(price, c.highest);
            ASSERT_EQ(price % c.step, 0) << price;
            prices.insert(price);
        }
        EXPECT_GE(prices.size(), c.distinct);
        // The sign must show the latest price, not that of an earlier draw.
        EXPECT_EQ(kiosk.FindChild("cost")->GetPropertyByName("text"), std::to_string(kiosk.OfferPrice()));
    }
}

// Counts the frames for which an offer stays up. With 0.5 seconds the countdown goes 0.25, 0,
// -0.25 and the third frame ends it; with 0.4 it goes 0.15, -0.1 and the second frame does.
TEST_F(BuildingInteractionTest, AnOfferStandsUntilItsCountdownFallsBelowZero)
{
    const struct
    {
        float duration;
        int32_t updatesShown;
    } cases[] = {
        {0.5f, 2}, // a countdown of exactly 0 keeps the sign
        {0.4f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        cBuilding& kiosk = Make(false);
        Offer(kiosk, 1500, c.duration);
        // Selected so that the end of the offer can be seen to clear the selection as well.
        kiosk.Select();
        // A standing offer blocks another one; the last check of the loop shows that the block
        // ends with it.
        EXPECT_FALSE(kiosk.CanBeOffered());
        for (int32_t i = 0; i < c.updatesShown; ++i) {
            Step();
            EXPECT_TRUE(Shown(kiosk, "parent/sales"));
            EXPECT_TRUE(Shown(kiosk, "cost"));
        }
        EXPECT_EQ(cBuilding::Selected(), &kiosk);
        EXPECT_TRUE(Logged("popups.SetCost sell_hint 1500"));
        Step();
        EXPECT_FALSE(Shown(kiosk, "parent/sales"));
        EXPECT_FALSE(Shown(kiosk, "cost"));
        EXPECT_TRUE(kiosk.IsOfferExpired());
        EXPECT_EQ(cBuilding::Selected(), nullptr);
        EXPECT_TRUE(kiosk.CanBeOffered());
        delete &kiosk;
    }
}

// Tries one unit below the price, the exact price, and nothing. Going back to 0 shows that the
// button is also switched off again when money is lost.
TEST_F(BuildingInteractionTest, TheSignsBuyButtonIsEnabledExactlyWhileTheMoneyCoversThePrice)
{
    cBuilding& kiosk = Make(false);
    Offer(kiosk, 1234, 10.0f);
    for (const auto& [money, enabled] : {std::pair{1233, false}, std::pair{1234, true}, std::pair{0, false}}) {
        record.levelMoney = money;
        Step();
        EXPECT_EQ(kiosk.FindByPath("parent/sales/buy")->IsEnabled(), enabled) << money;
    }
}

// Buys the same offer from the sign and from the shop. Both ways must leave the same money, owner,
// hidden signs and logged calls: 2000 - 1234 = 766.
TEST_F(BuildingInteractionTest, BuyingPaysThePriceAndMakesTheBuildingThePlayers)
{
    const struct
    {
        const char* label;
        bool throughShop; // else the sign's own button
    } cases[] = {{"sign", false}, {"shop", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cBuilding& kiosk = Make(false);
        record.levelMoney = 2000;
        Offer(kiosk, 1234, 10.0f);
        if (c.throughShop) {
            // The shop's buy button is bound when the menu opens, so this way needs a click on the
            // kiosk first.
            Click();
            ASSERT_EQ(cBuilding::Selected(), &kiosk);
            // Clears what opening the menu logged, so the lines checked below come from the
            // purchase.
            services->log.clear();
            EXPECT_TRUE(services->Plain().Press("buy"));
        } else {
            services->log.clear();
            // Fires the button's own event, without going through the mouse.
            kiosk.FindByPath("parent/sales/buy")->FireEvent("on_click");
        }
        EXPECT_EQ(record.levelMoney, 766);
        EXPECT_TRUE(kiosk.IsPlayerOwn());
        EXPECT_FALSE(Shown(kiosk, "not_owned"));
        EXPECT_FALSE(Shown(kiosk, "parent/sales"));
        EXPECT_FALSE(Shown(kiosk, "cost"));
        EXPECT_EQ(cBuilding::Selected(), nullptr);
        // Once bought, the building gets the owner's sell and remove buttons in place of an offer.
        for (const char* line : {"shop.BindButton sell", "shop.BindButton remove", "hud.AddMoney -1234 0",
                                 "screen.SetFrozen 0", "hud.UpdateMinusState"})
            EXPECT_TRUE(Logged(line)) << line;
        // The player's building is no longer offered.
        Step();
        // Checked after a frame, so an update cannot put the bought building up for sale again.
        EXPECT_FALSE(kiosk.CanBeOffered());
        delete &kiosk;
    }
}

// Compares the complete log of one click, so a missing, additional or reordered call fails.
// Materials 10 show a remove cost of 8, and 3 x 0.8 = 2.4 shows 2. The sale price 250 is the
// catalogue's upgrade_cost_0.
TEST_F(BuildingInteractionTest, AClickOpensTheMenuOfTheFreeBuilding)
{
    const struct
    {
        const char* label;
        bool owned;
        int32_t materials;
        std::vector<std::string> calls;
    } cases[] = {
        // The remove-cost popup shows trunc(materials x 0.8); the sale brings the type's price.
        {"owned, materials 10",
         true,
         10,
         {"shop.BindButton sell", "shop.BindButton remove", "shop.ShowRemoveCost 8", "shop.Open kiosk",
          "kiosk.OnSelected", "shop.ShowSellPrice 250"}},
        {"owned, materials 3",
         true,
         3,
         {"shop.BindButton sell", "shop.BindButton remove", "shop.ShowRemoveCost 2", "shop.Open kiosk",
          "kiosk.OnSelected", "shop.ShowSellPrice 250"}},
        {"offered",
         false,
         7,
         {"shop.Open kiosk", "kiosk.ShowRange", "shop.BindButton buy", "shop.ShowBuyCost 1234",
          "shop.HideSections kiosk", "shop.SetButtonState buy 1 0", "shop.UpdatePage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cClickableKiosk& kiosk = Make(c.owned);
        kiosk.materials = c.materials;
        if (!c.owned)
            Offer(kiosk, 1234, 10.0f);
        // Below the offer price of 1234, so the buy button is expected visible but disabled,
        // logged as "1 0".
        record.levelMoney = 1000;
        services->log.clear();
        // Only the press reads as a click; the release that follows does nothing.
        Click();
        EXPECT_TRUE(kiosk.IsHovered());
        EXPECT_EQ(services->log, c.calls);
        EXPECT_EQ(cBuilding::Selected(), &kiosk);
        EXPECT_TRUE(Shown(kiosk, "light"));
        // The owned kiosk was never offered, so nothing has switched off its sign's button.
        EXPECT_EQ(kiosk.FindByPath("parent/sales/buy")->IsEnabled(), c.owned) << "1000 does not buy it";
        // Deselects before deleting, so that the selection does not outlive the kiosk.
        cBuilding::ClearSelection();
        delete &kiosk;
    }
}

// Each case prepares one reason for a click to be ignored, then checks that nothing is selected,
// opened or bound. The first case misses the hit box, as x 30 lies beyond its edge at 20.
TEST_F(BuildingInteractionTest, SomeClicksOpenNoMenu)
{
    const struct
    {
        const char* label;
        std::function<void(cBuilding&)> prepare;
        float x;
    } cases[] = {
        {"beside the building", [](cBuilding&) {}, 30.0f},
        {"under construction, nothing to cancel", [](cBuilding& kiosk) { kiosk.StartBuild(); }, 0.0f},
        {"with the demolition tool",
         [this](cBuilding&) { services->Plain().SetMode(iToolCursorService::MODE_DEMOLISH); }, 0.0f},
        // Last: the box stays up.
        {"while a message box is shown", [](cBuilding&) { cMessageBoxes::ShowOkPlain(u"", u""); }, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cBuilding& kiosk = Make();
        // Runs before the log is cleared, so that calls made by the preparation are not taken for
        // results of the click.
        c.prepare(kiosk);
        services->log.clear();
        Click(c.x);
        EXPECT_EQ(cBuilding::Selected(), nullptr);
        EXPECT_FALSE(Logged("shop.Open kiosk"));
        EXPECT_FALSE(Logged("shop.BindButton sell"));
        // Puts the tool away, or the next case would be ignored because of the tool and not for
        // its own reason.
        services->Plain().SetMode(iToolCursorService::MODE_NONE);
        delete &kiosk;
    }
}

// Takes one kiosk through a sale, its cancellation and a new construction. The menu stays open
// while the process can be cancelled or the building works, and closes when a bar has no cancel
// button.
TEST_F(BuildingInteractionTest, ARunningSaleOffersItsCancelButtonAndABarWithoutOneClosesTheMenu)
{
    cBuilding& kiosk = Make();
    kiosk.StartSale();
    // The sale must really be running, since the checks below depend on its progress bar.
    ASSERT_TRUE(kiosk.TryStartWork());
    Click();
    ASSERT_EQ(cBuilding::Selected(), &kiosk);
    EXPECT_FALSE(Logged("shop.BindButton sell")) << "a busy building offers only the cancel button";
    Step();
    EXPECT_TRUE(Logged("shop.SetButtonState cancel_sell 1 1"));
    ASSERT_TRUE(services->Plain().Press("cancel_sell"));
    // Cancelling returns the building to work and removes the bar at once, without a further
    // frame.
    EXPECT_EQ(kiosk.ProcessState(), cBuilding::STATE_WORKING);
    EXPECT_EQ(kiosk.ProgressObject(), nullptr);
    Step();
    EXPECT_EQ(cBuilding::Selected(), &kiosk) << "the working building keeps its menu";

    // The kiosk is still selected here, so the next frame has a menu to close.
    kiosk.StartBuild();
    Step();
    EXPECT_EQ(cBuilding::Selected(), nullptr);
}

// Asking requires both ownership and the building's permit. When the question comes up, the
// selection and the demolition tool are dropped; otherwise both stay as they were.
TEST_F(BuildingInteractionTest, OnlyThePlayersDemolishableBuildingIsAskedAboutAndYesDemolishesIt)
{
    const struct
    {
        const char* label;
        bool owned, demolishable, asked;
    } cases[] = {
        {"the player's", true, true, true},
        {"the arrival point", true, false, false},
        {"another's", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cClickableKiosk& kiosk = Make(c.owned);
        // Stands in for buildings that refuse demolition, such as the arrival point.
        kiosk.demolishable = c.demolishable;
        kiosk.Select();
        services->Plain().SetMode(iToolCursorService::MODE_DEMOLISH);
        services->log.clear();
        kiosk.AskDemolish();
        // The same yes-no box serves each case. The first case answers it, so the later ones,
        // which expect it down, also depend on the answer having closed it.
        cYesNoMessageBox* box = cMessageBoxes::YesNo();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsUp(), c.asked);
        EXPECT_EQ(cBuilding::Selected(), c.asked ? nullptr : &kiosk);
        EXPECT_EQ(Logged("cursor.Cancel"), c.asked);
        if (c.asked) {
            box->OnYesClick(nullptr);
            // The process starts with the answer itself, without waiting for a frame.
            EXPECT_EQ(kiosk.ProcessState(), cBuilding::STATE_DEMOLITION);
        } else {
            EXPECT_EQ(kiosk.ProcessState(), cBuilding::STATE_WORKING);
        }
        cBuilding::ClearSelection();
        // Resets the tool for the cases in which it was not cancelled.
        services->Plain().SetMode(iToolCursorService::MODE_NONE);
        delete &kiosk;
    }
}

// Attaches a popup to the kiosk and looks for the matching entry in its hint controller, then
// switches tools to see the hints go off and on.
TEST_F(BuildingInteractionTest, TheInfoPopupIsTheHoverHintAndHintsRestWhileAToolIsSelected)
{
    cBuilding& kiosk = Make();
    auto* popup = new cPopupForm("income_popup", &kiosk);
    kiosk.AttachInfoPopup(*popup);
    EXPECT_EQ(popup->anchor, 1);
    EXPECT_FLOAT_EQ(popup->Transform().GetLocalMatrix().GetTranslation().z, -1200.0f);
    const auto& entries = kiosk.Hints().Entries();
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const HintEntry& e) { return e.object == &kiosk; });
    // Stops the test if there is no entry, because the lines below read through the iterator.
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(entry->source.form, popup);
    EXPECT_TRUE(entry->hasPlacementBox) << "placed although the building was not watched before";
    // The hint is placed by the building's footprint, not by the hit box used for clicks.
    EXPECT_EQ(entry->placementBox.max.x, kiosk.Footprint().max.x);

    // The empty mode comes last, so it also shows that hints return after a tool is put away.
    for (const auto& [mode, enabled] :
         {std::pair{iToolCursorService::MODE_BUILDING, false}, std::pair{iToolCursorService::MODE_DEMOLISH, false},
          std::pair{iToolCursorService::MODE_NONE, true}}) {
        services->Plain().SetMode(mode);
        // The building picks up the tool's state in its update, so a frame must pass before the
        // check.
        Step();
        EXPECT_EQ(kiosk.Hints().IsEnabled(), enabled) << mode;
    }
}

// The script stores the building it is given in a global, which the test reads back and compares
// with the kiosk's id. After that the countdown is checked with and without the level being left.
TEST_F(BuildingInteractionTest, AnOfferTellsTheLevelScriptAndStandsStillWhileTheLevelEnds)
{
    cScriptServer::Instance();
    // The script bears the level's name, and its global starts at 0 so that a call can be told
    // from none.
    cTestScript script("shore", "offered = 0\nfunction OnForSale(building) offered = building end\n");
    AddScene(R"(<resource type="scene_resource" name="shore"/>)");
    // Declared after the script and therefore destroyed before it.
    std::unique_ptr<cLevel> level;
    {
        cLogCapture quiet; // a level without a field says so
        level = std::make_unique<cLevel>("shore");
    }
    // Made as a child of the level, not of the root as in Make, so that the offer belongs to a
    // level with a script.
    auto* kiosk = cBuildingCatalogue::Instance()->CreateBuilding("kiosk", level.get());
    kiosk->SetPlayerOwn(false);
    Offer(*kiosk, 800, 1.0f);
    lua_State* state = script.GetInterface()->GetState();
    lua_getglobal(state, "offered");
    EXPECT_EQ(lua_tointeger(state, -1), cScriptObjectTable::Get().IdOf(kiosk));
    // Takes the value off again to leave the script's stack as it was.
    lua_pop(state, 1);

    cLevelSession::SetLeaving(level.get());
    // Updates the kiosk alone, so nothing else can change the countdown.
    kiosk->Update(kStep);
    EXPECT_FLOAT_EQ(kiosk->OfferCountdown(), 1.0f);
    // Ends the leaving state, so that the next quarter second counts: 1.0 - 0.25 = 0.75. It also
    // keeps the state from pointing to this level after the test.
    cLevelSession::SetLeaving(nullptr);
    kiosk->Update(kStep);
    EXPECT_FLOAT_EQ(kiosk->OfferCountdown(), 0.75f);
}

} // namespace
