// The commands a level's script steers its level with, registered by the level
// under their script names.
#include "sim/Level.h"

#include "core/Logger.h"
#include "core/NameRegistry.h"
#include "framework/ModalForm.h"
#include "framework/NamedSound.h"
#include "script/ScriptArgs.h"
#include "script/ScriptObjectTable.h"
#include "sim/Building.h"
#include "sim/PlayerProgress.h"
#include "sim/RepairableBuilding.h"
#include "sim/QuestManager.h"
#include "sim/ScriptedBuilding.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// A sound effect is only replaced once it has ended.
constexpr float kEffectPeriod = 10'000'000.0f;

std::string CommandText(const cScriptArgs* args, int index)
{
    std::string text;
    args->GetString(index, text);
    return text;
}

// The building a script passed by its id, when the field lists it.
iFieldBuilding* ListedBuildingArg(const cField& field, const cScriptArgs* args, int index)
{
    int id = 0;
    args->GetInt(index, id);
    auto* building = dynamic_cast<iFieldBuilding*>(cScriptObjectTable::Get().Find(id));
    return building ? field.FindBuilding(building) : nullptr;
}

// Points come from the island map's description: a damaged one must not overflow the record.
int32_t AddPoints(int32_t points, int32_t more)
{
    return int32_t(std::clamp(int64_t(points) + more, int64_t(INT_MIN), int64_t(INT_MAX)));
}

} // namespace

void cLevel::CmdBuildCustom(cScriptArgs* args)
{
    int cell = 0;
    args->GetInt(1, cell);
    iFieldBuilding* building = m_field.PlaceScriptedBuilding(cell, CommandText(args, 2), true);
    args->PushInt(building ? cScriptObjectTable::Get().IdOf(&building->FieldObject()) : 0);
}

void cLevel::CmdCustomCommand(cScriptArgs* args)
{
    int id = 0;
    args->GetInt(1, id);
    if (cScriptedBuilding* building = ScriptedBuildingRegistry::Find(cScriptObjectTable::Get().Find(id)))
        building->RunCommand(CommandText(args, 2), *args);
}

void cLevel::CmdBuildingCount(cScriptArgs* args)
{
    const std::string type = CommandText(args, 1);
    bool wantOwn = true;
    bool testParameter = false;
    std::string parameter;
    int value = 0;
    // With exactly two arguments the second one is ignored.
    if (args->GetCount() > 2) {
        parameter = CommandText(args, 2);
        if (parameter == "player_own") {
            args->GetBool(3, wantOwn);
        } else {
            testParameter = true;
            args->GetInt(3, value);
        }
    }
    int count = 0;
    for (iFieldBuilding* placed : m_field.Buildings()) {
        if (placed->FieldObject().GetName() != type)
            continue;
        const auto* building = dynamic_cast<const cBuilding*>(placed);
        if (!building || building->IsPlayerOwn() != wantOwn)
            continue;
        // Counted as standing: working, or the state 2 no process writes.
        const int32_t state = building->ProcessState();
        if (state != cBuilding::STATE_WORKING && state != 2)
            continue;
        if (testParameter && !building->MeetsRequirement(parameter, value))
            continue;
        ++count;
    }
    args->PushInt(count);
}

void cLevel::CmdUpgrade(cScriptArgs* args)
{
    if (iFieldBuilding* building = ListedBuildingArg(m_field, args, 1))
        building->FieldObject().SetPropertyById(cNameRegistry::Instance()->GetId("upgrade"), CommandText(args, 2));
}

void cLevel::CmdGetLocVar(cScriptArgs* args)
{
    std::string name;
    args->GetString(1, name);
    std::string value;
    m_localVariables.GetValue(name, value);
    args->PushString(value);
}

void cLevel::CmdSetLocVar(cScriptArgs* args)
{
    std::string name;
    std::string value;
    args->GetString(1, name);
    args->GetString(2, value);
    m_localVariables.SetValue(name, value);
}

void cLevel::CmdLoadXml(cScriptArgs* args)
{
    LoadXml(CommandText(args, 1));
}

void cLevel::CmdSetBuildingParam(cScriptArgs* args)
{
    if (iFieldBuilding* building = ListedBuildingArg(m_field, args, 1))
        building->FieldObject().SetPropertyById(cNameRegistry::Instance()->GetId(CommandText(args, 2)),
                                                CommandText(args, 3));
}

void cLevel::CmdLevelComplete(cScriptArgs*)
{
    // Results shown while the level still opens would end under its goals window and
    // its opening; they wait for the start.
    if (!started) {
        if (!m_completeWaits)
            LOG_WARNING("The level \"%s\" completes before it has started: its results wait for the start",
                     GetName().c_str());
        m_completeWaits = true;
        return;
    }
    CompleteLevel();
}

void cLevel::CompleteLevel()
{
    PlaySound("level_complete");
    if (!finished) {
        iScreenServices& services = ScreenServices();
        const int32_t result = ResultOfMedal(services.Hud().GetMedal());
        if (cPlayerProgress* record = cPlayerProgress::Current()) {
            LocationResult& best = record->completedLocations[GetName()];
            if (best.medal < result) {
                best.medal = result;
                best.people = services.Hud().HousedTourists();
            }
            // Earned by every finish, also one that does not beat the best.
            record->researchPoints = AddPoints(record->researchPoints, m_info.ResearchPointsFor(result));
        }
        services.Screen().SetFrozen(true);
        services.Screen().CloseOptions();
        finished = true;
        services.Flow().ShowResults(m_info, ResultsClosedHandler());
    }
    sEnding = this;
}

void cLevel::CmdStopLevel(cScriptArgs* args)
{
    bool stop = false;
    args->GetBool(1, stop);
    paused = stop;
    ScreenServices().Screen().SetPaused(stop);
    cGameObject* figure = TouristFigure(m_drowningKind);
    if (!figure || !figure->IsVisible())
        return;
    if (stop) {
        figure->VisualTree().PauseNamedAnimation("build");
        figure->Motion().StopNamedMotion("build");
    } else {
        figure->VisualTree().ResumeNamedAnimation("build");
        figure->Motion().ResumeNamedMotion("build");
    }
}

void cLevel::CmdStartAnimation(cScriptArgs* args)
{
    std::string name;
    args->GetString(1, name);
    PlayAnimations(name);
}

// The building families fill this one.
void cLevel::CmdBreakBuilding(cScriptArgs* args)
{
    int id = 0;
    args->GetInt(1, id);
    const cGameObject* object = cScriptObjectTable::Get().Find(id);
    for (cRepairableBuilding* building : RepairableRegistry::All())
        if (building == object) {
            building->Break();
            return;
        }
}

void cLevel::CmdSetSoundEffect(cScriptArgs* args)
{
    AmbientSound ambient;
    if (!SetNamedSound(ambient.sound, CommandText(args, 1), "set_sound_effect"))
        return;
    args->GetBool(2, ambient.music);
    args->GetFloat(3, ambient.period);
    if (!ambient.music)
        ambient.period = kEffectPeriod;
    // The quests keep every such sound loaded until the game ends.
    if (cQuestManager* quests = cQuestManager::Get())
        quests->KeepSound(ambient.sound->Name(), ambient.sound);
    m_ambientSounds.push_back(std::move(ambient));
}

void cLevel::CmdDisplayDlg(cScriptArgs* args)
{
    const std::string formName = CommandText(args, 1);
    auto dialog = std::make_unique<cLevelDialog>(*this, formName, CommandText(args, 2));
    cModalForm* form = dialog->Form();
    if (!form) {
        LOG_WARNING("The level \"%s\" has no dialog \"%s\": there is no scene of that name", GetName().c_str(),
                    formName.c_str());
        return;
    }
    m_dialogs.push_back(std::move(dialog));
    form->Show();
    paused = true;
    ScreenServices().Screen().SetPaused(true);
}

void cLevel::CmdStartRandomAt(cScriptArgs* args)
{
    args->GetFloat(1, startRandomAt);
}

void cLevel::CmdSetFall(cScriptArgs* args)
{
    args->GetBool(1, fallEnabled);
}

void cLevel::CmdAllowDemolish(cScriptArgs* args)
{
    args->GetBool(1, demolishAllowed);
}

void cLevel::CmdAllowDrow(cScriptArgs* args)
{
    args->GetBool(1, drowningAllowed);
}

void cLevel::CmdPlayTime(cScriptArgs* args)
{
    args->GetFloat(1, levelClock);
}

namespace {

// Calls the level's OnResultsClosed while the level lives; the screen may close its
// results after the level went (a script replaced the level first).
class cResultsClosedDelegate : public cDelegate
{
public:
    explicit cResultsClosedDelegate(cLevel* level) : level(level) {}
    const void* Object() const override { return level; }
    cFunctionKey Function() const override { return {}; }
    DelegateWord Invoke(DelegateWord) override
    {
        if (level)
            level->OnResultsClosed();
        return 0;
    }

    cLevel* level;
};

} // namespace

cDelegateRef cLevel::ResultsClosedHandler()
{
    if (!m_resultsHandler)
        m_resultsHandler = cDelegateRef(new cResultsClosedDelegate(this));
    return m_resultsHandler;
}

void cLevel::SilenceResultsHandler()
{
    if (m_resultsHandler)
        static_cast<cResultsClosedDelegate*>(m_resultsHandler.get())->level = nullptr;
}
