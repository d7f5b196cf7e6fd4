// The whole game played headless from the content folder (run from "content"), on the
// playthrough's driver and steps, with a fresh per-user folder:
// load_vs_logos: the loader's time to its end against the logo chain's length, frames
// paced as the game paces them (the times to the main menu and the level printed);
// level_first_frame: location1 clicked on the map to its first frame drawn, against the
// files of the resources it referenced read, decoded, uploaded and parsed by hand;
// rss_after_10_levels: resident memory on the map after ten trips to location1 against
// after the first;
// busy_frame: a frame's update and render collection (the scene collected into its
// sorted render list, all of the frame before the drawing) of location6 full (plots
// bought, every free cell built, hotels full, tourists walking) against the same level as
// it starts; whole frames with their drawing are printed beside it;
// effects_frame: the same full level's update and collection with as many buildings'
// process effects playing as the level has workers for (smoke and dust by turns, looping,
// as while buildings go up or come down) against the same frame with every effect hidden
// (goal at most 1.3); the frame with every building's smoke, dust and sparkles forced on
// at once is printed beside it. Each side restarts and fills the level and times the same
// stretch of it, frame by frame (the median frame counts); the hidden side plays its
// effects untimed for as long as ours plays them timed, then hides them, so that both end
// at the same point of every effect's play, which both digest (see DigestEffects), and
// both digest the shown effects' clocks after each of those frames; after each timed frame
// both sides look for the shown effects in the shown part of the level alone, as the frame
// itself walks it (ours digesting their clocks, the hidden side finding none), so that
// neither starts its next frame after a walk of the whole level, its caches cold; a side
// with no particle alive disagrees;
// and the peak resident memory of the whole run against its budget.
#include "BenchGameContent.h"
#include "BenchTiming.h"
#include "PlaythroughDriver.h"
#include "PlaythroughSteps.h"

#include "app/EntryPoint.h"
#include "framework/LoadingForm.h"
#include "framework/LogoWindow.h"
#include "framework/SceneEffects.h"
#include "framework/SceneManager.h"
#include "framework/SubtreeWalk.h"
#include "graphics/particles/EmitterInstance.h"
#include "graphics/particles/EmitterState.h"
#include "graphics/particles/ParticleSystem.h"
#include "platform/InjectedInput.h"
#include "screens/GameApplication.h"
#include "screens/GameFlow.h"
#include "screens/IslandMap.h"
#include "screens/MainMenu.h"
#include "sim/BuildingBuyButton.h"
#include "sim/BuildingCatalogue.h"
#include "sim/BuildingConfig.h"
#include "sim/BuildingEffects.h"
#include "sim/Field.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kSeed = 20260101;
const int kLevelTrips = BenchRounds(10);
const int kBusyRounds = BenchRounds(9);
// The effects' share is a small part of a short frame: more rounds hold its ratio still.
const int kEffectsRounds = BenchRounds(25);
const int kBusyFrames = BenchWork(60);
constexpr double kMemoryBudget = 256.0 * 1024 * 1024;
constexpr float kStep = cPlaythroughDriver::kStep;
const char* const kTripLocation = "location1";
const char* const kBusyLocation = "location6";
// The types location6 offers, the larger first so that they find room.
const char* const kBusyTypes[] = {"hotel_button_3",   "hotel_button_2",   "hotel_button_1",  "hotel_button_0",
                                  "income_button_2",  "income_button_1",  "income_button_0", "raiting_button_2",
                                  "raiting_button_1", "raiting_button_0", "help_button_2",   "help_button_1",
                                  "help_button_0"};

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double MedianMs(const std::vector<double>& seconds)
{
    return seconds.empty() ? 0.0 : Median(seconds) * 1e3;
}

// Resident memory now ("VmRSS") or at its peak ("VmHWM"), in bytes; 0 when unknown.
double ResidentBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::atof(line.c_str() + field.size() + 1) * 1024.0;
    return 0.0;
}

bool IsLevelOnScreen(const cGameApplication& application)
{
    const cLevel* level = application.CurrentLevel();
    return level && IsOnScreen(level);
}

template <class T> T* ChildOfCamera()
{
    cSceneManager* scene = cSceneManager::Get();
    if (scene && scene->GetDefaultCamera())
        for (cGameObject* child : scene->GetDefaultCamera()->GetChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
    return nullptr;
}

// ---- load_vs_logos ----

// Frames drawn at the driver's step, each no sooner than the wall clock allows, as the
// game's frame cap paces them, until the main menu works. The loader's end is watched
// between frames.
bool BenchLoad(cPlaythroughDriver& driver, cGameApplication& application)
{
    cLoadingForm* loader = ChildOfCamera<cLoadingForm>();
    const double start = Now();
    double loaded = 0, logosGone = 0, menu = 0;
    std::set<const cLogoWindow*> logosSeen;
    bool logoShown = false;
    for (int frame = 0; !(menu && logosGone) && !driver.Failed() && frame < int(120.0f / kStep); ++frame) {
        while (Now() < start + frame * double(kStep)) {
            if (!loaded && loader && loader->IsFinished())
                loaded = Now() - start;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (!loaded && loader && loader->IsFinished())
            loaded = Now() - start;
        driver.Frame(true);
        bool anyLogo = false;
        if (cGameObject* camera = cSceneManager::Get()->GetDefaultCamera())
            for (cGameObject* child : camera->GetChildren())
                if (auto* logo = dynamic_cast<const cLogoWindow*>(child); logo && logo->IsVisible() &&
                    logo->GetState() != cGameForm::STATE_CLOSED && logo->GetState() != cGameForm::STATE_HIDDEN) {
                    anyLogo = true;
                    logosSeen.insert(logo);
                }
        logoShown = logoShown || anyLogo;
        if (logoShown && !anyLogo && !logosGone)
            logosGone = (frame + 1) * double(kStep);
        // The loader may delete itself once its screens are handed over.
        if (loaded)
            loader = nullptr;
        if (!menu && IsWorking(application.MainMenu()))
            menu = Now() - start;
    }
    std::printf("load: loader's end %.3f s, logos gone after %.3f s of frames (%zu logos), main menu %.3f s\n",
                loaded, logosGone, logosSeen.size(), menu);
    const bool built = application.GlobalPanel() && application.MainMenu() && application.MainScript() &&
                       application.GameScreen() && application.IslandMap() && application.ResearchLab();
    const uint64_t done = BenchDigest(kBenchDigestStart, 1);
    cBenchComparison comparison("load_vs_logos");
    comparison.AddRound(loaded, loaded > 0 && built ? BenchResult(done) : BenchResult(), logosGone,
                        logosGone > 0 && logosSeen.size() == cGameFlow::SplashLogos().size() ? BenchResult(done)
                                                                                             : BenchResult());
    return comparison.Report("s", 1.0);
}

// ---- level_first_frame and rss_after_10_levels ----

// A resource's file referenced by hand: a script compiled by plain Lua, an XML file
// parsed by pugixml, the rest as the other game benchmarks' yardsticks reference them.
bool ReferenceFile(const std::string& path, std::vector<GLuint>& textures, std::vector<GLuint>& buffers)
{
    if (path.ends_with(".lua") || path.ends_with(".xml")) {
        const std::vector<char> bytes = ReadPosix(path);
        if (bytes.empty())
            return false;
        if (path.ends_with(".xml")) {
            pugi::xml_document document;
            return static_cast<bool>(document.load_buffer(bytes.data(), bytes.size()));
        }
        lua_State* state = luaL_newstate();
        const bool compiled = luaL_loadbuffer(state, bytes.data(), bytes.size(), path.c_str()) == 0;
        lua_close(state);
        return compiled;
    }
    return ReferencePlain(path, textures, buffers);
}

uint64_t DigestNames(const std::set<std::string>& names)
{
    uint64_t digest = kBenchDigestStart;
    for (const std::string& name : names)
        digest = BenchDigest(digest, std::hash<std::string>()(name));
    return digest;
}

class cLevelTrips
{
public:
    cLevelTrips(cPlaythroughDriver& driver, cGameApplication& application)
        : m_driver(driver), m_application(application)
    {
    }

    bool Run()
    {
        cBenchComparison firstFrame("level_first_frame");
        double firstRss = 0, lastRss = 0;
        for (int trip = 0; trip < kLevelTrips && !m_driver.Failed(); ++trip) {
            BenchResult ours, plain;
            double oursSeconds = 0, plainSeconds = 0;
            RunInterleaved(
                trip, [&] { ours = Trip(oursSeconds); },
                [&] { plainSeconds = Seconds([&] { plain = ReferenceByHand(); }); });
            firstFrame.AddRound(oursSeconds, ours, plainSeconds, plain);
            (trip == 0 ? firstRss : lastRss) = ResidentBytes("VmRSS");
        }
        std::printf("level_first_frame: %zu resources in %zu files; of ours (medians): click to the level ready "
                    "%.3f ms, the first frame's update %.3f ms, its drawing %.3f ms\n",
                    m_names.size(), m_files.size(), MedianMs(m_ready), MedianMs(m_update), MedianMs(m_drawing));
        bool reported = firstFrame.Report();
        cBenchComparison memory("rss_after_10_levels");
        const uint64_t trips = BenchDigest(kBenchDigestStart, kLevelTrips);
        const BenchResult played = m_driver.Failed() ? BenchResult() : BenchResult(trips);
        memory.AddRound(lastRss, played, firstRss, played);
        reported = memory.Report("MB", 1.0 / (1024 * 1024)) && reported;
        if (m_driver.Failed())
            std::fprintf(stderr, "level trips: %s\n", m_driver.Failure().c_str());
        return reported;
    }

private:
    // From the map into the level and back; timed from the click to the level's first
    // frame drawn. The names of the resources the level took up are its digest.
    BenchResult Trip(double& seconds)
    {
        // The map's own, as the first trip found them: what the level holds beyond them
        // is the same on every trip.
        if (m_onTheMap.empty())
            for (cResource* resource : ReferencedResources())
                m_onTheMap.insert(resource);
        cIslandMap* map = m_application.IslandMap();
        cGameObject* location = map ? map->FindDescendant(kTripLocation) : nullptr;
        const double start = Now();
        m_driver.Click(location, std::string(kTripLocation) + " on the map");
        m_driver.WaitFor("the level", 20.0f, [&] { return IsLevelOnScreen(m_application); });
        const double built = Now();
        m_driver.Frame(true);
        glFinish();
        const double end = Now();
        seconds = end - start;
        m_ready.push_back(built - start);
        m_update.push_back(m_driver.LastUpdateSeconds());
        m_drawing.push_back(end - built - m_update.back());
        std::set<std::string> names;
        std::set<std::string> files;
        // What the level took up and holds, and its own scene, description and script,
        // which it reads and lets go as it is built.
        for (cResource* resource : cResourceManager::Instance()->FindGroup("data")->Resources())
            if (((resource->RefCount() > 0 && !m_onTheMap.count(resource)) || resource->Name() == kTripLocation) &&
                !resource->Source().Path().empty()) {
                names.insert(std::string(resource->TypeName()) + " " + resource->Name());
                files.insert(NativePath(resource->Source().Path()));
            }
        if (m_files.empty()) {
            m_names = names;
            m_files.assign(files.begin(), files.end());
        }
        LeaveTheLevel();
        if (m_driver.Failed() || names.empty())
            return {};
        return DigestNames(names);
    }

    // The level's own windows closed, then its options' way to the map taken.
    void LeaveTheLevel()
    {
        CloseWindowsUntilQuiet(m_driver, 1.0f, 30.0f);
        if (cLevel* level = m_application.CurrentLevel())
            level->OnMap();
        m_driver.WaitFor("the map again", 20.0f, [&] { return IsWorking(m_application.IslandMap()); });
        CloseWindowsUntilQuiet(m_driver, 1.0f, 30.0f);
        // The level's scene goes at the next updates.
        m_driver.Pass(0.5f);
    }

    BenchResult ReferenceByHand()
    {
        if (m_files.empty())
            return {};
        std::vector<GLuint> textures, buffers;
        bool done = true;
        for (const std::string& file : m_files)
            done = ReferenceFile(file, textures, buffers) && done;
        glFinish();
        glDeleteTextures(GLsizei(textures.size()), textures.data());
        glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
        return done ? BenchResult(DigestNames(m_names)) : BenchResult();
    }

    cPlaythroughDriver& m_driver;
    cGameApplication& m_application;
    std::set<cResource*> m_onTheMap;
    // Our time split: from the click to the level on screen, then the first frame's
    // update and the rest of it (events and drawing).
    std::vector<double> m_ready, m_update, m_drawing;
    std::set<std::string> m_names;
    std::vector<std::string> m_files;
};

// ---- busy_frame ----

class cBusyLevel
{
public:
    cBusyLevel(cPlaythroughDriver& driver, cGameApplication& application)
        : m_driver(driver), m_application(application)
    {
    }

    bool Run()
    {
        cBenchComparison comparison("busy_frame");
        if (!Enter()) {
            comparison.Disagree("no level " + std::string(kBusyLocation) + ": " + m_driver.Failure());
        } else {
            for (int round = 0; comparison.WantsRound(kBusyRounds) && !m_driver.Failed(); ++round) {
                BenchResult full, empty;
                double fullSeconds = 0, emptySeconds = 0;
                RunInterleaved(round, [&] { full = Side(true, fullSeconds); },
                               [&] { empty = Side(false, emptySeconds); });
                comparison.AddRound(fullSeconds, full, emptySeconds, empty);
            }
            std::printf("busy_frame: %zu buildings, %zu hotels full, %d tourists walking; empty %zu buildings\n",
                        m_fullBuildings, m_fullHotels, m_walking, m_emptyBuildings);
            if (!m_fullFrames.empty() && !m_emptyFrames.empty())
                std::printf("busy_frame: whole frames with their drawing: full %.3f ms, empty %.3f ms (medians)\n",
                            Median(m_fullFrames) * 1e3, Median(m_emptyFrames) * 1e3);
        }
        // The full side's median is the busy frame (goal under 4 ms).
        comparison.ReportSharedPart("frame", 1);
        const bool reported = comparison.Report();
        return RunEffects() && reported;
    }

private:
    // The full level once more, its frame timed with its effects on and with them hidden,
    // in turns; then once with every effect forced on.
    bool RunEffects()
    {
        cBenchComparison comparison("effects_frame");
        cLevel* level = m_application.CurrentLevel();
        cSceneManager* scene = cSceneManager::Get();
        if (!level || !scene) {
            comparison.Disagree("no level");
            return comparison.Report();
        }
        size_t effects = 0;
        for (int round = 0; comparison.WantsRound(kEffectsRounds) && !m_driver.Failed(); ++round) {
            BenchResult on, off;
            double onSeconds = 0, offSeconds = 0;
            RunInterleaved(round, [&] { on = EffectsSide(*level, true, effects, onSeconds); },
                           [&] { off = EffectsSide(*level, false, effects, offSeconds); });
            comparison.AddRound(onSeconds, on, offSeconds, off);
        }
        std::printf("effects_frame: %zu effects in %zu buildings, %zu particles alive with them on\n", effects,
                    level->GetField().Buildings().size(), m_particles);
        // The worst case no play reaches: every emitter started at once.
        PlayEveryEffect(*level);
        ShowEffects(*level, true);
        m_driver.Pass(1.5f);
        const size_t forced = AliveParticles(*level);
        const double start = Now();
        for (int frame = 0; frame < kBusyFrames; ++frame) {
            m_driver.Frame(false);
            scene->Renderer().Collect(scene->GetRoot());
        }
        std::printf("effects_frame: every effect forced on, %zu particles alive: %.3f ms per frame\n", forced,
                    (Now() - start) / kBusyFrames * 1e3);
        // The effects' share of the frame: goal at most 1.3.
        comparison.ReportSharedPart("frame", 1);
        return comparison.Report();
    }

    // The level's effects shown or hidden; shown together with the object that holds a
    // building's effects, which the building hides once nothing under it plays (a hidden
    // effect stands still). Gives how many effects there are.
    static size_t ShowEffects(cLevel& level, bool show)
    {
        const size_t count = ShowSceneEffects(level, show);
        if (show)
            for (iFieldBuilding* placed : level.GetField().Buildings())
                if (auto* building = dynamic_cast<cBuilding*>(placed))
                    if (cGameObject* effects = building->FindChild("effects"))
                        effects->SetVisible(true);
        return count;
    }

    static std::vector<cBuilding*> Buildings(cLevel& level)
    {
        std::vector<cBuilding*> buildings;
        for (iFieldBuilding* placed : level.GetField().Buildings())
            if (auto* building = dynamic_cast<cBuilding*>(placed))
                buildings.push_back(building);
        return buildings;
    }

    // The most the game plays at once: a building site for each of the level's workers,
    // spread over the field, going up (smoke) or coming down (dust) by turns, looping.
    static void PlayBuildingSites(cLevel& level)
    {
        const std::vector<cBuilding*> buildings = Buildings(level);
        const cPlayerProgress* record = cPlayerProgress::Current();
        const size_t sites = std::min(buildings.size(), size_t(std::max(record ? record->levelWorkers : 1, 1)));
        for (size_t site = 0; site < sites; ++site)
            PlayBuildingEffect(*buildings[site * buildings.size() / sites], site % 2 ? "dust" : "smoke", true);
    }

    // What no play reaches: every building's smoke, dust and sparkles at once, looping.
    static void PlayEveryEffect(cLevel& level)
    {
        for (cBuilding* building : Buildings(level))
            for (const char* name : {"smoke", "dust", "sparkles"})
                PlayBuildingEffect(*building, name, true);
    }

    static size_t AliveParticles(cGameObject& root)
    {
        size_t alive = 0;
        ForEachInSubtree(&root, [&](cGameObject& object) {
            const cVisual* visual = IsSceneEffect(object) ? object.GetVisual() : nullptr;
            if (!visual)
                return;
            if (const cEmitterInstance* emitter = visual->GetEmitter())
                alive += size_t(emitter->aliveCount);
            if (const cParticleSystem* system = visual->GetParticleSystem())
                alive += system->particles.size();
        });
        return alive;
    }

    // The effects under the root in scene order: every one, or those shown (the root and
    // its shown descendants).
    static std::vector<const cGameObject*> SceneEffectsUnder(cGameObject& root, bool shownOnly)
    {
        std::vector<const cGameObject*> effects;
        const auto take = [&](cGameObject& object) {
            if (IsSceneEffect(object))
                effects.push_back(&object);
            return false;
        };
        if (shownOnly)
            AnyInVisibleSubtree(&root, take);
        else
            ForEachInSubtree(&root, take);
        return effects;
    }

    // Effect by effect: its clocks (an emitter's playback and its descriptions' cycles, a
    // particle system's sequence and spawn timer), whether it has particles alive and
    // whether one of them was born in the last kBusyFrames frames it played. The particles'
    // count and places are not digested: they follow the random numbers, which the level
    // draws from too, and no two runs of the level draw alike.
    static uint64_t DigestEffects(const std::vector<const cGameObject*>& effects, bool withParticles = true)
    {
        const float kTimedSeconds = kBusyFrames * kStep;
        uint64_t digest = kBenchDigestStart;
        const auto clock = [&](float seconds) {
            uint32_t bits = 0;
            std::memcpy(&bits, &seconds, sizeof bits);
            digest = BenchDigest(digest, bits);
        };
        for (const cGameObject* object : effects) {
            const cVisual* visual = object->GetVisual();
            if (!visual)
                continue;
            bool alive = false, born = false;
            if (const cEmitterInstance* emitter = visual->GetEmitter()) {
                clock(emitter->elapsed);
                digest = BenchDigest(digest, emitter->active);
                for (const auto& state : emitter->states) {
                    clock(state->time);
                    for (const cParticle& particle : state->particles) {
                        alive = true;
                        born = born || particle.age < kTimedSeconds;
                    }
                }
            }
            if (const cParticleSystem* system = visual->GetParticleSystem()) {
                clock(system->sequenceTime);
                clock(system->spawnTimer);
                digest = BenchDigest(digest, system->playing);
                for (const cPsysParticle& particle : system->particles) {
                    alive = true;
                    born = born || particle.age < kTimedSeconds;
                }
            }
            if (withParticles)
                digest = BenchDigest(BenchDigest(digest, alive), born);
        }
        return digest;
    }

    // The level restarted and filled, then the update and collection of kBusyFrames frames
    // timed. Ours plays kBusyFrames frames with the effects hidden and 1.5 s with them on
    // before its frames, with them on; the hidden side plays 1.5 s and kBusyFrames frames
    // with them on before its frames, with them hidden. Both time the same stretch of the
    // level and end at the same point of the effects' play. The digest is the effects' at
    // the end and the shown effects' clocks after each frame of that stretch, while the
    // effect count holds and no effect of the hidden side shows in its timed frames.
    BenchResult EffectsSide(cLevel& level, bool on, size_t& effects, double& secondsPerFrame)
    {
        level.OnRestart();
        CloseWindowsUntilQuiet(m_driver, 1.0f, 30.0f);
        const bool filled = Fill(level);
        PlayBuildingSites(level);
        const size_t count = ShowEffects(level, !on);
        // The effects' clocks after each frame they play on screen: both sides play the
        // same frames of them, ours timed, the hidden side's before its timed frames.
        uint64_t clocks = kBenchDigestStart;
        const auto untimedFrames = [&](bool shown) {
            ShowEffects(level, shown);
            for (int frame = 0; frame < kBusyFrames; ++frame) {
                m_driver.Frame(false);
                if (shown)
                    clocks = BenchDigest(clocks, DigestEffects(SceneEffectsUnder(level, true), false));
            }
        };
        if (on)
            untimedFrames(false);
        ShowEffects(level, true);
        m_driver.Pass(1.5f);
        if (on) {
            m_particles = AliveParticles(level);
        } else {
            untimedFrames(true);
            ShowEffects(level, false);
        }
        // Frames timed one by one and the median taken: on a busy machine a side's
        // whole run is rarely left alone, a frame mostly is.
        cSceneManager* scene = cSceneManager::Get();
        std::vector<double> frames;
        bool hiddenStayHidden = true;
        for (int frame = 0; frame < kBusyFrames; ++frame) {
            frames.push_back(Seconds([&] {
                m_driver.Frame(false);
                scene->Renderer().Collect(scene->GetRoot());
            }));
            const std::vector<const cGameObject*> shown = SceneEffectsUnder(level, true);
            if (on)
                clocks = BenchDigest(clocks, DigestEffects(shown, false));
            else
                hiddenStayHidden = hiddenStayHidden && shown.empty();
        }
        secondsPerFrame = Median(frames);
        const bool holds = filled && count > 0 && (effects == 0 || effects == count) && hiddenStayHidden &&
                           AliveParticles(level) > 0;
        effects = count;
        if (m_driver.Failed() || !holds)
            return {};
        return BenchDigest(BenchDigest(DigestEffects(SceneEffectsUnder(level, false)), clocks), count);
    }

    bool Enter()
    {
        cIslandMap* map = m_application.IslandMap();
        cGameObject* location = map ? map->FindDescendant(kBusyLocation) : nullptr;
        // Straight to the map's handler: the bench's player has not opened the location.
        m_application.OnLevelRun(location);
        m_driver.WaitFor("the busy level", 20.0f, [&] { return IsLevelOnScreen(m_application); });
        // The map hides itself at the end of its zoom into the location, which this way in
        // skips: hidden here, it is not drawn under the level.
        m_application.HideMap();
        CloseWindowsUntilQuiet(m_driver, 2.0f, 60.0f);
        return !m_driver.Failed() && m_application.CurrentLevel() && map && !map->IsVisible();
    }

    // The level restarted and, for the full side, filled; settled, then frames timed.
    // Each side proves its state: the digest is the frame count only when it holds.
    BenchResult Side(bool full, double& secondsPerFrame)
    {
        cLevel* level = m_application.CurrentLevel();
        if (!level)
            return {};
        level->OnRestart();
        CloseWindowsUntilQuiet(m_driver, 1.0f, 30.0f);
        bool holds = full ? Fill(*level) : true;
        m_driver.Pass(2.0f);
        // Whole frames, drawing and all, for how the frame divides.
        const double frames = Now();
        for (int frame = 0; frame < kBusyFrames; ++frame)
            m_driver.Frame(true);
        glFinish();
        (full ? m_fullFrames : m_emptyFrames).push_back((Now() - frames) / kBusyFrames);
        // The update, then the collection the game's drawing of the frame begins with.
        cSceneManager* scene = cSceneManager::Get();
        if (!scene)
            return {};
        const double start = Now();
        for (int frame = 0; frame < kBusyFrames; ++frame) {
            m_driver.Frame(false);
            scene->Renderer().Collect(scene->GetRoot());
        }
        secondsPerFrame = (Now() - start) / kBusyFrames;
        holds = holds && !scene->Renderer().Items().empty();
        const size_t buildings = level->GetField().Buildings().size();
        if (full) {
            holds = holds && buildings > m_emptyBuildings && m_walking > 0;
            m_fullBuildings = buildings;
        } else {
            holds = m_emptyBuildings == 0 || m_emptyBuildings == buildings;
            m_emptyBuildings = buildings;
        }
        if (m_driver.Failed() || !holds)
            return {};
        return BenchDigest(kBenchDigestStart, kBusyFrames);
    }

    // Plots bought, every free cell built with the offered types, every building the
    // player's, the hotels full but one place each, and people for those places: the
    // arrival point sends them walking.
    bool Fill(cLevel& level)
    {
        cField& field = level.GetField();
        for (iFieldBuilding* placed : field.Buildings())
            if (auto* plot = dynamic_cast<cBuildingBuyButton*>(placed))
                plot->Buy();
        m_driver.WaitFor("the plots bought", 10.0f, [&] {
            for (iFieldBuilding* placed : field.Buildings())
                if (dynamic_cast<cBuildingBuyButton*>(placed))
                    return false;
            return true;
        });
        const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
        if (!catalogue)
            return false;
        size_t next = 0;
        for (int32_t cell = 0; cell < field.Width() * field.Height(); ++cell) {
            for (size_t tried = 0; tried < std::size(kBusyTypes); ++tried) {
                const char* type = kBusyTypes[(next + tried) % std::size(kBusyTypes)];
                const BuildingConfig* config = catalogue->GetConfig(type);
                if (!config)
                    continue;
                const int32_t column = cell % field.Width(), row = cell / field.Width();
                if (!field.CheckPlacement(CellRect{column, row, column + config->sizeX, row + config->sizeY},
                                          config->padType))
                    continue;
                if (auto* building = dynamic_cast<cBuilding*>(field.PlaceBuilding(cell, type, true)))
                    building->SetPlayerOwn(true);
                next = (next + tried + 1) % std::size(kBusyTypes);
                break;
            }
        }
        for (iFieldBuilding* placed : field.Buildings())
            if (auto* building = dynamic_cast<cBuilding*>(placed); building && !building->IsPlayerOwn())
                building->SetPlayerOwn(true);
        iLevelHudService& hud = ScreenServices().Hud();
        int32_t places = 0;
        m_fullHotels = 0;
        for (cHotel* hotel : HotelRegistry::All()) {
            const int32_t add = std::max(hotel->FreePlaces() - 1, 0);
            hotel->SetTourists(hotel->Tourists() + add);
            hud.AddHousedTourists(add);
            places += hotel->FreePlaces();
            m_fullHotels += 1;
        }
        hud.AddPeople(hud.HousedTourists() + places - hud.People());
        m_walking = places;
        return m_fullHotels > 0;
    }

    cPlaythroughDriver& m_driver;
    cGameApplication& m_application;
    std::vector<double> m_fullFrames, m_emptyFrames;
    size_t m_emptyBuildings = 0;
    size_t m_fullBuildings = 0;
    size_t m_fullHotels = 0;
    int32_t m_walking = 0;
    size_t m_particles = 0;
};

int BenchMain(const cLaunchParams& launch)
{
    int exitCode = 0;
    bool reported = true;
    const bool started = DriveGame(launch, kSeed, [&](cPlaythroughDriver& driver, cGameApplication& application) {
        reported = BenchLoad(driver, application) && reported;
        AnswerNamePrompt(driver, "Ann", "bench");
        CloseWindowsUntilQuiet(driver, 2.0f, 60.0f);
        EnterTheMap(driver, application);
        CloseWindowsUntilQuiet(driver, 1.0f, 30.0f);
        reported = cLevelTrips(driver, application).Run() && reported;
        reported = cBusyLevel(driver, application).Run() && reported;
        if (driver.Failed())
            std::fprintf(stderr, "bench_playthrough: %s\n", driver.Failure().c_str());
    }, exitCode);
    if (!started) {
        std::fprintf(stderr, "bench_playthrough: the game did not start\n");
        return 1;
    }
    if (BenchAgreementOnly())
        return reported ? 0 : 1;
    const double peak = ResidentBytes("VmHWM");
    const bool withinBudget = peak > 0 && peak <= kMemoryBudget;
    std::printf("peak resident memory %.1f MB (budget %.0f MB)%s\n", peak / (1024 * 1024),
                kMemoryBudget / (1024 * 1024), withinBudget ? "" : ": over budget");
    return reported && withinBudget ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A fresh per-user folder: the run begins as a first start, with the name prompt.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("bench_playthrough_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    for (const auto& [name, folder] :
         {std::pair{"HOME", home}, {"XDG_DATA_HOME", home / "data"}, {"XDG_CONFIG_HOME", home / "config"},
          {"XDG_RUNTIME_DIR", home / "runtime"}})
        setenv(name, folder.c_str(), 1);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    UseHeadlessDrivers();
    const int result = RunEntryPoint(argc, argv, BenchMain, "");
    std::filesystem::remove_all(home);
    return result;
}
