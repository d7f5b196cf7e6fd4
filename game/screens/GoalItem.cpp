/*
 * Draws one task with scene objects that Bind looks up once, after which Show and Hide switch
 * their visibility and set their texts. The numbers exist in a short and a long form; Show picks
 * one by the size of the target and turns the other off.
 */
#include "screens/GoalItem.h"

#include "core/StringHelpers.h"
#include "framework/GameObject.h"
#include "sim/OptionalObjects.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint32_t kLongFormAbove = 99;

// Must name every child that Bind looks up. One left out would be taken for an icon and hidden
// unless the task's icon key matched it.
const char* const kPartNames[] = {"goal_back", "goal_done_back", "goal_done_check", "cur",    "need",   "long_cur",
                                  "long_need", "slash",          "long_slash",      "star_1", "star_2", "star_3"};

} // namespace

void cGoalItem::Bind(cGameObject* row, cGameObject* parts)
{
    m_row = row;
    // Binding drops the text object, so SetTextObject has to be called after Bind.
    m_text = nullptr;
    m_icons.clear();
    if (!parts)
        return;
    m_back = parts->FindChild("goal_back");
    m_doneBack = parts->FindChild("goal_done_back");
    m_doneCheck = parts->FindChild("goal_done_check");
    m_short = {parts->FindChild("cur"), parts->FindChild("slash"), parts->FindChild("need")};
    m_long = {parts->FindChild("long_cur"), parts->FindChild("long_slash"), parts->FindChild("long_need")};
    for (int star = 0; star < 3; ++star)
        m_stars[star] = parts->FindChild("star_" + std::to_string(star + 1));
    for (cGameObject* child : parts->GetChildren()) {
        const bool isPart = std::find(std::begin(kPartNames), std::end(kPartNames), child->GetName()) !=
                            std::end(kPartNames);
        if (!isPart)
            m_icons.push_back(child);
    }
}

void cGoalItem::ShowNumbers(const Numbers& numbers, bool visible, const GoalTask& task)
{
    SetVisibleIfAny(numbers.cur, visible);
    SetVisibleIfAny(numbers.slash, visible);
    SetVisibleIfAny(numbers.need, visible);
    if (!visible)
        return;
    SetObjectPropertyByName(numbers.cur, "text", IntToText(task.current));
    SetObjectPropertyByName(numbers.need, "text", IntToText(task.target));
}

void cGoalItem::Show(const GoalTask& task)
{
    SetVisibleIfAny(m_row, true);
    // Names must match exactly; a key that fits no icon leaves them all hidden.
    for (cGameObject* icon : m_icons)
        icon->SetVisible(icon->GetName() == task.iconKey);
    SetVisibleIfAny(m_back, !task.done);
    SetVisibleIfAny(m_doneBack, task.done);
    SetVisibleIfAny(m_doneCheck, task.done);
    SetObjectPropertyByName(m_text, "text_id", task.textId);

    // A negative target reads as a large one here, as it always has: long form.
    const bool longForm = uint32_t(task.target) > kLongFormAbove;
    // A target of 99 still uses the short form, 100 the long one.
    const Numbers& shown = longForm ? m_long : m_short;
    const Numbers& other = longForm ? m_short : m_long;
    if (other.cur)
        ShowNumbers(other, false, task);
    // A finished task shows its check without numbers, and a target of 0 has no numbers to show.
    if (shown.cur)
        ShowNumbers(shown, task.target != 0 && !task.done, task);
    // At most one star object is visible: 2 stars show "star_2" alone, and 0 shows none.
    for (int star = 0; star < 3; ++star)
        SetVisibleIfAny(m_stars[star], task.stars == star + 1);
}

void cGoalItem::Hide()
{
    SetVisibleIfAny(m_row, false);
}
