// The level's tasks as the in-level screen shows them: a goal panel under each of the
// screen's "goal_1".."goal_3", and the modal goals window "goals" with the same tasks, the
// medal time limits and the level's rewards. The tasks themselves live in the progress
// record; the window keeps which task shows in which of its three slots, in the order the
// script first named them; the level refuses a task past the third.
#pragma once

#include "screens/GameScreen.h"
#include "screens/GoalItem.h"

#include "core/Delegate.h"
#include "framework/WidgetSounds.h"
#include "sim/LevelInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cGameObject;
class cModalForm;
struct TaskRecord;

class cGoalsWindow : public iScreenGoals
{
public:
    static constexpr const char* kPanelScene = "goals";
    static constexpr const char* kWindowScene = "window_goals";

    cGoalsWindow();
    ~cGoalsWindow() override;
    cGoalsWindow(const cGoalsWindow&) = delete;
    cGoalsWindow& operator=(const cGoalsWindow&) = delete;

    // From the screen's constructor, possibly on the loading thread: the panels under the
    // screen's placeholders and the window, a child of the screen. A part the scenes lack
    // is logged once and stays out of the way.
    void Init(cGameScreen& screen) override;
    // The same on any object that holds "goal_1".."goal_3" and the opener "goals".
    void Attach(cGameObject& screen);
    // At each level start: no tasks shown, the override cleared, the time limits and the
    // money rewards filled.
    void Reset() override;
    // The time limits as they now stand and the research-point rewards filled, the window
    // shown.
    void Open();
    // The window's own time while the screen is busy; runs the close callback in the frame
    // the window stops being visible.
    void Update(float dt) override;
    void UpdateGoalPanels(float dt) override;
    // The cover "window_goal/blank" over the rewards.
    void SetAwardsHidden(bool hidden) override;
    bool IsFormVisible() const override;
    // The running level's location record: its rewards show in the window.
    void SetLevelRecord(const cLevelInfo& record) override { m_levelRecord = record; }
    // Null before Init.
    cModalForm* Form() const { return m_form; }

    // iGoalsService. "set_task" passes (id, icon key, target, stars, text id).
    void OpenWithCallback(const cDelegateRef& onClosed) override;
    void SetTask(const std::string& id, const std::string& iconKey, int32_t target, int32_t stars,
                 const std::string& textId) override;
    // A done task stays as it is; otherwise the value is stored and the task is done once
    // it reaches the target ("goal_complete" plays then, once).
    void SetTaskProgress(const std::string& id, int32_t value) override;
    // Every task record of the player done (or none there), else the override.
    bool IsComplete() const override;
    void ForceComplete() override { m_completionOverride = true; }
    void ShowRewards() override { SetAwardsHidden(false); }

private:
    struct RewardTexts
    {
        cGameObject* common = nullptr;
        cGameObject* bronze = nullptr;
        cGameObject* silver = nullptr;
        cGameObject* gold = nullptr;
    };

    void AddGoalItem(cGameObject& screen, const std::string& placeholder);
    void BindWindow();
    cGameObject* WindowPart(const std::string& path) const;
    // The gold, silver and bronze times of the HUD.
    void FillTimeLimits() const;
    // Each text shows the record's value for its result.
    void FillRewards(const RewardTexts& texts, int32_t (cLevelInfo::*value)(int32_t) const) const;
    // The slot of the id, a new one when the id has none yet.
    size_t TaskSlot(const std::string& id);
    void ShowTask(size_t slot, const TaskRecord& task);
    void OnOpenClick(cGameObject*);
    void OnOkClick(cGameObject*);

    std::vector<cGameObject*> m_placeholders;
    std::vector<cGoalItem> m_panelItems;
    std::vector<cGoalItem> m_windowItems;
    // Task ids by slot; the records stay in the progress record.
    std::vector<std::string> m_taskSlots;
    cSoundHandle m_goalSound;
    bool m_completionOverride = false;
    bool m_waitingForClose = false;
    cLevelInfo m_levelRecord;
    cDelegateRef m_closeCallback;
    cModalForm* m_form = nullptr;
    bool m_hasWindow = false;
    std::array<cGameObject*, 3> m_timeTexts{}; // gold, silver, bronze
    RewardTexts m_moneyTexts;
    RewardTexts m_pointTexts;
    cGameObject* m_blank = nullptr;
};
