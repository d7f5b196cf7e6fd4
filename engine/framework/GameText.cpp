/*
 * Ties the text visual's layout, text and replace-missing settings to the object's properties.
 */
#include "framework/GameText.h"

cGameText::cGameText(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    Text().BindLayoutProperties(this);
    Text().BindTextProperty(this);
    Text().BindReplaceMissingProperty(this);
}
