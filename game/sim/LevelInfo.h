// What the island map knows about one location before it is played: the level's own
// description, the income and research points its medals earn, and the conditions under
// which it can be played. Read from "levels_desc" and the description named like the
// location; copies go to the goals popup, the level and the results.
#pragma once

#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class XmlNode;

class cLevelInfo
{
public:
    // Medal indexes of the two tables; 0 is a location never finished.
    enum eResult : int32_t
    {
        RESULT_NONE = 0,
        RESULT_COMMON = 1,
        RESULT_BRONZE = 2,
        RESULT_SILVER = 3,
        RESULT_GOLD = 4,
    };
    static constexpr size_t kMedalCount = 5;

    // The handle's copy takes its own reference before letting the old one go, so a
    // record assigned to itself keeps its description.
    void Assign(const cLevelInfo& other) { *this = other; }

    // 0 outside the medal indexes.
    int32_t ResearchPointsFor(int32_t medal) const { return TableAt(researchByMedal, medal); }
    int32_t IncomeFor(int32_t medal) const { return TableAt(incomeByMedal, medal); }

    std::string name;
    cResourceHandleOf<cXmlResource> description;
    std::array<int32_t, kMedalCount> incomeByMedal{};
    std::array<int32_t, kMedalCount> researchByMedal{};
    // These defaults are a record no description has filled.
    int32_t island = -1;
    int32_t requiredMoney = -1;
    int32_t requiredIncome = 0;
    int32_t requiredTourists = 0;
    int32_t requiredLevel = -1;
    int32_t quest = -1;
    std::vector<std::string> availableBuildingTypes;

private:
    static int32_t TableAt(const std::array<int32_t, kMedalCount>& table, int32_t medal)
    {
        return medal > RESULT_NONE && medal <= RESULT_GOLD ? table[size_t(medal)] : 0;
    }
};

// Location name to record, in byte order.
class cLevelInfoMap
{
public:
    // Inserts a record with the lookup defaults when the name has none.
    cLevelInfo& Get(const std::string& name);
    // Null when the name has no record; never inserts.
    const cLevelInfo* Find(const std::string& name) const;
    const std::map<std::string, cLevelInfo>& Records() const { return m_records; }

private:
    std::map<std::string, cLevelInfo> m_records;
};

// Fills the record of the name from its description (the XML resource of that name) and
// from its element in "locations_desc" of the root of "levels_desc" (may be null). Without
// a description the record keeps its values, but no income. Missing sections and
// attributes take the defaults.
void LoadLevelInfo(cLevelInfoMap& records, const std::string& name, const XmlNode* levelsDescRoot);
