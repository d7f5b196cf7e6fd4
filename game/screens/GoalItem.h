// One row that shows a level task: a goal panel on the in-level screen or a row of the
// goals window. Every part points into the scene and may be missing; a missing part is
// simply not drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cGameObject;

// What a row shows of a task record.
struct GoalTask
{
    std::string iconKey;
    bool done = false;
    int32_t current = 0;
    int32_t target = 0;
    int32_t stars = 0;
    std::string textId;
};

class cGoalItem
{
public:
    // The row and the object whose children make up the goal (the panel's "goals"
    // object, or a window row's "goal_icon"); every other child of it is an icon.
    void Bind(cGameObject* row, cGameObject* parts);
    // The window row's line of text, shown through "text_id"; none for panels.
    void SetTextObject(cGameObject* text) { m_text = text; }
    // Shows the row with the task.
    void Show(const GoalTask& task);
    void Hide();

    cGameObject* Row() const { return m_row; }
    cGameObject* Back() const { return m_back; }

private:
    // The numbers of one form: the current value, the separator and the target.
    struct Numbers
    {
        cGameObject* cur = nullptr;
        cGameObject* slash = nullptr;
        cGameObject* need = nullptr;
    };
    static void ShowNumbers(const Numbers& numbers, bool visible, const GoalTask& task);

    cGameObject* m_row = nullptr;
    cGameObject* m_back = nullptr;
    cGameObject* m_doneBack = nullptr;
    cGameObject* m_doneCheck = nullptr;
    Numbers m_short;
    Numbers m_long;
    cGameObject* m_text = nullptr;
    cGameObject* m_stars[3] = {};
    std::vector<cGameObject*> m_icons;
};
