/*
 * Switches the visibility of effect objects in a subtree, picking them by comparing each object's
 * type name with a short fixed list.
 */
#include "framework/SceneEffects.h"

#include "framework/GameObject.h"
#include "framework/SubtreeWalk.h"

#include <cstring>

namespace {

// The object types that are effects: emitters and particle systems.
const char* const kEffectTypes[] = {"emitter", "psystem"};

} // namespace

bool IsSceneEffect(const cGameObject& object)
{
    for (const char* type : kEffectTypes)
        if (std::strcmp(object.TypeName(), type) == 0)
            return true;
    return false;
}

size_t ShowSceneEffects(cGameObject& root, bool show)
{
    size_t count = 0;
    ForEachInSubtree(&root, [&](cGameObject& object) {
        if (!IsSceneEffect(object))
            return;
        // Counted even when the visibility was already as asked, so the result is the number of
        // effects, not of changes.
        object.SetVisible(show);
        ++count;
    });
    return count;
}
