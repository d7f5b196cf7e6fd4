// One emitter description playing: its cycle time, the state record with the
// emitter-level values, the particles, the spawn accumulator and the spawn area.
#pragma once

#include "graphics/particles/Particle.h"
#include "math/Color.h"
#include "math/Vector3.h"

#include <cstdint>
#include <vector>

class cEmitterDesc;

class cEmitterState
{
public:
    enum eSpawnMode : int32_t
    {
        SPAWN_POINT = 0,
        SPAWN_BOX = 1,
    };

    // Resets the seed counter: the particles of each state count their seeds from 0.
    explicit cEmitterState(const cEmitterDesc* description);
    // A new description: defaults and duration from it, point spawning; the
    // particles, time and spawn box stay.
    void SetDesc(const cEmitterDesc* description);
    // One frame: cycle and wrap, spawning, the modifiers, then every particle
    // stepped once (dead ones swapped out). aliveCount grows by those left.
    void Update(const cVector3& position, const cBillboardBasis& basis, float dt, int32_t& aliveCount, bool loop,
                const cColor& colour);
    // Turns the whole particles owed into new ones at the position or in the box.
    void Spawn(const cVector3& position);

    float duration = 0;
    float time = 0;
    float stepTime = 0;
    // This frame's key window is the first of its cycle: it includes the cycle's start.
    bool windowOpensCycle = false;
    cParticle record;
    std::vector<cParticle> particles;
    float spawnAccumulator = 0;
    const cEmitterDesc* desc = nullptr;
    int32_t spawnMode = SPAWN_POINT;
    cVector3 spawnBox;
};
