/*
 * Keeps the state of the level's screens in plain fields and maps instead of drawing them, apart
 * from one counter text and the buy popups. Money, materials, workers, time and tasks live in the
 * current player record, and without one most changes to them are dropped. Worker changes go
 * through the pool, whose listener brings the totals back and rewrites the counter line. Button
 * and level handlers are stored by name until something presses or fires them.
 */
#include "sim/PlainScreenServices.h"

#include "framework/GameForm.h"
#include "framework/PopupForm.h"
#include "framework/SceneResource.h"
#include "script/ScriptObjectTable.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"

#include <algorithm>

cPlainScreenServices::cPlainScreenServices(cGameObject& parent) : m_workers(parent)
{
    m_workers.SetTotalsListener([this](int32_t total, int32_t busy) { OnWorkerTotals(total, busy); });
}

void cPlainScreenServices::SetCounterText(cGameObject* text)
{
    // The text is kept by id and looked up at each write, so no pointer to it is held between
    // writes.
    m_counterTextId = cScriptObjectTable::Get().IdOf(text);
    WriteCounters();
}

// Without a record money and materials read as 0. With 120 money, 5 materials and 1 of 4 workers
// busy the line is "money 120  materials 5  workers 3/4".
std::string cPlainScreenServices::CounterLine() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    const int32_t money = record ? record->levelMoney : 0;
    const int32_t materials = record ? record->levelMaterials : 0;
    return "money " + std::to_string(money) + "  materials " + std::to_string(materials) + "  workers " +
           std::to_string(m_workersFree) + "/" + std::to_string(m_workersTotal);
}

void cPlainScreenServices::WriteCounters()
{
    if (cGameObject* text = cScriptObjectTable::Get().Find(m_counterTextId))
        text->SetPropertyByName("text", CounterLine());
}

void cPlainScreenServices::OnWorkerTotals(int32_t total, int32_t busy)
{
    // The pool reports busy workers while the line shows free ones: 4 in total with 1 busy leaves
    // 3.
    m_workersFree = total - busy;
    m_workersTotal = total;
    WriteCounters();
}

void cPlainScreenServices::AddMoney(int32_t amount, bool)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    // The sum is not held at zero, so a negative amount larger than the balance leaves it below
    // zero.
    record->levelMoney += amount;
    WriteCounters();
}

void cPlainScreenServices::AddMaterials(int32_t amount)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    record->levelMaterials += amount;
    WriteCounters();
}

void cPlainScreenServices::SetWorkerTotals(int32_t free, int32_t total)
{
    // The pool takes the total first and then the busy count, so 3 free of 5 is passed on as 5 and
    // 2.
    m_workers.SetWorkerTotals(total, total - free);
}

// The pool counts the record's busy workers and reports the new totals.
bool cPlainScreenServices::SendWorkers(int32_t count, iWorkSite& site)
{
    return m_workers.SendWorkers(count, site);
}

bool cPlainScreenServices::ReturnWorkers(iWorkSite& site)
{
    return m_workers.ReturnWorkers(site);
}

bool cPlainScreenServices::HideSections(cBuilding& building)
{
    // The answer is taken before the field is cleared, and the field is cleared even when it was
    // another building's.
    const bool openedForIt = m_shopBuilding == &building;
    m_shopBuilding = nullptr;
    return openedForIt;
}

void cPlainScreenServices::BindButton(const std::string& name, const cDelegateRef& action)
{
    m_actions[name] = action;
}

void cPlainScreenServices::SetButtonState(const std::string& name, bool visible, bool enabled)
{
    m_buttonStates[name] = {visible, enabled};
}

bool cPlainScreenServices::IsBound(const std::string& name) const
{
    const auto found = m_actions.find(name);
    // A name bound to an empty delegate counts as unbound, so binding an empty one takes the
    // action away.
    return found != m_actions.end() && found->second;
}

cPlainScreenServices::ButtonState cPlainScreenServices::GetButtonState(const std::string& name) const
{
    const auto found = m_buttonStates.find(name);
    return found == m_buttonStates.end() ? ButtonState{} : found->second;
}

bool cPlainScreenServices::Press(const std::string& name)
{
    // The button must be bound, visible and enabled, or the press is refused and nothing runs.
    const ButtonState state = GetButtonState(name);
    if (!IsBound(name) || !state.visible || !state.enabled)
        return false;
    // A copy: the action may bind the button anew.
    const cDelegateRef action = m_actions[name];
    InvokeDelegate(action);
    return true;
}

void cPlainScreenServices::Cancel()
{
    m_mode = MODE_NONE;
    m_carried = nullptr;
}

cPopupForm* cPlainScreenServices::MakeBuyPopup(const std::string& name, cGameObject& owner)
{
    // The scene is checked before the popup is made, so a null result leaves nothing behind under
    // the owner.
    cSceneResourceHandle scene;
    if (!scene.SetByName(name) || !scene->Data())
        return nullptr;
    auto* popup = new cPopupForm(name, &owner);
    popup->Load(scene->Root());
    return popup;
}

void cPlainScreenServices::SetCost(cPopupForm& popup, int32_t amount)
{
    if (cGameObject* cost = popup.FindDescendant("cost"))
        cost->SetPropertyByName("text", std::to_string(amount));
}

bool cPlainScreenServices::IsBusy() const
{
    // A raised shade alone keeps the screen busy until HideShade.
    return m_paused || m_incomeAnimation || m_shadeState != cGameForm::STATE_HIDDEN;
}

void cPlainScreenServices::SetLevelHandler(const std::string& event, const cDelegateRef& handler)
{
    m_levelHandlers[event] = handler;
}

bool cPlainScreenServices::IsLevelHandlerSet(const std::string& event) const
{
    const auto found = m_levelHandlers.find(event);
    return found != m_levelHandlers.end() && found->second;
}

bool cPlainScreenServices::FireLevelHandler(const std::string& event)
{
    if (!IsLevelHandlerSet(event))
        return false;
    // Copied for the same reason as in Press: the handler may set another one for this event while
    // it runs.
    const cDelegateRef handler = m_levelHandlers[event];
    InvokeDelegate(handler);
    return true;
}

void cPlainScreenServices::AddWorkers(int32_t amount)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    record->levelWorkers += amount;
    // The busy count is passed on unchanged, so the added workers are free at once.
    m_workers.SetWorkerTotals(record->levelWorkers, record->busyWorkers);
}

int32_t cPlainScreenServices::GetMedal() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // The fraction of a second is cut off on both sides of the comparison. With medal times of 60,
    // 90 and 120, a level time of 90.8 counts as 90 and still earns silver, while 91 earns bronze.
    const int32_t seconds = record ? int32_t(record->levelTime) : 0;
    // Goes from the best medal down, so the first time that is long enough decides.
    for (int32_t medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE})
        if (int32_t(MedalTime(medal)) >= seconds)
            return medal;
    return MEDAL_NONE;
}

float cPlainScreenServices::MedalTime(int32_t medal) const
{
    // The medal is turned into an index by its distance from gold, which relies on the values from
    // gold to bronze being consecutive. Others have a time of 0.
    return medal >= MEDAL_GOLD && medal <= MEDAL_BRONZE ? m_medalTimes[size_t(medal - MEDAL_GOLD)] : 0.0f;
}

void cPlainScreenServices::SetMedalTime(int32_t medal, float seconds)
{
    if (medal >= MEDAL_GOLD && medal <= MEDAL_BRONZE)
        m_medalTimes[size_t(medal - MEDAL_GOLD)] = seconds;
}

void cPlainScreenServices::AddPeople(int32_t amount)
{
    // The count stops at zero: taking 5 from 3 leaves 0, not -2.
    m_people = std::max(0, m_people + amount);
}

void cPlainScreenServices::AddTouristsPresent(int32_t amount)
{
    m_touristsPresent = std::max(0, m_touristsPresent + amount);
}

void cPlainScreenServices::SyncPeople()
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    m_people = record ? record->levelPeople : 0;
}

void cPlainScreenServices::Reset()
{
    // Only these counts are cleared; money and materials stay in the record, and the line is
    // written again from there.
    m_people = 0;
    m_touristsPresent = 0;
    m_income = 0;
    WriteCounters();
}

void cPlainScreenServices::SetTask(const std::string& id, const std::string& text, int32_t target, int32_t kind,
                                   const std::string& argument)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    // Creates the task if the id is new. For a known id the description is replaced, but its
    // progress and completion stay.
    TaskRecord& task = record->tasks[id];
    task.text = text;
    task.target = target;
    task.kind = kind;
    task.argument = argument;
}

void cPlainScreenServices::SetTaskProgress(const std::string& id, int32_t value)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    // The default iterator only fills in when there is no record; the next test checks the record
    // first, so it is never compared.
    const auto found = record ? record->tasks.find(id) : TaskMap::iterator();
    if (!record || found == record->tasks.end() || found->second.complete)
        return;
    found->second.current = value;
    if (value < found->second.target)
        return;
    // Completion is final. With a target of 5, a value of 4 is just stored, 5 completes the task
    // and plays the sound, and a later 3 is ignored.
    found->second.complete = true;
    if (m_level)
        m_level->PlaySound("goal_complete");
}

bool cPlainScreenServices::IsComplete() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return m_completeMark;
    // With no tasks in the record this is true, so such a level counts as complete.
    const bool allDone = std::all_of(record->tasks.begin(), record->tasks.end(),
                                     [](const auto& entry) { return entry.second.complete; });
    return allDone || m_completeMark;
}

void cPlainScreenServices::ShowResults(const cLevelInfo& info, const cDelegateRef& onClose)
{
    // The stored info also marks the results as open: CloseResults does nothing without it and
    // clears it, so the handler runs once per showing.
    m_results = info;
    m_resultsClosed = onClose;
}

bool cPlainScreenServices::CloseResults()
{
    if (!m_results)
        return false;
    m_results.reset();
    // Dropped before the call: the handler may end the level and the services' level with it.
    const cDelegateRef handler = std::move(m_resultsClosed);
    InvokeDelegate(handler);
    return true;
}

void cPlainScreenServices::ShowShade()
{
    // A plain shade has nothing to animate: it is up at once.
    m_shadeState = cGameForm::STATE_WORKING;
}

void cPlainScreenServices::HideShade()
{
    m_shadeState = cGameForm::STATE_HIDDEN;
}

cLevelInfo cPlainScreenServices::LevelInfoFor(const std::string& name) const
{
    // An unknown name gives a default info, not an error.
    const auto found = m_levelInfos.find(name);
    return found == m_levelInfos.end() ? cLevelInfo() : found->second;
}
