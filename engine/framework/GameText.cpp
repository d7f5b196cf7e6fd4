#include "framework/GameText.h"

cGameText::cGameText(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    SetVisual(&m_text);
    m_text.BindLayoutProperties(this);
    m_text.BindTextProperty(this);
    m_text.BindReplaceMissingProperty(this);
}

cGameText::~cGameText()
{
    SetVisual(nullptr);
}
