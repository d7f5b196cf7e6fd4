// The values kept by name in a player's progress record, and the keyed containers that
// hold them. Maps are ordered by the bytes of their keys, the order in which they are saved.
#pragma once

#include "sim/VersionedMap.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A goal task of the running level or of a quest.
struct TaskRecord
{
    std::string text;     // the line shown in the goals window
    bool complete = false; // set once current reaches target; progress never clears it
    int32_t current = 0;
    int32_t target = 0;
    int32_t kind = 0;     // how the goals window presents the task
    std::string argument; // a second text passed with the task

    bool operator==(const TaskRecord&) const = default;
};

// The best result reached at a location. Medal 0: not completed (an entry made by a
// lookup); 1 completed without a medal; 2 bronze; 3 silver; 4 gold.
struct LocationResult
{
    int32_t medal = 0;
    int32_t people = 0; // tourists in the resort when the best result was reached

    bool operator==(const LocationResult&) const = default;
};

// The two maps the island map reads on every refresh tell it when their keys change.
using FlagMap = cVersionedMap<bool>;
using TextMap = std::map<std::string, std::string>;
using TaskMap = std::map<std::string, TaskRecord>;
using ResultMap = cVersionedMap<LocationResult>;
using ListMap = std::map<std::string, std::vector<std::string>>;
