// The scene's effects as one switch: which object types count as effects, and hiding or
// showing all of them under an object. Hidden, an effect is neither updated nor drawn,
// so a scene without its effects costs what it would cost had they never been there.
// A new kind of effect joins the list in SceneEffects.cpp, and everything that turns
// effects off follows.
#pragma once

#include <cstddef>

class cGameObject;

bool IsSceneEffect(const cGameObject& object);
// Every effect under the root (the root included) shown or hidden; gives how many there are.
size_t ShowSceneEffects(cGameObject& root, bool show);
