// The start-up's two costs, from the content folder (run from "content").
// flow_load: the game's loader building every screen it has (the global panel, the main
// menu with its windows, the main script with the bubbles its chunk adds), against the
// same resources referenced by hand, the same scene descriptions parsed by pugixml into
// trees of plain objects and the same chunk run by plain Lua.
// app_frame: one frame of the game's application on the main menu (input, quests' and
// panel's clocks, scene update and drawing, cursor), against the bare loop the game ran
// before the application (input, scene update, drawing, cursor) on the same scene.
#include "BenchGameContent.h"
#include "BenchTiming.h"
#include "ScreenSetup.h"
#include "config/Config.h"
#include "framework/LogoWindow.h"
#include "framework/SceneResource.h"
#include "framework/CursorManager.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "input/InputManager.h"
#include "menu/RateController.h"
#include "profile/ProfileManager.h"
#include "resource/ResourceManager.h"
#include "screens/DialogManager.h"
#include "screens/GameApplication.h"
#include "screens/GameFlow.h"
#include "screens/GameWidgetTypes.h"
#include "screens/GlobalPanel.h"
#include "screens/MainMenu.h"
#include "script/ScriptServer.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEvent.h"
#include "sim/LevelScript.h"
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
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLoadRounds = 15;
constexpr int kFrameRounds = 21;
constexpr int kFramesPerRound = 30;
constexpr float kFrameTime = 1.0f / 60.0f;
const char* const kMainScript = "data/scripts/main.lua";
// The scenes the loader's screens are built from, in its order: the panel with its
// portraits, the menu with its options, profile, save slot and rating windows. The
// bubbles come from the chunk.
const std::vector<std::string> kScreenScenes = {"global_panel", "characters",   "mainmenu",     "options",
                                                "profile_menu", "profile_menu", "window_rating"};
// The objects the screens make in code rather than from their scene: the menu's console.
const std::vector<std::pair<std::string, std::string>> kCodeObjects = {{"mainmenu", "console"}};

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

uint64_t DigestNames(const std::vector<std::string>& names)
{
    uint64_t sum = 0;
    for (const std::string& name : names)
        sum += BenchDigest(kBenchDigestStart, std::hash<std::string>()(name));
    return BenchDigest(sum, names.size());
}

// What a load produced: the resources it references and the objects of its trees.
uint64_t DigestLoad(const std::vector<std::string>& resources, uint64_t objects)
{
    return BenchDigest(DigestNames(resources), objects);
}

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

std::unique_ptr<sPlainObject> BuildPlain(const pugi::xml_node& element, uint64_t& count)
{
    auto object = std::make_unique<sPlainObject>();
    ++count;
    object->name = element.attribute("name").value();
    object->type = element.name();
    for (const pugi::xml_attribute& attribute : element.attributes())
        object->attributes.emplace_back(attribute.name(), attribute.value());
    for (const pugi::xml_node& child : element.children())
        if (IsObjectElement(child))
            object->children.push_back(BuildPlain(child, count));
    return object;
}

// The yardstick's whole load, one object per round.
class cPlainLoad
{
public:
    cPlainLoad(const std::vector<std::pair<std::string, std::string>>& resources,
               const std::vector<std::string>& sceneFiles)
        : m_resources(resources), m_sceneFiles(sceneFiles)
    {
    }

    // The digest of what it built; none when a file was missing or refused.
    BenchResult Run()
    {
        std::vector<GLuint> textures, buffers;
        std::vector<std::string> names;
        bool done = true;
        for (const auto& [name, path] : m_resources) {
            if (!path.empty())
                done = ReferencePlain(path, textures, buffers) && done;
            names.push_back(name);
        }
        std::vector<std::unique_ptr<pugi::xml_document>> documents;
        for (const std::string& file : m_sceneFiles) {
            const std::vector<char> bytes = ReadPosix(file);
            documents.push_back(std::make_unique<pugi::xml_document>());
            done = documents.back()->load_buffer(bytes.data(), bytes.size()) && done;
        }
        for (const std::string& scene : kScreenScenes)
            done = Build(documents, scene) && done;
        done = RunChunk(documents) && done;
        glFinish();
        glDeleteTextures(GLsizei(textures.size()), textures.data());
        glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
        m_trees.clear();
        return done ? BenchResult(DigestLoad(names, m_objects)) : BenchResult();
    }

private:
    bool Build(const std::vector<std::unique_ptr<pugi::xml_document>>& documents, const std::string& scene)
    {
        for (const auto& document : documents) {
            const pugi::xml_node element =
                document->child("resources").find_child_by_attribute("resource", "name", scene.c_str());
            if (!element)
                continue;
            auto root = std::make_unique<sPlainObject>();
            root->name = scene;
            for (const pugi::xml_node& child : element.children())
                if (IsObjectElement(child))
                    root->children.push_back(BuildPlain(child, m_objects));
            for (const auto& [owner, name] : kCodeObjects)
                if (owner == scene) {
                    root->children.push_back(std::make_unique<sPlainObject>());
                    root->children.back()->name = name;
                    ++m_objects;
                }
            ++m_objects;
            m_trees.push_back(std::move(root));
            return true;
        }
        return false;
    }

    // The chunk with plain commands: the bubbles it adds are built as plain trees, the
    // rest of the game's commands do nothing.
    bool RunChunk(const std::vector<std::unique_ptr<pugi::xml_document>>& documents)
    {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        m_documents = &documents;
        lua_pushlightuserdata(state, this);
        lua_pushcclosure(state, &cPlainLoad::AddDialogForm, 1);
        lua_setglobal(state, "add_dialog_form");
        const bool ran = luaL_loadfile(state, kMainScript) == 0 && lua_pcall(state, 0, 0, 0) == 0;
        lua_close(state);
        return ran && m_chunkBuilt;
    }

    static int AddDialogForm(lua_State* state)
    {
        auto* self = static_cast<cPlainLoad*>(lua_touserdata(state, lua_upvalueindex(1)));
        const char* scene = luaL_checkstring(state, 1);
        self->m_chunkBuilt = self->Build(*self->m_documents, scene) && self->m_chunkBuilt;
        return 0;
    }

    const std::vector<std::pair<std::string, std::string>>& m_resources;
    const std::vector<std::string>& m_sceneFiles;
    const std::vector<std::unique_ptr<pugi::xml_document>>* m_documents = nullptr;
    std::vector<std::unique_ptr<sPlainObject>> m_trees;
    uint64_t m_objects = 0;
    bool m_chunkBuilt = true;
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

    // The application's own screens and bubbles go first, its script too: each load then
    // finds the content as the start of the game does.
    bool SetUp()
    {
        cSceneManager* scene = cSceneManager::Instance();
        for (cGameObject* child : scene->GetDefaultCamera()->GetChildren())
            if (child == m_application.GlobalPanel() || child == m_application.MainMenu() ||
                dynamic_cast<cMessageBubble*>(child))
                child->DeleteLater();
        m_application.SetGlobalPanel(nullptr);
        m_application.SetMainMenu(nullptr);
        m_application.SetMainScript(nullptr);
        for (int frame = 0; frame < 3; ++frame)
            scene->Update(0.0f);
        m_before = ReferencedResources();
        std::vector<std::string> names;
        uint64_t objects = 0;
        double seconds = 0;
        const bool loaded = LoadOurs(names, objects, seconds);
        // The files whose descriptions the screens and the chunk's bubbles are built from.
        std::vector<std::string> scenes = kScreenScenes;
        for (const cGameObject* form : m_built)
            if (dynamic_cast<const cMessageBubble*>(form))
                scenes.push_back(form->GetName());
        CloseOurs();
        if (!loaded)
            return false;
        std::set<std::string> files;
        for (const std::string& scene : scenes) {
            const cResource* description = cSceneResource::TypeRegistry().Find(scene);
            if (!description) {
                std::fprintf(stderr, "flow_load: no scene \"%s\"\n", scene.c_str());
                return false;
            }
            files.insert(NativePath(description->Source().Path()));
        }
        for (cResource* resource : cResourceManager::Instance()->FindGroup("data")->Resources()) {
            if (std::find(names.begin(), names.end(), resource->Name()) == names.end())
                continue;
            // Held descriptions and the script are read by the yardstick's own steps.
            const std::string path = NativePath(resource->Source().Path());
            const bool readByItsStep = path.ends_with(".resource") || path.ends_with(".lua");
            m_plainResources.push_back({resource->Name(), readByItsStep ? std::string() : path});
        }
        m_sceneFiles.assign(files.begin(), files.end());
        std::printf("flow_load: %zu resources, %zu scenes in %zu files, %llu objects\n", m_plainResources.size(),
                    scenes.size(), m_sceneFiles.size(), static_cast<unsigned long long>(objects));
        return true;
    }

    void Round(cBenchComparison& comparison)
    {
        cPlainLoad plain(m_plainResources, m_sceneFiles);
        std::vector<std::string> names;
        uint64_t objects = 0;
        bool loaded = false;
        BenchResult plainResult;
        const auto runOurs = [&] {
            double seconds = 0;
            loaded = LoadOurs(names, objects, seconds);
            return seconds;
        };
        const auto runPlain = [&] { return Seconds([&] { plainResult = plain.Run(); }); };
        double oursTime = 0, plainTime = 0;
        RunInterleaved(
            m_round++,
            [&] {
                oursTime = runOurs();
                CloseOurs();
            },
            [&] { plainTime = runPlain(); });
        comparison.AddRound(oursTime, loaded ? BenchResult(DigestLoad(names, objects)) : BenchResult(), plainTime,
                            plainResult);
    }

private:
    // The loader made (untimed: the music, the logos and the loading screen), its steps
    // run (timed), then what they built joins the tree and is counted.
    bool LoadOurs(std::vector<std::string>& names, uint64_t& objects, double& seconds)
    {
        cSceneManager* scene = cSceneManager::Instance();
        cGameObject* camera = scene->GetDefaultCamera();
        const std::vector<cGameObject*> before = camera->GetChildren();
        m_flow = new cBenchFlow(m_application);
        seconds = Seconds([&] { m_flow->LoadAll(); });
        scene->Update(0.0f);
        m_built.clear();
        for (cGameObject* child : camera->GetChildren()) {
            if (child == m_flow || dynamic_cast<cLogoWindow*>(child) ||
                std::find(before.begin(), before.end(), child) != before.end())
                continue;
            m_built.push_back(child);
            CountObjects(*child, objects);
        }
        for (cResource* resource : ReferencedResources())
            if (std::find(m_before.begin(), m_before.end(), resource) == m_before.end())
                names.push_back(resource->Name());
        return m_application.GlobalPanel() && m_application.MainMenu() && m_application.MainScript();
    }

    // Untimed: the new screens, bubbles, loader and logos deleted, the chunk's script
    // released, so that every resource they held is let go.
    void CloseOurs()
    {
        cMainMenu* built = m_application.MainMenu();
        m_application.SetGlobalPanel(nullptr);
        m_application.SetMainMenu(nullptr);
        m_application.SetMainScript(nullptr);
        cSceneManager* scene = cSceneManager::Instance();
        if (built) {
            built->DeleteLater();
            scene->Update(0.0f);
        }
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
    std::vector<std::pair<std::string, std::string>> m_plainResources;
    std::vector<std::string> m_sceneFiles;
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
        for (int round = 0; round < kLoadRounds; ++round)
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
    for (int round = 0; round < kFrameRounds; ++round)
        comparison.Round(ours, bare);
    return comparison.Report("us", 1e6 / kFramesPerRound);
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
            const bool framed = BenchAppFrame(application);
            ok = BenchFlowLoad(application) && framed;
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
