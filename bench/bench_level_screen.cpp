// The in-level screen over the content's "interface". Its frame: the simulation benchmarks'
// busy level with the screen shown (HUD counting, every build button watched for hints)
// against the same level's frame with the screen hidden, which works out what the HUD shows
// into plain data instead. Both digest the frame's income, people and walkers, then the
// HUD's figures: ours as the screen's widgets show them (cleared before the frames), the
// yardstick's as it worked them out. Its full refresh, which runs on every money change: the current page
// brought up to date, then every page and the tabs, against the same catalogue lookups and
// flag writes into plain data; each side digests the flags it wrote itself.
#include "BenchGameContent.h"
#include "BenchSimLevel.h"
#include "BenchTiming.h"
#include "core/StringHelpers.h"
#include "framework/GameText.h"
#include "framework/SceneManager.h"
#include "io/CurrentFolder.h"
#include "screens/GameScreen.h"
#include "screens/GameScreenServices.h"
#include "screens/GameWidgetTypes.h"
#include "screens/LevelHud.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const int kRefreshesPerRound = BenchWork(250);
const int kRefreshRounds = BenchRounds(41);

// The state every side's round starts from: every build button hidden and disabled,
// every tab hidden, so that a side that does not refresh shows it in its digest.
void Scramble(const cGameScreen& screen, const std::vector<cGameObject*>& tabs)
{
    for (cGameObject* button : screen.BuildButtons()) {
        button->SetVisible(false);
        button->SetEnabled(false);
    }
    for (cGameObject* tab : tabs)
        tab->SetVisible(false);
}

uint64_t DigestButton(uint64_t digest, bool visible, bool enabled)
{
    return BenchDigest(digest, uint64_t(visible) * 2 + uint64_t(enabled));
}

// A build button as plain data: its building type and the look the refresh gives it.
struct sPlainButton
{
    std::string type;
    bool visible = false;
    bool enabled = false;
};

// What the refresh amounts to, written into plain data: for each build button the
// catalogue's lookups and the record's stock decide whether it is offered and
// affordable (a button not offered keeps its enabled flag), and every tab shows.
BenchResult RunYardstick(std::vector<sPlainButton>& buttons, std::vector<bool>& tabs, const cPlayerProgress& record,
                         double& seconds)
{
    for (sPlainButton& button : buttons)
        button.visible = button.enabled = false;
    tabs.assign(tabs.size(), false);
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Instance();
    seconds = Seconds([&] {
        for (int i = 0; i < kRefreshesPerRound; ++i) {
            for (sPlainButton& button : buttons) {
                const BuildingConfig* config =
                    catalogue->IsAvailable(button.type) ? catalogue->GetConfig(button.type) : nullptr;
                button.visible = config != nullptr;
                if (config)
                    button.enabled = config->materials <= record.levelMaterials && config->worker <= record.levelWorkers;
            }
            for (size_t tab = 0; tab < tabs.size(); ++tab)
                tabs[tab] = true;
        }
    });
    uint64_t digest = kBenchDigestStart;
    for (const sPlainButton& button : buttons)
        digest = DigestButton(digest, button.visible, button.enabled);
    for (const bool tab : tabs)
        digest = BenchDigest(digest, tab);
    return digest;
}

// The screen's own refresh, digested from the screen's buttons and tabs.
BenchResult RunOurs(cGameScreen& screen, const std::vector<cGameObject*>& tabs, double& seconds)
{
    Scramble(screen, tabs);
    seconds = Seconds([&] {
        for (int i = 0; i < kRefreshesPerRound; ++i)
            screen.SelectPage(screen.currentPage, false);
    });
    uint64_t digest = kBenchDigestStart;
    for (const cGameObject* button : screen.BuildButtons())
        digest = DigestButton(digest, button->IsVisible(), button->IsEnabled());
    for (const cGameObject* tab : tabs)
        digest = BenchDigest(digest, tab->IsVisible());
    return digest;
}

// What the HUD shows after a frame: the housed tourists on the tab and its page, the
// elapsed clock, the limit clock (hidden from the hour on), the medal line, the
// no-materials signs, the income and the income cycle's time.
struct sHudFigures
{
    std::array<std::string, 2> tourists;
    std::string elapsed;
    bool elapsedShown = false;
    std::string limit;
    bool limitShown = false;
    std::array<bool, 3> medals{};
    std::array<bool, 2> noMaterials{};
    bool incomeShown = false;
    float cycleSeconds = 0;
};

uint64_t DigestText(uint64_t digest, const std::string& text)
{
    digest = BenchDigest(digest, text.size());
    for (const char c : text)
        digest = BenchDigest(digest, uint8_t(c));
    return digest;
}

uint64_t DigestFigures(uint64_t digest, const sHudFigures& figures)
{
    for (const std::string& text : figures.tourists)
        digest = DigestText(digest, text);
    digest = BenchDigest(DigestText(digest, figures.elapsed), figures.elapsedShown);
    digest = BenchDigest(DigestText(digest, figures.limit), figures.limitShown);
    for (const bool shown : figures.medals)
        digest = BenchDigest(digest, shown);
    for (const bool shown : figures.noMaterials)
        digest = BenchDigest(digest, shown);
    return DigestFloat(BenchDigest(digest, figures.incomeShown), figures.cycleSeconds);
}

// The screen's widgets that show the HUD's figures.
struct sHudWidgets
{
    std::array<cGameObject*, 2> tourists{};
    cGameObject* elapsed = nullptr;
    cGameObject* limit = nullptr;
    std::array<cGameObject*, 3> medals{};
    std::array<cGameObject*, 2> noMaterials{};
    cGameObject* income = nullptr;
    cGameObject* cycle = nullptr;

    explicit sHudWidgets(const cGameScreen& screen)
    {
        tourists = {screen.FindByPath("back_0/tourist/tourist"), screen.FindByPath("page_0/tourist_big_icon/tourist")};
        elapsed = screen.FindByPath("line/cur_time");
        limit = screen.FindByPath("line/goal_time");
        medals = {screen.FindByPath("line/gold"), screen.FindByPath("line/silver"), screen.FindByPath("line/bronze")};
        noMaterials = {screen.FindByPath("back_4/no_material"), screen.FindByPath("page_4/no_material")};
        income = screen.FindByPath("income");
        cycle = screen.FindByPath("income_progress");
    }

    std::vector<cGameObject*> All() const
    {
        return {tourists[0], tourists[1], elapsed,        limit,          medals[0], medals[1],
                medals[2],   income,      noMaterials[0], noMaterials[1], cycle};
    }
    bool Complete() const
    {
        const std::vector<cGameObject*> all = All();
        return std::all_of(all.begin(), all.end(), [](const cGameObject* widget) { return widget != nullptr; }) &&
               cycle->Motion().GetPlayer() != nullptr;
    }

    // Texts emptied and every sign shown: a frame that does not update the HUD shows it.
    void Scramble() const
    {
        for (cGameObject* widget : All()) {
            widget->SetVisible(true);
            if (dynamic_cast<cGameText*>(widget))
                widget->SetPropertyByName("text", "");
        }
    }

    sHudFigures Read() const
    {
        sHudFigures figures;
        for (size_t i = 0; i < tourists.size(); ++i)
            figures.tourists[i] = TextOf(*tourists[i]);
        figures.elapsedShown = elapsed->IsVisible();
        figures.elapsed = figures.elapsedShown ? TextOf(*elapsed) : std::string();
        figures.limitShown = limit->IsVisible();
        figures.limit = figures.limitShown ? TextOf(*limit) : std::string();
        for (size_t i = 0; i < medals.size(); ++i)
            figures.medals[i] = medals[i]->IsVisible();
        for (size_t i = 0; i < noMaterials.size(); ++i)
            figures.noMaterials[i] = noMaterials[i]->IsVisible();
        figures.incomeShown = income->IsVisible();
        figures.cycleSeconds = cycle->Motion().GetPlayer()->GetElapsed();
        return figures;
    }

    static std::string TextOf(cGameObject& widget)
    {
        auto* text = dynamic_cast<cGameText*>(&widget);
        return text ? NarrowString(text->Text().GetText()) : std::string();
    }
};

// The HUD's figures after a frame worked out from the level's counters and clock alone.
void WorkOutFigures(sHudFigures& figures, const iLevelHudService& hud, bool frozen)
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    const std::string tourists = IntToText(hud.HousedTourists());
    figures.tourists = {tourists, tourists};
    const float elapsed = record->levelTime;
    figures.elapsedShown = elapsed < 3600.0f;
    figures.elapsed = figures.elapsedShown ? ClockText(elapsed) : std::string();
    int32_t medal = cLevelHud::MEDAL_NONE;
    for (int32_t candidate : {cLevelHud::MEDAL_GOLD, cLevelHud::MEDAL_SILVER, cLevelHud::MEDAL_BRONZE})
        if (medal == cLevelHud::MEDAL_NONE && int64_t(elapsed) <= int64_t(hud.MedalTime(candidate)))
            medal = candidate;
    for (size_t i = 0; i < figures.medals.size(); ++i)
        figures.medals[i] = medal == int32_t(i) + 1;
    const float limit = medal == cLevelHud::MEDAL_NONE ? cLevelHud::kNoMedalTime : hud.MedalTime(medal);
    figures.limitShown = limit < 3600.0f;
    figures.limit = figures.limitShown ? ClockText(limit) : std::string();
    figures.noMaterials.fill(record->levelMaterials <= 0);
    figures.incomeShown = !frozen;
    figures.cycleSeconds += kStep;
}

// The level's frames, the screen updated after each when it is shown; hidden, the HUD's
// figures are worked out instead. Each frame is timed alone and the side's figure is its
// median frame: on a busy machine a whole side is rarely left alone, a frame more often is.
BenchResult RunFrames(sOurLevel& made, cGameScreen& screen, const sHudWidgets& widgets, bool shown,
                      double& secondsPerFrame)
{
    cLevel& level = *made.level;
    iLevelHudService& hud = ScreenServices().Hud();
    uint64_t digest = kBenchDigestStart;
    sHudFigures figures;
    std::vector<double> frames;
    for (int32_t frame = 0; frame < kFramesPerRound; ++frame) {
        frames.push_back(Seconds([&] {
            level.Update(kStep);
            if (shown)
                screen.Update(kStep);
            else
                WorkOutFigures(figures, hud, screen.frozen);
        }));
        digest = DigestFrame(digest, hud.Income(), hud.People());
        for (const cWalker* walker : made.walkers) {
            const cVector3 at = walker->Transform().GetWorldMatrix().GetTranslation();
            digest = DigestFloat(DigestFloat(digest, at.x), at.y);
        }
    }
    secondsPerFrame = Median(frames);
    return DigestFigures(digest, shown ? widgets.Read() : figures);
}

// A level made afresh for each side, so both start from the same state; only the frames are timed.
bool CompareFrames(cGameScreen& screen)
{
    cBenchSimWorld world;
    cGameScreenServices services(screen, nullptr);
    std::optional<cScopedScreenServices> installed(&services);
    cBenchComparison comparison("level_screen_frame");
    const sHudWidgets widgets(screen);
    if (!widgets.Complete()) {
        std::fprintf(stderr, "level_screen_frame: the interface lacks a HUD widget\n");
        return false;
    }
    bool ready = true;
    for (int round = 0; comparison.WantsRound(kRounds) && ready; ++round) {
        double seconds[2] = {0, 0};
        BenchResult results[2];
        for (int side = 0; side < 2 && ready; ++side) {
            // Sides alternate which goes first.
            const bool shown = (side + round) % 2 == 0;
            screen.Show();
            screen.SetVisible(true);
            sOurLevel made;
            ready = MakeLevel(made, services);
            if (!shown)
                screen.SetVisible(false);
            widgets.Scramble();
            results[shown ? 0 : 1] = RunFrames(made, screen, widgets, shown, seconds[shown ? 0 : 1]);
        }
        if (ready)
            comparison.AddRound(seconds[0], results[0], seconds[1], results[1]);
    }
    installed.reset();
    if (!ready) {
        std::fprintf(stderr, "level_screen_frame: the level's set-up failed\n");
        return false;
    }
    std::printf("%d buildings, %d walkers, %d frames a round\n", 1000, kSuitcases + kWorkers, kFramesPerRound);
    comparison.ReportSharedPart("frame", 1);
    return comparison.Report("us per frame", 1e6);
}

} // namespace

int main()
{
    if (!PushCurrentFolder(RESORT_SOURCE_DIR "/content") || !CreateBenchGameGraphics())
        return 1;
    cSceneManager* scene = cSceneManager::Instance();
    RegisterGameWidgetTypes(scene->Factory());
    cResourceManager::Instance()->AddGroup("data");
    cBuildingCatalogue* catalogue = cBuildingCatalogue::Instance();
    for (const char* type : {"hotel_button_0", "raiting_button_0", "income_button_0", "help_button_0", "help_button_2"})
        catalogue->MarkAvailable(type);
    cPlayerProgress record;
    record.MakeCurrent();
    record.levelMaterials = 150;
    record.levelWorkers = 3;

    auto* screen = new cGameScreen();
    scene->Update(0.0f);
    screen->Show();
    scene->Update(0.1f);
    std::vector<cGameObject*> tabs;
    screen->FindNumberedChildren(tabs, "button_", 0);
    screen->FindNumberedChildren(tabs, "back_", 0);
    std::vector<sPlainButton> plain;
    for (const cGameObject* button : screen->BuildButtons())
        plain.push_back({button->GetName()});
    std::vector<bool> plainTabs(tabs.size());
    if (plain.size() != 19 || tabs.size() != 12) {
        std::fprintf(stderr, "page_refresh: the interface has %zu build buttons and %zu tabs\n", plain.size(),
                     tabs.size());
        return 1;
    }

    cBenchComparison comparison("page_refresh");
    for (int round = 0; comparison.WantsRound(kRefreshRounds); ++round) {
        BenchResult ours, yardstick;
        double oursSeconds = 0, yardstickSeconds = 0;
        RunInterleaved(round, [&] { ours = RunOurs(*screen, tabs, oursSeconds); },
                       [&] { yardstick = RunYardstick(plain, plainTabs, record, yardstickSeconds); });
        comparison.AddRound(oursSeconds, ours, yardstickSeconds, yardstick);
    }
    std::printf("%zu build buttons, %zu tabs and faces, %d refreshes a round\n", plain.size(), tabs.size(),
                kRefreshesPerRound);
    const bool refreshCompared = comparison.Report("us per refresh", 1e6 / kRefreshesPerRound);
    const bool framesCompared = CompareFrames(*screen);
    return refreshCompared && framesCompared ? 0 : 1;
}
