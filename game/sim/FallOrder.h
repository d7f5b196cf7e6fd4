// The order in which a level's buildings fall into place at its opening, read from the
// number in a family's type name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name with every prefix removed, read as atoi reads it but held within int32,
// plus the family's base (saturating, so that no name overflows).
int32_t FallOrderOf(const std::string& name, std::string_view prefix, int32_t base);
