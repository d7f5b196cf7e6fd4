// The extra attributes of a building type, read as numbers by the building families.
#pragma once

#include <cstdint>
#include <string>

struct BuildingConfig;

// The type's extra parameter converted as atoi does; the fallback when the type or
// the parameter is missing.
int32_t GetParamInt(const BuildingConfig* type, const std::string& name, int32_t fallback);
// The same converted as atof does.
float GetParamFloat(const BuildingConfig* type, const std::string& name, float fallback);
