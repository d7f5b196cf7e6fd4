#include "sim/Level.h"

#include "core/Logger.h"
#include "core/Random.h"
#include "framework/MessageBoxes.h"
#include "framework/ModalForm.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneLoading.h"
#include "framework/SceneResource.h"
#include "profile/Profile.h"
#include "profile/ProfileManager.h"
#include "resource/DescriptionFileScope.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelEventKinds.h"
#include "sim/LevelMedals.h"
#include "sim/LevelScript.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sim/ScriptedBuilding.h"
#include "sim/ScreenServices.h"
#include "sim/ScriptObjectAllowance.h"
#include "sim/TouristWait.h"
#include "sim/UnlockFlags.h"
#include "sim/Worker.h"
#include "sound/SoundPlayer.h"

#include <array>
#include <utility>

namespace {

// Slot name and the sound resource it plays, in the order the slots are filled.
constexpr std::array<std::pair<const char*, const char*>, 14> kLevelSoundSlots{{
    {"place_building", "place_building"},
    {"building_process", "building_process"},
    {"demolish_process", "demolish_process"},
    {"upgrade_process", "upgrade_process"},
    {"money", "financial_operation"},
    {"drown", "drown_tourist"},
    {"break", "breakdown"},
    {"goal_complete", "goal_complete"},
    {"level_complete", "level_complete"},
    {"process_done", "process_done"},
    {"insert_tourist", "moving_tourist"},
    {"save_tourist", "save_tourist"},
    {"helicopter", "helicopter"},
    {"music", "track02game"},
}};

constexpr float kPerkTimeFactor = 0.75f;
constexpr int32_t kBonusMoney = 5000;
constexpr int32_t kBonusPeople = 2;
constexpr float kBonusMedalSeconds = 30.0f;
constexpr float kSaleByTypeSeconds = 20.0f;

// The buildings' hover popups stay loaded while a level lives.
constexpr std::array<const char*, 2> kLevelKeptScenes{"hotel_popup", "income_popup"};

// A named variable on a counter of the current record: the record may change while
// the level lives, so it is looked up at every read and write.
void BindLevelRecordCounter(cGameObject& level, const char* name, int32_t cPlayerProgress::*field)
{
    BindTypedBinder(&level, name,
                    new cIntCallbackBinder(
                        [field](int32_t& value) {
                            const cPlayerProgress* record = cPlayerProgress::Current();
                            value = record ? record->*field : 0;
                        },
                        [field](const int32_t& value) {
                            if (cPlayerProgress* record = cPlayerProgress::Current())
                                record->*field = value;
                        }));
}

float PerkFactor(const char* research)
{
    return IsUnlocked(research) ? kPerkTimeFactor : 1.0f;
}

} // namespace

cLevel::cLevel(const std::string& name, const cLevelInfo& info) : cGameForm(name, nullptr)
{
    m_info.Assign(info);
    if (!LoadSceneInto(*this, name))
        LOG_ERROR("The level \"%s\" has no scene of its name", name.c_str());
    LoadSceneInto(*this, "stuff");
    Restore();

    ClaimScreen();

    m_arrivalPoint = new cTouristWait("wait", this);
    cMatrix4 away = cMatrix4::Identity;
    away.SetTranslation({-1000.0f, -1000.0f, 1000.0f});
    m_arrivalPoint->Transform().SetWorldMatrix(away);
    for (const char* scene : kLevelKeptScenes) {
        cSceneResourceHandle kept;
        if (kept.SetByName(scene))
            m_keptResources.push_back(kept);
    }
    m_rescue = std::make_unique<cLevelRescue>(*this);

    if (cGameObject* fieldObject = FindChild("field"))
        m_ground.Field().Init(*this, *fieldObject);
    else
        LOG_ERROR("The level \"%s\" has no child \"field\": it runs without a field", name.c_str());
    // Only a level with a field starts: one without leaves the level played on its times.
    if (GetField().Width() != 0)
        ResetMedalTimes(ScreenServices().Hud());

    ScreenServices().Quests().CloseScriptWindows();
    ScreenServices().Screen().CloseOptions();
    ScreenServices().Hud().SetWorkerTotals(0, 0);

    cLevelScript::Instance()->SetLevel(this);
    BindNamedVariables();
    m_script = std::make_unique<cLevelScriptHost>(*this);
    m_beingBuilt = true;
    CallScriptFunction("OnLoading");
    m_beingBuilt = false;
    m_goalClosed = MakeDelegate(this, &cLevel::OnGoalClosed);

    iWalkArea::SetActive(this);
    if (cLevel* shown = cLevelSession::ShownLevel(); shown && shown->GetState() == STATE_CLOSED)
        shown->DeleteLater();
    cLevelSession::LevelBuilt(*this);

    for (const auto& [slot, sound] : kLevelSoundSlots)
        m_soundSlots[slot].SetByName(sound);
    ReadPerks();
}

cLevel::~cLevel()
{
    // The screen shows the newest level: an older one deleted later leaves it alone.
    if (cLevelSession::ShownLevel() == this) {
        ScreenServices().ToolCursor().Cancel();
        iGameScreenService& screen = ScreenServices().Screen();
        for (const char* event : {"on_build", "on_cancel_build", "on_restart", "on_map"})
            screen.SetLevelHandler(event, cDelegateRef());
        screen.SetLevel(nullptr);
    }
    cLevelSession::LevelGone(*this);
    if (cLevelScript::IsAlive())
        cLevelScript::Instance()->ForgetLevel(this);
    if (iWalkArea::Active() == static_cast<iWalkArea*>(this))
        iWalkArea::SetActive(nullptr);
    m_opening.ClearFallList();
    m_events.Clear();
    SilenceResultsHandler();
    // The field lets go of its buildings and roads first, so that each building leaves
    // an empty list instead of walking every cell; the children go while the level is
    // whole, so that a building may still leave the waiting list as it goes.
    m_ground.Field().Reset();
    while (!GetChildren().empty())
        delete GetChildren().back();
}

void cLevel::ClaimScreen()
{
    iGameScreenService& screen = ScreenServices().Screen();
    screen.SetLevel(this);
    screen.SetLevelHandler("on_build", MakeDelegate(this, &cLevel::OnShopBuild));
    screen.SetLevelHandler("on_cancel_build", MakeDelegate(this, &cLevel::OnShopCancelBuild));
    screen.SetLevelHandler("on_restart", MakeDelegate(this, &cLevel::OnRestart));
    screen.SetLevelHandler("on_map", MakeDelegate(this, &cLevel::OnMap));
}

void cLevel::Reclaim()
{
    ClaimScreen();
    cLevelScript::Instance()->SetLevel(this);
    m_script->RegisterCommands();
    iWalkArea::SetActive(this);
    cLevelSession::LevelBuilt(*this);
    ShowWorkerTotals();
}

void cLevel::ShowWorkerTotals()
{
    if (const cPlayerProgress* record = cPlayerProgress::Current())
        ScreenServices().Hud().SetWorkerTotals(record->levelWorkers - record->busyWorkers, record->levelWorkers);
}

bool cLevel::GiveWay()
{
    KeepResultOfMetGoals();
    if (GetState() == STATE_DISAPPEARING || GetState() == STATE_CLOSED)
        return false;
    Hide();
    return true;
}

void cLevel::BindNamedVariables()
{
    BindPropertyCallbacks(this, "road_load", nullptr, [this](const std::string& name) { SetRoadSet(name); });
    Properties().BindFloat("road_speed", &cWorker::sRoadSpeed);
    BindTypedProperty<float>(this, "drown_probability", &m_clock, &cLevelClock::DrownProbability,
                             &cLevelClock::SetDrownProbability);
    BindLevelRecordCounter(*this, "max_people", &cPlayerProgress::maxPeople);
    BindLevelRecordCounter(*this, "initial_people", &cPlayerProgress::levelPeople);
    BindLevelMedalTimes(*this);
    BindTypedProperty<float>(this, "refill_check", &m_clock, &cLevelClock::RefillCheck, &cLevelClock::SetRefillCheck);
    BindTypedProperty<float>(this, "repair_check", &m_clock, &cLevelClock::RepairCheck, &cLevelClock::SetRepairCheck);
    BindTypedProperty<float>(this, "drown_check", &m_clock, &cLevelClock::DrownCheck, &cLevelClock::SetDrownCheck);
    Properties().BindFloat("random_event_check", &m_randomEventCheck);
    BindLevelRecordCounter(*this, "money", &cPlayerProgress::levelMoney);
    BindLevelRecordCounter(*this, "workers", &cPlayerProgress::levelWorkers);
    BindLevelRecordCounter(*this, "materials", &cPlayerProgress::levelMaterials);
}

void cLevel::PlayAnimations(const std::string& name)
{
    Motion().PlayMotion(name);
    VisualTree().PlayAnimation(name);
}

void cLevel::Show()
{
    PlayMusicOf(m_soundSlots["music"]);
    cGameForm::Show();
    PlayAnimations("start");
    m_clock.Start();
    iGameScreenService& screen = ScreenServices().Screen();
    screen.RefreshCounters();
    screen.ResetPages();
    screen.SetEnabled(true);
    RebuildPeriodicEvents();
    Init();
}

void cLevel::RebuildPeriodicEvents()
{
    const cLevelEventTypes* types = cLevelEventTypes::Instance();
    cLevelEventSchedule::Owned events;
    const auto repeating = [&events](std::unique_ptr<cLevelEvent> event, float period, float duration) {
        event->repeat = true;
        event->period = period;
        event->duration = duration;
        events.push_back(std::move(event));
        return events.back().get();
    };
    if (auto drown = types->Create(types->IndexOf("drown_tourist"), *this))
        repeating(std::move(drown), m_clock.DrownCheck(), 0.0f)->targets.push_back("1");
    cLevelEvent* refill = repeating(std::make_unique<cRunOutOfStockEvent>(*this), m_clock.RefillCheck(), 0.0f);
    cLevelEvent* breakdown = repeating(std::make_unique<cBreakdownEvent>(*this), m_clock.RepairCheck(), 0.0f);
    if (const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
        for (const auto& [typeName, config] : catalogue->Configs()) {
            if (config.periodicityBuyTime > 0.0f)
                if (auto sale = types->Create(types->IndexOf("sale_by_type"), *this))
                    repeating(std::move(sale), config.periodicityBuyTime, kSaleByTypeSeconds)
                        ->targets.push_back(typeName);
            refill->targets.push_back(typeName);
            breakdown->targets.push_back(typeName);
        }
    m_events.SetPeriodic(std::move(events));
}

void cLevel::Init()
{
    // The buildings laid out share a few description files: each is parsed once for all of them.
    cDescriptionFileScope descriptions;
    // No rescue outlives the run it began in: a flight left under way could never end.
    m_rescue->Reset();
    iGameScreenService& screen = ScreenServices().Screen();
    screen.SetFrozen(true);
    PlayAnimations("start");
    screen.ResetPages();
    m_clock.Restart();
    m_ambience.Clear();
    // What the scripts may make is counted afresh for each run of a level.
    cScriptObjectAllowance::Restart();
    cBuilding::ClearSelection();
    ClearWaitingList();
    m_opening.ClearFallList();
    // The buildings go first: they hand their workers back to the counters reset next.
    m_ground.Field().Reset();
    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->ResetLevelState();
    ScreenServices().Hud().Reset();
    screen.ResetLevelState();
    // Not started while its script initialises it: a level_complete there waits.
    m_opening.SetStarted(false);
    m_script->SwitchOn();
    // A set-up that was stopped, or one of whose commands was refused, left the level without
    // part of what it needs (its description, its money, its goals).
    const int64_t refusalsBefore = cScriptObjectAllowance::Refusals();
    m_setUpChainCut = false;
    m_settingUp = true;
    const bool ended = CallScriptFunction("Initialize");
    m_settingUp = false;
    m_setUpFailed = !ended || m_setUpChainCut || cScriptObjectAllowance::Refusals() != refusalsBefore;
    if (m_setUpFailed) {
        // Without its set-up the level holds no tasks, and no tasks count as all done.
        LOG_ERROR("The location \"%s\" could not set itself up (its script's Initialize %s): it is not "
                  "played, and the player is offered to start it again or go back to the map",
                  GetName().c_str(), ended ? "had a command refused" : "failed");
        m_completeWaits = false;
    }
    m_arrivalPoint->ClearWaiting();
    ScreenServices().Hud().SyncPeople();
    m_events.RestartTimed();
    ReadPerks();
    ApplyBonusPerks();
    m_opening.Prepare(m_ground.Field());
}

bool cLevel::AdmitsLevelAsked(const std::string& location, int32_t& chain)
{
    chain = 0;
    if (m_beingBuilt) {
        LOG_ERROR("The location \"%s\" asked for \"%s\" while it was being built: refused, it goes on",
                  GetName().c_str(), location.c_str());
        return false;
    }
    if (!m_settingUp)
        return true;
    chain = m_setUpChain + 1;
    if (chain <= kMaxSetUpChain)
        return true;
    if (!m_setUpChainCut)
        LOG_ERROR("The location \"%s\" asked from its set-up for \"%s\", after %d levels in a row each started "
                  "from the set-up of the one before: refused, so that levels do not replace each other without end",
                  GetName().c_str(), location.c_str(), int(m_setUpChain));
    m_setUpChainCut = true;
    return false;
}

void cLevel::ApplyBonusPerks()
{
    iLevelHudService& hud = ScreenServices().Hud();
    if (IsUnlocked("dop_1"))
        hud.AddMoney(kBonusMoney, true);
    if (IsUnlocked("dop_2"))
        hud.AddPeople(kBonusPeople);
    if (IsUnlocked("dop_3"))
        ExtendMedalTimes(hud, kBonusMedalSeconds);
}

void cLevel::Hide()
{
    // A question about the level must not stay over what follows it.
    cMessageBoxes::HideAll();
    ScreenServices().Screen().SetEnabled(false);
    cMatrix4 away = cMatrix4::Identity;
    away.SetTranslation({0.0f, 0.0f, -300.0f});
    Transform().SetLocalMatrix(away);
    cGameForm::Hide();
    ClearWaitingList();
    m_rescue->HideSwimmer();
    // Without a profile manager no profile is current.
    if (cProfile* profile = cProfileManager::Exists() ? GetCurrentProfile() : nullptr)
        profile->Save();
    if (cQuestManager* quests = cQuestManager::Get())
        quests->HideAllForms();
}

void cLevel::SelectState(uint32_t state)
{
    cGameForm::SelectState(state);
    switch (state) {
    case STATE_APPEARING:
        // The level shows at once, held at the first frame of its appearing.
        Motion().StopNamedMotion("appear");
        VisualTree().PauseNamedAnimation("appear");
        break;
    case STATE_DISAPPEARING:
        ScreenServices().Flow().ShowShade();
        break;
    case STATE_CLOSED:
        // The level is its own owner: it goes once it has closed.
        if (GetState() == STATE_CLOSED)
            DeleteLater();
        break;
    default:
        break;
    }
}

bool cLevel::IsAppearFinished(float dt)
{
    iGameFlowService& flow = ScreenServices().Flow();
    if (flow.ShadeState() == STATE_APPEARING)
        return false;
    if (flow.ShadeState() == STATE_WORKING)
        flow.HideShade();
    if (flow.ShadeState() == STATE_DISAPPEARING || !cGameForm::IsAppearFinished(dt))
        return false;
    OpenGoals();
    return true;
}

bool cLevel::IsDisappearFinished(float dt)
{
    iGameFlowService& flow = ScreenServices().Flow();
    if (flow.ShadeState() == STATE_APPEARING || !cGameForm::IsDisappearFinished(dt))
        return false;
    ScreenServices().Screen().HideScreen();
    flow.HideShade();
    return true;
}

void cLevel::OpenGoals()
{
    if (!HasFailedSetUp())
        ScreenServices().Goals().OpenWithCallback(m_goalClosed);
}

void cLevel::OnGoalClosed(DelegateWord)
{
    m_opening.EnableFall(true);
    CallScriptFunction("on_goal_closed");
}

void cLevel::OnMap(cGameObject*)
{
    m_leftByPlayer = true;
    KeepResultOfMetGoals();
    cLevelSession::SetLeaving(this);
    FireEvent("on_level_stop", this);
}

void cLevel::OnResultsClosed(cGameObject*)
{
    CallScriptFunction("OnLevelComplete");
    FireEvent("on_level_stop", this);
}

void cLevel::OnRestart(cGameObject*)
{
    // Undoes what the level description changed in the catalogue.
    if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
        catalogue->Load();
    // Only the level's own reference goes: the script runs afresh once nobody else holds it.
    m_script->Reload();
    // A completion the run before still waited for goes with it.
    m_completeWaits = false;
    // The reopened goals window is no place to carry a building over.
    ScreenServices().ToolCursor().Cancel();
    Init();
    PlayAnimations("start");
    OpenGoals();
    PlayAnimations("working");
}

void cLevel::OnShopBuild(cGameObject*)
{
    m_ground.Field().ShowBuildOverlay(true);
}

void cLevel::OnShopCancelBuild(cGameObject*)
{
    m_ground.Field().ShowBuildOverlay(false);
}

void cLevel::RemoveBuilding(cBuilding& building)
{
    m_ground.RemoveBuilding(building);
    m_opening.Remove(building);
}

std::span<const std::pair<const char*, const char*>> cLevel::SoundSlotTable()
{
    return kLevelSoundSlots;
}

void cLevel::PlaySound(const std::string& slot)
{
    PlayEffect(m_soundSlots[slot]);
}

void cLevel::StopSound(const std::string& slot)
{
    const auto found = m_soundSlots.find(slot);
    if (found != m_soundSlots.end() && found->second)
        cSoundPlayer::Instance()->StopSound(found->second.Get(), 0.0f);
}

void cLevel::ReadPerks()
{
    m_repairFactor = PerkFactor("str_1");
    m_upgradeFactor = PerkFactor("str_2");
    m_buildFactor = PerkFactor("str_3");
    m_touristLevel = IsUnlocked("tour_3") ? 4 : IsUnlocked("tour_2") ? 3 : IsUnlocked("tour_1") ? 2 : 1;
}

iFieldBuilding* cLevel::CreateBuilding(const std::string& typeName)
{
    return cBuildingCatalogue::Instance()->CreateBuilding(typeName, this);
}

iFieldBuilding* cLevel::CreateScriptedBuilding(const std::string& typeName)
{
    return cScriptedBuilding::Create(typeName, this);
}

void cLevel::OnBuild(iFieldBuilding& building)
{
    CallScriptEvent("OnBuild", &building.FieldObject());
}

int32_t cLevel::PlacingPadType() const
{
    const BuildingConfig* carried = ScreenServices().ToolCursor().Carried();
    return carried ? carried->padType : 0;
}

void cLevel::DrownTourist()
{
    const int32_t cell = m_drowningAllowed ? m_ground.Field().RandomDrownCell() : -1;
    if (cell < 0)
        return;
    const int32_t kind = m_touristLevel > 0 ? Random() % m_touristLevel : 0;
    // One figure per kind: the one on the rope stays with its rescue.
    if (!m_rescue->IsFigureFree(kind))
        return;
    PlaySound("drown");
    CallScriptEvent("OnTouristDrow", m_rescue->Drown(m_ground.Field(), cell, kind));
}

cLevelDialog::cLevelDialog(cLevel& level, const std::string& formName, const std::string& function)
    : m_level(level), m_function(function)
{
    cSceneResourceHandle scene;
    if (!scene.SetByName(formName) || !scene->Data())
        return;
    m_form = new cModalForm(formName, &level);
    m_form->Load(scene->Root());
    m_form->SetHandlerAtPath("back/close", "on_click", MakeDelegate(this, &cLevelDialog::OnClose));
}

void cLevelDialog::OnClose(cGameObject*)
{
    if (m_form)
        m_form->Hide();
    if (!m_function.empty())
        m_level.CallScriptFunction(m_function.c_str());
    m_level.SetPaused(false);
    ScreenServices().Screen().SetPaused(false);
}
