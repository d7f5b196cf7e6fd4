// A level drawn as text: a header of keyword lines (the XML comment, settings,
// availability, the types on offer, the buildings' letters, the timed events) and two
// grids of the same size, the ground and the buildings standing at the start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using LevelAttributes = std::vector<std::pair<std::string, std::string>>;

struct sGridBuilding
{
    char letter = 0;
    std::string type;
    bool owned = false;
    // Every word after the type but "owned", in order ("cost" first when given).
    LevelAttributes attributes;
    // Filled from the buildings grid: the top left cell of the footprint.
    int32_t index = -1;
};

struct sGridEvent
{
    std::string time;
    std::string duration;
    std::string type;
    // A building's letter becomes its cell index; any other word is written as it is.
    std::string target;
};

struct sLevelGrid
{
    std::vector<std::string> comment;
    LevelAttributes settings;
    LevelAttributes availability;
    std::vector<std::string> available;
    std::vector<sGridBuilding> buildings;
    std::vector<sGridEvent> events;
    std::vector<std::string> ground;
    std::vector<std::string> standing;
};

// The grid read from its text; none, with the reason and its line in the error, when it
// does not describe a level.
std::optional<sLevelGrid> ParseLevelGrid(const std::string& text, std::string& error);

// The level's description as the game reads it.
std::string WriteLevelXml(const sLevelGrid& grid);
