// The text form of a placement matrix in scene descriptions and properties: twelve
// numbers, rows 0 to 3 and columns 0 to 2; the fourth column is 0, 0, 0, 1.
#pragma once

#include "math/Matrix4.h"

#include <string>
#include <string_view>

// What the text leaves out stays as in the identity.
cMatrix4 ParseMatrix12(std::string_view text);
// "%f" for each of the twelve numbers, separated by spaces.
std::string FormatMatrix12(const cMatrix4& matrix);
