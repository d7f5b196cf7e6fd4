// The sounds set_sound_effect gives a level: one of them at random plays now and then,
// music for its period, an effect until it has ended.
#pragma once

#include "framework/WidgetSounds.h"

#include <cstdint>
#include <utility>
#include <vector>

// One sound of the list.
struct AmbientSound
{
    cSoundHandle sound;
    bool music = false;
    float period = 0.0f; // seconds
};

class cLevelAmbience
{
public:
    // Picks and plays the next sound once the current one is over, while the game's
    // window is in front (inForeground).
    void Update(float dt, bool inForeground);
    // Music counts as playing; an effect while the player plays it.
    bool IsPlaying() const;

    void Add(AmbientSound sound) { m_sounds.push_back(std::move(sound)); }
    // The handles go; the next sound added starts once nothing plays.
    void Clear() { m_sounds.clear(); }
    const std::vector<AmbientSound>& Sounds() const { return m_sounds; }

private:
    std::vector<AmbientSound> m_sounds;
    // An index rather than a pointer: the list grows while the level runs.
    int32_t m_current = -1;
    float m_countdown = -1.0f; // seconds
};
