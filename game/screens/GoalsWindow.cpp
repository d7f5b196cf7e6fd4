/*
 * Shows the level's tasks twice, on small panels of the level screen and in the rows of a modal
 * window, and keeps their state in the current player's record. Attach builds both sets of rows.
 * SetTask and SetTaskProgress change the record first and then redraw the task through ShowTask,
 * where one slot number picks the row in both sets. Reset starts the slots over for a new set of
 * tasks. Update must keep running while the window is open, since it notices the closing and calls
 * the waiting callback.
 */
#include "screens/GoalsWindow.h"

#include "screens/LevelHud.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/ModalForm.h"
#include "framework/SceneLoading.h"
#include "sim/PlayerProgress.h"

#include <algorithm>
#include <iterator>

namespace {

const std::string kOnClick = "on_click";
const char* const kWindowRoot = "window_goal/";
const char* const kRows[] = {"task_1", "task_2", "task_3"};
const char* const kPlaceholders[] = {"goal_1", "goal_2", "goal_3"};
// Tasks find their rows by index, so each table needs exactly one name per task slot.
static_assert(std::size(kRows) == iGoalsService::kMaxTasks && std::size(kPlaceholders) == iGoalsService::kMaxTasks);

// The record keeps a task's icon key as its text, its stars as its kind and its text id
// as its argument: the saved record's field order.
GoalTask ShownTask(const TaskRecord& record)
{
    // Filled by position. The current value, the target and the stars have the same type in
    // GoalTask, so a changed field order there would still compile and show the wrong numbers.
    return {record.text, record.complete, record.current, record.target, record.kind, record.argument};
}

} // namespace

cGoalsWindow::cGoalsWindow()
{
    m_goalSound.SetByName("goal_complete");
}

cGoalsWindow::~cGoalsWindow() = default;

void cGoalsWindow::Init(cGameScreen& screen)
{
    Attach(screen);
}

void cGoalsWindow::Attach(cGameObject& screen)
{
    // The panels come before the window, so they show tasks even when the window's scene fails to
    // load and this method returns early.
    for (const char* placeholder : kPlaceholders)
        AddGoalItem(screen, placeholder);
    m_form = new cModalForm("goals", &screen);
    if (!LoadSceneInto(*m_form, kWindowScene)) {
        LOG_ERROR("Goals window: no scene \"%s\"", kWindowScene);
        return;
    }
    // Open shows the form only once this is set. Without it the window rows are never bound, and
    // ShowTask passes over them.
    m_hasWindow = true;
    if (cGameObject* opener = screen.FindChild("goals"))
        opener->SetEventHandler(kOnClick, MakeDelegate(this, &cGoalsWindow::OnOpenClick));
    else
        LOG_ERROR("Goals window: the screen has no \"goals\"");
    BindWindow();
}

void cGoalsWindow::AddGoalItem(cGameObject& screen, const std::string& placeholder)
{
    cGameObject* row = screen.FindChild(placeholder);
    if (!row) {
        LOG_ERROR("Goals window: the screen has no \"%s\"", placeholder.c_str());
        // The slot stays, empty: the tasks keep their places.
        m_placeholders.push_back(nullptr);
        m_panelItems.emplace_back();
        return;
    }
    m_placeholders.push_back(row);
    auto* panel = new cGameObject("goals", row);
    if (!LoadSceneInto(*panel, kPanelScene))
        LOG_ERROR("Goals window: no scene \"%s\" for \"%s\"", kPanelScene, placeholder.c_str());
    if (cGameObject* back = panel->FindChild("goal_back"))
        back->SetEventHandler(kOnClick, MakeDelegate(this, &cGoalsWindow::OnOpenClick));
    // Added even when the panel's scene did not load, which keeps this list in step with the
    // placeholders.
    m_panelItems.emplace_back();
    m_panelItems.back().Bind(row, panel);
}

// A missing part is logged and returned as null; the callers keep the null and go on with the rest
// of the window.
cGameObject* cGoalsWindow::WindowPart(const std::string& path) const
{
    cGameObject* part = m_form->FindByPath(kWindowRoot + path);
    if (!part)
        LOG_ERROR("Goals window: no \"%s%s\" in \"%s\"", kWindowRoot, path.c_str(), kWindowScene);
    return part;
}

void cGoalsWindow::BindWindow()
{
    if (cGameObject* ok = WindowPart("ok"))
        ok->SetEventHandler(kOnClick, MakeDelegate(this, &cGoalsWindow::OnOkClick));
    for (const char* rowName : kRows) {
        cGameObject* row = WindowPart(rowName);
        // A row that is missing still takes its place in the list, so the rows after it keep their
        // task slots.
        m_windowItems.emplace_back();
        m_windowItems.back().Bind(row, row ? row->FindChild("goal_icon") : nullptr);
        // Comes after Bind, which clears the text object.
        if (row)
            m_windowItems.back().SetTextObject(row->FindChild("goal"));
    }
    // Gold, silver, bronze: FillTimeLimits pairs these with its medals by index, so both orders
    // must change together.
    m_timeTexts = {WindowPart("gold_time"), WindowPart("silver_time"), WindowPart("bronze_time")};
    m_moneyTexts = {WindowPart("common_money"), WindowPart("bronze_money"), WindowPart("silver_money"),
                    WindowPart("gold_money")};
    m_pointTexts = {WindowPart("common_rp"), WindowPart("bronze_rp"), WindowPart("silver_rp"), WindowPart("gold_rp")};
    m_blank = WindowPart("blank");
}

// The value to show comes from a cLevelInfo getter passed as a member pointer, so one loop serves
// the money and the research points.
void cGoalsWindow::FillRewards(const RewardTexts& texts, int32_t (cLevelInfo::*value)(int32_t) const) const
{
    const std::pair<cGameObject*, int32_t> shown[] = {
        {texts.common, cLevelInfo::RESULT_COMMON},
        {texts.bronze, cLevelInfo::RESULT_BRONZE},
        {texts.silver, cLevelInfo::RESULT_SILVER},
        {texts.gold, cLevelInfo::RESULT_GOLD},
    };
    for (const auto& [text, result] : shown)
        SetObjectPropertyByName(text, "text", IntToText((m_levelRecord.*value)(result)));
}

void cGoalsWindow::Reset()
{
    m_completionOverride = false;
    // With the ids forgotten, the next task named gets slot 0 again. All rows are hidden below and
    // come back one by one as ShowTask fills them.
    m_taskSlots.clear();
    for (cGoalItem& item : m_panelItems)
        item.Hide();
    for (cGoalItem& item : m_windowItems)
        item.Hide();
    FillTimeLimits();
    FillRewards(m_moneyTexts, &cLevelInfo::IncomeFor);
}

void cGoalsWindow::FillTimeLimits() const
{
    const iLevelHudService& hud = ScreenServices().Hud();
    const int32_t medals[] = {iLevelHudService::MEDAL_GOLD, iLevelHudService::MEDAL_SILVER,
                              iLevelHudService::MEDAL_BRONZE};
    for (size_t i = 0; i < m_timeTexts.size(); ++i)
        if (m_timeTexts[i])
            SetClockText(m_timeTexts[i], hud.MedalTime(medals[i]), false);
}

void cGoalsWindow::Open()
{
    // The level's script sets its medal times after the reset, and perks add to them.
    FillTimeLimits();
    // Research points are filled in at each opening, while the money texts are filled in Reset.
    FillRewards(m_pointTexts, &cLevelInfo::ResearchPointsFor);
    // An empty window could never be closed.
    if (m_hasWindow)
        m_form->Show();
}

void cGoalsWindow::OnOpenClick(cGameObject*)
{
    Open();
}

void cGoalsWindow::OnOkClick(cGameObject*)
{
    m_form->Hide();
}

void cGoalsWindow::OpenWithCallback(const cDelegateRef& onClosed)
{
    Open();
    m_closeCallback = onClosed;
    m_waitingForClose = true;
    // When the window could not be shown there is no closing to wait for, so this call runs the
    // callback at once and the caller is not left waiting.
    if (!IsFormVisible())
        Update(0.0f);
}

bool cGoalsWindow::IsFormVisible() const
{
    return m_form && m_form->IsVisible();
}

void cGoalsWindow::Update(float dt)
{
    if (IsFormVisible())
        m_form->Update(dt);
    if (!m_waitingForClose)
        return;
    // Checked after the form's own update, so a window that disappears during that update is
    // reported in the same call.
    m_waitingForClose = IsFormVisible();
    if (m_waitingForClose)
        return;
    // Taken first: the callback may open the window again with a new one.
    const cDelegateRef callback = std::move(m_closeCallback);
    // Emptied explicitly, without relying on what the move leaves behind. It must happen before
    // the call, or it would erase a callback set from inside it.
    m_closeCallback = {};
    InvokeDelegate(callback, 1);
}

void cGoalsWindow::UpdateGoalPanels(float dt)
{
    for (cGameObject* placeholder : m_placeholders)
        if (placeholder)
            placeholder->Update(dt);
}

void cGoalsWindow::SetAwardsHidden(bool hidden)
{
    // The award texts stay as they are; hiding them means showing "blank".
    if (m_blank)
        m_blank->SetVisible(hidden);
}

// Slots are given in the order in which ids first appear after a reset, and asking for an unknown
// id adds it. With "a" and then "b" seen, "a" is 0, "b" is 1 and a new "c" becomes 2.
size_t cGoalsWindow::TaskSlot(const std::string& id)
{
    const auto found = std::find(m_taskSlots.begin(), m_taskSlots.end(), id);
    if (found != m_taskSlots.end())
        return size_t(found - m_taskSlots.begin());
    m_taskSlots.push_back(id);
    return m_taskSlots.size() - 1;
}

void cGoalsWindow::ShowTask(size_t slot, const TaskRecord& task)
{
    const GoalTask shown = ShownTask(task);
    // A fourth task gets slot 3, which has no row: it is kept in the record and counts for
    // completion but is not drawn.
    if (slot < m_panelItems.size())
        m_panelItems[slot].Show(shown);
    if (slot < m_windowItems.size())
        m_windowItems[slot].Show(shown);
}

void cGoalsWindow::SetTask(const std::string& id, const std::string& iconKey, int32_t target, int32_t stars,
                           const std::string& textId)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    // Creates the entry when the id is new. The current value and the completion flag are left
    // alone, so a task already in the record keeps its progress when it is described again.
    TaskRecord& task = record->tasks[id];
    task.text = iconKey;
    task.target = target;
    task.kind = stars;
    task.argument = textId;
    ShowTask(TaskSlot(id), task);
}

void cGoalsWindow::SetTaskProgress(const std::string& id, int32_t value)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    TaskRecord& task = record->tasks[id];
    // Completion is final: a later, lower value cannot reopen the task, and the sound is not
    // played a second time.
    if (task.complete)
        return;
    // The value replaces the old one and is not added to it. With a target of 10, a 9 leaves the
    // task open and a 10 completes it.
    task.current = value;
    // Signed: a negative value has not reached anything.
    task.complete = value >= task.target;
    if (task.complete)
        PlayEffect(m_goalSound);
    ShowTask(TaskSlot(id), task);
}

bool cGoalsWindow::IsComplete() const
{
    // Without a player record there is nothing to wait for, so the goals count as complete.
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return true;
    // An empty task list also gives true here, so a level without tasks is complete from the
    // start.
    const bool allDone = std::all_of(record->tasks.begin(), record->tasks.end(),
                                     [](const auto& entry) { return entry.second.complete; });
    // The override can only turn the answer to true; it never holds back finished tasks.
    return allDone || m_completionOverride;
}
