// The object type "emitter": an emitter effect in the scene. Properties "emitter"
// and "shader" choose the resource and its effect; a stored "sim_over_parent"
// (a number of generations) makes it simulate in an ancestor's space.
#pragma once

#include "framework/EmitterVisual.h"
#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"

class cGameEmitter : public cGameObject
{
public:
    cGameEmitter(const std::string& name, cGameObject* parent);
    const char* TypeName() const override { return "emitter"; }
    void OnLoaded() override;

    cEmitterVisual& Emitter() { return m_emitter.Visual(); }

private:
    cEmbeddedVisual<cEmitterVisual> m_emitter{*this, *this};
};
