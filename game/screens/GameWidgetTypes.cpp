#include "screens/GameWidgetTypes.h"

#include "screens/IconSwitcher.h"
#include "screens/IgnoreZ.h"

#include "framework/ObjectFactory.h"

void RegisterGameWidgetTypes(cObjectFactory& factory)
{
    // In registration order; the screens that bring a type add its row.
    static const struct
    {
        const char* name;
        ObjectCreator creator;
    } kTypes[] = {
        {"icon_switcher", &CreateObjectOf<cIconSwitcher>},
        {"ignore_z", &CreateObjectOf<cIgnoreZ>},
    };
    for (const auto& type : kTypes)
        factory.Register(type.name, type.creator);
}
