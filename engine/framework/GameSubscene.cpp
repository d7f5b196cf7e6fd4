/*
 * Resolves a reference to a record of a scene resource and loads that record's children into this
 * object; a failed lookup is logged and adds nothing.
 */
#include "framework/GameSubscene.h"

#include "core/Logger.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneResource.h"

cGameSubscene::cGameSubscene(const std::string& name, cGameObject* parent) : cGameGeometry(name, parent)
{
    BindPropertyCallbacks(this, "scene", nullptr, [this](const std::string& text) { LoadScene(text); });
}

void cGameSubscene::LoadScene(const std::string& reference)
{
    const size_t slash = reference.find('/');
    // Held for the whole load: the records live in the resource's data.
    cSceneResourceHandle scene;
    // For "level/room/door" the resource is "level", but FindRecord gets the whole reference,
    // resource name included; without a slash substr keeps the full text.
    scene.SetByName(reference.substr(0, slash));
    cSceneRecord record;
    if (scene)
        record = slash == std::string::npos ? scene->Root() : scene->FindRecord(reference);
    if (!record) {
        LOG_ERROR("missing subscene: %s in object: %s", reference.c_str(), GetName().c_str());
        return;
    }
    LoadChildren(record);
}
