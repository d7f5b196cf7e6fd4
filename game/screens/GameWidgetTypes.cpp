/*
 * Gives an object factory the game's own widget classes, so that a name such as "level_button"
 * leads to the creator function of the matching C++ class. One table pairs the names with their
 * creators, and a single loop hands the rows over.
 */
#include "screens/GameWidgetTypes.h"

#include "screens/BuildingPage.h"
#include "screens/ConstructionPage.h"
#include "screens/IconSwitcher.h"
#include "screens/IgnoreZ.h"
#include "screens/LevelButton.h"
#include "screens/LevelPreview.h"
#include "screens/MaterialPage.h"
#include "screens/WorkerPage.h"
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
        {"building_page", &CreateObjectOf<cBuildingPage>},
        {"material_page", &CreateObjectOf<cMaterialPage>},
        {"worker_page", &CreateObjectOf<cWorkerPage>},
        {"construction_page", &CreateObjectOf<cConstructionPage>},
        {"level_button", &CreateObjectOf<cLevelButton>},
        {"icon_switcher", &CreateObjectOf<cIconSwitcher>},
        {"ignore_z", &CreateObjectOf<cIgnoreZ>},
        {"level_preview", &CreateObjectOf<cLevelPreview>},
    };
    // Rows are registered from the top down, so a name listed twice would end up with the lower
    // row's creator.
    for (const auto& type : kTypes)
        factory.Register(type.name, type.creator);
}
