#include "screens/GameWidgetTypes.h"

#include "screens/IgnoreZ.h"
#include "screens/LevelButton.h"

#include "framework/ObjectFactory.h"

void RegisterGameWidgetTypes(cObjectFactory& factory)
{
    // In registration order; the screens that bring a type add its row.
    static const struct
    {
        const char* name;
        ObjectCreator creator;
    } kTypes[] = {
        {"ignore_z", &CreateObjectOf<cIgnoreZ>},
        {"level_button", &CreateObjectOf<cLevelButton>},
    };
    for (const auto& type : kTypes)
        factory.Register(type.name, type.creator);
}
