// "text": a plain label, an object whose visual is a text visual.
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/TextVisual.h"

class cGameText : public cGameObject
{
public:
    cGameText(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "text"; }
    cTextVisual& Text() { return m_text.Visual(); }

private:
    cEmbeddedVisual<cTextVisual> m_text{*this};
};
