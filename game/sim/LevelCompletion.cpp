// The level's end: the results of the level shown once, and the handler that closes them;
// a level whose script stopped working, or whose set-up failed, ends by the player's
// restart or leaving for the map, without results.
#include "sim/Level.h"

#include "core/Logger.h"
#include "framework/MessageBoxes.h"
#include "framework/ModalForm.h"
#include "sim/LevelSession.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// Points come from the island map's description: a damaged one must not overflow the record.
int32_t AddPoints(int32_t points, int32_t more)
{
    return int32_t(std::clamp(int64_t(points) + more, int64_t(INT_MIN), int64_t(INT_MAX)));
}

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

void cLevel::RequestCompletion()
{
    // Results shown while the level still opens would end under its goals window and
    // its opening; they wait for the start. Under a window a script opened they would
    // take the input from it unseen: they wait for it to go.
    const bool started = m_opening.IsStarted();
    if (!started || ScreenServices().Screen().IsScriptWindowDrawn()) {
        if (!started && !m_completeWaits)
            LOG_WARNING("The level \"%s\" completes before it has started: its results wait for the start",
                        GetName().c_str());
        m_completeWaits = true;
        return;
    }
    CompleteLevel();
}

void cLevel::CompleteLevel()
{
    if (HasFailedSetUp()) {
        LOG_ERROR("level_complete in the location \"%s\", whose set-up failed, is refused: nothing is recorded",
                  GetName().c_str());
        return;
    }
    PlaySound("level_complete");
    if (!m_finished) {
        iScreenServices& services = ScreenServices();
        RecordResult();
        services.Screen().SetFrozen(true);
        services.Screen().CloseOptions();
        // No question about the finished level stays, least of all over its results.
        cMessageBoxes::HideAll();
        m_finished = true;
        services.Flow().ShowResults(m_info, ResultsClosedHandler());
    }
    cLevelSession::SetLeaving(this);
}

void cLevel::OfferWayOutOfStoppedScript()
{
    if (!HasFailedSetUp() && !m_script->IsSwitchedOff())
        return;
    if (m_finished || GetState() != STATE_WORKING || cLevelSession::LeavingLevel() == this)
        return;
    // A window over the level (its goals, its options, a script's) has the input until it goes.
    iGameScreenService& screen = ScreenServices().Screen();
    if (screen.IsLevelCovered() || screen.IsScriptWindowDrawn())
        return;
    screen.OfferRestartOrMap();
}

void cLevel::RecordResult()
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    const iLevelHudService& hud = ScreenServices().Hud();
    const int32_t result = ResultOfMedal(hud.GetMedal());
    LocationResult& best = record->completedLocations[GetName()];
    if (best.medal < result) {
        best.medal = result;
        best.people = hud.HousedTourists();
    }
    // Earned by every finish, also one that does not beat the best.
    record->researchPoints = AddPoints(record->researchPoints, m_info.ResearchPointsFor(result));
}

bool cLevel::AreGoalsMetUnfinished() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // A level that set no goal has nothing met, and one not set up is not played at all,
    // whatever its set-up met before it failed.
    return !m_finished && !HasFailedSetUp() && record && !record->tasks.empty() &&
           ScreenServices().Goals().IsComplete();
}

bool cLevel::KeepResultOfMetGoals()
{
    if (!AreGoalsMetUnfinished())
        return false;
    LOG_MESSAGE("The level \"%s\" is left with its goals met: its result is kept", GetName().c_str());
    RecordResult();
    m_finished = true;
    return true;
}

bool cLevel::DisplayDialog(const std::string& formName, const std::string& function)
{
    auto dialog = std::make_unique<cLevelDialog>(*this, formName, function);
    cModalForm* form = dialog->Form();
    if (!form) {
        LOG_WARNING("The level \"%s\" has no dialog \"%s\": there is no scene of that name", GetName().c_str(),
                    formName.c_str());
        return false;
    }
    m_dialogs.push_back(std::move(dialog));
    // The dialog takes the input: a question left over it would stay there unanswerable.
    cMessageBoxes::HideAll();
    form->Show();
    m_paused = true;
    ScreenServices().Screen().SetPaused(true);
    return true;
}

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
