// The names that every scene object understands, with the ids the scene manager
// fixes for them in the name registry.
#pragma once

#include "core/NameRegistry.h"

#include <cstdint>

enum eObjectNameId : int32_t
{
    ID_SORT = 0,
    ID_VISIBLE = 1,
    ID_OPAQUE = 2,
    ID_LIGHT_REC = 3,
    ID_COLLISION = 4,
    ID_SHADER = 5,
    ID_FILTER = 6,
    ID_MODEL = 7,
    ID_INTENSIVE = 8,
    ID_ALPHA_BLEND = 9,
    ID_ON_DELETE = 10,
    ID_ON_INPUT = 11,
    FIXED_NAME_COUNT = 12
};

static_assert(FIXED_NAME_COUNT <= cNameRegistry::kReservedIds, "fixed ids must be reserved in the name registry");

// Indexed by id.
inline constexpr const char* kFixedObjectNames[FIXED_NAME_COUNT] = {
    "sort", "visible", "opaque", "light_rec", "collision", "shader",
    "filter", "model", "intensive", "alpha_blend", "on_delete", "on_input"};
