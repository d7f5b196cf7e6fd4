#include "sim/Level.h"

#include "app/Win32Application.h"
#include "core/Random.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Hotel.h"
#include "sim/Human.h"
#include "sim/LevelEvent.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"
#include "sound/SoundPlayer.h"

namespace {

constexpr float kFallInterval = 0.3f;  // seconds between two falling buildings

void PlayBothOn(cGameObject& object, const std::string& name)
{
    object.VisualTree().PlayAnimation(name);
    object.Motion().PlayMotion(name);
}

bool IsAppInForeground()
{
    return cWin32Application::Exists() && cWin32Application::Instance()->IsForeground();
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
    m_clock.AdvanceDrownTimer(playStep);
    if (m_clock.IsDrownDue())
        m_field.ClearCoverMarks();

    iLevelHudService& hud = ScreenServices().Hud();
    hud.ClearIncome();
    // The in-game options window pauses the level: its buildings and walkers stand still.
    if (!screen.IsOptionsVisible())
        cGameForm::Update(dt);
    hud.SetIncomeText();

    m_clock.Advance(playStep);
    m_events.StepPending(m_clock.Time());

    if (hud.GetMedal() == iLevelHudService::MEDAL_NONE || m_clock.IsPastRandomStart())
        UpdateRandomEvents(playStep);
    m_rescue->Update(playStep, paused);
    UpdateOnTimer(playStep);
    PollWaitingList();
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
            m_clock.SetTime(0.0f);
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
    m_events.StepPeriodic(playStep);
    if (!m_clock.IsDrownDue())
        return;
    m_clock.RestartDrownTimer();
    SurfaceTourist();
}

void cLevel::SurfaceTourist()
{
    if (ScreenServices().Hud().HousedTourists() <= 0 || !TouristFigure(DrowningKind()) ||
        m_rescue->IsSwimmerVisible() || RandomUnit() * 100.0f >= m_clock.DrownProbability())
        return;
    const int32_t cell = m_field.RandomDrownCell();
    if (cell >= 0)
        m_rescue->Surface(m_field, cell);
}

void cLevel::UpdateOnTimer(float playStep)
{
    if (const auto elapsed = m_clock.StepOnTimer(playStep, GetState() == STATE_WORKING && HasScript()))
        m_script->CallOnTimer(*elapsed);
}
