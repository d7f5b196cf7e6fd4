// The game's application on the real content: the loading thread builds and wires the
// screens while the main thread runs frames, then the player goes into the game and
// back to the main menu. "Thread" in the suite's name: the sanitizer run takes it.
#include "ApplicationFixture.h"

#include "GameMain.h"
#include "screens/CardGame.h"
#include "screens/CreditsForm.h"
#include "screens/DialogManager.h"
#include "screens/GameScreen.h"
#include "screens/GlobalPanel.h"
#include "screens/GoalsWindow.h"
#include "screens/IslandMap.h"
#include "screens/ResearchLab.h"
#include "screens/ResultsWindow.h"
#include "screens/ScriptWindow.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/MessageBubble.h"
#include "sim/ProductInfo.h"
#include "sim/QuestManager.h"
#include "sim/RepairableBuilding.h"
#include "support/MouseButtonInput.h"
#include "support/RegisteredXml.h"
#include "support/SceneFixtures.h"

#include "core/TextConversion.h"
#include "framework/GameText.h"
#include "framework/HintController.h"
#include "framework/MessageBoxes.h"
#include "framework/ModalForm.h"
#include "framework/PopupForm.h"
#include "framework/SceneResource.h"
#include "resource/ResourceHandle.h"
#include "script/ScriptInterface.h"
#include "script/ScriptResource.h"
#include "text/TextManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

class GameApplicationThreadTest : public cApplicationFixture
{
protected:
    void TearDown() override
    {
        m_heldScripts.clear();
        cApplicationFixture::TearDown();
    }
    // A real click through the input manager in the middle of the object.
    void ClickOn(cGameObject& object)
    {
        AimAt(object);
        SetLeftMouseButton(*cInputManager::Instance(), true);
        Frame();
        SetLeftMouseButton(*cInputManager::Instance(), false);
        Frame();
    }
    cYesNoMessageBox* ShownQuestion() const
    {
        cYesNoMessageBox* box = cMessageBoxes::YesNo();
        return box && box->IsVisible() ? box : nullptr;
    }
    // The record with the first locations finished with gold, the bridge built and money
    // enough for every later location.
    void FinishLocationsBefore(int next)
    {
        for (int location = 1; location < next; ++location)
            m_record->completedLocations["location" + std::to_string(location)] = {4, 20};
        m_record->unlockFlags["route_1"] = true;
        m_record->wealth = 100000;
    }
    // From the map into the location's level, past its goals window, until its game runs.
    cLevel* PlayLocation(const std::string& name)
    {
        cLevel* level = EnterLocation(name);
        return level && CloseGoalsUntilStarted(*level) ? level : nullptr;
    }
    // From the map into the location's level, its goals window still to close.
    cLevel* EnterLocation(const std::string& name)
    {
        cIslandMap* map = Application().IslandMap();
        if (!map || !FramesUntil(10.0f, [&] { return map->GetState() == cGameForm::STATE_WORKING; }))
            return nullptr;
        cGameObject* location = map->FindDescendant(name);
        if (!location)
            return nullptr;
        ClickOn(*location);
        cLevel* level = nullptr;
        if (!FramesUntil(30.0f, [&] {
                level = Application().CurrentLevel();
                return level && level->GetName() == name;
            }))
            return nullptr;
        return level;
    }
    bool CloseGoalsUntilStarted(cLevel& level)
    {
        return FramesUntil(30.0f, [&] {
            if (auto* goals = dynamic_cast<cGoalsWindow*>(Application().GameScreen()->Goals());
                goals && goals->IsFormVisible())
                goals->Form()->Hide();
            return level.IsStarted();
        });
    }
    // Lagoon Point as its card game finds it, and the research points before and after a
    // gold medal there.
    struct sLagoonCards
    {
        cLevel* lagoon = nullptr;
        cCardGame* cards = nullptr;
        int32_t pointsBefore = 0;
        int32_t pointsWithGold = 0;
    };
    // The locations before it finished, Lagoon Point played from the map until its goals
    // are met and its card game, which records the result as it closes, works on screen.
    void MeetLagoonPointsGoals(sLagoonCards& played)
    {
        FinishLocationsBefore(5);
        played.pointsBefore = m_record->researchPoints;
        ASSERT_TRUE(ReachMainMenu());
        const cLevelInfo info = Application().IslandMap()->Records().Get("location5");
        played.pointsWithGold = played.pointsBefore + info.ResearchPointsFor(cLevelInfo::RESULT_GOLD);
        cLevel*& lagoon = played.lagoon;
        cCardGame*& cards = played.cards;
        // The route to its island and its building types researched.
        m_record->unlockFlags["route_" + std::to_string(info.island)] = true;
        for (const std::string& type : info.availableBuildingTypes)
            m_record->unlockFlags[type] = true;
        Application().MainMenu()->FireEvent("on_game");
        lagoon = PlayLocation("location5");
        ASSERT_NE(lagoon, nullptr);
        cGameScreen* screen = Application().GameScreen();
        // The clock runs once the player acts; the goals are met at once.
        screen->frozen = false;
        static_cast<cGoalsWindow*>(screen->Goals())->ForceComplete();
        ASSERT_TRUE(FramesUntil(5.0f, [&] {
            const auto& open = cDialogManager::Get()->OpenWindows();
            cards = open.empty() ? nullptr : dynamic_cast<cCardGame*>(open.back());
            return cards && cards->GetState() == cGameForm::STATE_WORKING;
        }));
    }
    // The current player as its file holds it.
    std::unique_ptr<cPlayerProgress> SavedPlayer()
    {
        auto saved = std::make_unique<cPlayerProgress>();
        saved->LoadFromFile(cProfileManager::Instance()->GetCurrentProfile()->GetFilePath());
        return saved;
    }
    // Lua text run in the state of the location's script, which its level holds: the
    // script is held until the test ends.
    void RunInLocationScript(const std::string& location, const std::string& chunk)
    {
        cResourceHandleOf<cScriptResource>& script = m_heldScripts.emplace_back();
        ASSERT_TRUE(script.SetByName(location));
        ASSERT_NE(script->GetInterface(), nullptr);
        script->GetInterface()->RunChunk(chunk.data(), chunk.size());
    }
    // The player list holds the test's player alone.
    static bool IsTheOnlyPlayer()
    {
        std::vector<WideString> names;
        return cProfileManager::Instance()->GetProfileNames(names) && names == std::vector<WideString>{u"Ann"};
    }
    // The OK box shown with the text of that key.
    bool IsToldByText(const char* key) const
    {
        cOkMessageBox* box = cMessageBoxes::Ok();
        auto* text = box && box->IsVisible() ? dynamic_cast<cGameText*>(box->FindByPath(cOkMessageBox::kText)) : nullptr;
        return text && text->Text().GetText() == TextManager::Instance()->GetText(key);
    }
    // The pause window's way to the map: the level goes as it does after its results.
    bool LeaveToMap()
    {
        cGameObject* options = Application().GameScreen()->FindDescendant("in_game_options");
        if (!options)
            return false;
        options->FireEvent("on_map");
        return FramesUntil(30.0f, [&] {
            return Application().IsMapVisible() && Application().IslandMap()->GetState() == cGameForm::STATE_WORKING;
        });
    }

    // The question whether to start the location again or go to the map, up and not going
    // as the last answer left it.
    bool IsRestartOffered() const
    {
        cYesNoMessageBox* question = ShownQuestion();
        if (question && !question->IsUp())
            return false;
        auto* text = question ? dynamic_cast<cGameText*>(question->FindByPath(cOkMessageBox::kText)) : nullptr;
        return text && text->Text().GetText() == TextManager::Instance()->GetText("location_failed_text");
    }
    // The goals window and the story shown as the level starts have the input until they go.
    bool CloseWindowsUntilRestartOffered()
    {
        return FramesUntil(30.0f, [&] {
            if (auto* goals = dynamic_cast<cGoalsWindow*>(Application().GameScreen()->Goals());
                goals && goals->IsFormVisible())
                goals->Form()->Hide();
            for (cScriptWindow* window : cDialogManager::Get()->OpenWindows())
                if (window->GetState() == cGameForm::STATE_WORKING)
                    window->Hide();
            return IsRestartOffered();
        });
    }
    // The levels in the scene, those still going included.
    static int LevelsInScene()
    {
        int levels = 0;
        for (cGameObject* child : cSceneManager::Instance()->GetRoot()->GetChildren())
            levels += dynamic_cast<cLevel*>(child) != nullptr;
        return levels;
    }
    // The integer a global of the script's state holds.
    static lua_Integer ScriptGlobal(cScriptInterface& script, const char* name)
    {
        lua_getglobal(script.GetState(), name);
        const lua_Integer value = lua_tointeger(script.GetState(), -1);
        lua_pop(script.GetState(), 1);
        return value;
    }

    std::vector<cResourceHandleOf<cScriptResource>> m_heldScripts;
};

// A location made so that it does not start, until the end of the scope: its scene without
// a field, or its description cut short inside its settings, before the medal times. Made
// once the map has read its records, which hold the description read before.
// How a location's files are broken, and the text the player is told by.
enum class eBrokenFiles
{
    // A scene without a field.
    Fieldless,
    // The description cut inside its cell list, as a copy interrupted at that byte.
    CutInCells,
    // No description at all.
    NoDescription,
};

struct sBrokenCase
{
    eBrokenFiles how;
    const char* told;
};

void PrintTo(const sBrokenCase& broken, std::ostream* out)
{
    static const char* const kNames[] = {"Fieldless", "CutInCells", "NoDescription"};
    *out << kNames[int(broken.how)];
}

class cBrokenLocation
{
public:
    cBrokenLocation(const std::string& name, eBrokenFiles how)
    {
        if (how == eBrokenFiles::Fieldless) {
            m_original = cSceneResource::TypeRegistry().Find(name);
            m_scene = CompileSceneXml(R"(<resource type="scene_resource" name=")" + name +
                                      R"("><object name="sea"/></resource>)");
            m_scene->Register();
            return;
        }
        m_original = cXmlResource::TypeRegistry().Find(name);
        EXPECT_NE(m_original, nullptr) << name;
        if (!m_original)
            return;
        m_original->Unregister();
        if (how == eBrokenFiles::CutInCells) {
            std::string path = m_original->Source().Path();
            std::replace(path.begin(), path.end(), '\\', '/');
            std::ifstream file(path, std::ios::binary);
            const std::string whole((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // Inside the cell element halfway down the list.
            std::vector<size_t> cells;
            for (size_t at = whole.find("<cell "); at != std::string::npos; at = whole.find("<cell ", at + 1))
                cells.push_back(at);
            EXPECT_GT(cells.size(), 2u) << "the description's cells in " << path;
            const size_t cut = cells.empty() ? 0 : cells[cells.size() / 2] + 20;
            m_description = std::make_unique<cRegisteredXml>();
            m_description->Add(name, whole.substr(0, cut));
        }
    }
    ~cBrokenLocation()
    {
        if (m_scene) {
            m_scene->Unregister();
            cSceneResource::TypeRegistry().Register(m_original);
        } else if (m_original) {
            m_description.reset();
            cXmlResource::TypeRegistry().Register(m_original);
        }
    }
    cBrokenLocation(const cBrokenLocation&) = delete;
    cBrokenLocation& operator=(const cBrokenLocation&) = delete;

private:
    cResource* m_original = nullptr;
    std::unique_ptr<cSceneResource> m_scene;
    std::unique_ptr<cRegisteredXml> m_description;
};

// A location that does not start, by each fault: damaged files are told as damaged, missing
// ones as missing.
class BrokenLocationThreadTest : public GameApplicationThreadTest, public ::testing::WithParamInterface<sBrokenCase>
{
};

TEST_F(GameApplicationThreadTest, TheLoaderBuildsAndWiresTheScreensWhileTheMainThreadRuns)
{
    // The main menu is published last: until it exists the research clock stands still
    // (and the quests wait), whatever the record holds.
    m_record->researchActive = true;
    m_record->currentResearch = "no_such_research";
    std::vector<float> progress;
    EXPECT_FALSE(Application().IsLoaded());
    cGameFlow* flow = nullptr;
    for (cGameObject* child : m_content.scene->GetDefaultCamera()->GetChildren())
        if (auto* found = dynamic_cast<cGameFlow*>(child))
            flow = found;
    ASSERT_TRUE(FramesUntil(60.0f, [&] {
        if (!flow)
            for (cGameObject* child : m_content.scene->GetDefaultCamera()->GetChildren())
                flow = flow ? flow : dynamic_cast<cGameFlow*>(child);
        if (flow && (progress.empty() || progress.back() != flow->GetProgress()))
            progress.push_back(flow->GetProgress());
        // The loader's end is seen on the main thread, never before its last step.
        if (Application().IsLoaded()) {
            EXPECT_NE(Application().MainMenu(), nullptr);
        }
        if (Application().MainMenu())
            return true;
        EXPECT_TRUE(m_record->researchActive);
        return false;
    }));
    // The loader only moves forward, through the table's values, to the end.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    for (float value : progress) {
        const std::vector<float> table = {0.0f, 0.1f, 0.2f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f};
        EXPECT_NE(std::find(table.begin(), table.end(), value), table.end()) << value;
    }
    ASSERT_TRUE(ReachMainMenu());
    EXPECT_TRUE(Application().IsLoaded());
    cMainMenu* menu = Application().MainMenu();
    cGlobalPanel* panel = Application().GlobalPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Application().MainScript(), nullptr);
    EXPECT_NE(panel->FindByPath("line/bonus/research"), nullptr);
    EXPECT_FALSE(panel->IsVisible());

    // Wired by name and path: the profile's name shows, the credits come up.
    menu->FireEvent("on_change_profile");
    auto* name = dynamic_cast<cGameText*>(menu->FindChild("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text().GetText(), u"Ann");
    menu->FindByPath("buttons/credits")->FireEvent("on_click");
    ASSERT_NE(cCreditsForm::Existing(), nullptr);
    cCreditsForm::Existing()->Hide();

    // Into the game: the menu goes, the map and the panel come; a click on the first
    // location runs its level.
    menu->FireEvent("on_game");
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !menu->IsVisible(); }));
    EXPECT_TRUE(Application().IsMapVisible());
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return panel->IsVisible(); }));
    cIslandMap* map = Application().IslandMap();
    ASSERT_NE(map, nullptr);
    cGameObject* location = map->FindDescendant("location1");
    ASSERT_NE(location, nullptr);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return map->GetState() == cGameForm::STATE_WORKING; }));
    ClickOn(*location);
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return Application().CurrentLevel() != nullptr; }));
    cLevel* level = Application().CurrentLevel();
    EXPECT_FALSE(Application().ReturnedFromGame());
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return level->GetState() == cGameForm::STATE_WORKING; }));
    // In the game the clock runs: a research the catalogue does not have stops.
    EXPECT_FALSE(m_record->researchActive);

    // The pause window's way to the main menu leads back: the level is let go, the menu
    // knows whence the player came.
    cGameObject* options = Application().GameScreen() ? Application().GameScreen()->FindDescendant("in_game_options")
                                                      : nullptr;
    ASSERT_NE(options, nullptr);
    options->FireEvent("on_main_menu");
    EXPECT_EQ(Application().CurrentLevel(), nullptr);
    EXPECT_TRUE(Application().ReturnedFromGame());
    EXPECT_TRUE(ReachMainMenu());
    EXPECT_FALSE(Application().IsMapVisible());
}

TEST_F(GameApplicationThreadTest, TheQuestsHideTheInLevelScreensHoverHint)
{
    ASSERT_TRUE(ReachMainMenu());
    cGameScreen* screen = cGameScreen::Current();
    ASSERT_NE(screen, nullptr);
    cHintController* hints = screen->Hints();
    ASSERT_NE(hints, nullptr);
    ASSERT_FALSE(hints->Entries().empty());
    hints->ForceHint(hints->Entries().front().object, true);
    hints->ForceHint(nullptr, false);
    cPopupForm* hint = hints->GetCurrentHint();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->IsVisible());

    ASSERT_NE(InstalledQuestScreens(), nullptr);
    InstalledQuestScreens()->HideHoverHint();
    EXPECT_EQ(hints->GetCurrentHint(), nullptr);
    EXPECT_NE(hint->GetState(), cGameForm::STATE_WORKING) << "on its way out";
}

TEST_F(GameApplicationThreadTest, LostIncomeFadesTheMinusSignInAndTintsTheIncome)
{
    ASSERT_TRUE(ReachMainMenu());
    cGameScreen* screen = cGameScreen::Current();
    ASSERT_NE(screen, nullptr);
    cLevelHud& hud = screen->Hud();
    cGameObject* minus = screen->FindByPath("line/minus");
    cGameObject* income = screen->FindChild("income");
    ASSERT_NE(minus, nullptr);
    ASSERT_NE(income, nullptr);
    const cColor white(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(minus->Transform().GetLocalColor().a, 0.0f) << "clear while nothing is lost";

    // One tourist counted in a bed that no hotel has: short of guests, with an income
    // on the counter to lose.
    hud.incomeSum = 40;
    hud.housedTourists = 1;
    hud.people = 0;
    hud.UpdateMinusState();
    ASSERT_TRUE(hud.IsMinusState());
    EXPECT_TRUE(minus->Motion().IsMotionPlaying("minus_show"));
    const cColor lost = income->Transform().GetLocalColor();
    EXPECT_NE(lost, white) << "the main script tints the income while it is lost";
    EXPECT_EQ(lost, screen->Colours()[1]);
    for (int frame = 0; frame < 20; ++frame)
        minus->Update(kFrame);
    EXPECT_EQ(minus->Transform().GetLocalColor().a, 1.0f);

    hud.housedTourists = 0;
    hud.UpdateMinusState();
    EXPECT_TRUE(minus->Motion().IsMotionPlaying("minus_hide"));
    EXPECT_EQ(income->Transform().GetLocalColor(), white);
}

// A broken building's lost-income sign goes with its run: a restart or the next location
// starts with nothing lost and shows none at once, while the screen stands frozen until the
// player acts; a breakdown after the restart shows it again.
TEST_F(GameApplicationThreadTest, TheLostIncomeSignGoesWithTheRunItWarnedOf)
{
    FinishLocationsBefore(3);
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    cLevel* bay = PlayLocation("location2");
    ASSERT_NE(bay, nullptr);
    cGameScreen* screen = Application().GameScreen();
    cGameObject* minus = screen->FindByPath("line/minus");
    ASSERT_NE(minus, nullptr);
    const auto breakOne = [&] {
        for (cRepairableBuilding* building : RepairableRegistry::All())
            if (building->IsPlayerOwn()) {
                // The clock runs once the player acts, and stands while a document covers the level.
                screen->frozen = false;
                cDialogManager::Get()->CloseAll();
                building->Break();
                return FramesUntil(2.0f, [&] { return minus->Transform().GetLocalColor().a == 1.0f; });
            }
        return false;
    };
    const auto noSign = [&] {
        FramesUntil(1.0f, [] { return false; });
        EXPECT_FALSE(screen->Hud().IsMinusState());
        EXPECT_EQ(minus->Transform().GetLocalColor().a, 0.0f) << "no lost-income sign";
    };
    ASSERT_TRUE(breakOne());

    screen->FindDescendant("in_game_options")->FireEvent("on_restart");
    ASSERT_TRUE(screen->frozen);
    noSign();
    ASSERT_TRUE(CloseGoalsUntilStarted(*bay));
    noSign();
    ASSERT_TRUE(breakOne()) << "the restarted run warns of its own breakdown";

    ASSERT_TRUE(LeaveToMap());
    ASSERT_NE(PlayLocation("location3"), nullptr);
    for (const cRepairableBuilding* building : RepairableRegistry::All())
        ASSERT_FALSE(building->IsBroken()) << "nothing is broken in the new location";
    noSign();
}

// The player's finished guest house, clicked, shows its upgrade on the screen's building
// page with the next level's costs in the button's popup; a click on the button takes the
// materials and the workers raise it a level.
TEST_F(GameApplicationThreadTest, AClickedGuestHouseOffersItsUpgradeAndTheButtonRaisesIt)
{
    FinishLocationsBefore(4);
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    cLevel* sunset = PlayLocation("location4");
    ASSERT_NE(sunset, nullptr);
    cHotel* house = nullptr;
    for (cHotel* hotel : HotelRegistry::All())
        if (hotel->IsPlayerOwn() && hotel->GetName() == "hotel_button_0" && !house)
            house = hotel;
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return !house->IsBroken() && !house->ProgressObject(); }));

    ClickOn(*house);
    ASSERT_EQ(cBuilding::Selected(), house);
    cGameScreen* screen = Application().GameScreen();
    cGameObject* upgrade = screen->FindByPath("page_6/building/upgrade");
    ASSERT_NE(upgrade, nullptr);
    Frame();
    EXPECT_TRUE(screen->FindChild("page_6")->IsVisible());
    ASSERT_TRUE(upgrade->IsVisible() && upgrade->IsEnabled()) << "the upgrade is offered and affordable";
    // The mouse resting on the button shows what the next level costs.
    AimAt(*upgrade);
    cPopupForm* hint = nullptr;
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return (hint = screen->Hints()->GetCurrentHint()) && hint->IsVisible(); }));
    auto* cost = dynamic_cast<cGameText*>(hint->FindByPath("hotel_button_popup/m"));
    auto* workers = dynamic_cast<cGameText*>(hint->FindByPath("hotel_button_popup/w"));
    ASSERT_TRUE(cost && workers) << "the upgrade popup: " << hint->GetName();
    EXPECT_EQ(WideToUtf8(cost->Text().GetText()), std::to_string(house->UpgradeMaterials()[0]));
    EXPECT_EQ(WideToUtf8(workers->Text().GetText()), std::to_string(house->UpgradeWorkers()[0]));

    const int32_t materials = m_record->levelMaterials;
    ClickOn(*upgrade);
    EXPECT_TRUE(house->IsUpgrading());
    EXPECT_EQ(m_record->levelMaterials, materials - house->UpgradeMaterials()[0]);
    ASSERT_TRUE(FramesUntil(60.0f, [&] { return house->UpgradeLevel() == 1 && !house->IsUpgrading(); }));
}

// A script's load_level starts its location the way the map does: from the main script's
// main the map and its panel go, and from a location's OnLevelComplete the next location
// plays instead of the map coming back, without the assistant's word on the map's next
// location over it.
TEST_F(GameApplicationThreadTest, ALocationAScriptStartsPlaysWithoutTheMap)
{
    FinishLocationsBefore(3);
    m_record->activeQuests = {"q_assistant"};
    ASSERT_TRUE(ReachMainMenu());
    cScriptInterface* main = Application().MainScript()->GetInterface();
    ASSERT_NE(main, nullptr);
    const std::string straightIn = R"(function main() load_level("location1") end)";
    main->RunChunk(straightIn.data(), straightIn.size());
    Application().MainMenu()->FireEvent("on_game");
    cLevel* first = nullptr;
    ASSERT_TRUE(FramesUntil(20.0f, [&] {
        first = Application().CurrentLevel();
        return first && first->GetName() == "location1" && first->GetState() == cGameForm::STATE_WORKING;
    }));
    const auto mapGone = [&] { return !Application().IsMapVisible() && !Application().GlobalPanel()->IsVisible(); };
    EXPECT_TRUE(FramesUntil(5.0f, mapGone));
    FramesUntil(2.0f, [] { return false; });
    EXPECT_TRUE(mapGone()) << "the map stays away";
    ASSERT_TRUE(CloseGoalsUntilStarted(*first));

    cResourceHandleOf<cScriptResource> script;
    ASSERT_TRUE(script.SetByName("location1"));
    const std::string onwards = R"(function OnLevelComplete() load_level("location2") end)";
    script->GetInterface()->RunChunk(onwards.data(), onwards.size());
    first->OnResultsClosed();
    cLevel* next = nullptr;
    ASSERT_TRUE(FramesUntil(20.0f, [&] {
        next = Application().CurrentLevel();
        return next && next->GetName() == "location2" && next->GetState() == cGameForm::STATE_WORKING;
    }));
    FramesUntil(2.0f, [] { return false; });
    EXPECT_EQ(Application().CurrentLevel(), next) << "the next location plays on";
    EXPECT_TRUE(mapGone());
    EXPECT_EQ(m_record->questProgress["q_assistant"], "[location1]") << "the assistant heard of the first one's win";
    const cMessageBubble* common = cQuestManager::Get()->DialogForm("common");
    ASSERT_NE(common, nullptr);
    EXPECT_FALSE(common->IsVisible() && common->TextKey() == "assistant_next_location1")
        << "no word of what comes next on the map over the next location";
}

// A location that does not start leaves the player on the map, told: started by the main
// script as the map appears, then clicked on the map.
TEST_P(BrokenLocationThreadTest, ALocationThatDoesNotStartLeavesThePlayerOnTheMapTold)
{
    ASSERT_TRUE(ReachMainMenu());
    const cBrokenLocation broken("location1", GetParam().how);
    cScriptInterface* main = Application().MainScript()->GetInterface();
    ASSERT_NE(main, nullptr);
    const std::string straightIn = R"(function main() load_level("location1") end)";
    main->RunChunk(straightIn.data(), straightIn.size());
    Application().MainMenu()->FireEvent("on_game");
    cIslandMap* map = Application().IslandMap();
    const auto onMapTold = [&] {
        return map->IsVisible() && map->GetState() == cGameForm::STATE_WORKING && map->IsEnabled() &&
               Application().GlobalPanel()->IsVisible() && !Application().GameScreen()->IsVisible() &&
               !Application().CurrentLevel() && IsToldByText(GetParam().told);
    };
    const auto expectOnMapTold = [&] {
        EXPECT_TRUE(FramesUntil(20.0f, onMapTold));
        FramesUntil(2.0f, [] { return false; });
        EXPECT_TRUE(onMapTold()) << "the map stays";
    };
    {
        SCOPED_TRACE("by the main script");
        expectOnMapTold();
    }
    cMessageBoxes::Ok()->OnOkClick(nullptr);
    ASSERT_TRUE(FramesUntil(5.0f, [] { return !cMessageBoxes::Ok()->IsVisible(); }));
    ClickOn(*map->FindDescendant("location1"));
    {
        SCOPED_TRACE("by a click on the map");
        expectOnMapTold();
    }
}

// A handler of a running level loads a location that does not start (as its goals window
// closes): the level plays on, told once the story its start opens has been read, with its
// screen and its commands; won afterwards, it records and saves its medal.
TEST_P(BrokenLocationThreadTest, ALevelWhoseHandlerLoadsALocationThatDoesNotStartPlaysOnTold)
{
    ASSERT_TRUE(ReachMainMenu());
    const cBrokenLocation broken("location2", GetParam().how);
    Application().MainMenu()->FireEvent("on_game");
    cLevel* first = EnterLocation("location1");
    ASSERT_NE(first, nullptr);
    RunInLocationScript("location1", R"(
        function on_goal_closed() load_level("location2") end
        function Win() level_complete() end)");
    ASSERT_TRUE(CloseGoalsUntilStarted(*first));
    ASSERT_TRUE(FramesUntil(5.0f, [] { return cDialogManager::Get()->IsAnyWindowDrawn(); })) << "the start's story";
    FramesUntil(1.0f, [] { return false; });
    const std::vector<cScriptWindow*> story = cDialogManager::Get()->OpenWindows();
    for (cScriptWindow* window : story)
        window->Hide();
    const auto playingTold = [&] {
        return Application().CurrentLevel() == first && first->GetState() == cGameForm::STATE_WORKING &&
               Application().GameScreen()->IsVisible() && !Application().IsMapVisible() &&
               IsToldByText(GetParam().told);
    };
    EXPECT_TRUE(FramesUntil(5.0f, playingTold));
    FramesUntil(1.0f, [] { return false; });
    EXPECT_TRUE(playingTold()) << "the level stays";
    cMessageBoxes::Ok()->OnOkClick(nullptr);
    ASSERT_TRUE(FramesUntil(5.0f, [] { return !cMessageBoxes::Ok()->IsVisible(); }));

    first->CallScriptFunction("Win");
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return first->IsFinished(); })) << "its commands are its own";
    EXPECT_EQ(m_record->completedLocations["location1"].medal, cLevelInfo::RESULT_GOLD);
    first->OnResultsClosed();
    ASSERT_TRUE(FramesUntil(30.0f, [&] {
        return !Application().CurrentLevel() && Application().IsMapVisible() &&
               Application().IslandMap()->GetState() == cGameForm::STATE_WORKING;
    }));
    EXPECT_EQ(SavedPlayer()->completedLocations["location1"].medal, cLevelInfo::RESULT_GOLD);
    EXPECT_TRUE(IsTheOnlyPlayer());
}

INSTANTIATE_TEST_SUITE_P(MissingOrDamaged, BrokenLocationThreadTest,
                         ::testing::Values(sBrokenCase{eBrokenFiles::Fieldless, "location_damaged_text"},
                                           sBrokenCase{eBrokenFiles::CutInCells, "location_damaged_text"}));

// A location whose description is missing, clicked on the map: the player stays on the map,
// told that its files are missing.
TEST_F(GameApplicationThreadTest, ALocationWithoutItsDescriptionIsToldMissing)
{
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    cIslandMap* map = Application().IslandMap();
    ASSERT_TRUE(FramesUntil(20.0f, [&] { return map->IsVisible() && map->GetState() == cGameForm::STATE_WORKING; }));
    while (cMessageBoxes::Ok()->IsVisible() || cDialogManager::Get()->IsAnyWindowDrawn()) {
        cMessageBoxes::Ok()->OnOkClick(nullptr);
        for (cScriptWindow* window : cDialogManager::Get()->OpenWindows())
            window->Hide();
        FramesUntil(0.5f, [] { return false; });
    }
    const cBrokenLocation broken("location1", eBrokenFiles::NoDescription);
    ClickOn(*map->FindDescendant("location1"));
    EXPECT_TRUE(FramesUntil(20.0f, [&] {
        return map->IsVisible() && !Application().CurrentLevel() && IsToldByText("location_missing_text");
    }));
}

// A handler of a running level whose goals are met, its results still held back, loads the
// next location: the level gives way with its medal and research points kept once and saved.
TEST_F(GameApplicationThreadTest, ALevelReplacedFromAHandlerWithItsGoalsMetKeepsItsResultOnce)
{
    ASSERT_TRUE(ReachMainMenu());
    const int32_t pointsWithGold =
        m_record->researchPoints +
        Application().IslandMap()->Records().Get("location1").ResearchPointsFor(cLevelInfo::RESULT_GOLD);
    Application().MainMenu()->FireEvent("on_game");
    cLevel* first = EnterLocation("location1");
    ASSERT_NE(first, nullptr);
    // Its goals do not complete it: the script holds the results back.
    RunInLocationScript("location1", R"(
        function on_game_started() end
        function OnTimer(dt) end
        function GoOn() load_level("location2") end)");
    ASSERT_TRUE(CloseGoalsUntilStarted(*first));
    static_cast<cGoalsWindow*>(Application().GameScreen()->Goals())->ForceComplete();
    FramesUntil(1.0f, [] { return false; });
    ASSERT_FALSE(first->IsFinished());
    ASSERT_EQ(m_record->completedLocations["location1"].medal, 0);

    first->CallScriptFunction("GoOn");
    cLevel* next = nullptr;
    ASSERT_TRUE(FramesUntil(20.0f, [&] {
        next = Application().CurrentLevel();
        return next && next->GetName() == "location2" && next->GetState() == cGameForm::STATE_WORKING;
    }));
    EXPECT_EQ(m_record->completedLocations["location1"].medal, cLevelInfo::RESULT_GOLD);
    EXPECT_EQ(m_record->researchPoints, pointsWithGold);
    const std::unique_ptr<cPlayerProgress> saved = SavedPlayer();
    EXPECT_EQ(saved->completedLocations["location1"].medal, cLevelInfo::RESULT_GOLD);
    EXPECT_EQ(saved->researchPoints, pointsWithGold);

    ASSERT_TRUE(CloseGoalsUntilStarted(*next));
    ASSERT_TRUE(LeaveToMap());
    EXPECT_EQ(m_record->researchPoints, pointsWithGold) << "kept once";
    EXPECT_EQ(SavedPlayer()->researchPoints, pointsWithGold);
    EXPECT_TRUE(IsTheOnlyPlayer());
}

// A level a script starts from a call that has spent most of its budget, or many times in
// one call, sets itself up whole: its set-up runs once the call has ended, on budgets of its
// own, and the level plays as it does from the map.
TEST_F(GameApplicationThreadTest, ALevelAScriptStartsSetsItselfUpWholeWhateverItsCallerSpent)
{
    struct sCase
    {
        const char* label;
        const char* handler;
    };
    const sCase cases[] = {
        // Two instructions a turn: some 17.8 million of the call's 20 million are spent.
        {"after most of its call", "function GoOn() local x = 0 for i = 1, 8900000 do x = x + i end "
                                   "load_level('location1') end"},
        {"nine in a row", "function GoOn() for i = 1, 9 do load_level('location1') end end"},
    };
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.label);
        cLevel* first = EnterLocation("location1");
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(CloseGoalsUntilStarted(*first));
        const int32_t money = m_record->levelMoney;
        const int32_t materials = m_record->levelMaterials;
        ASSERT_GT(money, 0);
        ASSERT_GT(materials, 0);
        RunInLocationScript("location1", c.handler);
        first->CallScriptFunction("GoOn");
        cLevel* next = nullptr;
        ASSERT_TRUE(FramesUntil(20.0f, [&] {
            next = Application().CurrentLevel();
            return next && next != first && next->GetState() == cGameForm::STATE_WORKING;
        }));
        EXPECT_EQ(next->GetName(), "location1");
        EXPECT_FALSE(next->HasFailedSetUp());
        EXPECT_EQ(m_record->levelMoney, money);
        EXPECT_EQ(m_record->levelMaterials, materials);
        ASSERT_TRUE(CloseGoalsUntilStarted(*next));
        ASSERT_TRUE(LeaveToMap());
    }
}

// What the player earned on the map is saved as a level starts: a crash inside the level
// does not take it.
TEST_F(GameApplicationThreadTest, StartingALevelSavesWhatThePlayerEarnedOnTheMap)
{
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return Application().IslandMap()->GetState() == cGameForm::STATE_WORKING; }));
    m_record->wealth += 600;
    const int32_t wealth = m_record->wealth;
    ASSERT_NE(SavedPlayer()->wealth, wealth);
    ClickOn(*Application().IslandMap()->FindDescendant("location1"));
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return Application().CurrentLevel() != nullptr; }));
    EXPECT_EQ(SavedPlayer()->wealth, wealth);
}

// A location whose script fails to set it up, or whose script runs away call after call,
// cannot end: the player is told and asked whether to start it again; yes restarts it with
// its script running again, no leaves for the map. Nothing is recorded.
TEST_F(GameApplicationThreadTest, ALocationWhoseScriptStopsWorkingOffersItsRestartOrTheMap)
{
    ASSERT_TRUE(ReachMainMenu());
    const int32_t points = m_record->researchPoints;
    RunInLocationScript("location1", R"(
        setUps = 0
        function Initialize()
            setUps = setUps + 1
            if setUps == 1 then error("damaged") end
            set_task("t_hotels", "goal_hotels", 1, 0, "")
        end
        function Progress() end
        function Runaway() while true do end end)");
    cScriptInterface* script = m_heldScripts.back()->GetInterface();
    Application().MainMenu()->FireEvent("on_game");
    cLevel* level = EnterLocation("location1");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return level->HasFailedSetUp(); }));
    // Told first: a level without its set-up has no goals to show.
    const auto goalsShown = [&] {
        const auto* goals = dynamic_cast<cGoalsWindow*>(Application().GameScreen()->Goals());
        return goals && goals->IsFormVisible();
    };
    ASSERT_TRUE(FramesUntil(30.0f, [&] { return IsRestartOffered() || goalsShown(); }));
    EXPECT_TRUE(IsRestartOffered());
    EXPECT_FALSE(goalsShown());
    EXPECT_EQ(WideToUtf8(TextManager::Instance()->GetText("location_failed_text")).rfind("This resort", 0), 0u);

    // Yes: the level starts again, its set-up works this time.
    ShownQuestion()->OnYesClick(nullptr);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !level->HasFailedSetUp(); }));
    EXPECT_EQ(Application().CurrentLevel(), level);
    ASSERT_TRUE(CloseGoalsUntilStarted(*level));
    FramesUntil(1.0f, [] { return false; });
    EXPECT_FALSE(IsRestartOffered()) << "a level that plays offers nothing";

    // Its script runs away call after call: switched off, the level offers the same.
    script->SetBudget(100000, sScriptBudget::kDefaultMemoryCeiling);
    for (int call = 0; call < cScriptInterface::kStopsBeforeSwitchOff; ++call)
        level->CallScriptFunction("Runaway");
    ASSERT_TRUE(script->IsSwitchedOff());
    ASSERT_TRUE(CloseWindowsUntilRestartOffered());
    ShownQuestion()->OnYesClick(nullptr);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !script->IsSwitchedOff(); })) << "the restart switches it on";
    EXPECT_EQ(ScriptGlobal(*script, "setUps"), 3) << "and its set-up runs again";

    // No: back to the map.
    for (int call = 0; call < cScriptInterface::kStopsBeforeSwitchOff; ++call)
        level->CallScriptFunction("Runaway");
    ASSERT_TRUE(CloseWindowsUntilRestartOffered());
    ShownQuestion()->OnNoClick(nullptr);
    cIslandMap* map = Application().IslandMap();
    ASSERT_TRUE(FramesUntil(30.0f, [&] {
        return Application().CurrentLevel() == nullptr && map->GetState() == cGameForm::STATE_WORKING;
    }));
    const auto entry = m_record->completedLocations.find("location1");
    EXPECT_TRUE(entry == m_record->completedLocations.end() || entry->second.medal == 0);
    EXPECT_EQ(m_record->researchPoints, points);
}

// A set-up that starts a level, itself or one whose set-up starts it back, does not replace
// levels without end: the chain stops at its bound, the last level's set-up fails and the
// player is offered its restart or the map, the levels it replaced go, and the map the player
// picks stays.
TEST_F(GameApplicationThreadTest, LevelsEachStartedFromTheSetUpOfTheOneBeforeStopAtTheirBound)
{
    struct sCase
    {
        const char* label;
        // Each location's Initialize: counts its runs and starts the location named.
        std::vector<std::pair<const char*, const char*>> starts;
    };
    const sCase cases[] = {
        {"itself", {{"location1", "location1"}}},
        {"a pair", {{"location1", "location2"}, {"location2", "location1"}}},
    };
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    cIslandMap* map = Application().IslandMap();
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<cScriptInterface*> scripts;
        for (const auto& [location, next] : c.starts) {
            RunInLocationScript(location, std::string("setUps = 0 function Initialize() setUps = setUps + 1 "
                                                      "load_level('") + next + "') end");
            scripts.push_back(m_heldScripts.back()->GetInterface());
        }
        ASSERT_NE(EnterLocation("location1"), nullptr);
        ASSERT_TRUE(CloseWindowsUntilRestartOffered());
        cLevel* last = Application().CurrentLevel();
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(last->HasFailedSetUp());
        lua_Integer setUps = 0;
        for (cScriptInterface* script : scripts)
            setUps += ScriptGlobal(*script, "setUps");
        EXPECT_EQ(setUps, cLevel::kMaxSetUpChain + 1) << "the first level and the chain after it";
        EXPECT_TRUE(FramesUntil(5.0f, [] { return LevelsInScene() == 1; })) << "the replaced levels go";
        FramesUntil(1.0f, [] { return false; });
        EXPECT_EQ(Application().CurrentLevel(), last);
        EXPECT_EQ(LevelsInScene(), 1);

        ShownQuestion()->OnNoClick(nullptr);
        const auto onMap = [&] {
            return !Application().CurrentLevel() && LevelsInScene() == 0 &&
                   map->GetState() == cGameForm::STATE_WORKING;
        };
        ASSERT_TRUE(FramesUntil(30.0f, onMap));
        FramesUntil(2.0f, [] { return false; });
        EXPECT_TRUE(onMap()) << "the map stays";
    }
}

// A level whose script asks for a location as the level is built, by either command, is
// refused there: the level plays on, built once.
TEST_F(GameApplicationThreadTest, ALevelThatAsksForALocationAsItIsBuiltPlaysOn)
{
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    // Held from a level on, the script's state has the level's commands for its set-up.
    cLevel* first = EnterLocation("location1");
    ASSERT_NE(first, nullptr);
    RunInLocationScript("location1", "");
    ASSERT_TRUE(CloseGoalsUntilStarted(*first));
    ASSERT_TRUE(LeaveToMap());
    for (const char* command : {"load_level", "run_level"}) {
        SCOPED_TRACE(command);
        RunInLocationScript("location1", std::string("builds = 0 function OnLoading() builds = builds + 1 ") +
                                             command + "('location1') end");
        cLevel* level = EnterLocation("location1");
        ASSERT_NE(level, nullptr);
        const auto playsOn = [&] {
            return Application().CurrentLevel() == level && LevelsInScene() == 1 &&
                   level->GetState() == cGameForm::STATE_WORKING;
        };
        ASSERT_TRUE(FramesUntil(10.0f, playsOn));
        FramesUntil(1.0f, [] { return false; });
        EXPECT_TRUE(playsOn());
        EXPECT_FALSE(level->HasFailedSetUp());
        EXPECT_EQ(ScriptGlobal(*m_heldScripts.back()->GetInterface(), "builds"), 1);
        ASSERT_TRUE(CloseGoalsUntilStarted(*level));
        ASSERT_TRUE(LeaveToMap());
    }
}

// A location a script asks for starts with the next frame: the player who leaves the level
// before then, for the map or the main menu, goes there and stays.
TEST_F(GameApplicationThreadTest, ALocationAScriptAskedForDoesNotUndoThePlayersLeaving)
{
    struct sCase
    {
        const char* label;
        const char* event;
        std::function<bool()> arrived;
    };
    const sCase cases[] = {
        {"to the map", "on_map",
         [&] {
             return Application().IsMapVisible() &&
                    Application().IslandMap()->GetState() == cGameForm::STATE_WORKING;
         }},
        {"to the main menu", "on_main_menu",
         [&] { return Application().MainMenu()->GetState() == cGameForm::STATE_WORKING; }},
    };
    ASSERT_TRUE(ReachMainMenu());
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.label);
        Application().MainMenu()->FireEvent("on_game");
        cLevel* level = PlayLocation("location1");
        ASSERT_NE(level, nullptr);
        RunInLocationScript("location1", "function GoOn() load_level('location2') end");
        level->CallScriptFunction("GoOn");
        Application().GameScreen()->FindDescendant("in_game_options")->FireEvent(c.event);
        const auto left = [&] { return !Application().CurrentLevel() && LevelsInScene() == 0 && c.arrived(); };
        ASSERT_TRUE(FramesUntil(30.0f, left));
        FramesUntil(2.0f, [] { return false; });
        EXPECT_TRUE(left()) << "no level comes back";
        if (!Application().MainMenu()->IsVisible())
            Application().OnMainMenu(nullptr);
        ASSERT_TRUE(ReachMainMenu());
    }
}

// Lagoon Point's shell pairs open once its goals are met: the level's clock stands still
// under them, their menu asks as the pause window does and says the result is kept, and
// leaving by it keeps the medal and research points the results would have given.
TEST_F(GameApplicationThreadTest, TheCardGameHoldsTheClockAndItsMenuAsksThenKeepsTheWonLevel)
{
    sLagoonCards played;
    ASSERT_NO_FATAL_FAILURE(MeetLagoonPointsGoals(played));
    cCardGame* cards = played.cards;
    const float goalsMetAt = m_record->levelTime;
    FramesUntil(3.0f, [] { return false; });
    EXPECT_EQ(m_record->levelTime, goalsMetAt) << "pairing costs the player no time";

    cGameObject* menu = cards->FindByPath("back/interface/menu");
    ASSERT_NE(menu, nullptr);
    ClickOn(*menu);
    cYesNoMessageBox* question = ShownQuestion();
    ASSERT_NE(question, nullptr) << "the menu asks before it leaves";
    auto* text = dynamic_cast<cGameText*>(question->FindByPath(cOkMessageBox::kText));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text().GetText(), TextManager::Instance()->GetText("warning_message_won"));
    EXPECT_EQ(Application().CurrentLevel(), played.lagoon);
    EXPECT_TRUE(cards->IsOnScreen());
    EXPECT_EQ(m_record->completedLocations["location5"].medal, 0);

    question->OnYesClick(nullptr);
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return Application().MainMenu()->GetState() == cGameForm::STATE_WORKING; }));
    EXPECT_EQ(Application().CurrentLevel(), nullptr);
    EXPECT_TRUE(cDialogManager::Get()->OpenWindows().empty());
    EXPECT_EQ(m_record->completedLocations["location5"].medal, cLevelInfo::RESULT_GOLD);
    EXPECT_EQ(m_record->researchPoints, played.pointsWithGold);
}

// The game ends under Lagoon Point's card game, its goals met: by closing the window and
// answering Yes, or by a termination signal, which ends the loop without a question. Either
// way the medal and research points are kept, once, and saved with the player.
class GameEndThreadTest : public GameApplicationThreadTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(GameEndThreadTest, TheGameEndingUnderTheCardGameKeepsTheWonLevelOnce)
{
    const bool asked = GetParam();
    sLagoonCards played;
    ASSERT_NO_FATAL_FAILURE(MeetLagoonPointsGoals(played));
    cCardGame* cards = played.cards;
    if (asked) {
        InvokeDelegate(Host().GetCloseCallback(), 0);
        Frame();
        ASSERT_NE(ShownQuestion(), nullptr);
        ShownQuestion()->OnYesClick(nullptr);
        EXPECT_EQ(Host().quits, 1);
    }
    EXPECT_EQ(m_record->completedLocations["location5"].medal, 0) << "kept only as the game ends";
    // The loop has ended: the game keeps the player's state.
    FinishGameRun();
    const int32_t kept = played.pointsWithGold;
    EXPECT_EQ(m_record->completedLocations["location5"].medal, cLevelInfo::RESULT_GOLD);
    EXPECT_EQ(m_record->researchPoints, kept);
    const std::unique_ptr<cPlayerProgress> saved = SavedPlayer();
    EXPECT_EQ(saved->completedLocations["location5"].medal, cLevelInfo::RESULT_GOLD);
    EXPECT_EQ(saved->researchPoints, kept);

    // The card game closing after all records nothing more.
    cGameObject* skip = cards->FindByPath("back/interface/skip");
    ASSERT_NE(skip, nullptr);
    ClickOn(*skip);
    FramesUntil(5.0f, [] { return false; });
    EXPECT_EQ(m_record->researchPoints, kept);
}

INSTANTIATE_TEST_SUITE_P(ClosedAndYesOrSignalled, GameEndThreadTest, ::testing::Bool());

TEST_F(GameApplicationThreadTest, TheMapRefreshesOnceAfterTheResearchLabOverItHasGone)
{
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    cIslandMap* map = Application().IslandMap();
    cResearchLab* lab = Application().ResearchLab();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(lab, nullptr);
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return map->GetState() == cGameForm::STATE_WORKING; }));
    const auto labUp = [&] { return lab->GetState() == cGameForm::STATE_WORKING; };

    // A refresh rebuilds the income from the medals (0 for a fresh player): a marker
    // left in it shows whether one ran.
    constexpr int32_t kUnrefreshed = -7;
    m_record->income = kUnrefreshed;
    Application().OnOpenResearch(nullptr);
    EXPECT_TRUE(Application().IsMapRefreshPending());
    // A change of the record under the lab (a finished research, "set_tech"): the map waits.
    ASSERT_TRUE(FramesUntil(10.0f, labUp));
    m_record->unlockFlags["route_1"] = true;
    m_record->wealth = 100000;
    Application().RefreshMap();
    Frame();
    EXPECT_EQ(m_record->income, kUnrefreshed);
    EXPECT_TRUE(Application().IsMapRefreshPending());

    // Back to the map: its show refreshes, and no second refresh follows.
    lab->OnBack(nullptr);
    EXPECT_EQ(m_record->income, 0);
    EXPECT_FALSE(Application().IsMapRefreshPending());
    m_record->income = kUnrefreshed;
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return !lab->IsVisible() && map->GetState() == cGameForm::STATE_WORKING; }));
    EXPECT_EQ(m_record->income, kUnrefreshed);

    // A lab that goes without bringing the map back: one refresh once it is disappearing.
    Application().OnOpenResearch(nullptr);
    ASSERT_TRUE(FramesUntil(10.0f, labUp));
    m_record->income = kUnrefreshed;
    lab->Hide();
    Frame();
    EXPECT_EQ(m_record->income, 0);
    EXPECT_FALSE(Application().IsMapRefreshPending());
    m_record->income = kUnrefreshed;
    Frame();
    EXPECT_EQ(m_record->income, kUnrefreshed);
}

// The question about pulling down the first hotel while it is built, left open as the
// level completes: it goes, the results take the input, and their ok leads to the map,
// where nothing is left to answer about the level that went.
TEST_F(GameApplicationThreadTest, ALevelEndingUnderADemolitionQuestionClosesItForItsResults)
{
    ASSERT_TRUE(ReachMainMenu());
    Application().MainMenu()->FireEvent("on_game");
    cLevel* first = PlayLocation("location1");
    ASSERT_NE(first, nullptr);
    // The welcome read: results wait for a story dialog to go.
    cDialogManager::Get()->CloseAll();
    ASSERT_TRUE(FramesUntil(1.0f, [] { return !cDialogManager::Get()->IsAnyWindowDrawn(); }));
    // Above the road, right of the headquarters: the footprint's top left cell.
    constexpr int32_t kHotelCell = 4 * 16 + 10;
    auto* hotel = dynamic_cast<cBuilding*>(first->GetField().PlaceBuilding(kHotelCell, "hotel_button_0", false));
    ASSERT_NE(hotel, nullptr);
    ASSERT_NE(hotel->ProgressObject(), nullptr) << "being built";
    hotel->AskDemolish();
    ASSERT_NE(ShownQuestion(), nullptr);

    first->RequestCompletion();
    cResultsWindow* results = cResultsWindow::Current();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(FramesUntil(5.0f, [&] {
        return ShownQuestion() == nullptr && results->GetState() == cGameForm::STATE_WORKING;
    }));
    EXPECT_EQ(m_content.scene->GetCaptureTop(), results);
    cGameObject* ok = results->FindByPath("window_results/ok");
    ASSERT_NE(ok, nullptr);
    // The first click shows every line at once; ok then closes.
    ASSERT_TRUE(FramesUntil(10.0f, [&] {
        ClickOn(*ok);
        return results->GetState() != cGameForm::STATE_WORKING;
    }));
    ASSERT_TRUE(FramesUntil(30.0f, [&] {
        return Application().IsMapVisible() && Application().IslandMap()->GetState() == cGameForm::STATE_WORKING;
    }));
    EXPECT_EQ(ShownQuestion(), nullptr);
    cMessageBoxes::YesNo()->OnYesClick(nullptr);
    Frame();
}

TEST_F(GameApplicationThreadTest, ClosingWhileLoadingQuitsWithoutAQuestion)
{
    // The loader's close handler holds until the loading has ended.
    InvokeDelegate(Host().GetCloseCallback(), 0);
    EXPECT_EQ(Host().quits, 1);
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(ShownQuestion(), nullptr);
}

TEST_F(GameApplicationThreadTest, ClosingAfterLoadingAsksAndOnlyYesQuits)
{
    ASSERT_TRUE(ReachMainMenu());
    InvokeDelegate(Host().GetCloseCallback(), 0);
    Frame();
    cYesNoMessageBox* question = ShownQuestion();
    ASSERT_NE(question, nullptr);
    question->OnNoClick(nullptr);
    EXPECT_EQ(Host().quits, 0);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return ShownQuestion() == nullptr; }));

    InvokeDelegate(Host().GetCloseCallback(), 0);
    Frame();
    ASSERT_NE(ShownQuestion(), nullptr);
    ShownQuestion()->OnYesClick(nullptr);
    EXPECT_EQ(Host().quits, 1);
}

} // namespace
