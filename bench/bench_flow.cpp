// The start-up's two costs, from the content folder (run from "content").
// flow_load: the game's loader running its whole table of steps (every screen, the main
// script with the bubbles its chunk adds), against the same resources referenced by hand,
// the same scene descriptions parsed by pugixml into trees of plain objects and the same
// chunk run by plain Lua. What the yardstick builds is learnt from one untimed run of the
// loader (every fill of an object from a description, and the objects its screens make in
// code), so a screen the table gains is built by both; the digests compare, screen by
// screen, the count and the names of the objects.
// app_frame: one frame of the game's application on the main menu (input, quests' and
// panel's clocks, scene update and drawing, cursor), against the bare loop the game ran
// before the application (input, scene update, drawing, cursor) on the same scene.
// RESORT_BENCH_ONLY=flow_load (or app_frame) runs that comparison alone, for profiling.
#include "BenchGameContent.h"
#include "BenchTiming.h"
#include "ScreenSetup.h"
#include "config/Config.h"
#include "framework/LogoWindow.h"
#include "framework/CursorManager.h"
#include "framework/SceneLoadObserver.h"
#include "framework/SceneManager.h"
#include "framework/SceneRecord.h"
#include "framework/SceneResource.h"
#include "graphics/DirectXGraphics.h"
#include "input/InputManager.h"
#include "menu/RateController.h"
#include "profile/ProfileManager.h"
#include "resource/ResourceManager.h"
#include "screens/DialogManager.h"
#include "screens/GameApplication.h"
#include "screens/GameFlow.h"
#include "screens/GameScreen.h"
#include "screens/GameWidgetTypes.h"
#include "screens/GlobalPanel.h"
#include "screens/IslandMap.h"
#include "screens/MainMenu.h"
#include "screens/ResearchLab.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEvent.h"
#include "sim/LevelScript.h"
#include "sim/ScriptObjectAllowance.h"
#include "sim/MessageBubble.h"
#include "sim/PlayerProfiles.h"
#include "sim/QuestManager.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "text/TextManager.h"

#include <lua.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kLoadRounds = BenchRounds(15);
const int kFrameRounds = BenchRounds(21);
const int kFramesPerRound = BenchWork(30);
constexpr float kFrameTime = 1.0f / 60.0f;
const char* const kMainScript = "data/scripts/main.lua";
// The main chunk's commands that add a bubble or a form built from the description they name.
const char* const kChunkFormCommands[] = {"add_dialog_form", "add_scene"};

// The game's start as GameMain makes it, up to the application: device, input, script
// commands, a current profile (so that no name is asked for), widgets, resources.
bool SetUpGame(const std::string& userFolder)
{
    // Frames are presented at once: a wait for the display would hide both sides' work.
    cConfig::Instance()->SetValue("video.vsync", "false");
    if (!CreateBenchGameGraphics())
        return false;
    cInputManager::Instance()->Init(false);
    cScriptServer::Instance();
    cQuestManager::Instance();
    cLevelScript::Instance();
    cConfig::Instance()->SetValue("engine_directory", userFolder);
    cRateController::Instance();
    StartPlayerProfiles();
    cProfileManager* profiles = cProfileManager::Instance();
    if (!profiles->CreateProfile(u"Ann") || !profiles->SelectProfile(u"Ann"))
        return false;
    RegisterGameWidgetTypes(cSceneManager::Instance()->Factory());
    TextManager::Instance();
    cSoundManager::Instance();
    cResourceManager* resources = cResourceManager::Instance();
    resources->AddGroup("data");
    resources->AddGroup("localization.en");
    cDialogManager::Instance();
    cLevelEventTypes::Instance()->AddStandardKinds();
    cBuildingCatalogue::Instance();
    return true;
}

// The application's own start: frames until its loader has finished and the main menu
// has come up and settled.
bool RunToMainMenu(cGameApplication& application)
{
    for (int frame = 0; frame < 5000; ++frame) {
        application.Update(0.1f);
        application.Render();
        const cMainMenu* menu = application.MainMenu();
        if (menu && menu->IsVisible() && menu->GetState() == cGameForm::STATE_WORKING)
            return true;
    }
    return false;
}

void CountObjects(const cGameObject& object, uint64_t& count)
{
    ++count;
    for (const cGameObject* child : object.GetChildren())
        CountObjects(*child, count);
}

void CollectNames(const cGameObject& object, std::vector<std::string>& names)
{
    names.push_back(object.GetName());
    for (const cGameObject* child : object.GetChildren())
        CollectNames(*child, names);
}

// Independent of the order of the names.
uint64_t DigestNames(const std::vector<std::string>& names)
{
    uint64_t sum = 0;
    for (const std::string& name : names)
        sum += BenchDigest(kBenchDigestStart, std::hash<std::string>()(name));
    return BenchDigest(sum, names.size());
}

// One screen as a load built it: its name and the names of all its objects.
struct sBuiltScreen
{
    std::string name;
    std::vector<std::string> objects;
};

// What a load produced: the resources it references and, screen by screen, how many
// objects of which names; independent of the screens' order.
uint64_t DigestLoad(const std::vector<std::string>& resources, const std::vector<sBuiltScreen>& screens)
{
    uint64_t sum = 0;
    for (const sBuiltScreen& screen : screens)
        sum += BenchDigest(BenchDigest(kBenchDigestStart, std::hash<std::string>()(screen.name)),
                           DigestNames(screen.objects));
    return BenchDigest(DigestNames(resources), sum);
}

// One fill of an object from a description's record that the loader asked for: the
// record's children made under the object.
struct sPlannedFill
{
    std::string scene;
    // The record's place below the description's element: child positions among the
    // elements that make objects.
    std::vector<uint32_t> path;
    // The screen whose objects the fill makes; none (-1) when its object is in no screen.
    int32_t screen = -1;
};

// What the yardstick does, learnt from one run of the loader over its table.
struct sLoadPlan
{
    // The resources the load references, with the file the yardstick reads for each
    // (none for descriptions and the script: their own steps read them).
    std::vector<std::pair<std::string, std::string>> resources;
    std::vector<std::string> files;
    std::vector<sPlannedFill> fills;
    // Per screen: its name and the objects it makes in code rather than from a record.
    std::vector<sBuiltScreen> screens;
    bool shadersAvailable = true;
};

// Records the fills while the set-up's load runs.
class cFillRecorder : public iSceneLoadObserver
{
public:
    struct sFill
    {
        const cGameObject* object;
        std::string scene;
        std::vector<uint32_t> path;
    };

    cFillRecorder() { SetSceneLoadObserver(this); }
    ~cFillRecorder() override { SetSceneLoadObserver(nullptr); }

    void OnSceneLoad(cGameObject& object, const cSceneRecord& record) override
    {
        const cSceneData& data = record.Data();
        // Each record's parent and its position among the parent's children.
        std::vector<std::pair<uint32_t, uint32_t>> parents(data.objects.size(), {0, 0});
        for (uint32_t index = 0; index < data.objects.size(); ++index) {
            const cSceneRecord parent(&data, index);
            for (uint32_t i = 0; i < parent.ChildCount(); ++i)
                parents[parent.Child(i).Index()] = {index, i};
        }
        sFill fill{&object, std::string(cSceneRecord(&data, 0).Name()), {}};
        for (uint32_t index = record.Index(); index != 0; index = parents[index].first)
            fill.path.insert(fill.path.begin(), parents[index].second);
        fills.push_back(std::move(fill));
    }

    std::vector<sFill> fills;
};

// The yardstick's object: what a scene description gives it, nothing more.
struct sPlainObject
{
    std::string name;
    std::string type;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<sPlainObject>> children;
};

bool IsObjectElement(const pugi::xml_node& element)
{
    const std::string_view name = element.name();
    return element.type() == pugi::node_element && name != "animation" && name != "add_motion";
}

// Whether loading makes the element's object on a device with or without shaders.
bool IsMade(const pugi::xml_node& element, bool shadersAvailable)
{
    const std::string_view requirement = element.attribute("shader_req").value();
    return requirement == "must_be" ? shadersAvailable : requirement == "must_not_be" ? !shadersAvailable : true;
}

// The yardstick's whole load, one object per round.
class cPlainLoad
{
public:
    explicit cPlainLoad(const sLoadPlan& plan) : m_plan(plan) {}

    // Timed: the files read and parsed, the chunk run, every fill made; false when a file,
    // a record or the chunk failed.
    bool Run()
    {
        bool done = true;
        for (const auto& [name, path] : m_plan.resources)
            if (!path.empty())
                done = ReferencePlain(path, m_textures, m_buffers) && done;
        for (const std::string& file : m_plan.files) {
            const std::vector<char> bytes = ReadPosix(file);
            m_documents.push_back(std::make_unique<pugi::xml_document>());
            done = m_documents.back()->load_buffer(bytes.data(), bytes.size()) && done;
        }
        m_screens.resize(m_plan.screens.size());
        for (size_t i = 0; i < m_plan.screens.size(); ++i)
            for (const std::string& name : m_plan.screens[i].objects)
                AddPlain(m_screens[i], name);
        m_made.assign(m_plan.fills.size(), false);
        done = RunChunk() && done;
        for (size_t i = 0; i < m_plan.fills.size(); ++i)
            if (!m_made[i])
                done = Fill(i) && done;
        glFinish();
        return done;
    }

    // Untimed: what Run built, in the form the loader's screens are digested.
    std::vector<sBuiltScreen> Screens() const
    {
        std::vector<sBuiltScreen> screens;
        for (size_t i = 0; i < m_plan.screens.size(); ++i) {
            screens.push_back({m_plan.screens[i].name, {}});
            for (const auto& child : m_screens[i].children)
                CollectPlain(*child, screens.back().objects);
        }
        return screens;
    }

    // Untimed: everything let go.
    void Close()
    {
        glDeleteTextures(GLsizei(m_textures.size()), m_textures.data());
        glDeleteBuffers(GLsizei(m_buffers.size()), m_buffers.data());
        m_textures.clear();
        m_buffers.clear();
        m_documents.clear();
        m_screens.clear();
        m_outside.children.clear();
    }

private:
    static sPlainObject& AddPlain(sPlainObject& parent, const std::string& name)
    {
        parent.children.push_back(std::make_unique<sPlainObject>());
        parent.children.back()->name = name;
        return *parent.children.back();
    }

    static void CollectPlain(const sPlainObject& object, std::vector<std::string>& names)
    {
        names.push_back(object.name);
        for (const auto& child : object.children)
            CollectPlain(*child, names);
    }

    void BuildChildren(const pugi::xml_node& element, sPlainObject& parent) const
    {
        for (const pugi::xml_node& child : element.children()) {
            if (!IsObjectElement(child) || !IsMade(child, m_plan.shadersAvailable))
                continue;
            sPlainObject& object = AddPlain(parent, child.attribute("name").value());
            object.type = child.name();
            for (const pugi::xml_attribute& attribute : child.attributes())
                object.attributes.emplace_back(attribute.name(), attribute.value());
            BuildChildren(child, object);
        }
    }

    // The fill's record found as the compiler numbers it, its children made under a plain
    // object of the fill's screen.
    bool Fill(size_t index)
    {
        m_made[index] = true;
        const sPlannedFill& fill = m_plan.fills[index];
        pugi::xml_node element;
        for (const auto& document : m_documents) {
            element = document->child("resources").find_child_by_attribute("resource", "name", fill.scene.c_str());
            if (element)
                break;
        }
        for (const uint32_t position : fill.path) {
            uint32_t seen = 0;
            pugi::xml_node found;
            for (const pugi::xml_node& child : element.children())
                if (IsObjectElement(child) && seen++ == position) {
                    found = child;
                    break;
                }
            element = found;
        }
        if (!element)
            return false;
        BuildChildren(element, fill.screen < 0 ? m_outside : m_screens[size_t(fill.screen)]);
        return true;
    }

    // The chunk with plain commands: the forms it adds are made from their planned fills,
    // the rest of the game's commands do nothing.
    bool RunChunk()
    {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        for (const char* command : kChunkFormCommands) {
            lua_pushlightuserdata(state, this);
            lua_pushcclosure(state, &cPlainLoad::AddForm, 1);
            lua_setglobal(state, command);
        }
        m_chunkMade = true;
        const bool ran = luaL_loadfile(state, kMainScript) == 0 && lua_pcall(state, 0, 0, 0) == 0;
        if (!ran)
            std::fprintf(stderr, "flow_load: the plain chunk failed: %s\n", lua_tostring(state, -1));
        lua_close(state);
        return ran && m_chunkMade;
    }

    static int AddForm(lua_State* state)
    {
        auto* self = static_cast<cPlainLoad*>(lua_touserdata(state, lua_upvalueindex(1)));
        const std::string scene = luaL_checkstring(state, 1);
        const auto& fills = self->m_plan.fills;
        for (size_t i = 0; i < fills.size(); ++i)
            if (!self->m_made[i] && fills[i].scene == scene && fills[i].path.empty()) {
                self->m_chunkMade = self->Fill(i) && self->m_chunkMade;
                return 0;
            }
        std::fprintf(stderr, "flow_load: the chunk adds \"%s\", which the loader did not build\n", scene.c_str());
        self->m_chunkMade = false;
        return 0;
    }

    const sLoadPlan& m_plan;
    std::vector<GLuint> m_textures, m_buffers;
    std::vector<std::unique_ptr<pugi::xml_document>> m_documents;
    std::vector<sPlainObject> m_screens;
    // Fills of objects that no screen keeps.
    sPlainObject m_outside;
    std::vector<bool> m_made;
    bool m_chunkMade = true;
};

// A loader that builds all its steps at once on the calling thread.
class cBenchFlow : public cGameFlow
{
public:
    using cGameFlow::cGameFlow;
    void LoadAll()
    {
        while (!IsFinished())
            LoadStep();
    }
};

class cFlowLoadBench
{
public:
    explicit cFlowLoadBench(cGameApplication& application) : m_application(application) {}
    ~cFlowLoadBench()
    {
        for (cResource* resource : m_pinned)
            cResourceManager::Release(resource);
    }

    // The application's own screens and bubbles go first, its script too: each load then
    // finds the content as the start of the game does. One load, untimed, with its fills
    // recorded, gives the yardstick's plan.
    bool SetUp()
    {
        cSceneManager* scene = cSceneManager::Instance();
        for (cGameObject* child : scene->GetDefaultCamera()->GetChildren())
            if (child == m_application.GlobalPanel() || child == m_application.MainMenu() ||
                child == m_application.GameScreen() || child == m_application.ResearchLab() ||
                child == m_application.IslandMap() || dynamic_cast<cMessageBubble*>(child) ||
                child->GetName() == "level_complete")
                child->DeleteLater();
        ForgetScreens();
        for (int frame = 0; frame < 3; ++frame)
            scene->Update(0.0f);
        m_before = ReferencedResources();
        std::vector<std::string> names;
        std::vector<sBuiltScreen> screens;
        double seconds = 0;
        bool loaded = false;
        {
            cFillRecorder recorder;
            loaded = LoadOurs(names, screens, seconds, &recorder);
        }
        // The pictures, fonts, models and sounds stay held, as the running game's other
        // screens hold them: both sides then build, rather than decode.
        for (cResource* resource : m_referenced) {
            const std::string path = NativePath(resource->Source().Path());
            if (path.ends_with(".resource") || path.ends_with(".lua")) {
                // Read by the yardstick's own steps.
                m_plan.resources.push_back({resource->Name(), std::string()});
            } else {
                resource->AddRef();
                m_before.push_back(resource);
                m_pinned.push_back(resource);
            }
        }
        CloseOurs();
        if (!loaded || !PlanFiles())
            return false;
        m_plan.shadersAvailable = scene->AreShadersAvailable();
        return PlanCodeObjects(screens);
    }

    void Round(cBenchComparison& comparison)
    {
        cPlainLoad plain(m_plan);
        std::vector<std::string> names;
        std::vector<sBuiltScreen> screens;
        bool loaded = false, plainDone = false;
        double oursTime = 0, plainTime = 0;
        RunInterleaved(
            m_round++, [&] { loaded = LoadOurs(names, screens, oursTime, nullptr); },
            [&] { plainTime = Seconds([&] { plainDone = plain.Run(); }); });
        CloseOurs();
        const std::vector<sBuiltScreen> plainScreens = plain.Screens();
        BenchResult plainResult;
        if (plainDone)
            plainResult = DigestLoad(ResourceNames(), plainScreens);
        plain.Close();
        if (loaded && plainDone)
            ReportDifference(names, screens, plainScreens);
        comparison.AddRound(oursTime, loaded ? BenchResult(DigestLoad(names, screens)) : BenchResult(), plainTime,
                            plainResult);
    }

private:
    // The first difference between the sides, so that a failing comparison says where.
    void ReportDifference(const std::vector<std::string>& names, const std::vector<sBuiltScreen>& ours,
                          const std::vector<sBuiltScreen>& plain) const
    {
        if (DigestNames(names) != DigestNames(ResourceNames()))
            std::fprintf(stderr, "flow_load: ours referenced %zu resources, the plan %zu\n", names.size(),
                         m_plan.resources.size());
        for (const sBuiltScreen& screen : ours) {
            const auto same = std::find_if(plain.begin(), plain.end(), [&](const sBuiltScreen& other) {
                return other.name == screen.name && DigestNames(other.objects) == DigestNames(screen.objects);
            });
            if (same == plain.end())
                std::fprintf(stderr, "flow_load: screen \"%s\" (%zu objects) differs from the yardstick's\n",
                             screen.name.c_str(), screen.objects.size());
        }
    }

    std::vector<std::string> ResourceNames() const
    {
        std::vector<std::string> names;
        for (const auto& [name, path] : m_plan.resources)
            names.push_back(name);
        return names;
    }

    // The recorded fills joined to the screens, and the files of their descriptions.
    bool PlanFiles()
    {
        std::set<std::string> files;
        for (cFillRecorder::sFill& recorded : m_recorded) {
            const cResource* description = cSceneResource::TypeRegistry().Find(recorded.scene);
            if (!description) {
                std::fprintf(stderr, "flow_load: no scene \"%s\"\n", recorded.scene.c_str());
                return false;
            }
            files.insert(NativePath(description->Source().Path()));
            const auto screen = m_screenOf.find(recorded.object);
            m_plan.fills.push_back({recorded.scene, std::move(recorded.path),
                                    screen == m_screenOf.end() ? -1 : screen->second});
        }
        m_plan.files.assign(files.begin(), files.end());
        return true;
    }

    // What the screens hold beyond their fills' objects is made in code: the yardstick
    // makes as many plain objects of those names. A fill's object the screen does not
    // hold means the plan missed something: the set-up fails.
    bool PlanCodeObjects(const std::vector<sBuiltScreen>& screens)
    {
        for (const sBuiltScreen& screen : screens)
            m_plan.screens.push_back({screen.name, {}});
        cPlainLoad plain(m_plan);
        const bool done = plain.Run();
        const std::vector<sBuiltScreen> fromFills = plain.Screens();
        plain.Close();
        if (!done) {
            std::fprintf(stderr, "flow_load: the plain load failed\n");
            return false;
        }
        uint64_t objects = 0;
        for (size_t i = 0; i < screens.size(); ++i) {
            std::multiset<std::string> code(screens[i].objects.begin(), screens[i].objects.end());
            objects += screens[i].objects.size();
            for (const std::string& name : fromFills[i].objects) {
                const auto found = code.find(name);
                if (found == code.end()) {
                    std::fprintf(stderr, "flow_load: screen \"%s\" lacks \"%s\" that its fills make\n",
                                 screens[i].name.c_str(), name.c_str());
                    return false;
                }
                code.erase(found);
            }
            m_plan.screens[i].objects.assign(code.begin(), code.end());
        }
        std::printf("flow_load: %zu resources, %zu screens, %zu fills from %zu files, %llu objects\n",
                    m_plan.resources.size(), screens.size(), m_plan.fills.size(), m_plan.files.size(),
                    static_cast<unsigned long long>(objects));
        return true;
    }

    void ForgetScreens()
    {
        m_application.SetGlobalPanel(nullptr);
        m_application.SetMainMenu(nullptr);
        m_application.SetMainScript(nullptr);
        m_application.SetGameScreen(nullptr);
        m_application.SetResearchLab(nullptr);
        m_application.SetIslandMap(nullptr);
    }

    // The loader made (untimed: the music, the logos and the loading screen), its steps
    // run (timed), then what they built joins the tree and is digested screen by screen.
    // With a recorder, the steps' fills are kept and the screens' objects noted.
    bool LoadOurs(std::vector<std::string>& names, std::vector<sBuiltScreen>& screens, double& seconds,
                  cFillRecorder* recorder)
    {
        cSceneManager* scene = cSceneManager::Instance();
        cGameObject* camera = scene->GetDefaultCamera();
        const std::vector<cGameObject*> before = camera->GetChildren();
        m_flow = new cBenchFlow(m_application);
        if (recorder)
            recorder->fills.clear();
        // Each load as the game's one at its start: what its scripts make counts afresh.
        cScriptObjectAllowance::Restart();
        seconds = Seconds([&] { m_flow->LoadAll(); });
        scene->Update(0.0f);
        m_built.clear();
        for (cGameObject* child : camera->GetChildren()) {
            if (child == m_flow || dynamic_cast<cLogoWindow*>(child) ||
                std::find(before.begin(), before.end(), child) != before.end())
                continue;
            m_built.push_back(child);
            screens.push_back({child->GetName(), {}});
            CollectNames(*child, screens.back().objects);
        }
        if (recorder) {
            m_recorded = std::move(recorder->fills);
            for (size_t i = 0; i < m_built.size(); ++i)
                NoteScreen(*m_built[i], int32_t(i));
        }
        m_referenced.clear();
        for (cResource* resource : ReferencedResources())
            if (std::find(m_before.begin(), m_before.end(), resource) == m_before.end()) {
                m_referenced.push_back(resource);
                names.push_back(resource->Name());
            }
        return m_application.GlobalPanel() && m_application.MainMenu() && m_application.MainScript();
    }

    void NoteScreen(const cGameObject& object, int32_t screen)
    {
        m_screenOf[&object] = screen;
        for (const cGameObject* child : object.GetChildren())
            NoteScreen(*child, screen);
    }

    // Untimed: the new screens, bubbles, loader and logos deleted, the chunk's script
    // released, so that every resource they held is let go.
    void CloseOurs()
    {
        ForgetScreens();
        cSceneManager* scene = cSceneManager::Instance();
        cGameObject* camera = scene->GetDefaultCamera();
        const std::vector<cGameObject*> children = camera->GetChildren();
        for (cGameObject* child : children)
            if (child == m_flow || dynamic_cast<cLogoWindow*>(child) ||
                std::find(m_built.begin(), m_built.end(), child) != m_built.end())
                child->DeleteLater();
        for (int frame = 0; frame < 3; ++frame)
            scene->Update(0.0f);
        m_flow = nullptr;
        m_built.clear();
    }

    cGameApplication& m_application;
    cBenchFlow* m_flow = nullptr;
    std::vector<cGameObject*> m_built;
    std::vector<cResource*> m_before;
    // The resources the last load referenced that were not held before.
    std::vector<cResource*> m_referenced;
    std::vector<cResource*> m_pinned;
    std::vector<cFillRecorder::sFill> m_recorded;
    std::map<const cGameObject*, int32_t> m_screenOf;
    sLoadPlan m_plan;
    int m_round = 0;
};

bool BenchFlowLoad(cGameApplication& application)
{
    cFlowLoadBench bench(application);
    cBenchComparison comparison("flow_load");
    if (!bench.SetUp()) {
        std::fprintf(stderr, "flow_load: the loader could not build the screens from the content\n");
        comparison.Disagree("set-up failed");
    } else {
        for (int round = 0; comparison.WantsRound(kLoadRounds); ++round)
            bench.Round(comparison);
    }
    return comparison.Report();
}

// The frames of one side of a round, finished on the device; the digest counts the
// frames presented and the objects of the scene they drew.
BenchResult RunFrames(const std::function<void()>& frame)
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    const uint32_t first = graphics->GetFrameCount();
    for (int i = 0; i < kFramesPerRound; ++i)
        frame();
    glFinish();
    uint64_t objects = 0;
    CountObjects(*cSceneManager::Instance()->GetRoot(), objects);
    return BenchDigest(BenchDigest(kBenchDigestStart, graphics->GetFrameCount() - first), objects);
}

// The loop the game ran before its application: input, scene, cursor, sound; the scene
// and the cursor drawn.
void BareFrame()
{
    cInputManager::Instance()->Update(kFrameTime);
    cSceneManager* scene = cSceneManager::Instance();
    scene->ProcessInput();
    scene->Update(kFrameTime);
    cCursorManager::Instance()->Update(kFrameTime);
    cSoundPlayer::Instance()->Update();
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    if (!graphics->BeginFrame())
        return;
    scene->Render();
    cCursorManager::Instance()->Draw();
    graphics->EndFrame();
}

bool BenchAppFrame(cGameApplication& application)
{
    cBenchComparison comparison("app_frame");
    const auto ours = [&] {
        return RunFrames([&] {
            application.Update(kFrameTime);
            application.Render();
        });
    };
    const auto bare = [] { return RunFrames(&BareFrame); };
    for (int round = 0; comparison.WantsRound(kFrameRounds); ++round)
        comparison.Round(ours, bare);
    comparison.ReportSharedPart("frame", kFramesPerRound);
    return comparison.Report("us", 1e6 / kFramesPerRound);
}

// Whether the comparison runs: all do unless RESORT_BENCH_ONLY names another.
bool Wanted(const char* comparison)
{
    const char* only = std::getenv("RESORT_BENCH_ONLY");
    return !only || !*only || std::string_view(only) == comparison;
}

} // namespace

int main()
{
    char pattern[] = "/tmp/bench_flow_user_XXXXXX";
    if (!::mkdtemp(pattern))
        return 1;
    const std::string user = pattern;
    bool ok = false;
    if (SetUpGame(user)) {
        cGameApplication application;
        SetUpDefaultCamera();
        ShowCursor();
        if (RunToMainMenu(application)) {
            // The frames first: the load's set-up takes the application's screens away.
            const bool framed = !Wanted("app_frame") || BenchAppFrame(application);
            ok = (!Wanted("flow_load") || BenchFlowLoad(application)) && framed;
        } else {
            std::fprintf(stderr, "the game did not reach its main menu\n");
        }
    } else {
        std::fprintf(stderr, "the game could not be set up from the content folder\n");
    }
    std::error_code ignored;
    fs::remove_all(user, ignored);
    return ok ? 0 : 1;
}
