/*
 * Passes the emitter and shader names on as they are written, and reads the simulation's parent
 * level once, after loading.
 */
#include "framework/GameEmitter.h"

#include "framework/PropertyBinding.h"

#include <cstdlib>

cGameEmitter::cGameEmitter(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    BindPropertyCallbacks(this, "emitter", nullptr, [this](const std::string& text) { Emitter().SetEmitter(text); });
    BindPropertyCallbacks(this, "shader", nullptr, [this](const std::string& text) { Emitter().SetShader(text); });
}

void cGameEmitter::OnLoaded()
{
    const std::string levels = GetPropertyByName("sim_over_parent");
    // Without the property the emitter keeps its own setting; text that is no number gives 0.
    if (!levels.empty())
        Emitter().SetSimOverParent(std::atoi(levels.c_str()));
}
