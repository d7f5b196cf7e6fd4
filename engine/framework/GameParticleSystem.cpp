/*
 * Gives a particle object its sort key and two property bindings that pass their text on to the
 * particle visual.
 */
#include "framework/GameParticleSystem.h"

#include "framework/PropertyBinding.h"

namespace {

// Particles draw over the ordinary scene content.
constexpr int32_t kParticleSortKey = 100;

} // namespace

cGameParticleSystem::cGameParticleSystem(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    SetSortKey(kParticleSortKey);
    BindPropertyCallbacks(this, "particles", nullptr, [this](const std::string& text) { Particles().SetModel(text); });
    // Any text other than exactly "parent" turns the mode off.
    BindPropertyCallbacks(this, "mode", nullptr,
                          [this](const std::string& text) { Particles().SetParentMode(text == "parent"); });
}
