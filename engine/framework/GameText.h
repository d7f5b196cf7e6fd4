// "text": a plain label, an object whose visual is a text visual.
#pragma once

#include "framework/GameObject.h"
#include "framework/TextVisual.h"

class cGameText : public cGameObject
{
public:
    cGameText(const std::string& name, cGameObject* parent);
    ~cGameText() override;

    const char* TypeName() const override { return "text"; }
    cTextVisual& Text() { return m_text; }

private:
    cTextVisual m_text;
};
