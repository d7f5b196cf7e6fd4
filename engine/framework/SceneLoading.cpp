#include "framework/SceneLoading.h"

#include "framework/GameObject.h"
#include "framework/SceneResource.h"

bool LoadSceneInto(cGameObject& object, const std::string& name)
{
    // Held for the whole load: the records live in the resource's data.
    cSceneResourceHandle scene;
    if (!scene.SetByName(name) || !scene->Data())
        return false;
    object.Load(scene->Root());
    return true;
}
