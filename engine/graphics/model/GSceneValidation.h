// The checks that make every later use of a decoded gscene model safe: each
// name index, range, buffer index, animation record and key count the mesh
// instances and controllers follow is checked against what the file holds.
#pragma once

#include "graphics/model/GSceneRecords.h"

#include <string>

// False, with the reason, when a record points outside the model. Index values are checked
// against their parts' vertex ranges when the index data is present.
bool ValidateGScene(const sGSceneContent& content, std::string& error);

// How deep bone trees may nest: posing walks them recursively.
constexpr uint32_t kGSceneMaxBoneDepth = 256;
