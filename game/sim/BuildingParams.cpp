/*
 * Looks a named attribute up in a type's extras and converts its text to a number. Both getters
 * share one lookup, and the fallback stands in only for a missing entry: a present "abc" reads as
 * 0.
 */
#include "sim/BuildingParams.h"

#include "sim/BuildingConfig.h"

#include <cstdlib>

namespace {

const std::string* FindParam(const BuildingConfig* type, const std::string& name)
{
    if (!type)
        return nullptr;
    auto found = type->extras.find(name);
    return found != type->extras.end() ? &found->second : nullptr;
}

} // namespace

int32_t GetParamInt(const BuildingConfig* type, const std::string& name, int32_t fallback)
{
    const std::string* text = FindParam(type, name);
    return text ? int32_t(std::atoi(text->c_str())) : fallback;
}

float GetParamFloat(const BuildingConfig* type, const std::string& name, float fallback)
{
    const std::string* text = FindParam(type, name);
    return text ? float(std::atof(text->c_str())) : fallback;
}
