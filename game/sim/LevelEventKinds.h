// The event kinds that level descriptions and the level's periodic checks use.
#pragma once

#include "sim/LevelEvent.h"

// A tourist starts drowning whatever the target.
class cDrownTouristEvent : public cLevelEvent
{
public:
    using cLevelEvent::cLevelEvent;
    static cLevelEvent* Create(cLevel& level);
    void Apply(const std::string& target) override;
    bool Condition(const std::string& target) override;
};

// Checks for an owned hotel of the target type that is not broken; firing changes nothing.
class cRunOutOfStockEvent : public cLevelEvent
{
public:
    using cLevelEvent::cLevelEvent;
    static cLevelEvent* Create(cLevel& level);
    void Apply(const std::string& target) override;
    bool Condition(const std::string& target) override;
};

// Offers the building covering the cell whose index is the target, for the duration.
class cBuildingSaleEvent : public cLevelEvent
{
public:
    using cLevelEvent::cLevelEvent;
    static cLevelEvent* Create(cLevel& level);
    void Apply(const std::string& target) override;
    bool Condition(const std::string& target) override;
};

// Offers one random offerable building of the target type (or without a catalogue
// record) for 20 seconds, whatever the duration.
class cSaleByTypeEvent : public cLevelEvent
{
public:
    using cLevelEvent::cLevelEvent;
    static cLevelEvent* Create(cLevel& level);
    void Apply(const std::string& target) override;
    bool Condition(const std::string& target) override;
};

// Breaks one working owned repairable building of the target type, and only while the
// player has at least two working buildings that count.
class cBreakdownEvent : public cLevelEvent
{
public:
    using cLevelEvent::cLevelEvent;
    static cLevelEvent* Create(cLevel& level);
    void Apply(const std::string& target) override;
    bool Condition(const std::string& target) override;
};
