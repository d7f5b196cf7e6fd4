// Plays a "psys" description: named sequences start it, spawn events launch a
// batch of particles from the owner's position (or from inside its collision
// shape) while the sequence time meets the spawn window, and the particles,
// sorted by depth, are drawn with one call.
#pragma once

#include "graphics/DirectXVertexBuffer.h"
#include "graphics/TextureResource.h"
#include "graphics/particles/PsysParticle.h"
#include "math/Matrix4.h"
#include "resource/ResourceHandle.h"

#include <map>
#include <string>
#include <vector>

class cParticleLaunchShape;
struct cParticleDesc;

class cParticleSystem
{
public:
    struct sSequence
    {
        float duration = 0;
        bool loop = false;
    };

    explicit cParticleSystem(const cParticleDesc* description);
    ~cParticleSystem();
    cParticleSystem(const cParticleSystem&) = delete;
    cParticleSystem& operator=(const cParticleSystem&) = delete;

    void SetTransform(const cMatrix4& matrix) { world = matrix; }
    // An unknown name changes nothing; particles alive stay.
    void Play(const std::string& name);
    // A looping sequence plays one last full cycle.
    void StopLooping();
    void Update(float dt);
    void Draw();
    void Clear() { particles.clear(); }

    // By value, in depth order: stepped one after another every frame.
    std::vector<cPsysParticle> particles;
    // Null: launch from the world position.
    const cParticleLaunchShape* shape = nullptr;
    float remaining = 0;
    float sequenceTime = 0;
    float spawnTimer = 0;
    float duration = 0;
    std::map<std::string, sSequence> sequences;
    bool playing = false;
    bool looping = false;
    cResourceHandleOf<cTextureResource> texture;
    bool previousMatrixValid = false;
    const cParticleDesc* desc;
    cMatrix4 world = cMatrix4::Identity;
    cMatrix4 previousWorld = cMatrix4::Identity;
    cDirectXVertexBuffer vertexBuffer;

private:
    bool SpawnEventDue() const;
    void Launch();
};
