#include "framework/GameEmitter.h"

#include "framework/PropertyBinding.h"

#include <cstdlib>

cGameEmitter::cGameEmitter(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    SetVisual(&m_emitter);
    BindPropertyCallbacks(this, "emitter", nullptr, [this](const std::string& text) { m_emitter.SetEmitter(text); });
    BindPropertyCallbacks(this, "shader", nullptr, [this](const std::string& text) { m_emitter.SetShader(text); });
}

cGameEmitter::~cGameEmitter()
{
    // The base destructor must not reach the visual once it is gone.
    SetVisual(nullptr);
}

void cGameEmitter::OnLoaded()
{
    const std::string levels = GetPropertyByName("sim_over_parent");
    if (!levels.empty())
        m_emitter.SetSimOverParent(std::atoi(levels.c_str()));
}
