// Scene objects that content may leave out: a missing one is simply skipped.
#pragma once

#include "framework/GameObject.h"

inline void SetVisibleIfAny(cGameObject* object, bool visible)
{
    if (object)
        object->SetVisible(visible);
}
