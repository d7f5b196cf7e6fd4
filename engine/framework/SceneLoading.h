// Filling an object from a compiled scene description found by name.
#pragma once

#include <string>

class cGameObject;

// Loads the description's root record into the object; a missing description loads
// nothing and gives false.
bool LoadSceneInto(cGameObject& object, const std::string& name);
