// The in-level screen over the content's "interface". Its frame: the simulation benchmarks'
// busy level with the screen shown (HUD counting, every build button watched for hints)
// against the same level's frame with the screen hidden; both digest the frame's income,
// people and walkers. Its full refresh, which runs on every money change: the current page
// brought up to date, then every page and the tabs, against the same catalogue lookups and
// flag writes into plain data; each side digests the flags it wrote itself.
#include "BenchGameContent.h"
#include "BenchSimLevel.h"
#include "BenchTiming.h"
#include "framework/SceneManager.h"
#include "io/CurrentFolder.h"
#include "screens/GameScreen.h"
#include "screens/GameScreenServices.h"
#include "screens/GameWidgetTypes.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kRefreshesPerRound = 250;
constexpr int kRefreshRounds = 41;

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

// The level's frames, the screen updated after each when it is shown.
BenchResult RunFrames(sOurLevel& made, cGameScreen& screen, bool shown)
{
    cLevel& level = *made.level;
    iLevelHudService& hud = ScreenServices().Hud();
    uint64_t digest = kBenchDigestStart;
    for (int32_t frame = 0; frame < kFramesPerRound; ++frame) {
        level.Update(kStep);
        if (shown)
            screen.Update(kStep);
        digest = DigestFrame(digest, hud.Income(), hud.People());
        for (const cWalker* walker : made.walkers) {
            const cVector3 at = walker->Transform().GetWorldMatrix().GetTranslation();
            digest = DigestFloat(DigestFloat(digest, at.x), at.y);
        }
    }
    return digest;
}

// A level made afresh for each side, so both start from the same state; only the frames are timed.
bool CompareFrames(cGameScreen& screen)
{
    cBenchSimWorld world;
    cGameScreenServices services(screen, nullptr);
    std::optional<cScopedScreenServices> installed(&services);
    cBenchComparison comparison("level_screen_frame");
    bool ready = true;
    for (int round = 0; round < kRounds && ready; ++round) {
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
            seconds[shown ? 0 : 1] = Seconds([&] { results[shown ? 0 : 1] = RunFrames(made, screen, shown); });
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
    comparison.ReportSharedPart("frame", kFramesPerRound);
    return comparison.Report("us per frame", 1e6 / kFramesPerRound);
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
    for (int round = 0; round < kRefreshRounds; ++round) {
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
