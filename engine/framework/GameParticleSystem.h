// The object type "psystem": a particle effect in the scene. Property
// "particles" names the particle resource; "mode" "parent" makes it launch from
// inside what its parent shows.
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/ParticleVisual.h"

class cGameParticleSystem : public cGameObject
{
public:
    cGameParticleSystem(const std::string& name, cGameObject* parent);
    const char* TypeName() const override { return "psystem"; }

    cParticleVisual& Particles() { return m_particles.Visual(); }

private:
    cEmbeddedVisual<cParticleVisual> m_particles{*this, *this};
};
