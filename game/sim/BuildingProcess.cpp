// The timed processes of a building: build, sale and demolition, the workers they
// wait for and what their ends move.
#include "sim/Building.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/HintController.h"
#include "sim/BuildingCatalogue.h"
#include "sim/BuildingEffects.h"
#include "sim/Level.h"
#include "sim/LevelSession.h"
#include "sim/ScreenServices.h"

namespace {

// Money and materials a building gives back, as fractions of its value.
constexpr double kResaleCostFactor = 1.1;
constexpr double kDemolitionReturn = 0.8;

// Null without a catalogue, so each start below can pass the result straight on to StartProcess.
const cSceneResource* CatalogueScene(eCatalogueScene scene)
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    return catalogue ? catalogue->GetScene(scene) : nullptr;
}

} // namespace

// Guards the three starts, which read the type's config unchecked afterwards. The flag keeps a
// building without a type from logging more than one warning, however many processes are tried on
// it.
bool cBuilding::HasConfigFor(const char* process)
{
    if (GetConfig())
        return true;
    if (!m_reportedNoConfig)
        LOG_WARNING("Building \"%s\" has no type in the catalogue and cannot run its %s", GetName().c_str(), process);
    m_reportedNoConfig = true;
    return false;
}

void cBuilding::StartBuild()
{
    if (!HasConfigFor("build"))
        return;
    const BuildingConfig& config = *GetConfig();
    m_processState = STATE_BUILDING;
    // The materials are paid when the build starts, before any worker has arrived.
    ScreenServices().Hud().AddMaterials(-config.materials);
    ShowChild("builds", true);
    ShowChild("parent", false);
    // One duration goes to the motion, the animation and the bar, so that they keep step. A
    // building time of 20 with a level factor of 0.5 gives 10; without a level the factor is 1.
    const float duration = config.buildingTime * (m_level ? m_level->BuildFactor() : 1.0f);
    Motion().SetMotionLength("build_process", duration);
    VisualTree().SetAnimationSpeed("build_process", duration);
    PlayAnimations("build_prepare");
    m_processSound = "building_process";
    ShowIncomeSign(false);
    StartProcess(CatalogueScene(SCENE_BUILDING_BARS), config.worker, duration);
}

void cBuilding::StartSale()
{
    if (!HasConfigFor("sale"))
        return;
    if (m_level)
        m_level->PlaySound("money");
    m_processState = STATE_SALE;
    // A sale needs no workers, so the first TryStartWork goes through at once.
    StartProcess(CatalogueScene(SCENE_SELL_BARS), 0, GetConfig()->buildingTime);
    ScreenServices().Screen().SetFrozen(false);
    m_cancelCommand = "cancel_sell";
}

void cBuilding::StartDemolish()
{
    if (!HasConfigFor("demolition"))
        return;
    m_processState = STATE_DEMOLITION;
    ShowIncomeSign(false);
    StartProcess(CatalogueScene(SCENE_DEMOLISHING_BARS), GetConfig()->demolishWorkers, GetConfig()->demolishTime);
    ScreenServices().Screen().SetFrozen(false);
    m_cancelCommand = "cancel_demolish";
}

// Prepares the process and puts the building on the level's waiting list; the bar starts to run
// only when TryStartWork finds enough workers. The caller sets the process state first, since
// TryStartWork and OnProcessDone choose by it.
void cBuilding::StartProcess(const cSceneResource* barScene, int32_t workers, float duration)
{
    m_arrivedWorkers = 0;
    // Workers of a process that this one replaces go back before the new need is set.
    ScreenServices().Hud().ReturnWorkers(*this);
    ShowProgressBar(barScene, duration);
    m_requiredWorkers = workers;
    m_arrivedWorkers = 0;
    m_hints->SetHintEnabled(this, false);
    if (m_level) {
        // A process started over another one waits once.
        m_level->RemoveWaiting(*this);
        m_level->AddWaiting(*this);
    }
    OnProcessStarted();
}

bool cBuilding::TryStartWork()
{
    // The request names the full need, not the shortfall: with 1 of 3 workers present it still
    // passes 3.
    if (m_arrivedWorkers < m_requiredWorkers) {
        ScreenServices().Hud().SendWorkers(m_requiredWorkers, *this);
        return false;
    }
    if (m_level && !m_processSound.empty())
        m_level->PlaySound(m_processSound);
    if (m_processState == STATE_BUILDING) {
        PlayAnimations("build_process");
        PlayBuildingEffect(*this, "smoke", true);
    } else if (m_processState == STATE_DEMOLITION)
        PlayBuildingEffect(*this, "dust", true);
    StartProgressBar();
    return true;
}

// The required number stays as it is, so the next TryStartWork asks for the workers again.
void cBuilding::ReleaseWorkers()
{
    m_arrivedWorkers = 0;
    ScreenServices().Hud().ReturnWorkers(*this);
}

// Shared end of finished and cancelled processes. The part before the switch undoes what the start
// set up; the switch then applies the result of the state that ended.
void cBuilding::OnProcessDone()
{
    m_cancelCommand.clear();
    m_arrivedWorkers = 0;
    ScreenServices().Hud().ReturnWorkers(*this);
    if (!m_processSound.empty()) {
        if (m_level)
            m_level->StopSound(m_processSound);
        // Cleared so that a later sale or demolition does not play the building sound again.
        m_processSound.clear();
    }
    m_hints->SetHintEnabled(this, true);
    switch (m_processState) {
    case STATE_BUILDING:
        ShowChild("builds", false);
        ShowChild("parent", true);
        PlayAnimations("done");
        StopBuildingEffect(*this, "smoke");
        PlayBuildingEffect(*this, "sparkles", false);
        if (m_level)
            m_level->CallScriptEvent("OnBuildComplete", this);
        m_processState = STATE_WORKING;
        ShowIncomeSign(m_playerOwn);
        if (m_level)
            m_level->PlaySound("process_done");
        break;
    case STATE_SALE: {
        m_processState = STATE_WORKING;
        if (m_level)
            m_level->CallScriptEvent("OnSellComplete", this);
        const int32_t price = GetPrice();
        // Equal bounds make OnForSale skip both the draw and the rounding to hundreds: a building
        // sold at 250 is offered again at exactly 275.
        m_minCost = m_maxCost = int32_t(double(price) * kResaleCostFactor);
        SetPlayerOwn(false);
        ScreenServices().Hud().AddMoney(price, false);
        PlayAnimations("sale_sfx");
        if (cGameObject* money = FindByPath("pb/sfx/income/money"))
            money->SetPropertyByName("text", std::string("+").append(IntToText(price)));
        break;
    }
    case STATE_DEMOLITION:
        OnDemolished();
        // From here Update only waits for the demolition to play out and then calls
        // FinishDemolition.
        m_demolishing = true;
        PlayAnimations("build_prepare");
        PlayAnimations("demolish_process");
        if (m_level)
            m_level->PlaySound("demolish_process");
        if (sSelected == this)
            ClearSelection();
        break;
    default: break;
    }
}

void cBuilding::CancelProcess()
{
    if (m_level)
        m_level->RemoveWaiting(*this);
    RemoveProgressBar();
    StopBuildingEffect(*this, "smoke");
    StopBuildingEffect(*this, "dust");
    // Set before OnProcessDone so that its switch matches no case: a cancelled process ends
    // without money, script events or demolition.
    m_processState = STATE_WORKING;
    OnProcessDone();
    m_cancelCommand.clear();
    // A demolition hid the income sign; the building goes on earning.
    ShowIncomeSign(m_playerOwn);
}

void cBuilding::Update(float dt)
{
    cPlaceable::Update(dt);
    if (!IsPaused())
        HideIdleBuildingEffects(*this);
    if (m_demolishing) {
        // Both the motion and the animation must have ended. The pending check keeps
        // FinishDemolition from running again, as the object outlives its DeleteLater call.
        if (!IsDeletePending() && !Motion().IsMotionPlaying("demolish_process") &&
            !VisualTree().IsAnimationPlaying("demolish_process"))
            FinishDemolition();
        return;
    }
    if (cLevelSession::LeavingLevel())
        return;
    UpdateSelection();
    UpdateOffer(dt);
}

void cBuilding::FinishDemolition()
{
    // The script hears of it while the building is still visible and listed in the level.
    if (m_level)
        m_level->CallScriptEvent("OnDemolishComplete", this);
    SetVisible(false);
    if (m_level)
        m_level->RemoveBuilding(*this);
    // The fraction is cut off: a materials value of 33 gives back 26.
    ScreenServices().Hud().AddMaterials(int32_t(double(GetMaterialsValue()) * kDemolitionReturn));
    // Update of this same object is still on the call stack, so it cannot be deleted here
    // directly.
    DeleteLater();
}
