#include "sim/Level.h"

#include "app/Win32Application.h"
#include "core/Random.h"
#include "core/StringHelpers.h"
#include "graphics/GraphicsBase.h"
#include "script/ScriptInterface.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Hotel.h"
#include "sim/Human.h"
#include "sim/LevelEvent.h"
#include "sim/OptionalObjects.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"
#include "sound/SoundPlayer.h"

#include <cmath>

namespace {

constexpr float kFallInterval = 0.3f;      // seconds between two falling buildings
constexpr float kHelicopterSpeed = 400.0f; // units per second
constexpr float kHelicopterArrival = 0.0001f;
constexpr float kSurfacingZ = -1000.0f;
constexpr float kOnTimerPeriod = 1.0f; // seconds
// The design screen, for a frame drawn without graphics.
const cBoundingBox kUpdateDesignScreen{{0, 0, 0}, {1024, 768, 0}};

bool IsPlayingOn(cGameObject& object, const std::string& name)
{
    return object.VisualTree().IsAnimationPlaying(name) || object.Motion().IsMotionPlaying(name);
}

void PlayBothOn(cGameObject& object, const std::string& name)
{
    object.VisualTree().PlayAnimation(name);
    object.Motion().PlayMotion(name);
}

bool IsAppInForeground()
{
    return cWin32Application::Exists() && cWin32Application::Instance()->IsForeground();
}

cBoundingBox ScreenBox()
{
    const cGraphicsBase* graphics = GetGraphics();
    return graphics ? graphics->GetViewportBox() : kUpdateDesignScreen;
}

} // namespace

void cLevel::Update(float dt)
{
    cBuildingCatalogue::Instance();
    // A selected income building shows the markers of the hotels it reaches again.
    for (cHotel* hotel : HotelRegistry::All())
        if (hotel->IsPlayerOwn())
            hotel->HideRangeMarker();
    UpdateAmbientSound(dt);
    iGameScreenService& screen = ScreenServices().Screen();
    const float playStep = paused || screen.IsBusy() ? 0.0f : dt;
    UpdatePassersBy(dt);
    UpdateFall(dt);
    if (m_completeWaits && started) {
        m_completeWaits = false;
        CompleteLevel();
    }
    if (finished) {
        cGameForm::Update(dt);
        return;
    }

    if (cPlayerProgress* record = cPlayerProgress::Current())
        record->levelTime += playStep;
    drownTimer += playStep;
    if (drownTimer >= drownCheck)
        m_field.ClearCoverMarks();

    iLevelHudService& hud = ScreenServices().Hud();
    hud.ClearIncome();
    // The in-game options window pauses the level: its buildings and walkers stand still.
    if (!screen.IsOptionsVisible())
        cGameForm::Update(dt);
    hud.SetIncomeText();

    levelClock += playStep;
    StepPendingEvents();

    if (hud.GetMedal() == iLevelHudService::MEDAL_NONE || (startRandomAt > 0.0f && startRandomAt < levelClock))
        UpdateRandomEvents(playStep);
    UpdateRescue(playStep);

    if (m_incomeDisplay && m_incomeDisplay->IsVisible() && !m_incomeDisplay->Motion().IsAnyMotionPlaying())
        m_incomeDisplay->SetVisible(false);
    UpdateOnTimer(playStep);
    PollWaitingList();
}

void cLevel::StepPendingEvents()
{
    m_steppingEvents = true;
    while (!m_pendingEvents.empty()) {
        cLevelEvent* event = m_pendingEvents.front();
        if (!event->Step(levelClock))
            break;
        // A description loaded by the event's script has replaced the list: it starts anew.
        if (!m_pendingEvents.empty() && m_pendingEvents.front() == event)
            m_pendingEvents.erase(m_pendingEvents.begin());
    }
    m_steppingEvents = false;
    DeleteLevelEvents(m_retiredEvents);
}

bool cLevel::IsAmbientSoundPlaying() const
{
    if (m_ambientIndex < 0 || size_t(m_ambientIndex) >= m_ambientSounds.size())
        return false;
    const AmbientSound& current = m_ambientSounds[size_t(m_ambientIndex)];
    if (current.music)
        return true;
    return current.sound && cSoundPlayer::Instance()->IsPlaying(current.sound.Get());
}

void cLevel::UpdateAmbientSound(float dt)
{
    ambientCountdown -= dt;
    if ((ambientCountdown >= 0.0f && IsAmbientSoundPlaying()) || m_ambientSounds.empty() || !IsAppInForeground())
        return;
    m_ambientIndex = Random() % int32_t(m_ambientSounds.size());
    const AmbientSound& chosen = m_ambientSounds[size_t(m_ambientIndex)];
    ambientCountdown = chosen.period;
    if (chosen.music)
        PlayMusicOf(chosen.sound);
    else
        PlayEffect(chosen.sound);
}

void cLevel::UpdatePassersBy(float dt)
{
    walkerCountdown -= dt;
    if (walkerCountdown >= 0.0f)
        return;
    walkerCountdown = kPasserByPeriod;
    // Passers-by start at a work cell: a level without one has none.
    if (cHuman::sCount < kMaxPassersBy && !m_workCells.empty())
        new cHuman("walker", this);
}

void cLevel::UpdateFall(float dt)
{
    if (started || !fallEnabled)
        return;
    fallCountdown -= dt;
    if (m_fallList.empty()) {
        if (VisualTree().IsAnimationPlaying("fall") || Motion().IsMotionPlaying("fall"))
            return;
        CallScriptFunction("on_game_started");
        started = true;
        if (!ScreenServices().Screen().IsFrozen())
            levelClock = 0.0f;
        return;
    }
    if (fallCountdown >= 0.0f)
        return;
    fallCountdown = kFallInterval;
    cBuilding* falling = m_fallList.front();
    m_fallList.erase(m_fallList.begin());
    PlayBothOn(*falling, "fall");
}

void cLevel::UpdateRandomEvents(float playStep)
{
    // By index: an event may act on the level.
    for (size_t i = 0; i < m_periodicEvents.size(); ++i)
        m_periodicEvents[i]->Step(playStep);
    if (drownTimer < drownCheck)
        return;
    drownTimer = 0.0f;
    SurfaceTourist();
}

void cLevel::SurfaceTourist()
{
    cGameObject* figure = TouristFigure(m_drowningKind);
    if (ScreenServices().Hud().HousedTourists() <= 0 || !figure || figure->IsVisible() ||
        RandomUnit() * 100.0f >= drownProbability)
        return;
    const int32_t cell = m_field.RandomDrownCell();
    if (cell < 0)
        return;
    m_drowningColumn = cell % m_field.Width();
    m_drowningRow = cell / m_field.Width();
    cVector3 centre = m_field.CellCenter(m_drowningColumn, m_drowningRow);
    centre.z = kSurfacingZ;
    cMatrix4 place = cMatrix4::Identity;
    place.SetTranslation(centre);
    figure->Transform().SetWorldMatrix(place);
    figure->SetVisible(true);
    PlayBothOn(*figure, "build");
    // A new swimmer: not gone under, nor hanging from the rope of the last rescue.
    touristGoneUnder = false;
    SetVisibleIfAny(figure->FindChild("tourist"), true);
    SetVisibleIfAny(figure->FindChild("rescue"), false);
}

void cLevel::UpdateRescue(float playStep)
{
    cGameObject* figure = TouristFigure(m_drowningKind);
    if (!m_helicopter)
        return;
    cGameObject& helicopter = *m_helicopter;
    if (!figure || !figure->IsVisible() || paused) {
        if (helicopterState == 3 && !IsPlayingOn(helicopter, "up"))
            helicopterState = 4;
        else if (helicopterState == 4)
            FlyAway(playStep);
        return;
    }
    switch (helicopterState) {
    case 0:
        if (!touristGoneUnder) {
            if (!IsPlayingOn(*figure, "build")) {
                touristGoneUnder = true;
                PlayBothOn(*figure, "disappear");
            }
        } else if (!IsPlayingOn(*figure, "disappear")) {
            figure->SetVisible(false);
        }
        break;
    case 1:
        FlyToTourist(*figure, playStep);
        break;
    case 2:
        if (IsPlayingOn(helicopter, "safe"))
            break;
        PlayBothOn(helicopter, "up");
        helicopterState = 3;
        figure->SetVisible(false);
        ScreenServices().Hud().AddMoney(kRescueRewards[size_t(m_drowningKind)], false);
        break;
    default:
        break;
    }
}

void cLevel::FlyToTourist(cGameObject& figure, float playStep)
{
    const cGameObject* focus = figure.FindByPath("tourist/focus");
    if (!focus)
        return;
    cMatrix4 world = m_helicopter->Transform().GetWorldMatrix();
    cVector3 position = world.GetTranslation();
    const cVector3 target = focus->Transform().GetWorldMatrix().GetTranslation();
    cVector3 way{target.x - position.x, target.y - position.y, 0.0f};
    const float distance = way.Length();
    const float move = std::min(kHelicopterSpeed * playStep, distance);
    way.Normalize();
    position += way * move;
    world.SetTranslation(position);
    m_helicopter->Transform().SetWorldMatrix(world);
    if (std::fabs(move - distance) >= kHelicopterArrival)
        return;
    helicopterState = 2;
    PlayBothOn(*m_helicopter, "safe");
    if (!m_incomeDisplay)
        return;
    m_incomeDisplay->SetVisible(true);
    m_incomeDisplay->Transform().SetWorldMatrix(world);
    PlayBothOn(*m_incomeDisplay, "income_tourist");
    if (cGameObject* money = m_incomeDisplay->FindByPath("income/money"))
        money->SetPropertyByName("text", "+" + IntToText(kRescueRewards[size_t(m_drowningKind)]));
}

void cLevel::FlyAway(float playStep)
{
    cMatrix4 world = m_helicopter->Transform().GetWorldMatrix();
    cVector3 position = world.GetTranslation();
    position.x -= kHelicopterSpeed * playStep;
    world.SetTranslation(position);
    m_helicopter->Transform().SetWorldMatrix(world);
    cGameObject* body = m_helicopter->FindChild("helicopter");
    cTransformNode& bodyTransform = body ? body->Transform() : m_helicopter->Transform();
    if (bodyTransform.IsWorldBoxDirty())
        bodyTransform.UpdateWorldBounds();
    if (bodyTransform.GetWorldBounds().OverlapsXY(ScreenBox()))
        return;
    m_helicopter->SetVisible(false);
    helicopterState = 0;
}

void cLevel::UpdateOnTimer(float playStep)
{
    onTimerCountdown -= playStep;
    if (onTimerCountdown >= 0.0f || GetState() != STATE_WORKING || !HasScript())
        return;
    cScriptInterface* script = m_script->GetInterface();
    script->AddFloatArg(kOnTimerPeriod - onTimerCountdown);
    script->CallFunction("OnTimer");
    onTimerCountdown = kOnTimerPeriod;
}
