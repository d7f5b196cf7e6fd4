#include "sim/Level.h"

#include "app/Win32Application.h"
#include "core/Random.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Hotel.h"
#include "sim/LevelEvent.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

void cLevel::Update(float dt)
{
    cBuildingCatalogue::Instance();
    OfferWayOutOfStoppedScript();
    if (HasFailedSetUp()) {
        cGameForm::Update(dt);
        return;
    }
    // A selected income building shows the markers of the hotels it reaches again.
    for (cHotel* hotel : HotelRegistry::All())
        if (hotel->IsPlayerOwn())
            hotel->HideRangeMarker();
    m_ambience.Update(dt, cWin32Application::Exists() && cWin32Application::Instance()->IsForeground());
    iGameScreenService& screen = ScreenServices().Screen();
    const float playStep = m_paused || screen.IsBusy() ? 0.0f : dt;
    // Passers-by start at a work cell: a level without one has none.
    m_passersBy.Update(dt, *this, !m_ground.WorkCells().empty());
    // The clock starts afresh with play, unless the player has yet to build.
    if (m_opening.Update(dt) && !screen.IsFrozen())
        m_clock.SetTime(0.0f);
    if (m_completeWaits && m_opening.IsStarted() && !screen.IsScriptWindowDrawn()) {
        m_completeWaits = false;
        CompleteLevel();
    }
    if (m_finished) {
        cGameForm::Update(dt);
        return;
    }

    // A completion that waits for a window to go was earned already: the time its medal
    // and its results read stands from then on.
    if (cPlayerProgress* record = cPlayerProgress::Current(); record && !m_completeWaits)
        record->levelTime += playStep;
    m_clock.AdvanceDrownTimer(playStep);
    if (m_clock.IsDrownDue())
        m_ground.Field().ClearCoverMarks();

    iLevelHudService& hud = ScreenServices().Hud();
    // The in-game options window, a document and a minigame pause the level: its buildings
    // and walkers stand still, and the income they earned last stays on the counter.
    if (!screen.IsOptionsVisible() && !screen.IsLevelUnderScriptWindow()) {
        hud.ClearIncome();
        cGameForm::Update(dt);
        hud.SetIncomeText();
    }

    m_clock.Advance(playStep);
    m_events.StepPending(m_clock.Time());

    if (hud.GetMedal() == iLevelHudService::MEDAL_NONE || m_clock.IsPastRandomStart())
        UpdateRandomEvents(playStep);
    m_rescue->Update(playStep, m_paused);
    UpdateOnTimer(playStep);
    PollWaitingList();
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
    const int32_t cell = m_ground.Field().RandomDrownCell();
    if (cell >= 0)
        m_rescue->Surface(m_ground.Field(), cell);
}

void cLevel::UpdateOnTimer(float playStep)
{
    if (const auto elapsed = m_clock.StepOnTimer(playStep, GetState() == STATE_WORKING && HasScript()))
        m_script->CallOnTimer(*elapsed);
}
