// The island map's record of one location as a level sees it: the location's name and
// the research points each result earns there.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class cLevelInfo
{
public:
    enum eResult : int32_t
    {
        RESULT_COMMON = 1,
        RESULT_BRONZE = 2,
        RESULT_SILVER = 3,
        RESULT_GOLD = 4,
    };

    void Assign(const cLevelInfo& other) { *this = other; }

    // 0 outside the four results.
    int32_t ResearchPointsFor(int32_t result) const
    {
        return result >= RESULT_COMMON && result <= RESULT_GOLD ? researchPoints[size_t(result - RESULT_COMMON)] : 0;
    }

    // The income per period the result adds; 0 outside the four results.
    int32_t IncomeFor(int32_t result) const
    {
        return result >= RESULT_COMMON && result <= RESULT_GOLD ? income[size_t(result - RESULT_COMMON)] : 0;
    }

    std::string name;
    // Common, bronze, silver, gold.
    std::array<int32_t, 4> researchPoints{};
    // Common, bronze, silver, gold: the level's "none_money" to "gold_money".
    std::array<int32_t, 4> income{};
};
