// The object type "clear_z": an object whose visual clears the depth buffer.
#pragma once

#include "framework/ClearZVisual.h"
#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"

class cGameClearZ : public cGameObject
{
public:
    cGameClearZ(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}
    const char* TypeName() const override { return "clear_z"; }

private:
    cEmbeddedVisual<cClearZVisual> m_clearZ{*this};
};
