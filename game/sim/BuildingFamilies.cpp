// The building classes by type name, registered in the catalogue's fixed order: the
// factory index of a type follows from it.
#include "sim/BuildingFamilies.h"

#include "sim/BuildingFactory.h"
#include "sim/Hotel.h"
#include "sim/IncomeBuilding.h"
#include "sim/RatingBuilding.h"
#include "sim/SupportBuilding.h"
#include "sim/TouristWait.h"

#include <string>

namespace {

template <class Family>
cBuilding* Create(const std::string& typeName, cGameObject* parent)
{
    return new Family(typeName, parent);
}

// A BuildingCreator has no parameter for the kind, so the kind is a template argument and each one
// gets a function of its own.
template <cSupportBuilding::eKind Kind>
cBuilding* CreateSupport(const std::string& typeName, cGameObject* parent)
{
    return new cSupportBuilding(Kind, typeName, parent);
}

// Numbers start at 0: a count of 4 registers the suffixes 0 to 3.
void RegisterNumbered(cBuildingFactory& factory, const char* prefix, int32_t count, BuildingCreator creator)
{
    for (int32_t number = 0; number < count; ++number)
        factory.Register(prefix + std::to_string(number), creator);
}

} // namespace

// In an empty factory the order gives "tourist_wait" index 0, the hotels 1 to 4, the
// "raiting_button_" types 5 to 10, the "income_button_" types 11 to 16 and the help buttons 17 to
// 19. An entry added in between shifts the indices after it.
void RegisterBuildingFamilies(cBuildingFactory& factory)
{
    factory.Register("tourist_wait", &Create<cTouristWait>);
    RegisterNumbered(factory, cHotel::kTypePrefix, 4, &Create<cHotel>);
    RegisterNumbered(factory, "raiting_button_", 6, &Create<cRatingBuilding>);
    RegisterNumbered(factory, "income_button_", 6, &Create<cIncomeBuilding>);
    factory.Register("help_button_0", &CreateSupport<cSupportBuilding::KIND_PROTECT>);
    factory.Register("help_button_1", &CreateSupport<cSupportBuilding::KIND_PLAIN>);
    factory.Register("help_button_2", &CreateSupport<cSupportBuilding::KIND_COVER>);
}
