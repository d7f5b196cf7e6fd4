// The material and worker pages over a small screen of their own, configured by Lua as a
// level script does: offers and their texts, buttons that follow the money, deliveries
// with and without the perks, on a closed page, dropped by a restart, and without a time;
// then a level's tasks set, an offer bought and the goals completed, all from the script.
#include "framework/WidgetFixture.h"

#include "CurrentPlayer.h"
#include "config/UserDataFolder.h"
#include "framework/SceneLoading.h"
#include "screens/ConstructionPage.h"
#include "screens/GoalsWindow.h"
#include "screens/MaterialPage.h"
#include "screens/WorkerPage.h"
#include "script/ScriptInterface.h"
#include "script/ScriptServer.h"
#include "sim/LevelScript.h"
#include "support/PlainScreenServices.h"
#include "support/SceneFixtures.h"

#include <lua.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Buttons numbered from 0, so a count of 3 ends in 2, each with the "lot" and "price" children
// that take the offer's texts. The bonus button comes last and is named by a word, though scripts
// address its offer as number 3.
std::string Buttons(const std::string& prefix, int count, bool bonus)
{
    std::string xml;
    for (int i = 0; i < count; ++i)
        xml += "<button name=\"" + prefix + std::to_string(i) + "\"><object name=\"lot\"/><object name=\"price\"/></button>";
    if (bonus)
        xml += "<button name=\"" + prefix + "bonus\"><object name=\"lot\"/><object name=\"price\"/></button>";
    return xml;
}

// Four buttons in all, so their visibility reads as four digits with the bonus last; the worker
// page below has three and no "clock_big".
const std::string kMaterialXml = R"(<resource type="scene_resource" name="material_page_test">)" +
                                 Buttons("material_button_", 3, true) +
                                 R"(<object name="build_progress"/><object name="clock_big"/></resource>)";
const std::string kWorkerXml = R"(<resource type="scene_resource" name="worker_page_test">)" +
                               Buttons("worker_button_", 3, false) + R"(<object name="build_progress"/></resource>)";

// The simulation's plain services, with the goals answered by the real window.
class cServicesWithGoals final : public iScreenServices
{
public:
    // Keeps references only: the plain services and the goals window must both outlive this
    // object's use.
    cServicesWithGoals(cPlainScreenServices& plain, cGoalsWindow& goals) : m_plain(plain), m_goals(goals) {}
    iGameScreenService& Screen() override { return m_plain.Screen(); }
    iLevelHudService& Hud() override { return m_plain.Hud(); }
    iBuildingShopService& Shop() override { return m_plain.Shop(); }
    iToolCursorService& ToolCursor() override { return m_plain.ToolCursor(); }
    iPopupService& Popups() override { return m_plain.Popups(); }
    iGoalsService& Goals() override { return m_goals; }
    iGameFlowService& Flow() override { return m_plain.Flow(); }
    iQuestScreenService& Quests() override { return m_plain.Quests(); }

private:
    cPlainScreenServices& m_plain;
    cGoalsWindow& m_goals;
};

class DeliveryPagesTest : public cWidgetFixture
{
protected:
    // Builds from the outside in: the player's record, then the services, sounds and scenes, and
    // only then the pages that are filled from those scenes.
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("dp", record));
        m_plain = std::make_unique<cPlainScreenServices>(*Root());
        m_services = std::make_unique<cServicesWithGoals>(*m_plain, m_goals);
        m_installed.emplace(m_services.get());
        m_sounds = std::make_unique<cWidgetSounds>(
            std::vector<std::string>{"delivery_complete", "material_start", "worker_start", "goal_complete"});
        for (const std::string& xml : {kMaterialXml, kWorkerXml}) {
            m_scenes.push_back(CompileSceneXml(xml));
            m_scenes.back()->Register();
        }
        m_screen = Add("game_panel");
        cGameObject* back = Add("back_4", m_screen);
        // The clock sits on the tab face beside the page, not inside it. It therefore stays
        // visible when the page is hidden, and the page's own update does not reach it.
        m_clock = Add("clock", back);
        m_materials = new cMaterialPage("page_4", m_screen);
        LoadSceneInto(*m_materials, "material_page_test");
        m_workers = new cWorkerPage("page_5", m_screen);
        LoadSceneInto(*m_workers, "worker_page_test");
        // The progress objects hide over half a second; the build poses are held.
        for (cGameObject* object : {m_materials->FindChild("build_progress"), m_materials->FindChild("clock_big"),
                                    m_clock, m_workers->FindChild("build_progress")}) {
            // The order of this list fixes the indices used by Phase. The objects receive plain
            // pointers, so the visuals are kept here and must outlive them.
            m_visuals.push_back(std::make_unique<cScriptedVisual>(std::map<std::string, float>{
                {"build", 0.0f}, {"hide", 0.5f}}));
            object->SetVisual(m_visuals.back().get());
        }
        m_lua = cScriptServer::Instance()->NewInterface();
        // Every test starts without the perks and switches on those it needs.
        for (const char* flag : {"mat_1", "mat_2", "mat_3"})
            record->unlockFlags[flag] = false;
    }
    // The screen goes first, while its visuals and the installed services still exist. The
    // services are uninstalled before the plain ones they forward to are destroyed.
    void TearDown() override
    {
        cScriptServer::DestroyInterface(m_lua);
        delete m_screen;
        m_visuals.clear();
        m_installed.reset();
        m_plain.reset();
        cProfileManager::Instance()->Shutdown();
        cWidgetFixture::TearDown();
        m_sounds.reset();
        for (auto& scene : m_scenes)
            scene->Unregister();
    }
    void Lua(const std::string& chunk) { m_lua->RunChunk(chunk.data(), chunk.size()); }
    // Gives an empty string for a label that has no text yet, which the tests rely on to tell an
    // offer not shown.
    static std::string Text(cGameObject* page, const std::string& path)
    {
        return page->FindByPath(path)->GetPropertyByName("text");
    }
    // One digit per object in the order given, 1 for visible: three buttons shown and the bonus
    // hidden read "1110".
    static std::string Visible(const std::vector<cGameObject*>& objects)
    {
        std::string shown;
        for (cGameObject* object : objects)
            shown += object->IsVisible() ? "1" : "0";
        return shown;
    }
    // The order is page bar, tab clock, big clock. It differs from the indices of Phase, where the
    // big clock is 1 and the tab clock 2.
    std::string MaterialProgress() const
    {
        return Visible({m_materials->FindChild("build_progress"), m_clock, m_materials->FindChild("clock_big")});
    }
    // The page's update as the screen gives it, and the tab face's as the scene does, in
    // steps of a tenth of a second.
    void Run(cGamePage* page, float seconds)
    {
        // The small margin absorbs rounding in the summed tenths, so half a second takes five
        // steps and not a sixth. A time that is no multiple of a tenth is rounded up to the next
        // step.
        for (float gone = 0.0f; gone < seconds - 1e-4f; gone += 0.1f) {
            page->Update(0.1f);
            // The clock's parent needs its own update, or the clock's "hide" animation would never
            // advance and the delivery would keep waiting for it.
            m_clock->GetParent()->Update(0.1f);
        }
    }
    // The posed phase of a progress object: the page's two, the tab face's clock, the worker's.
    float Phase(size_t object) const { return m_visuals[object]->phase; }
    // Fires the event on the button itself, without a mouse press, so the page's handler is tested
    // apart from hit testing.
    static void Click(cGameObject* page, const std::string& button)
    {
        page->FindChild(button)->FireEvent("on_click");
    }

    // Set by StartCurrentPlayer and not owned here. The tests write money and flags straight into
    // it and read the results of deliveries back.
    cPlayerProgress* record = nullptr;
    cGoalsWindow m_goals;
    cGameObject* m_screen = nullptr;
    cGameObject* m_clock = nullptr;
    cMaterialPage* m_materials = nullptr;
    cWorkerPage* m_workers = nullptr;
    std::unique_ptr<cWidgetSounds> m_sounds;

private:
    // Constructed with the fixture, and so in place before SetUp loads the configuration and
    // creates the profile.
    cUserDataFolder m_user;
    std::unique_ptr<cPlainScreenServices> m_plain;
    std::unique_ptr<cServicesWithGoals> m_services;
    // Optional, so that TearDown can end the installation at a chosen moment instead of leaving it
    // to the destructor.
    std::optional<cScopedScreenServices> m_installed;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    std::vector<std::unique_ptr<cScriptedVisual>> m_visuals;
    cScriptInterface* m_lua = nullptr;
};

TEST_F(DeliveryPagesTest, OffersAreConfiguredByScriptAndTheImprovedTableFollowsTheResearch)
{
    // The arguments are the offer's number, amount, price and seconds; a final true addresses the
    // improved table. Numbers 4 and -1 for materials and 3 for workers lie outside the tables and
    // are passed over without stopping the script.
    Lua("material_config(0, 10, 500, 20.0) material_config(0, 15, 450, 15.0, true)"
        "material_config(3, 40, 900, 5.0) material_config(4, 1, 1, 1) material_config(-1, 1, 1, 1)"
        "worker_config(2, 3, 300, 10.0) worker_config(3, 9, 9, 9)");
    EXPECT_EQ(m_materials->BaseOffers()[0].amount, 10);
    EXPECT_EQ(m_materials->ImprovedOffers()[0].price, 450);
    EXPECT_EQ(m_materials->BaseOffers()[3].amount, 40);
    // The plain call for offer 3 reaches the improved table too, so the bonus lot reads "x40" with
    // and without the research.
    EXPECT_EQ(m_materials->ImprovedOffers()[3].amount, 40);
    // The worker's texts are there at once; the material's wait for a refresh.
    EXPECT_EQ(Text(m_workers, "worker_button_2/lot"), "x3");
    EXPECT_EQ(Text(m_workers, "worker_button_2/price"), "300");
    EXPECT_EQ(Text(m_materials, "material_button_0/lot"), "");

    struct Case
    {
        bool mat1, mat3;
        const char* lot;
        const char* price;
    };
    const Case cases[] = {{false, false, "x10", "500"}, {true, true, "x15", "450"}};
    for (const Case& c : cases) {
        record->unlockFlags["mat_1"] = c.mat1;
        record->unlockFlags["mat_3"] = c.mat3;
        // kRefresh asks the page to bring its texts and buttons up to date; no time passes.
        m_materials->Update(cGamePage::kRefresh);
        EXPECT_EQ(Text(m_materials, "material_button_0/lot"), c.lot);
        EXPECT_EQ(Text(m_materials, "material_button_0/price"), c.price);
        EXPECT_EQ(Text(m_materials, "material_button_bonus/lot"), "x40");
        EXPECT_EQ(m_materials->FindChild("material_button_bonus")->IsVisible(), c.mat1);
    }
}

TEST_F(DeliveryPagesTest, AButtonIsEnabledExactlyWhileTheMoneyCoversItsPrice)
{
    Lua("material_config(0, 10, 500, 20.0) worker_config(0, 2, 300, 5.0)");
    // One below the price, exactly the price, and a debt. The workers cost 300, so 499 is enough
    // for them but not for the materials, hence the separate comparison below.
    const std::pair<int32_t, bool> cases[] = {{499, false}, {500, true}, {-600, false}};
    for (const auto& [money, enabled] : cases) {
        record->levelMoney = money;
        m_materials->Update(cGamePage::kRefresh);
        m_workers->Update(cGamePage::kRefresh);
        EXPECT_EQ(m_materials->FindChild("material_button_0")->IsEnabled(), enabled) << money;
        EXPECT_EQ(m_workers->FindChild("worker_button_0")->IsEnabled(), money >= 300) << money;
    }
}

TEST_F(DeliveryPagesTest, AMaterialDeliveryPaysAtOnceAndLandsAfterItsTimeAndTheHideAnimations)
{
    struct Case
    {
        bool fast;
        float seconds; // the delivery's time on the clock
    };
    // The script gives 20 seconds both times; with "mat_2" the delivery takes three quarters of
    // that, 15.
    for (const Case& c : {Case{false, 20.0f}, Case{true, 15.0f}}) {
        SCOPED_TRACE(c.fast ? "mat_2" : "plain");
        record->unlockFlags["mat_2"] = c.fast;
        record->levelMoney = 800;
        record->levelMaterials = 0;
        Lua("material_config(0, 10, 500, 20.0)");
        m_materials->Update(cGamePage::kRefresh);
        Click(m_materials, "material_button_0");
        // 800 - 500: the price is taken on the click, long before the materials arrive.
        EXPECT_EQ(record->levelMoney, 300);
        EXPECT_TRUE(m_sounds->IsPlaying("material_start"));
        EXPECT_EQ(Visible(m_materials->Buttons()), "0000");
        EXPECT_EQ(MaterialProgress(), "111");
        EXPECT_EQ(m_materials->CurrentOffer(), 0);

        // Stops two steps short of the end, so nothing may have landed. The pose follows the share
        // of time gone: 19.8 / 20 is 0.99.
        Run(m_materials, c.seconds - 0.2f);
        EXPECT_EQ(record->levelMaterials, 0);
        EXPECT_NEAR(Phase(0), (c.seconds - 0.2f) / c.seconds, 0.01f);
        Run(m_materials, 0.2f);
        // Up: the objects play "hide" first, and the delivery waits for them.
        EXPECT_EQ(record->levelMaterials, 0);
        // More than the half second of "hide", so the wait is certainly over.
        Run(m_materials, 1.0f);
        EXPECT_EQ(record->levelMaterials, 10);
        EXPECT_TRUE(m_sounds->IsPlaying("delivery_complete"));
        // The bonus button stays hidden because "mat_1" is off; the other three return.
        EXPECT_EQ(Visible(m_materials->Buttons()), "1110");
        EXPECT_EQ(MaterialProgress(), "000");
        EXPECT_EQ(m_materials->CurrentOffer(), -1);
        // Without this the second case would find the sounds of the first still playing, and its
        // checks would prove nothing.
        m_sounds->Player()->ClearSounds();
    }
}

TEST_F(DeliveryPagesTest, AClosedPageDeliversWithoutWaitingForItsHiddenPartsButTheTabClockHides)
{
    record->levelMoney = 1000;
    Lua("material_config(1, 7, 100, 2.0)");
    m_materials->Update(cGamePage::kRefresh);
    Click(m_materials, "material_button_1");
    // Closed after the purchase: the delivery goes on, and the big clock is still posed at 1.0 /
    // 2.0 although nobody sees it.
    m_materials->SetVisible(false);
    Run(m_materials, 1.0f);
    EXPECT_NEAR(Phase(1), 0.5f, 0.01f);
    Run(m_materials, 1.0f);
    // Only the clock on the tab face is seen hiding.
    EXPECT_EQ(record->levelMaterials, 0);
    // Hiding the clock by hand ends the wait before its animation is over, so the next step
    // delivers.
    m_clock->SetVisible(false);
    Run(m_materials, 0.1f);
    EXPECT_EQ(record->levelMaterials, 7);
}

TEST_F(DeliveryPagesTest, ARestartDropsTheDeliveryWithItsPriceAndATimelessOfferNeedsAStep)
{
    record->levelMoney = 1000;
    // Offers 2 and 1 are free, with times of 0 and -3, so that the end of this test can check
    // deliveries that take no time.
    const char* const config = "material_config(0, 10, 400, 20.0) material_config(2, 5, 0, 0) worker_config(1, 4, 0, -3)";
    Lua(config);
    m_materials->Update(cGamePage::kRefresh);
    Click(m_materials, "material_button_0");
    Run(m_materials, 5.0f);
    m_materials->Reset();
    EXPECT_EQ(m_materials->CurrentOffer(), -1);
    EXPECT_EQ(MaterialProgress(), "000");
    // Longer than the 20 seconds of the dropped delivery, which must not arrive after all. Its
    // price is not returned: 1000 - 400 leaves 600.
    Run(m_materials, 30.0f);
    EXPECT_EQ(record->levelMoney, 600);
    EXPECT_EQ(record->levelMaterials, 0);
    // The restarted level makes its offers again.
    Lua(config);

    // No time: still there at a step of 0 and after a refresh, in at the first real step.
    Click(m_materials, "material_button_2");
    m_materials->Update(0.0f);
    m_materials->Update(cGamePage::kRefresh);
    EXPECT_EQ(m_materials->CurrentOffer(), 2);
    // The first step ends the delivery's time, half a second goes to "hide", and a step is left
    // over.
    Run(m_materials, 0.7f);
    EXPECT_EQ(record->levelMaterials, 5);

    Click(m_workers, "worker_button_1");
    m_workers->Update(0.0f);
    EXPECT_EQ(record->levelWorkers, 0);
    // A negative time behaves like none: one real step is enough. The worker page does not wait
    // for its "hide" animation.
    m_workers->Update(0.1f);
    EXPECT_EQ(record->levelWorkers, 4);
}

TEST_F(DeliveryPagesTest, ALevelThatMakesNoOffersSellsNothingAndShowsNoneOfThePreviousLevels)
{
    record->levelMoney = 1000;
    Lua("material_config(0, 10, 400, 20.0) worker_config(0, 2, 300, 5.0)");
    // Puts the old level's offers on the buttons first, so that the reset has texts to clear.
    m_materials->Update(cGamePage::kRefresh);
    m_materials->Reset();
    m_workers->Reset();
    m_materials->Update(cGamePage::kRefresh);
    m_workers->Update(cGamePage::kRefresh);
    using Page = std::pair<cDeliveryPage*, const char*>;
    for (auto [page, button] : {Page{m_materials, "material_button_0"}, Page{m_workers, "worker_button_0"}}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(Text(page, std::string(button) + "/lot"), "");
        EXPECT_EQ(Text(page, std::string(button) + "/price"), "");
        EXPECT_FALSE(page->FindChild(button)->IsEnabled());
        // The 1000 in hand would cover either old price, so the refusal comes from the missing
        // offer and not from the money.
        Click(page, button);
        EXPECT_EQ(page->CurrentOffer(), -1);
    }
    EXPECT_EQ(record->levelMoney, 1000);
}

TEST_F(DeliveryPagesTest, AHiringLandsAsSoonAsItsTimeIsUpAndUnfreezesTheScreenWhenBought)
{
    record->levelMoney = 500;
    Lua("worker_config(0, 2, 300, 1.0)");
    ScreenServices().Screen().SetFrozen(true);
    Click(m_workers, "worker_button_0");
    EXPECT_FALSE(ScreenServices().Screen().IsFrozen());
    EXPECT_EQ(record->levelMoney, 200);
    EXPECT_TRUE(m_sounds->IsPlaying("worker_start"));
    Run(m_workers, 0.5f);
    EXPECT_NEAR(Phase(3), 0.5f, 0.01f);
    // Exactly the rest of the one second, with no extra time for "hide": the workers are in and
    // the buttons back at once.
    Run(m_workers, 0.5f);
    EXPECT_EQ(record->levelWorkers, 2);
    EXPECT_EQ(Visible(m_workers->Buttons()), "111");
    EXPECT_FALSE(m_workers->FindChild("build_progress")->IsVisible());
}

TEST_F(DeliveryPagesTest, AScriptedLevelSetsItsTasksBuysMaterialsAndCompletes)
{
    // Called for its effect alone, as the result is dropped, and before the level's own interface
    // is made.
    cLevelScript::Instance();
    cGameObject* screen = Add("goals_screen");
    for (const char* name : {"goal_1", "goal_2", "goal_3"})
        Add(name, screen);
    m_goals.Attach(*screen);
    m_goals.Reset();
    record->levelMoney = 600;
    cScriptInterface* level = cScriptServer::Instance()->NewInterface();
    // The script's check function reports both figures to the tasks and leaves the verdict in the
    // global "done", which the test reads back.
    const std::string chunk = R"(
        set_task("stock", "buildings", 10, 2, "goal_stock")
        set_task("cash", "money", 100, 1, "goal_cash")
        material_config(0, 10, 500, 1.0)
        function check()
            modify_task("stock", get_param("materials"))
            modify_task("cash", get_param("money"))
            done = is_level_completed()
        end)";
    level->RunChunk(chunk.data(), chunk.size());
    m_materials->Update(cGamePage::kRefresh);
    Click(m_materials, "material_button_0");
    // The value read from Lua is popped again, so repeated calls leave the stack at the same
    // height.
    const auto levelDone = [level] {
        level->CallFunction("check");
        lua_getglobal(level->GetState(), "done");
        const bool done = lua_toboolean(level->GetState(), -1) != 0;
        lua_pop(level->GetState(), 1);
        return done;
    };
    // This call also runs the script's check, so it must come before the tasks are looked at. The
    // purchase left 600 - 500 = 100, just enough for "cash", while "stock" still has 0 of 10.
    EXPECT_FALSE(levelDone());
    EXPECT_TRUE(record->tasks.at("cash").complete);
    EXPECT_TRUE(screen->FindChild("goal_2")->IsVisible());
    // One second of delivery and half a second of "hide", with two steps to spare.
    Run(m_materials, 1.7f);
    EXPECT_TRUE(levelDone());
    EXPECT_EQ(record->tasks.at("stock").current, 10);
    cScriptServer::DestroyInterface(level);
}

TEST_F(DeliveryPagesTest, TheConstructionPageTakesARefreshRequestAsNoTime)
{
    auto* page = new cConstructionPage("page_6", m_screen);
    cGameObject* child = Add("sign", page);
    cScriptedVisual visual({{"spin", 0.5f}});
    child->SetVisual(&visual);
    child->VisualTree().PlayAnimation("spin");
    for (int request = 0; request < 5; ++request)
        page->Update(cGamePage::kRefresh);
    EXPECT_STREQ(page->PageType(), "construction_page");
    // One step of 0.6 seconds must finish the animation of 0.5. Had the five requests turned its
    // clock back by more than 0.1 in all, it would still be playing.
    page->Update(0.6f);
    EXPECT_FALSE(visual.IsPlaying());
    // The visual is a local and the page lives until TearDown, so the object has to let go of it
    // here.
    child->SetVisual(nullptr);
}

} // namespace
