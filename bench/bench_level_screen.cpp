// The in-level screen over the content's "interface". Its frame: the simulation benchmarks'
// busy level with the screen shown (HUD counting, every build button watched for hints)
// against the same level's frame with the screen hidden; both digest the frame's income,
// people and walkers. Its full refresh, which runs on every money change: the current page
// brought up to date, then every page and the tabs, against the same catalogue lookups and
// flag writes through pointers the yardstick holds; both digest the buttons' and tabs' flags.
#include "BenchGameContent.h"
#include "BenchSimLevel.h"
#include "BenchTiming.h"
#include "framework/HintController.h"
#include "framework/SceneManager.h"
#include "io/CurrentFolder.h"
#include "screens/GameScreen.h"
#include "screens/GameScreenServices.h"
#include "screens/GameWidgetTypes.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlainScreenServices.h"
#include "sim/PlayerProgress.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kRefreshesPerRound = 250;
constexpr int kRefreshRounds = 41;

// A build button's look for a state of the screen's CanBuild, as a building page shows it:
// a button not offered keeps its enabled flag.
void ShowState(cGameObject& button, int32_t state, cHintController* hints)
{
    const bool offered = state != 2;
    button.SetVisible(offered);
    if (offered)
        button.SetEnabled(state == 0);
    if (hints)
        hints->SetHintEnabled(&button, offered);
}

uint64_t DigestFlags(const cGameScreen& screen, const std::vector<cGameObject*>& tabs)
{
    uint64_t digest = kBenchDigestStart;
    for (const cGameObject* button : screen.BuildButtons())
        digest = BenchDigest(digest, uint64_t(button->IsVisible()) * 2 + uint64_t(button->IsEnabled()));
    for (const cGameObject* tab : tabs)
        digest = BenchDigest(digest, tab->IsVisible());
    return digest;
}

// What the refresh amounts to, through held pointers.
struct sHeldButton
{
    cGameObject* button;
    std::string type;
};

BenchResult RunYardstick(const cGameScreen& screen, const std::vector<sHeldButton>& buttons,
                         const std::vector<cGameObject*>& tabs, const cPlayerProgress& record)
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Instance();
    cHintController* hints = screen.Hints();
    for (int i = 0; i < kRefreshesPerRound; ++i) {
        for (const sHeldButton& held : buttons) {
            const BuildingConfig* config = catalogue->IsAvailable(held.type) ? catalogue->GetConfig(held.type) : nullptr;
            const int32_t state = !config ? 2
                                  : config->materials > record.levelMaterials || config->worker > record.levelWorkers
                                      ? 1
                                      : 0;
            ShowState(*held.button, state, hints);
        }
        for (size_t tab = 0; tab < tabs.size(); ++tab)
            tabs[tab]->SetVisible(true);
    }
    return DigestFlags(screen, tabs);
}

BenchResult RunOurs(cGameScreen& screen, const std::vector<cGameObject*>& tabs)
{
    for (int i = 0; i < kRefreshesPerRound; ++i)
        screen.SelectPage(screen.currentPage, false);
    return DigestFlags(screen, tabs);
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
    cPlainScreenServices plain(*cSceneManager::Instance()->GetRoot());
    cGameScreenServices services(screen, plain);
    InstallScreenServices(&services);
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
    InstallScreenServices(nullptr);
    if (!ready) {
        std::fprintf(stderr, "level_screen_frame: the level's set-up failed\n");
        return false;
    }
    std::printf("%d buildings, %d walkers, %d frames a round\n", 1000, kSuitcases + kWorkers, kFramesPerRound);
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
    std::vector<sHeldButton> held;
    for (cGameObject* button : screen->BuildButtons())
        held.push_back({button, button->GetName()});
    if (held.size() != 19 || tabs.size() != 12) {
        std::fprintf(stderr, "page_refresh: the interface has %zu build buttons and %zu tabs\n", held.size(),
                     tabs.size());
        return 1;
    }

    cBenchComparison comparison("page_refresh");
    for (int round = 0; round < kRefreshRounds; ++round)
        comparison.Round([&] { return RunOurs(*screen, tabs); },
                         [&] { return RunYardstick(*screen, held, tabs, record); });
    std::printf("%zu build buttons, %zu tabs and faces, %d refreshes a round\n", held.size(), tabs.size(),
                kRefreshesPerRound);
    const bool refreshCompared = comparison.Report("us per refresh", 1e6 / kRefreshesPerRound);
    const bool framesCompared = CompareFrames(*screen);
    return refreshCompared && framesCompared ? 0 : 1;
}
