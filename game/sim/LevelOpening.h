// A level's opening: once the goals window has closed, the player's own buildings fall
// into place one after another; when they and the level's own fall are over the level
// starts. Until then the opening tourists go straight into the hotels.
#pragma once

#include <vector>

class cBuilding;
class cField;
class cLevel;

class cLevelOpening
{
public:
    explicit cLevelOpening(cLevel& level) : m_level(level) {}
    cLevelOpening(const cLevelOpening&) = delete;
    cLevelOpening& operator=(const cLevelOpening&) = delete;

    // The opening of a new run: the fall not yet enabled, the field's own buildings each
    // waiting at the first frame of its fall, in fall order, and the opening tourists placed.
    void Prepare(const cField& field);
    // The next building falls every 0.3 s; once none is left and the level's own "fall"
    // is over, "on_game_started" runs and the level has started. True in that frame.
    bool Update(float dt);

    bool IsStarted() const { return m_started; }
    void SetStarted(bool started) { m_started = started; }
    bool IsFallEnabled() const { return m_fallEnabled; }
    void EnableFall(bool enabled) { m_fallEnabled = enabled; }
    // While this and the screen's freeze are set, the opening tourists are placed at once.
    bool PlacesOpeningTourists() const { return m_placesTourists; }
    void EndOpeningPlacement() { m_placesTourists = false; }

    // Owned buildings waiting at the first frame of their fall, in falling order.
    const std::vector<cBuilding*>& FallList() const { return m_fallList; }
    void ClearFallList() { m_fallList.clear(); }
    // A building leaving the field leaves the list.
    void Remove(const cBuilding& building);

private:
    void FillFallList(const cField& field);

    cLevel& m_level;
    std::vector<cBuilding*> m_fallList;
    float m_countdown = 0.0f; // seconds
    bool m_fallEnabled = false;
    bool m_started = false;
    bool m_placesTourists = false;
};
