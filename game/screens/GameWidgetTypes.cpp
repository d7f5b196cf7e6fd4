#include "screens/GameWidgetTypes.h"

#include "screens/IgnoreZ.h"
#include "screens/TouristMeter.h"

#include "framework/ObjectFactory.h"

void RegisterGameWidgetTypes(cObjectFactory& factory)
{
    // In registration order; the screens that bring a type add its row.
    static const struct
    {
        const char* name;
        ObjectCreator creator;
    } kTypes[] = {
        {"touristmetr", &CreateObjectOf<cTouristMeter>},
        {"ignore_z", &CreateObjectOf<cIgnoreZ>},
    };
    for (const auto& type : kTypes)
        factory.Register(type.name, type.creator);
}
