// Things that happen to the resort without the player: an event holds a time or a
// period, a duration and its targets (building type names or cell indices as text);
// when it comes due it acts on the first target that qualifies. Kinds are registered
// by name so that level descriptions can name them.
#pragma once

#include "core/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cLevel;

class cLevelEvent
{
public:
    explicit cLevelEvent(cLevel& level) : level(level) {}
    virtual ~cLevelEvent() = default;
    cLevelEvent(const cLevelEvent&) = delete;
    cLevelEvent& operator=(const cLevelEvent&) = delete;

    // A repeating event gathers the time step x; a one-shot event compares the level
    // clock x with its time. True when the event came due, whether or not a target
    // qualified; then the first qualifying target is acted on.
    bool Step(float x);

    virtual void Apply(const std::string& target) {}
    virtual bool Condition(const std::string& target) { return false; }

    // Time gathered since a repeating event last came due.
    float elapsed = 0.0f;
    // The period of a repeating event, or the level-clock time of a one-shot event.
    float period = 0.0f;
    std::vector<std::string> targets;
    bool repeat = false;
    float duration = 0.0f;
    cLevel& level;
};

// Deletes every event of the list and empties it.
void DeleteLevelEvents(std::vector<std::unique_ptr<cLevelEvent>>& events);

// The event kinds by name, in registration order.
class cLevelEventTypes : public SingletoneBase, public cSingleton<cLevelEventTypes>
{
public:
    // Makes a new event the caller takes over.
    using Creator = cLevelEvent* (*)(cLevel& level);

    // The creator index of the name; -1 when it is not registered.
    int IndexOf(const std::string& name) const;
    // A new event from the creator at the index; none for an index out of range.
    std::unique_ptr<cLevelEvent> Create(int index, cLevel& level) const;

    // Appends the creator; the name then points at it, also when it pointed elsewhere.
    void Add(const std::string& name, Creator creator);
    void AddBreakdown();
    void AddDrownTourist();
    void AddRunOutOfStock();
    void AddBuildingSale();
    void AddSaleByType();
    // The five kinds in start-up order: breakdown, drown_tourist, run_out_of_stock,
    // building_sale, sale_by_type.
    void AddStandardKinds();

private:
    std::vector<Creator> m_creators;
    std::map<std::string, int> m_indices;
};
