// Level script commands as a script may call them: the bytes are decoded into a sequence
// of command calls (LevelCommandBytes.h) with any arguments (ids of live and deleted
// buildings, huge numbers, long texts, missing arguments) on a headless level with a few
// buildings, interleaved with buildings going, the results and dialogs closing, the
// level being replaced or no longer current, menus opening, shop buttons pressed and
// frames passing, so that scripted buildings' checks, clicks and jobs run; and the quests'
// commands, update, watched click, bubble and events, with their quest unloading and their
// objects deleted meanwhile.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "LevelCommandBytes.h"
#include "app/Win32Application.h"
#include "core/Singleton.h"
#include "framework/GameCamera.h"
#include "framework/ModalForm.h"
#include "framework/ObjectFactory.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "script/ScriptInterface.h"
#include "script/ScriptObjectTable.h"
#include "script/ScriptResource.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/LevelScript.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sound/SoundResource.h"
#include "support/BoxHitShape.h"
#include "support/MouseButtonInput.h"
#include "support/PlainMessageBubble.h"
#include "support/PlainScreenServices.h"
#include "xml/XmlDocument.h"

#include <lua.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace fuzz_level_commands {

using namespace level_command_bytes;

namespace {

// Bounds the work of one input; the run also stops earlier, as soon as the bytes are used up.
constexpr size_t kMaxSteps = 64;
constexpr int32_t kPlacedBuildings = 6;

// The level scene's "field": 8 x 5 cells of 10 units.
class cFuzzCommandsField : public cGameObject
{
public:
    cFuzzCommandsField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        // 80 by 50 is 8 by 5 cells of 10 units, so these bounds must change together with the
        // width and height given in the fuzz_bay scene.
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {80, 50, 0}));
    }
};

// The world registers each scene under the name attribute of its root, and the scripts below ask
// for several of them by that name, so a rename here has to be made there too. Only fuzz_tip has
// the back/close object that CloseNewestDialog looks for.
const char* const kFuzzCommandsScenes[] = {
    R"(<resource type="scene_resource" name="fuzz_bay">
         <fuzz_commands_field name="field" width="8" height="5"/></resource>)",
    R"(<resource type="scene_resource" name="fuzz_tip"><object name="back"><object name="close"/></object>
       </resource>)",
    R"(<resource type="scene_resource" name="fuzz_note"><object name="paper"/></resource>)",
    R"(<resource type="scene_resource" name="buildings">
         <object name="hotel"/><object name="kiosk"/><object name="fuzz_workshop"/></resource>)",
    R"(<resource type="scene_resource" name="fuzz_hint">
         <object name="icon"/><object name="panel"><object name="price"/></object></resource>)",
    R"(<resource type="scene_resource" name="fuzz_bars"><object name="fill"/></resource>)",
};

// The two types MakeLevel places. They differ in width, and only the hotel states times for
// building and demolishing.
const char* const kFuzzCommandsCatalogue = R"(<catalogue><building_config>
  <building name="hotel" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"
            building_time="5" demolish_time="5"/>
  <building name="kiosk" size="2, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config></catalogue>)";

// The script's handlers call commands again while the level is being closed, and the
// scripted buildings' checks, clicks and jobs change their buttons and buildings.
const char* const kFuzzCommandsScript = R"(
function OnLevelComplete() level_complete() end
function OnTipClosed() stop_level(false) display_dlg("fuzz_tip", "") end
function FuzzCheck(b) custom_command(b, "add_button", "dig", "FuzzClick", "FuzzCheck", "fuzz_hint") return true end
function FuzzClick(b) custom_command(b, "run_job", "fuzz_bars", 0, 0.25, "FuzzJob") end
function FuzzJob(b) custom_command(b, "remove_button", "dig") build_custom(33, "fuzz_workshop") end
)";

// ---- The quests: one that calls commands from its every event ----
const char* const kFuzzQuestScript = R"(
function on_init()
  quest_display_dlg("guide", "fuzz_talk", "hello", "OnTalk", "OnSpot") check_click("fuzz_spot", "OnSpot")
end
function on_timer() show_form("fuzz_note", "fuzz_spot") dlg_manual_stop(true) end
function OnSpot() quest_remove("fuzz_quest") dlg_close() end
function OnTalk() quest_add("fuzz_quest") quest_check("fuzz_quest") end
function on_demand(name) hide_form("fuzz_note") allow_control(true) end
function on_level_start(level) return level == "fuzz_bay" end
function on_level_complete(level) char_quest("guide", "fuzz_quest") end
function on_character_click(name) add_dialog_form("fuzz_talk") end
)";
// ---- end of the quests ----

cCountedRef<cStream> TextStream(const char* text)
{
    // The new stream is handed to the counted reference that is returned, so callers don't delete
    // it.
    auto* stream = new cMemoryStream();
    stream->Write(text, static_cast<uint32_t>(std::strlen(text)));
    // Writing leaves the position at the end, so without this seek a reader would find nothing to
    // read.
    stream->Seek(0, STREAM_SEEK_BEGIN);
    return cCountedRef<cStream>(stream);
}

// What every input meets: a scene manager without a device, the scenes, the catalogue,
// the level's script, a sound for the ambient sounds and a current progress record.
struct sCommandsWorld
{
    // Members are constructed before this body runs, that is, before the scene manager exists.
    // Whatever needs the manager, such as building and registering the scenes, therefore happens
    // here and not in a member initialiser.
    sCommandsWorld()
    {
        // The pointer is used only for setup; later code reaches the same manager through
        // cSceneManager::Instance().
        auto* manager = new cSceneManager(sSceneSetup{false});
        // The fuzz_bay scene names this element type, so it is registered before the scenes are
        // loaded and before a level is built from them.
        manager->Factory().Register("fuzz_commands_field", &CreateObjectOf<cFuzzCommandsField>);
        for (const char* xml : kFuzzCommandsScenes) {
            XmlDocument document;
            document.Parse(xml, std::strlen(xml));
            scenes.push_back(
                std::make_unique<cSceneResource>(GetXmlAttribute(&document.GetRoot(), "name"), cResourceSource()));
            scenes.back()->LoadFromXml(&document.GetRoot());
            scenes.back()->Register();
        }
        catalogue.Register();
        script.Register();
        surf.Register();
        record.MakeCurrent();
        // The quests: their script, and input that only the runs set.
        quest.Register();
        // With the camera's own mouse ray switched off, the ray that sQuestRun::Click sets stays
        // the one in use.
        manager->GetDefaultCamera()->mouseRayEnabled = false;
        cWin32Application::Instance();
        cInputManager::Instance();
    }

    std::vector<std::unique_ptr<cSceneResource>> scenes;
    cXmlResource catalogue{"building_config",
                           cResourceSource(TextStream(kFuzzCommandsCatalogue), "building_config.xml", "", false)};
    cScriptResource script{"fuzz_bay", cResourceSource(TextStream(kFuzzCommandsScript), "", "", false)};
    cSoundResource surf{"surf", cResourceSource(cCountedRef<cStream>(new cMemoryStream()), "", "", false)};
    cPlayerProgress record;
    cScriptResource quest{"fuzz_quest", cResourceSource(TextStream(kFuzzQuestScript), "", "", false)};
    cBoxHitShape spotShape;
};

// Turns the input into values in reading order. Past the end Byte gives 0, so the other readers
// need no length checks, and a cut-off input still decodes the same way every time.
class cStepReader
{
public:
    cStepReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_position >= m_size; }
    uint8_t Byte() { return m_position < m_size ? m_data[m_position++] : 0; }
    // Least significant byte first, whatever the machine: 01 02 00 00 gives 1 + 2 * 256 = 513.
    uint32_t Word()
    {
        uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8)
            word |= uint32_t(Byte()) << shift;
        return word;
    }
    // The eight bytes are copied unchanged into a double, so infinities, NaN and denormals can
    // reach the commands as well as ordinary numbers.
    double Number()
    {
        uint8_t raw[sizeof(double)] = {};
        for (uint8_t& byte : raw)
            byte = Byte();
        double number = 0;
        std::memcpy(&number, raw, sizeof number);
        return number;
    }
    std::string Text()
    {
        const uint8_t length = Byte();
        // Length 255 is set apart: it asks for kLongText copies of the next byte, so a few input
        // bytes can make a long text.
        if (length == 255)
            return std::string(kLongText, char(Byte()));
        std::string text;
        // The length is at most 254 here, so the uint8_t index cannot wrap and loop for ever. The
        // text stops early when the bytes run out: length 10 with 3 bytes left gives 3 characters.
        for (uint8_t index = 0; index < length && !AtEnd(); ++index)
            text += char(Byte());
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// The level under test, the ids a script could hold and the buildings placed.
struct sCommandsRun
{
    std::unique_ptr<cLevel> level;
    // Starts with 0 and only grows, so it is never empty and PushArgument can take a remainder by
    // its size. Ids of deleted buildings and replaced levels stay in it on purpose, as a script
    // could still hold them.
    std::vector<int32_t> ids{0};
    // Only the current level's buildings, including those that build_custom made. It can be empty,
    // so users check that before taking a remainder.
    std::vector<int32_t> buildingIds;

    // Takes one word from the reader for each medal above index 0, then places the buildings.
    // Besides the first level it also serves STEP_REPLACE_LEVEL, where those words come from the
    // middle of the step bytes.
    void MakeLevel(cStepReader& reader)
    {
        cLevelInfo info;
        info.name = "fuzz_bay";
        // Index 0 is the medal-less result, which earns nothing.
        for (size_t medal = 1; medal < info.researchByMedal.size(); ++medal)
            info.researchByMedal[medal] = int32_t(reader.Word());
        level = std::make_unique<cLevel>("fuzz_bay", info);
        ids.push_back(cScriptObjectTable::Get().IdOf(level.get()));
        // The old level's buildings are forgotten here but remain in ids, so later calls can still
        // pass them as stale arguments.
        buildingIds.clear();
        for (int32_t cell = 0; cell < kPlacedBuildings; ++cell) {
            // Every third is still being built; the kiosks are nobody's.
            const bool kiosk = cell % 2 != 0;
            // Indices run 0, 3, 6, 9, 12, 15 and alternate hotel and kiosk. The last argument is
            // false for cells 2 and 5, so the hotel at index 6 and the kiosk at index 15 are the
            // unfinished ones.
            iFieldBuilding* placed =
                level->GetField().PlaceBuilding(cell * 3, kiosk ? "kiosk" : "hotel", cell % 3 != 2);
            // A placement that yields no cBuilding is skipped, so the id lists hold only buildings
            // that were really made.
            auto* building = dynamic_cast<cBuilding*>(placed);
            if (!building)
                continue;
            building->SetPlayerOwn(!kiosk);
            buildingIds.push_back(cScriptObjectTable::Get().IdOf(building));
            ids.push_back(buildingIds.back());
        }
    }
};

// One byte picks the kind, then that kind reads its own bytes. Exactly one value is pushed in
// every case, which the callers rely on when they give lua_pcall the argument count.
void PushArgument(lua_State* state, cStepReader& reader, const std::vector<int32_t>& ids)
{
    switch (reader.Byte() % ARG_KINDS) {
    case ARG_BOOL:
        lua_pushboolean(state, reader.Byte() & 1);
        break;
    case ARG_SMALL:
        // Signed, so small negative numbers occur too: byte 200 becomes -56.
        lua_pushnumber(state, int8_t(reader.Byte()));
        break;
    case ARG_WORD:
        lua_pushnumber(state, int32_t(reader.Word()));
        break;
    case ARG_NUMBER:
        lua_pushnumber(state, reader.Number());
        break;
    case ARG_TEXT: {
        const std::string text = reader.Text();
        // Pushed with its length, since the text may contain NUL bytes that would cut off a plain
        // C string.
        lua_pushlstring(state, text.data(), text.size());
        break;
    }
    case ARG_KNOWN:
        lua_pushstring(state, kKnownTexts[reader.Byte() % kKnownTexts.size()]);
        break;
    case ARG_OBJECT:
        lua_pushnumber(state, ids[reader.Byte() % ids.size()]);
        break;
    default:
        lua_pushnil(state);
        break;
    }
}

// The call's first result as a number; 0 for none.
int32_t CallCommand(lua_State* state, const char* command, cStepReader& reader, const std::vector<int32_t>& ids)
{
    // The stack is emptied before and after the call, so nothing piles up in a state that serves
    // many calls.
    lua_settop(state, 0);
    lua_getglobal(state, command);
    const int arguments = reader.Byte() % (kMaxArguments + 1);
    for (int index = 0; index < arguments; ++index)
        PushArgument(state, reader, ids);
    int32_t result = 0;
    // A failed call leaves an error message instead of a result. It counts as 0, like a result
    // that is no number, because a script error is an allowed outcome here.
    if (lua_pcall(state, arguments, 1, 0) == 0 && lua_isnumber(state, -1))
        result = int32_t(lua_tointeger(state, -1));
    lua_settop(state, 0);
    return result;
}

void CloseNewestDialog(cLevel* level)
{
    // No level, no open dialog or a form without back/close means there is nothing to click, so
    // the step does nothing.
    if (!level || level->Dialogs().empty())
        return;
    if (cGameObject* close = level->Dialogs().back()->Form()->FindByPath("back/close"))
        close->FireEvent("on_click");
}

// ---- The quests: a fresh manager per input, a marked object, and what they do ----
struct sQuestRun
{
    explicit sQuestRun(sCommandsWorld& world)
    {
        cSceneManager* scene = cSceneManager::Instance();
        quests = cQuestManager::Instance();
        // The camera's child count before any quest form is shown. DeleteForms removes children
        // from the back down to this count, which spares those that were there earlier.
        formsBefore = scene->GetDefaultCamera()->GetChildren().size();
        auto* spot = new cGameObject("fuzz_spot_object", scene->GetRoot());
        // The marker is the name that the quest script passes to check_click and show_form.
        spot->SetPropertyByName("marker", "fuzz_spot");
        spot->Transform().CollisionShape().SetCustom(&world.spotShape);
        scene->UpdateTransforms(spot);
        // Only the id is kept, as QUEST_EVENT_DELETE_SPOT may delete the object before the run
        // ends and a stored pointer would then dangle.
        spotId = cScriptObjectTable::Get().IdOf(spot);
    }
    // The quest forms attached, then deleted with the marked object.
    ~sQuestRun()
    {
        // The manager goes before the forms and the marked object, so it cannot act on them once
        // they are deleted. Destroying the singleton also gives the next input a new manager.
        DestroySingleton(quests);
        DeleteForms();
        delete cScriptObjectTable::Get().Find(spotId);
        SetLeftMouseButton(*cInputManager::Instance(), false);
    }
    void DeleteForms()
    {
        cSceneManager* scene = cSceneManager::Instance();
        // An update of zero length lets waiting forms attach to the camera first; otherwise the
        // loop below would not see them. The loop ends because deleting a child takes it out of
        // the camera's list.
        scene->Update(0.0f);
        cGameObject* camera = scene->GetDefaultCamera();
        while (camera->GetChildren().size() > formsBefore)
            delete camera->GetChildren().back();
    }
    void Click()
    {
        cInputManager* input = cInputManager::Instance();
        // The ray runs along the z axis through x = 0, y = 0, to meet the marked object's box
        // shape.
        cSceneManager::Instance()->SetMouseRay({0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 200.0f});
        SetLeftMouseButton(*input, true);
        // The order matters: the input manager has to take in the pressed button before the
        // quests' update looks for a click. The button is released afterwards so that the next
        // Click is a new press.
        input->Update(0.0f);
        quests->Update(0.0f);
        SetLeftMouseButton(*input, false);
    }
    // Takes the remainder itself, so any byte is a valid event. Kinds without a case of their own
    // delete the quest forms while the manager still lives.
    void Event(uint8_t event)
    {
        switch (event % QUEST_EVENT_KINDS) {
        case QUEST_EVENT_LEVEL_START:
            quests->CallOnLevelStart("fuzz_bay");
            break;
        case QUEST_EVENT_CHARACTER_CLICK:
            quests->OnCharacterClick("guide");
            break;
        case QUEST_EVENT_RELOAD:
            quests->ReloadQuests();
            break;
        case QUEST_EVENT_HIDE_ALL:
            quests->HideAllForms();
            break;
        case QUEST_EVENT_DELETE_SPOT:
            delete cScriptObjectTable::Get().Find(spotId);
            break;
        default:
            DeleteForms();
            break;
        }
    }

    cQuestManager* quests;
    size_t formsBefore;
    int32_t spotId;
};

void CallQuestCommand(lua_State* state, cStepReader& reader, const std::vector<int32_t>& ids)
{
    const char* command = kQuestCommands[reader.Byte() % kQuestCommands.size()];
    lua_settop(state, 0);
    lua_getglobal(state, command);
    const int arguments = reader.Byte() % (kMaxArguments + 1);
    for (int index = 0; index < arguments; ++index) {
        // Values below kQuestGenericArgument pick one of the quest texts, so calls often name
        // things that exist. Higher ones leave the choice to PushArgument, which reads its own
        // kind byte.
        const uint8_t form = reader.Byte();
        if (form < kQuestGenericArgument)
            lua_pushstring(state, kQuestTexts[form % kQuestTexts.size()]);
        else
            PushArgument(state, reader, ids);
    }
    // Results and errors are both dropped: quest commands are called for their effects, and a
    // refused call is a normal outcome.
    lua_pcall(state, arguments, LUA_MULTRET, 0);
    lua_settop(state, 0);
}

// Presses b_1 only if the manager has a fuzz_talk dialog that is a plain message bubble, so the
// step has no effect before that dialog is shown.
void PressTalk(cQuestManager& quests)
{
    if (auto* talk = dynamic_cast<cPlainMessageBubble*>(quests.DialogForm("fuzz_talk")))
        talk->Press("b_1");
}
// ---- end of the quests ----

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    // Built once and never deleted, so it outlives every input and no teardown order arises at
    // exit.
    static sCommandsWorld* const world = new sCommandsWorld();
    // The level's script is loaded by the first level and stays with the world.
    static cResourceHandleOf<cScriptResource> script;
    cStepReader reader(data, size);
    auto services = std::make_unique<cPlainScreenServices>(*cSceneManager::Instance()->GetRoot());
    auto installed = std::make_unique<cScopedScreenServices>(services.get());
    // Before the level: its script's state sees the quest commands.
    auto questRun = std::make_unique<sQuestRun>(*world);
    sCommandsRun run;
    run.MakeLevel(reader);
    if (!script)
        script.SetByName("fuzz_bay");
    // Without a Lua state no command could run and inputs would pass without testing anything, so
    // a broken setup stops at once.
    lua_State* state = script && script->GetInterface() ? script->GetInterface()->GetState() : nullptr;
    if (!state)
        __builtin_trap();

    for (size_t steps = 0; steps < kMaxSteps && !reader.AtEnd(); ++steps) {
        // Values below kCommands.size() are indices into the command table and the rest are the
        // named steps, so one byte covers both.
        const uint8_t step = reader.Byte() % STEP_KINDS;
        if (step < kCommands.size()) {
            // A building build_custom made is one the script holds from now on.
            if (const int32_t made = CallCommand(state, kCommands[step], reader, run.ids); made && step == 0) {
                run.ids.push_back(made);
                run.buildingIds.push_back(made);
            }
            continue;
        }
        switch (step) {
        case STEP_DELETE_BUILDING: {
            // Its id stays with the script, now stale.
            const uint8_t which = reader.Byte();
            if (!run.buildingIds.empty())
                delete cScriptObjectTable::Get().Resolve<cBuilding>(run.buildingIds[which % run.buildingIds.size()]);
            break;
        }
        case STEP_CLOSE_RESULTS:
            services->CloseResults();
            break;
        case STEP_CLOSE_DIALOG:
            CloseNewestDialog(run.level.get());
            break;
        case STEP_REPLACE_LEVEL:
            // The results hold the level's handler: they close while it is there.
            services->CloseResults();
            run.level.reset();
            run.MakeLevel(reader);
            break;
        case STEP_FORGET_LEVEL:
            // The level object itself stays alive in run.level; only the commands' link to it is
            // cut, so they can be called with no current level.
            cLevelScript::Instance()->SetLevel(nullptr);
            break;
        case STEP_QUEST_COMMAND:
            CallQuestCommand(state, reader, run.ids);
            break;
        case STEP_QUEST_UPDATE: {
            // One byte serves twice: its lowest bit reports the level as finished, and a tenth of
            // its value is the time step. 25 sets finishedLevel and updates by 2.5.
            const uint8_t tenths = reader.Byte();
            if (tenths & 1)
                world->record.finishedLevel = "fuzz_bay";
            questRun->quests->Update(float(tenths) / 10.0f);
            break;
        }
        case STEP_QUEST_CLICK:
            questRun->Click();
            break;
        case STEP_QUEST_PRESS:
            PressTalk(*questRun->quests);
            break;
        case STEP_QUEST_EVENT:
            questRun->Event(reader.Byte());
            break;
        case STEP_SELECT: {
            const uint8_t which = reader.Byte();
            // Resolved by id each time, because an earlier step may have deleted the building; a
            // null result skips the selection.
            cBuilding* building = run.buildingIds.empty() ? nullptr
                                                          : cScriptObjectTable::Get().Resolve<cBuilding>(
                                                                run.buildingIds[which % run.buildingIds.size()]);
            if (building) {
                building->Select();
                building->OnSelected();
            }
            break;
        }
        case STEP_PRESS:
            services->Press(kKnownTexts[reader.Byte() % kKnownTexts.size()]);
            break;
        case STEP_FRAME:
            if (run.level) {
                run.level->PollWaitingList();
                run.level->Update(0.25f);
            }
            break;
        default:
            break;
        }
    }
    // Teardown runs against the order of setup. The results close while the level whose handler
    // they hold exists, then the level and the quests go, and the installed scope ends before the
    // services it points to.
    services->CloseResults();
    run.level.reset();
    questRun.reset();
    installed.reset();
    services.reset();
    // The record belongs to the world and survives the input. Clearing what a run may have changed
    // keeps inputs independent, so a failure can be repeated from its own bytes alone.
    world->record.ResetLevelState();
    world->record.completedLocations.clear();
    world->record.researchPoints = 0;
    for (auto* names : {&world->record.activeQuests, &world->record.enabledCharacters})
        names->clear();
    world->record.questProgress.clear();
    world->record.questStartupFunctions.clear();
    world->record.characterQuests.clear();
    world->record.unlockFlags.clear();
    world->record.finishedLevel.clear();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_level_commands", &TestOneInput, nullptr);

}  // namespace fuzz_level_commands
