#include "sim/BuildingEffects.h"

#include "framework/GameObject.h"
#include "framework/SceneEffects.h"
#include "framework/SceneResource.h"
#include "framework/SubtreeWalk.h"

namespace {

const char* const kScene = "building_effects";
const char* const kChild = "effects";

} // namespace

void AddBuildingEffects(cGameObject& building)
{
    // Held for the whole load: the records live in the resource's data. Without the scene
    // no child is made at all.
    cSceneResourceHandle scene;
    if (!scene.SetByName(kScene) || !scene->Data())
        return;
    auto* effects = new cGameObject(kChild, &building);
    effects->Load(scene->Root());
    // Each effect, and the child, shown only while it plays: idle, they would still be
    // visited every frame.
    ShowSceneEffects(*effects, false);
    effects->SetVisible(false);
}

void PlayBuildingEffect(cGameObject& building, const char* name, bool loop)
{
    cGameObject* effects = building.FindChild(kChild);
    if (!effects)
        return;
    effects->SetVisible(true);
    if (cGameObject* effect = effects->FindDescendant(name))
        effect->SetVisible(true);
    effects->VisualTree().SetAnimationOption(name, loop ? 1 : 0);
    effects->VisualTree().PlayAnimation(name);
}

void StopBuildingEffect(cGameObject& building, const char* name)
{
    if (cGameObject* effects = building.FindChild(kChild))
        effects->VisualTree().SetAnimationOption(name, 0);
}

void HideIdleBuildingEffects(cGameObject& building)
{
    cGameObject* effects = building.FindChild(kChild);
    if (!effects || !effects->IsVisible())
        return;
    bool playing = false;
    ForEachInSubtree(effects, [&](cGameObject& object) {
        if (!IsSceneEffect(object) || !object.IsVisible())
            return;
        if (object.VisualTree().IsAnyAnimationPlaying())
            playing = true;
        else
            object.SetVisible(false);
    });
    if (!playing)
        effects->SetVisible(false);
}
