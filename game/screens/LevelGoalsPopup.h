// The hover hint of a location on the island map: one row per condition of the location
// (the location to finish first, money, tourists, income or a building type), with the
// requirement and a check mark once the player meets it. Shown only while the location's
// island is open.
#pragma once

#include "framework/PopupForm.h"
#include "sim/LevelInfo.h"

#include <string>
#include <vector>

class cIslandMap;

class cLevelGoalsPopup : public cPopupForm
{
public:
    struct Row
    {
        cGameObject* completeBack = nullptr;
        cGameObject* check = nullptr;
        std::vector<cGameObject*> criteria;
    };

    // Built from the scene of the layout name, as the map's child; copies the map's
    // record of the location when it has one.
    cLevelGoalsPopup(const std::string& layout, cGameObject* location, cIslandMap* map);

    void ShowNear(cGameObject* target) override;

    // The text before the first comma and the one after, blanks and controls trimmed.
    static std::pair<std::string, std::string> SplitCheck(const std::string& text);
    void FillSlot(const Row& row, const std::string& criterion, const std::string& argument);

    const std::vector<Row>& Rows() const { return m_rows; }
    const cLevelInfo& Record() const { return m_record; }

private:
    cLevelInfo m_record;
    std::vector<Row> m_rows;
    cIslandMap* m_map;
    cGameObject* m_location;
};
