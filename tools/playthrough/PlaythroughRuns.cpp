#include "PlaythroughRuns.h"

#include "PlaythroughDriver.h"
#include "PlaythroughGoldens.h"
#include "PlaythroughSteps.h"

#include "screens/GameApplication.h"
#include "screens/IslandMap.h"
#include "screens/MainMenu.h"
#include "screens/GameScreen.h"
#include "screens/GlobalPanel.h"
#include "screens/ResultsWindow.h"
#include "sim/Field.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

#include "framework/GameForm.h"
#include "framework/GameText.h"
#include "framework/MessageBoxes.h"
#include "framework/SceneManager.h"
#include "core/TextConversion.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "platform/TerminationWatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The hotel the shop sells first, the location played and the medal its gold stands for.
const char* const kHotel = "hotel_button_0";
const char* const kLocation = "location1";
constexpr int32_t kGold = 4;

int32_t OwnedOfType(const cField& field, const std::string& type)
{
    int32_t owned = 0;
    for (iFieldBuilding* building : field.Buildings())
        owned += building->IsPlayerOwn() && building->FieldObject().GetName() == type ? 1 : 0;
    return owned;
}

// The hotels the level's goals still ask for: a task about hotels not yet complete.
int32_t HotelsWanted(const cField& field)
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return 0;
    for (const auto& [name, task] : record->tasks)
        if (!task.complete && name.find("hotel") != std::string::npos)
            return std::max(task.target - OwnedOfType(field, kHotel), 0);
    return 0;
}

// The sum of the unfinished tasks' counts: when it stands still the resort needs more beds.
int32_t UnfinishedProgress()
{
    int32_t sum = 0;
    if (const cPlayerProgress* record = cPlayerProgress::Current())
        for (const auto& [name, task] : record->tasks)
            sum += task.complete ? 0 : task.current;
    return sum;
}

// The hotel's build button on screen, its page's tab pressed first when needed.
cGameObject* ShopHotelButton(cPlaythroughDriver& driver, cGameScreen& screen)
{
    cGameObject* button = screen.FindDescendant(kHotel);
    if (!button || IsOnScreen(button))
        return button;
    for (int32_t page = 0; cGameObject* object = screen.FindChild("page_" + std::to_string(page)); ++page) {
        if (object->FindDescendant(kHotel)) {
            driver.Click(screen.FindChild("button_" + std::to_string(page)), "the shop's tab " + std::to_string(page));
            driver.WaitFor("the shop's hotel", 5.0f, [&] { return IsOnScreen(button); });
            break;
        }
    }
    return button;
}

// The cells of the field from its middle outwards: the first that takes the building wins.
std::vector<int32_t> CellsFromTheMiddle(const cField& field)
{
    std::vector<int32_t> cells;
    for (int32_t cell = 0; cell < field.Width() * field.Height(); ++cell)
        cells.push_back(cell);
    const auto distance = [&](int32_t cell) {
        return std::abs(cell % field.Width() - field.Width() / 2) + std::abs(cell / field.Width() - field.Height() / 2);
    };
    std::stable_sort(cells.begin(), cells.end(), [&](int32_t a, int32_t b) { return distance(a) < distance(b); });
    return cells;
}

// Where the level's figures can be on screen, held to their tolerance. Passers-by keep to
// the roads; other figures leave them only for the cell beside one, in front of the
// building they walk to or come from, since a step off the road costs a route eleven times
// as much. So: the roads and the cells beside them, each with half a cell more above it,
// where a figure standing on its lower part reaches. No areas when the field is not shown.
sPictureRoom WalkersRoom(cLevel& level)
{
    const cField& field = level.GetField();
    cGameObject* fieldObject = level.FindChild("field");
    if (!fieldObject || field.Width() < 2 || field.Height() < 2)
        return {};
    const auto project = [&](int32_t column, int32_t row, int& x, int& y) {
        cVector3 centre = field.CellCenter(column, row);
        centre.z = fieldObject->Transform().GetWorldZ();
        return cPlaythroughDriver::ScreenPointOf(centre, *fieldObject, x, y);
    };
    const auto besideARoad = [&](int32_t column, int32_t row) {
        for (int32_t r = row - 1; r <= row + 1; ++r)
            for (int32_t c = column - 1; c <= column + 1; ++c)
                if (field.IsRoadCell(c, r))
                    return true;
        return false;
    };
    int firstX = 0, firstY = 0, nextX = 0, nextY = 0;
    project(0, 0, firstX, firstY);
    project(1, 1, nextX, nextY);
    const int halfWidth = (std::abs(nextX - firstX) + 1) / 2, halfHeight = (std::abs(nextY - firstY) + 1) / 2;
    sPictureRoom room{{}, kWalkersTolerance};
    for (int32_t row = 0; row < field.Height(); ++row) {
        for (int32_t column = 0; column < field.Width(); ++column) {
            int x = 0, y = 0;
            if (!besideARoad(column, row) || !project(column, row, x, y))
                continue;
            room.areas.push_back({uint32_t(std::max(x - halfWidth, 0)), uint32_t(std::max(y - 2 * halfHeight, 0)),
                                  uint32_t(x + halfWidth), uint32_t(y + halfHeight)});
        }
    }
    return room;
}

// The panel's clock and its income ring on screen, held to its tolerance: both run on with
// every frame the game has a player, and how many frames the loading takes varies. The
// clock's nine characters either side of its middle, the ring whole. No room for what is
// not shown.
sPictureRoom ClockRoom(cGameApplication& application)
{
    struct sCounted
    {
        const char* path;
        int halfWidth;
        int halfHeight;
    };
    constexpr sCounted kCounted[] = {{"line/time", 50, 12}, {"line/income_progress", 24, 24}};
    sPictureRoom room{{}, kClockTolerance};
    cGlobalPanel* panel = application.GlobalPanel();
    for (const sCounted& counted : kCounted) {
        cGameObject* object = panel ? panel->FindByPath(counted.path) : nullptr;
        int x = 0, y = 0;
        if (!object || !IsOnScreen(object) || !cPlaythroughDriver::ScreenPointOf(*object, x, y))
            continue;
        room.areas.push_back({uint32_t(std::max(x - counted.halfWidth, 0)), uint32_t(std::max(y - counted.halfHeight, 0)),
                              uint32_t(x + counted.halfWidth), uint32_t(y + counted.halfHeight)});
    }
    return room;
}

// A hotel bought from the shop and set down on the first cell where it fits. Each step runs
// frames, in which the level's script may replace the level: the hotel is then left to the
// next try, on the level the game plays by then.
void BuildHotel(cPlaythroughDriver& driver, cGameApplication& application)
{
    cLevel* level = application.CurrentLevel();
    cGameScreen* screen = application.GameScreen();
    if (!level || !screen)
        return;
    const auto replaced = [&] { return application.CurrentLevel() != level; };
    cField& field = level->GetField();
    cGameObject* fieldObject = level->FindChild("field");
    const int32_t before = OwnedOfType(field, kHotel);
    driver.Click(ShopHotelButton(driver, *screen), "the shop's hotel");
    // Not taken up (the money does not reach): the level goes on and the next try comes later.
    if (replaced() || ScreenServices().ToolCursor().Mode() != iToolCursorService::MODE_BUILDING)
        return;
    for (int32_t cell : CellsFromTheMiddle(field)) {
        if (driver.Failed() || driver.Ended() || replaced() || !fieldObject || level->IsFinished())
            return;
        const int32_t column = cell % field.Width(), row = cell / field.Width();
        const cBoundingBox span = field.CellRectBounds(CellRect{column, row, column + 1, row + 1});
        // On the field's plane, where the level meets the mouse ray.
        cVector3 middle = (span.min + span.max) * 0.5f;
        middle.z = fieldObject->Transform().GetWorldZ();
        int x = 0, y = 0;
        if (!cPlaythroughDriver::ScreenPointOf(middle, *fieldObject, x, y))
            continue;
        driver.MoveTo(x, y);
        if (replaced() || !level->FootprintFits())
            continue;
        std::printf("hotel set down at cell %d (%d,%d)\n", cell, x, y);
        driver.ClickAt(x, y);
        if (replaced())
            return;
        if (OwnedOfType(field, kHotel) > before) {
            if (before == 0)
                driver.Checkpoint("run1_hotel", WalkersRoom(*level));
            return;
        }
    }
    driver.Fail("no cell of the field took the hotel");
}

void ReportTasks()
{
    if (const cPlayerProgress* record = cPlayerProgress::Current())
        for (const auto& [name, task] : record->tasks)
            std::printf("  task %s %d/%d%s\n", name.c_str(), task.current, task.target, task.complete ? " done" : "");
}

// Waits, playing no frame, until a termination signal arrives; the next frame reads it.
void HoldForSignal(cPlaythroughDriver& driver)
{
    std::printf("holding the level after frame %d until a termination signal arrives\n", driver.Frames());
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (g_terminationCounts.requests.load() == 0) {
        if (std::chrono::steady_clock::now() > end) {
            driver.Fail("no termination signal arrived in 10 minutes of holding the level");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The level played to its end: windows read and closed, hotels built while the goals
// ask for them, guests waited for. The level is the one the game plays at each frame: a
// level's script may replace it (load_level from one of its handlers).
void PlayTheLevel(cPlaythroughDriver& driver, cGameApplication& application)
{
    const float limit = 600.0f;
    // Without progress for this long while goals are open, one more hotel is built.
    const int stallFrames = int(15.0f / cPlaythroughDriver::kStep);
    int frame = 0;
    int lastProgressFrame = 0;
    int32_t progress = UnfinishedProgress();
    const cLevel* followed = application.CurrentLevel();
    for (float waited = 0.0f; waited < limit && !driver.Failed(); waited += cPlaythroughDriver::kStep) {
        cLevel* level = application.CurrentLevel();
        if (!level || level->IsFinished() || !IsShown(level))
            return;
        if (level != followed) {
            followed = level;
            std::printf("the game now plays %s\n", level->GetName().c_str());
        }
        if (++frame % 300 == 0)
            ReportTasks();
        if (const int32_t now = UnfinishedProgress(); now != progress) {
            progress = now;
            lastProgressFrame = frame;
        }
        const bool stalled = frame - lastProgressFrame > stallFrames;
        if (IsDialogUp() || VisibleOk()) {
            CloseWindowsUntilQuiet(driver, 0.0f, 10.0f);
        } else if (application.GameScreen() && (HotelsWanted(level->GetField()) > 0 || stalled)) {
            BuildHotel(driver, application);
            lastProgressFrame = frame;
            if (driver.HoldsForSignal())
                HoldForSignal(driver);
        }
        // A quit or a termination signal ended the game: the run stops, and the game saves.
        if (!driver.Frame()) {
            driver.Fail("the game ended during the level");
            return;
        }
    }
    driver.Fail("waited " + std::to_string(int(limit)) + " s for the level's end");
}

bool IsNextLocationOpen(cGameApplication& application)
{
    cIslandMap* map = application.IslandMap();
    const cGameObject* next = map ? map->FindDescendant("location2") : nullptr;
    return next && next->IsEnabled();
}

// The record and the map as the level left them: the medal on location1 (its cup shown)
// and location2 open.
void CheckTheMap(cPlaythroughDriver& driver, cGameApplication& application, const std::string& when)
{
    if (driver.Failed())
        return;
    const cPlayerProgress* record = cPlayerProgress::Current();
    const auto result = record ? record->completedLocations.find(kLocation) : ResultMap::const_iterator();
    if (!record || result == record->completedLocations.end() || result->second.medal < 2) {
        driver.Fail(std::string("no medal kept for ") + kLocation + " " + when);
        return;
    }
    const int32_t medal = result->second.medal;
    std::printf("%s: medal %d at %s%s, %d people\n", when.c_str(), medal, kLocation, medal == kGold ? " (gold)" : "",
                result->second.people);
    static const char* const kCups[] = {"passed", "bronze", "silver", "gold"};
    cIslandMap* map = application.IslandMap();
    cGameObject* location = map ? map->FindDescendant(kLocation) : nullptr;
    cGameObject* cup = location ? location->FindByPath(std::string("cups/") + kCups[medal - 1]) : nullptr;
    if (!IsOnScreen(cup))
        driver.Fail(std::string("the ") + kCups[medal - 1] + " cup is not shown on " + kLocation + " " + when);
    if (!IsNextLocationOpen(application))
        driver.Fail("location2 is not open " + when + " (wealth " + std::to_string(record->wealth) + ")");
}

// The saved fields of the current record, a line each, in a fixed order.
std::vector<std::string> RecordLines()
{
    std::vector<std::string> lines;
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return lines;
    char number[64];
    const auto add = [&](const std::string& line) { lines.push_back(line); };
    add("name " + WideToUtf8(record->GetName()));
    std::snprintf(number, sizeof number, "%d %d %d %d", record->wealth, record->researchPoints, record->logo,
                  record->male ? 1 : 0);
    add(std::string("wealth, research points, logo, male ") + number);
    // The income clock is left out: it runs on until the game ends and saves it last.
    std::snprintf(number, sizeof number, "%.3f", record->researchElapsed);
    add(std::string("research elapsed ") + number);
    add("research " + std::string(record->researchActive ? "on " : "off ") + record->currentResearch);
    for (const auto& [name, result] : record->completedLocations)
        add("location " + name + " medal " + std::to_string(result.medal) + " people " + std::to_string(result.people));
    for (const auto& [name, set] : record->unlockFlags)
        add("flag " + name + (set ? " 1" : " 0"));
    for (const auto& [name, text] : record->questProgress)
        add("quest progress " + name + " " + text);
    for (const auto& [name, function] : record->questStartupFunctions)
        add("quest start " + name + " " + function);
    for (const std::string& quest : record->activeQuests)
        add("active quest " + quest);
    for (const std::string& character : record->enabledCharacters)
        add("character " + character);
    for (const std::string& bonus : record->appliedBonuses)
        add("bonus " + bonus);
    return lines;
}

// Where run 1 leaves the record as it saved it, for run 2 to read back: in the per-user folder.
std::string RecordFile()
{
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/playthrough_record.txt";
}

void KeepRecordLines(cPlaythroughDriver& driver)
{
    std::FILE* file = std::fopen(RecordFile().c_str(), "w");
    if (!file) {
        driver.Fail("can't write " + RecordFile());
        return;
    }
    for (const std::string& line : RecordLines())
        std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

// The record as loaded, field by field against what run 1 kept.
void CompareRecordLines(cPlaythroughDriver& driver)
{
    std::FILE* file = std::fopen(RecordFile().c_str(), "r");
    if (!file) {
        driver.Fail("run 1 kept no record in " + RecordFile());
        return;
    }
    std::vector<std::string> kept;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, file)) {
        kept.emplace_back(buffer);
        if (!kept.back().empty() && kept.back().back() == '\n')
            kept.back().pop_back();
    }
    std::fclose(file);
    const std::vector<std::string> loaded = RecordLines();
    for (size_t i = 0; i < std::max(kept.size(), loaded.size()) && !driver.Failed(); ++i) {
        const std::string was = i < kept.size() ? kept[i] : "(none)";
        const std::string is = i < loaded.size() ? loaded[i] : "(none)";
        if (was != is)
            driver.Fail("the record read back differs: \"" + is + "\" where run 1 saved \"" + was + "\"");
    }
    std::printf("record read back: %zu fields as saved\n", loaded.size());
}

// From the map through the panel's menu to the main menu, then quit with yes.
void QuitFromTheMap(cPlaythroughDriver& driver, cGameApplication& application, bool keepRecord)
{
    cGlobalPanel* panel = application.GlobalPanel();
    driver.Click(panel ? panel->FindByPath("line/menu") : nullptr, "the panel's menu");
    driver.WaitFor("the main menu again", 20.0f, [&] { return IsWorking(application.MainMenu()); });
    // Saved on the way to the menu.
    if (keepRecord && !driver.Failed())
        KeepRecordLines(driver);
    cMainMenu* menu = application.MainMenu();
    driver.Click(menu ? menu->FindDescendant("quit") : nullptr, "the main menu's quit");
    driver.WaitFor("the quit question", 10.0f, [] { return IsWorking(cMessageBoxes::YesNo()); });
    driver.Click(cMessageBoxes::YesNo() ? cMessageBoxes::YesNo()->FindByPath(cYesNoMessageBox::kYes) : nullptr,
                 "yes to quit");
    for (int frame = 0; frame < 300 && driver.Frame(); ++frame) {
    }
    if (!driver.Failed() && driver.Frame())
        driver.Fail("the game did not quit after yes");
}

} // namespace

void PlayFirstRun(cPlaythroughDriver& driver, cGameApplication& application)
{
    ReachMainMenu(driver, application, "run1");
    AnswerNamePrompt(driver, "Ann", "run1");
    CloseWindowsUntilQuiet(driver, 2.0f, 60.0f);
    EnterTheMap(driver, application);
    // The welcome quest tells the story on the first visit; the assistant stays on the panel.
    driver.WaitFor("the welcome on the island", 10.0f, IsDialogUp);
    CloseWindowsUntilQuiet(driver, 1.0f, 60.0f);
    driver.Pass(1.0f);
    driver.Checkpoint("run1_map");
    cIslandMap* map = application.IslandMap();
    driver.Click(map ? map->FindDescendant(kLocation) : nullptr, "location1 on the map");
    driver.WaitFor("location1's level", 20.0f, [&] { return IsWorking(application.CurrentLevel()); });
    driver.WaitFor("the transition's end", 10.0f, [&] {
        return !application.TransitionForm()->IsVisible();
    });
    driver.Checkpoint("run1_level");
    // The goals first; once they are read the field falls into place and the story opens.
    driver.WaitFor("the goals", 10.0f, [] { return VisibleOk() != nullptr; });
    driver.Click(VisibleOk(), "the goals' ok");
    driver.WaitFor("location1's story", 20.0f, IsDialogUp);
    driver.Pass(1.5f);
    if (cLevel* level = application.CurrentLevel())
        driver.Checkpoint("run1_dialog", WalkersRoom(*level));
    else
        driver.Fail("no level for the story");
    CloseWindowsUntilQuiet(driver, 2.0f, 60.0f);
    PlayTheLevel(driver, application);
    std::printf("level over after %d frames\n", driver.Frames());
    driver.WaitFor("the results", 20.0f, [] { return IsShown(cResultsWindow::Current()); });
    // The medal glints for a moment as the last line comes.
    driver.WaitFor("every line of the results", 10.0f, [] {
        const cResultsWindow* results = cResultsWindow::Current();
        return results && results->Phase() == cResultsWindow::kLastPhase;
    });
    driver.Pass(0.1f);
    driver.Checkpoint("run1_results_glint");
    driver.Pass(3.0f);
    driver.Checkpoint("run1_results");
    CloseWindowsUntilQuiet(driver, 2.0f, 30.0f);
    driver.WaitFor("the island map after the results", 20.0f, [&] { return IsWorking(application.IslandMap()); });
    // location2 asks for more wealth than the player has: the medal's income brings it in
    // on the map, one payment a period.
    driver.WaitFor("location2 to open", 3.0f * cGlobalPanel::kIncomePeriod, [&] { return IsNextLocationOpen(application); });
    if (const cPlayerProgress* record = cPlayerProgress::Current())
        std::printf("location2 open after %d frames, wealth %d, income %d\n", driver.Frames(), record->wealth,
                    record->income);
    driver.Pass(1.0f);
    driver.Checkpoint("run1_map_after");
    CheckTheMap(driver, application, "after the level");
    QuitFromTheMap(driver, application, true);
}

void PlaySecondRun(cPlaythroughDriver& driver, cGameApplication& application)
{
    ReachMainMenu(driver, application, "run2");
    if (IsShown(cMessageBoxes::Edit()))
        driver.Fail("the name prompt came although the player was kept");
    cMainMenu* menu = application.MainMenu();
    // The text as drawn, set by the menu itself.
    auto* welcome = menu ? static_cast<cGameText*>(menu->GetWelcomeText()) : nullptr;
    const std::string line = welcome ? WideToUtf8(welcome->Text().GetText()) : std::string();
    if (!driver.Failed() && line.find("Ann") == std::string::npos)
        driver.Fail("the main menu does not welcome Ann: \"" + line + "\"");
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!driver.Failed() && (!record || WideToUtf8(record->GetName()) != "Ann"))
        driver.Fail("the current player is not Ann");
    if (!driver.Failed())
        CompareRecordLines(driver);
    CloseWindowsUntilQuiet(driver, 2.0f, 30.0f);
    EnterTheMap(driver, application);
    CloseWindowsUntilQuiet(driver, 1.0f, 30.0f);
    driver.Checkpoint("run2_map", ClockRoom(application));
    // A start of another pace leaves the income ring elsewhere: half a period on, the map
    // still matches its picture.
    constexpr float kPeriod = cGlobalPanel::kIncomePeriod;
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->incomeTimer = std::fmod(record->incomeTimer + 0.5f * kPeriod, kPeriod);
    driver.Checkpoint("run2_map", ClockRoom(application));
    CheckTheMap(driver, application, "after the restart");
    QuitFromTheMap(driver, application, false);
}
