// One emitter resource playing: a state per description, the playback clock
// and flags, and the vertex buffer (the instance itself) into which the quads of
// all its particles go for one draw.
#pragma once

#include "graphics/DirectXVertexBuffer.h"
#include "graphics/material/MaterialRef.h"
#include "graphics/particles/EmitterState.h"
#include "math/Color.h"
#include "math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

class cEmitterData;
class cTextureResource;

class cEmitterInstance : public cDirectXVertexBuffer
{
public:
    // Null data plays nothing until SetData.
    explicit cEmitterInstance(const cEmitterData* data);
    ~cEmitterInstance() override;

    // Existing states take the new descriptions and keep their particles; states are
    // added or destroyed to match the count.
    void SetData(const cEmitterData* data);
    // One layer with the texture (or none), texture times vertex colour.
    void SetTexture(cTextureResource* texture);
    // The "fx" effect of that name draws the quads; an unknown name leaves the material
    // without effect.
    void SetShader(const std::string& name);
    // Nothing while inactive; without a camera applied only the clock advances.
    void Update(float dt, const cColor& colour);
    // The quads of every state, each state's sorted by depth, in one draw.
    void Draw();

    cVector3 position;
    std::vector<std::unique_ptr<cEmitterState>> states;
    const cEmitterData* data = nullptr;
    bool looping = false;
    bool active = false;
    float elapsed = 0;
    float maxDuration = 0;
    float timeScale = 1.0f;
    int32_t aliveCount = 0;
    cMaterialRef material;
};

struct sParticleSortEntry
{
    float depth;
    const cParticle* particle;
};

// What drawing sorts, shared by every instance.
std::vector<sParticleSortEntry>& ParticleSortScratch();
// Copies the state's quads, smallest depth first, to out; returns the end of what it wrote.
uint8_t* WriteSortedQuads(const cEmitterState& state, uint8_t* out);
