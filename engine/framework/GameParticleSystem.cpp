#include "framework/GameParticleSystem.h"

#include "framework/PropertyBinding.h"

namespace {

// Particles draw over the ordinary scene content.
constexpr int32_t kParticleSortKey = 100;

} // namespace

cGameParticleSystem::cGameParticleSystem(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    SetVisual(&m_particles);
    SetSortKey(kParticleSortKey);
    BindPropertyCallbacks(this, "particles", nullptr, [this](const std::string& text) { m_particles.SetModel(text); });
    BindPropertyCallbacks(this, "mode", nullptr,
                          [this](const std::string& text) { m_particles.SetParentMode(text == "parent"); });
}

cGameParticleSystem::~cGameParticleSystem()
{
    // The base destructor must not reach the visual once it is gone.
    SetVisual(nullptr);
}
