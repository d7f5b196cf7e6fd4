/*
 * Turns one map location's conditions into rows of marks and figures. The constructor builds the
 * scene and caches each slot's parts and a copy of the location's record, so later showings search
 * no slot again. Each ShowNear then reads the location's numbered "check" properties, splits them
 * and has FillSlot pick the criterion object of that name in the row. Required figures come from
 * the copied record, while the player's progress is read anew at every showing.
 */
#include "screens/LevelGoalsPopup.h"

#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "screens/IslandMap.h"
#include "sim/OptionalObjects.h"
#include "sim/PlayerProgress.h"
#include "sim/UnlockFlags.h"

namespace {

std::string Trimmed(std::string_view text)
{
    // The cast matters where char is signed: a byte above 127 would count as negative, pass the
    // test and be cut off as a blank.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return std::string(text);
}

// A criterion that names one of several things shows the child of that name alone.
void ShowOnlyChild(cGameObject& criterion, const std::string& name)
{
    // A name that no child bears hides them all.
    for (cGameObject* child : criterion.GetChildren())
        child->SetVisible(child->GetName() == name);
}

// A row's number; whether the player meets it is the map's own rule, the one its lock reads.
bool ShowRequirement(cGameObject& criterion, int32_t required, const cLevelInfo& record,
                     const cPlayerProgress* progress, cIslandMap::eAmount amount)
{
    // A criterion without a "text" child merely shows no number; the check mark is still worked
    // out. Without progress the answer is false.
    if (cGameObject* text = criterion.FindChild("text"))
        text->SetPropertyByName("text", IntToText(required));
    return progress && cIslandMap::IsAmountMet(record, *progress, amount);
}

} // namespace

cLevelGoalsPopup::cLevelGoalsPopup(const std::string& layout, cGameObject* location, cIslandMap* map)
    : cPopupForm(layout, map), m_map(map), m_location(location)
{
    LoadSceneInto(*this, layout);
    std::vector<cGameObject*> slots;
    // Without a "root" the list stays empty, so the popup has no rows to fill.
    if (cGameObject* root = FindChild("root"))
        root->FindNumberedChildren(slots, "slot_", 1);
    for (cGameObject* slot : slots) {
        Row row;
        row.completeBack = slot->FindChild("complete_back");
        row.check = slot->FindChild("check");
        if (cGameObject* criteria = slot->FindChild("criteria"))
            row.criteria = criteria->GetChildren();
        m_rows.push_back(std::move(row));
    }
    // Without a map, a location or a record of that name, m_record keeps its default values.
    if (const cLevelInfo* record = map && location ? map->Records().Find(location->GetName()) : nullptr)
        m_record = *record;
}

// Only the first comma splits: "building, a, b" gives "building" and "a, b". Without a comma the
// whole text is the criterion and the argument is empty.
std::pair<std::string, std::string> cLevelGoalsPopup::SplitCheck(const std::string& text)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return {Trimmed(text), {}};
    return {Trimmed(std::string_view(text).substr(0, comma)), Trimmed(std::string_view(text).substr(comma + 1))};
}

void cLevelGoalsPopup::ShowNear(cGameObject* target)
{
    // Leaving before the base call keeps the hint of a closed island from showing. Without a map
    // there is no island to ask about, and the hint goes on.
    if (!m_location || (m_map && !m_map->IsIslandOpen(m_location)))
        return;
    cPopupForm::ShowNear(target);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Rows count from 0 and the properties from 1: row 0 reads "check1".
        const auto [criterion, argument] = SplitCheck(m_location->GetPropertyByName("check" + std::to_string(i + 1)));
        FillSlot(m_rows[i], criterion, argument);
    }
    // This comes after the base call, so the location's own matrix is the last one set, whatever
    // target was passed.
    Transform().SetWorldMatrix(m_location->Transform().GetWorldMatrix());
}

void cLevelGoalsPopup::FillSlot(const Row& row, const std::string& criterion, const std::string& argument)
{
    const cPlayerProgress* progress = cPlayerProgress::Current();
    // Stays false when no object bears the criterion's name, which leaves both marks off.
    bool done = false;
    for (cGameObject* object : row.criteria) {
        const bool shown = object->GetName() == criterion;
        object->SetVisible(shown);
        if (!shown)
            continue;
        if (criterion == "building") {
            ShowOnlyChild(*object, argument);
            done = IsUnlocked(argument);
        } else if (criterion == "level") {
            // A required level of 3 shows the child "location3".
            ShowOnlyChild(*object, "location" + std::to_string(m_record.requiredLevel));
            done = progress && cIslandMap::IsRequiredLevelDone(m_record, *progress);
        } else if (criterion == "money") {
            done = ShowRequirement(*object, m_record.requiredMoney, m_record, progress, cIslandMap::AMOUNT_MONEY);
        } else if (criterion == "people") {
            done = ShowRequirement(*object, m_record.requiredTourists, m_record, progress, cIslandMap::AMOUNT_TOURISTS);
        } else if (criterion == "income") {
            done = ShowRequirement(*object, m_record.requiredIncome, m_record, progress, cIslandMap::AMOUNT_INCOME);
        }
    }
    SetVisibleIfAny(row.check, done);
    SetVisibleIfAny(row.completeBack, done);
}
