// Sounds that content names (a scene's "click_snd", a script's ambient sound): a name
// given but not found is logged with whoever named it, and the handle plays nothing.
#pragma once

#include "framework/WidgetSounds.h"

#include <string>

bool SetNamedSound(cSoundHandle& handle, const std::string& name, const std::string& namedBy);
