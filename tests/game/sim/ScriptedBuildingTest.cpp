// Scripted buildings driven by the level script through build_custom and
// custom_command, and ground plots bought on the field, on a real level with its
// workers, shop and hint popups.
#include "BuildingFixture.h"
#include "RecordingScreenServices.h"

#include "framework/PopupForm.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptServer.h"
#include "script/TestScript.h"
#include "sim/BuildingBuyButton.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/ScriptedBuilding.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <functional>

namespace {

// The level's "field": its size in cells comes from the scene, 10 units each.
class cScriptedTestField : public cGameObject
{
public:
    cScriptedTestField(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}
    // The size is read here because the constructor receives only a name and a parent. With width
    // 5 and height 2 the bounds become 50 by 20 units. Both properties must be numbers, or
    // std::stof throws.
    void OnLoaded() override
    {
        const float width = std::stof(GetPropertyByName("width"));
        const float height = std::stof(GetPropertyByName("height"));
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {width * 10, height * 10, 0}));
    }
};

// Row 0 is a road from the work cell (0, 0); buildings stand below it.
constexpr int32_t kWorkshopCell = 6; // column 1, row 1
// Cells are numbered along the rows of the 5-wide field, so column 3 of row 1 is 1 * 5 + 3 = 8,
// and the workshop's cell is 1 * 5 + 1 = 6.
constexpr int32_t kPlotCell = 8;     // column 3, row 1

// SetUp adds each of these, and the tests refer to them by name; a scene left out, such as
// "no_bars", is a case of its own. The plot's lowest and highest cost are equal, so its offer
// price is 300 whatever is picked between them.
const char* const kScenes[] = {
    R"(<resource type="scene_resource" name="isle">
      <scripted_test_field name="field" width="5" height="2"/></resource>)",
    R"(<resource type="scene_resource" name="buildings">
      <object name="workshop"><object name="parent"/></object>
      <object name="ground_1" min_cost="300" max_cost="300">
        <clock name="turf"><animation name="buy" speed="0.5"/></clock>
        <object name="cost"/>
        <object name="parent"><object name="sales"><object name="buy"/></object><object name="sfx"/></object>
      </object></resource>)",
    R"(<resource type="scene_resource" name="tools_hint">
      <object name="icon"/><object name="panel"><object name="price"/></object></resource>)",
    R"(<resource type="scene_resource" name="job_bars"><clock name="fill"/></resource>)",
    R"(<resource type="scene_resource" name="sell_bars"><clock name="fill"/></resource>)",
};

// The workshop is sold in 1 s for 250; the plot class "ground" takes one cell.
const char* const kScriptedCatalogueXml = R"(<catalogue><building_config>
  <building name="workshop" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"
            building_time="1" upgrade_cost_0="250"/>
  <building name="ground" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config></catalogue>)";

// Every call the level makes is logged into "log" with its building argument.
const char* const kScriptedLevelScript = R"(
log = ""
local function Log(text) log = log .. text .. ";" end
function Dig(b) Log("Dig " .. b) end
function CanDig(b) Log("CanDig " .. b) return allow_dig end
function CanFish(b) Log("CanFish") return true end
function Broken(b) error("broken check") end
function JobDone(b) Log("JobDone " .. b) end
function AddAgain(b) Log("AddAgain") custom_command(b, "add_button", "again", "Dig", "AddAgain", "") return true end
NotAFunction = 1
)";

class ScriptedBuildingTest : public cLevelBuildingFixture
{
protected:
    ScriptedBuildingTest() : cLevelBuildingFixture(kScriptedCatalogueXml) {}

    // The order matters: the field's type and the scenes must be known before cLevel loads "isle",
    // and the script, the record and the recording services must be in place before the level is
    // made.
    void SetUp() override
    {
        cLevelBuildingFixture::SetUp();
        m_manager->Factory().Register("scripted_test_field", &CreateObjectOf<cScriptedTestField>);
        for (const char* scene : kScenes)
            AddScene(scene);
        cScriptServer::Instance();
        m_script = std::make_unique<cTestScript>("isle", kScriptedLevelScript);
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*m_manager->GetRoot());
        level = new cLevel("isle");
        // In row 0 the column equals the cell index, so this lays road on cells 0 to 4 and leaves
        // cells 5 to 9 for buildings.
        for (int32_t column = 0; column < 5; ++column)
            level->GetField().PlaceRoad(column);
        level->AddWorkCell(0, 0);
        // The HUD is given its totals separately, so the number of workers here and in the call
        // below must agree.
        record.levelWorkers = 2;
        ScreenServices().Hud().SetWorkerTotals(2, 2);
    }
    // Takes things down in the reverse order of SetUp. The level goes first, while the services
    // and the script it was built on still exist.
    void TearDown() override
    {
        delete level;
        services.reset();
        m_script.reset();
        cLevelBuildingFixture::TearDown();
    }

    // Runs Lua text in the level script's state.
    void Run(const std::string& chunk) { m_script->GetInterface()->RunChunk(chunk.data(), chunk.size()); }
    // What the level called since the last look.
    std::string Log() { return ScriptGlobalText(*m_script, "log", true); }
    // Unlike Log, this leaves the global as it is, so "b" can be read here and still be used by
    // later script commands.
    std::string Global(const char* name) { return ScriptGlobalText(*m_script, name); }
    // The building build_custom made, its script id in the global "b".
    cScriptedBuilding* BuildWorkshop()
    {
        // The script hands back an id, not a pointer. The id is looked up in the object table, and
        // the registry then gives the scripted building for that object. Tests check the result
        // for null before using it.
        Run("b = build_custom(" + std::to_string(kWorkshopCell) + ", 'workshop')");
        return ScriptedBuildingRegistry::Find(cScriptObjectTable::Get().Find(std::stoi(Global("b"))));
    }
    static std::string IdOf(const cGameObject& object) { return std::to_string(cScriptObjectTable::Get().IdOf(&object)); }

    cPlainScreenServices::ButtonState State(const char* button) { return services->Plain().GetButtonState(button); }

    std::unique_ptr<cRecordingScreenServices> services;

private:
    std::unique_ptr<cTestScript> m_script;
};

TEST_F(ScriptedBuildingTest, BuildCustomStandsAFinishedBuildingOnTheFieldAndRefusesUnknownTypesAndTakenCells)
{
    cScriptedBuilding* workshop = BuildWorkshop();
    ASSERT_NE(workshop, nullptr);
    EXPECT_EQ(workshop->GetParent(), level);
    EXPECT_EQ(workshop->ProcessState(), cBuilding::STATE_WORKING);
    EXPECT_EQ(workshop->ProgressObject(), nullptr) << "no build process";
    EXPECT_NE(workshop->FindChild("parent"), nullptr) << "made from its record";
    EXPECT_EQ(level->GetField().BuildingAtCell(kWorkshopCell), workshop);
    EXPECT_FALSE(workshop->CanBeOffered());
    // Scripted buildings stand 5 units in front of the field however many are listed.
    level->GetField().PlaceBuilding(kPlotCell, "ground_1", true);
    // Cell 9 is the last of the field. With the plot placed in between, this workshop is the third
    // building listed, so a depth that depended on the place in the list would differ from the
    // first workshop's.
    Run("b2 = build_custom(9, 'workshop')");
    iFieldBuilding* second = level->GetField().BuildingAtCell(9);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(workshop->Transform().GetWorldMatrix().GetTranslation().z, -5.0f);
    EXPECT_FLOAT_EQ(second->FieldObject().Transform().GetWorldMatrix().GetTranslation().z, -5.0f);

    cLogCapture log;
    const size_t listed = level->GetField().Buildings().size();
    // Each call fails for its own reason: cell 7 is free but "mill" has no record, cell 6 holds
    // the workshop, cell 99 lies outside the ten cells, and the last call has no arguments. The
    // script gets 0 each time.
    for (const char* call : {"x = build_custom(7, 'mill')", "x = build_custom(6, 'workshop')",
                             "x = build_custom(99, 'workshop')", "x = build_custom()"}) {
        Run(call);
        EXPECT_EQ(Global("x"), "0") << call;
    }
    EXPECT_EQ(level->GetField().Buildings().size(), listed);
    // Two, although the field lists three buildings: the plot is not a scripted one.
    EXPECT_EQ(ScriptedBuildingRegistry::Buildings().size(), 2u);
    EXPECT_EQ(log.Count("no record \"buildings/mill\""), 1);
    EXPECT_EQ(log.Count("cell 6 is taken"), 1);
}

TEST_F(ScriptedBuildingTest, ButtonsKeepTheFirstOfANameAndShareOnePopupPerHintScene)
{
    cScriptedBuilding* workshop = BuildWorkshop();
    ASSERT_NE(workshop, nullptr);
    Run(R"(custom_command(b, "add_button", "dig", "Dig", "CanDig", "tools_hint")
           custom_command(b, "add_button", "dig", "Other", "CanFish", "other_hint")
           custom_command(b, "add_button", "fish", "Fish", "CanFish", "tools_hint")
           custom_command(b, "no_such_command", "dig")
           custom_command(b, "remove_button", "nobody"))");
    // Three adds leave two buttons. The second "dig" is dropped whole, so neither its function nor
    // its hint scene replaces the first one's.
    ASSERT_EQ(workshop->Buttons().size(), 2u);
    EXPECT_EQ(workshop->Buttons()[0].name, "dig");
    EXPECT_EQ(workshop->Buttons()[0].function, "Dig");
    EXPECT_EQ(workshop->Buttons()[1].name, "fish");
    EXPECT_EQ(workshop->HintPopup("other_hint"), nullptr) << "the ignored button made no popup";
    cPopupForm* popup = workshop->HintPopup("tools_hint");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParent(), services->Plain().HintParent());
    EXPECT_EQ(popup->anchor, 2);
    EXPECT_FALSE(popup->verticalFlip);
    // Both buttons name "tools_hint", and the second add reuses the popup the first one made.
    EXPECT_EQ(services->Plain().HintParent()->GetChildren().size(), 1u);

    // Either button reaches the shared popup; unknown buttons and children change nothing.
    Run(R"(custom_command(b, "hint_icon", "fish", "icon", false)
           custom_command(b, "hint_icon", "ghost", "icon", true)
           custom_command(b, "hint_icon", "dig", "nothing", true)
           custom_command(b, "hint_update", "dig", "panel/price", "text", "250")
           custom_command(b, "hint_update", "dig", "panel/none", "text", "1"))");
    EXPECT_FALSE(popup->FindChild("icon")->IsVisible());
    EXPECT_EQ(popup->FindByPath("panel/price")->GetPropertyByName("text"), "250");
    Run(R"(custom_command(b, "hint_icon", "dig", "icon", true))");
    EXPECT_TRUE(popup->FindChild("icon")->IsVisible());

    // Commands reach scripted buildings only.
    cBuilding* plot = dynamic_cast<cBuilding*>(level->GetField().PlaceBuilding(kPlotCell, "ground_1", true));
    ASSERT_NE(plot, nullptr);
    // The plot has a valid script id but is no scripted building, so the command has to be
    // ignored, as does the call without arguments.
    Run("custom_command(" + IdOf(*plot) + R"(, "add_button", "x", "Dig", "CanDig", "tools_hint") custom_command())");

    Run(R"(custom_command(b, "remove_button", "dig"))");
    ASSERT_EQ(workshop->Buttons().size(), 1u);
    EXPECT_EQ(workshop->Buttons()[0].name, "fish");
    EXPECT_EQ(workshop->HintPopup("tools_hint"), popup) << "the popup stays";
    // The workshop was never selected, so none of the commands above may have run a check or a
    // button's function.
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptedBuildingTest, ASelectedBuildingChecksItsButtonsAtOnceThenEveryTwoSecondsAndClicksCallTheScript)
{
    cScriptedBuilding* workshop = BuildWorkshop();
    ASSERT_NE(workshop, nullptr);
    const std::string id = IdOf(*workshop);
    // Missing, not a function and failing checks read false.
    Run(R"(custom_command(b, "add_button", "dig", "Dig", "CanDig", "tools_hint")
           custom_command(b, "add_button", "fish", "Fish", "CanFish", "tools_hint")
           custom_command(b, "add_button", "ghost", "Dig", "Missing", "")
           custom_command(b, "add_button", "one", "Dig", "NotAFunction", "")
           custom_command(b, "add_button", "boom", "Dig", "Broken", ""))");
    Step();
    EXPECT_EQ(Log(), "") << "no checks before selection";

    cLogCapture errors;
    workshop->Select();
    workshop->OnSelected();
    // Only two checks leave a line, in the order the buttons were added. "Missing" does not exist,
    // NotAFunction is a number and Broken raises an error; none of them stops the round.
    EXPECT_EQ(Log(), "CanDig " + id + ";CanFish;");
    EXPECT_EQ(errors.Count("broken check"), 1);
    for (const char* button : {"dig", "fish", "ghost", "one", "boom"}) {
        EXPECT_TRUE(services->Plain().IsBound(button)) << button;
        EXPECT_TRUE(State(button).visible) << button;
        // A check that is false or fails disables its button but does not hide it. CanDig returns
        // allow_dig, which is not set yet, so "fish" alone is enabled.
        EXPECT_EQ(State(button).enabled, std::string(button) == "fish") << button;
    }
    EXPECT_EQ(services->Plain().ButtonHint("dig"), workshop->HintPopup("tools_hint"));
    EXPECT_EQ(services->Plain().ButtonHint("fish"), workshop->HintPopup("tools_hint"));
    EXPECT_EQ(services->Plain().ButtonHint("ghost"), nullptr);

    Run("allow_dig = true");
    // Steps of 0.75 s fall on both sides of the 2 s interval: 1.5 s is too early for a check and
    // 2.25 s is past it. Until then the button keeps its old state, although allow_dig has already
    // changed.
    Step(0.75f);
    Step(0.75f);
    EXPECT_EQ(Log(), "") << "1.5 s";
    EXPECT_FALSE(State("dig").enabled);
    Step(0.75f);
    EXPECT_EQ(Log(), "CanDig " + id + ";CanFish;") << "2.25 s";
    EXPECT_TRUE(State("dig").enabled);

    services->log.clear();
    EXPECT_TRUE(services->Plain().Press("dig"));
    EXPECT_EQ(Log(), "Dig " + id + ";");
    EXPECT_EQ(services->log, std::vector<std::string>{"screen.SetFrozen 0"});
    EXPECT_FALSE(services->Plain().Press("boom")) << "disabled";
    // Goes past the screen's own check straight to the building, which must ignore a name it has
    // no button for.
    workshop->OnButtonClick("nothing");
    EXPECT_EQ(Log(), "");

    // A button added while the menu is open is bound and checked at once.
    Run(R"(custom_command(b, "add_button", "more", "Dig", "CanFish", ""))");
    // The add runs the whole round again, not just the new check: CanDig for "dig", then CanFish
    // once for "fish" and once for "more".
    EXPECT_EQ(Log(), "CanDig " + id + ";CanFish;CanFish;");
    EXPECT_TRUE(services->Plain().Press("more"));
    EXPECT_EQ(Log(), "Dig " + id + ";");

    // A check that adds a button asks for no second round of checks.
    Run(R"(custom_command(b, "add_button", "again", "Dig", "AddAgain", ""))");
    // AddAgain itself issues an add_button for "again", a name already held. If that started
    // another round, the round would call AddAgain again without end; the single entry shows that
    // it does not.
    EXPECT_EQ(Log(), "CanDig " + id + ";CanFish;CanFish;AddAgain;");
    EXPECT_TRUE(State("again").enabled);

    cBuilding::ClearSelection();
    // Twelve steps of 0.25 s make 3 s, longer than the 2 s interval, so a check still running
    // would show up in the log.
    for (int32_t i = 0; i < 12; ++i)
        Step();
    EXPECT_EQ(Log(), "") << "no checks once deselected";
}

TEST_F(ScriptedBuildingTest, AJobCallsItsFunctionOnceWhenItEndsAndNotAgainAfterALaterSale)
{
    cScriptedBuilding* workshop = BuildWorkshop();
    ASSERT_NE(workshop, nullptr);
    const std::string id = IdOf(*workshop);
    workshop->Select();
    // No scene is called "no_bars", so no process can start, yet the command still clears the
    // selection.
    Run(R"(custom_command(b, "run_job", "no_bars", 1, 1.0, "Missing"))");
    EXPECT_EQ(workshop->ProgressObject(), nullptr) << "no bar scene, no process";
    EXPECT_EQ(cBuilding::Selected(), nullptr);

    workshop->Select();
    Run(R"(custom_command(b, "run_job", "job_bars", 1, 1.0, "JobDone"))");
    EXPECT_EQ(cBuilding::Selected(), nullptr);
    ASSERT_NE(workshop->ProgressObject(), nullptr);
    EXPECT_EQ(workshop->RequiredWorkers(), 1);
    // The process object exists before its bar runs, so the worker is counted as busy only after
    // waiting for the bar.
    ASSERT_TRUE(StepUntil([&] { return workshop->IsBarRunning(); }));
    EXPECT_EQ(record.busyWorkers, 1);
    ASSERT_TRUE(StepUntil([&] { return workshop->ProgressObject() == nullptr; }));
    EXPECT_EQ(Log(), "JobDone " + id + ";");
    EXPECT_EQ(record.busyWorkers, 0);

    // A sale, and a cancelled sale, end without the job.
    for (bool cancel : {false, true}) {
        // The same workshop is used for both rounds: it is still there after a completed sale and
        // can be put up for sale again.
        workshop->StartSale();
        if (cancel)
            workshop->CancelProcess();
        ASSERT_TRUE(StepUntil([&] { return workshop->ProgressObject() == nullptr; }));
        EXPECT_EQ(Log(), "") << cancel;
    }
    // Only the sale that ran to its end paid its 250; the cancelled one added nothing.
    EXPECT_EQ(record.levelMoney, 250);
    // The name is still stored after the job, so the silence during the sales does not come from
    // its having been cleared.
    EXPECT_EQ(workshop->JobFunction(), "JobDone");
}

TEST_F(ScriptedBuildingTest, ABoughtPlotPaysAndLeavesTheFieldWhenItsBuyAnimationEnds)
{
    record.levelMoney = 1000;
    auto* plot = dynamic_cast<cBuildingBuyButton*>(level->GetField().PlaceBuilding(kPlotCell, "ground_1", true));
    ASSERT_NE(plot, nullptr);
    // Kept because the plot is deleted before the test ends. From then on the pointer may not be
    // used, and a serial can still be compared with those of the level's children.
    const uint64_t serial = plot->GetSerial();
    EXPECT_EQ(plot->GetName(), "ground");
    EXPECT_FALSE(plot->IsPlayerOwn());
    EXPECT_TRUE(plot->IsOfferExpired());
    EXPECT_FALSE(plot->FindByPath("parent/sfx")->IsVisible());
    // The plot starts with its offer expired and its sales sign is checked only after this call,
    // which gives it a price and puts it on offer.
    plot->OnForSale(30.0f);
    EXPECT_EQ(plot->OfferPrice(), 300);
    EXPECT_TRUE(plot->FindByPath("parent/sales")->IsVisible());
    plot->Select();
    // The shop's panel names the plot as land for sale.
    plot->FillInfoPage();
    EXPECT_EQ(services->Plain().InfoPage(), "support");
    EXPECT_EQ(services->Plain().InfoPageValue("support", "name.text_id"), "ground");
    EXPECT_EQ(services->Plain().InfoPageValue("support", "desc.text_id"), "ground_info");

    services->log.clear();
    // Buying only marks the plot and starts the animation. The money and the cell change when the
    // animation ends, so the checks up to the next step expect the full 1000.
    plot->Buy();
    EXPECT_TRUE(plot->IsBought());
    EXPECT_FALSE(plot->IsPlayerOwn());
    EXPECT_EQ(cBuilding::Selected(), nullptr);
    EXPECT_FALSE(plot->FindChild("cost")->IsVisible());
    EXPECT_FALSE(plot->FindByPath("parent/sales")->IsVisible());
    EXPECT_TRUE(plot->FindByPath("parent/sfx")->IsVisible()) << "it sparkles as it changes hands";
    EXPECT_EQ(record.levelMoney, 1000) << "nothing paid yet";

    Step(); // 0.25 s of the 0.5 s animation
    EXPECT_EQ(record.levelMoney, 1000);
    EXPECT_EQ(level->GetField().BuildingAtCell(kPlotCell), plot);
    Step();
    Step();
    // The three steps add up to 0.75 s, past the animation's 0.5 s, and the price is taken once:
    // 1000 - 300 = 700.
    EXPECT_EQ(record.levelMoney, 700);
    EXPECT_EQ(std::count(services->log.begin(), services->log.end(), "hud.AddMoney -300 0"), 1);
    EXPECT_EQ(level->GetField().BuildingAtCell(kPlotCell), nullptr);
    // The plot does not become a building of the player's; its cell is handed back as free ground.
    EXPECT_EQ(level->GetField().Cell(kPlotCell).kind, CellFree);
    // One more second, in which a repeated payment would show and the removed plot has time to be
    // deleted.
    for (int32_t i = 0; i < 4; ++i)
        Step();
    EXPECT_EQ(record.levelMoney, 700) << "paid once";
    for (const cGameObject* child : level->GetChildren())
        EXPECT_NE(child->GetSerial(), serial) << "the plot is deleted";
}

} // namespace
