#include "sim/BuildingEffects.h"

#include "framework/GameObject.h"
#include "framework/SceneLoading.h"

namespace {

const char* const kScene = "building_effects";
const char* const kChild = "effects";

} // namespace

void AddBuildingEffects(cGameObject& building)
{
    auto* effects = new cGameObject(kChild, &building);
    if (!LoadSceneInto(*effects, kScene)) {
        delete effects;
        return;
    }
    // Shown only while one of them plays: idle, they would still be visited every frame.
    effects->SetVisible(false);
}

void PlayBuildingEffect(cGameObject& building, const char* name, bool loop)
{
    if (cGameObject* effects = building.FindChild(kChild)) {
        effects->SetVisible(true);
        effects->VisualTree().SetAnimationOption(name, loop ? 1 : 0);
        effects->VisualTree().PlayAnimation(name);
    }
}

void StopBuildingEffect(cGameObject& building, const char* name)
{
    if (cGameObject* effects = building.FindChild(kChild))
        effects->VisualTree().SetAnimationOption(name, 0);
}

void HideIdleBuildingEffects(cGameObject& building)
{
    cGameObject* effects = building.FindChild(kChild);
    if (effects && effects->IsVisible() && !effects->VisualTree().IsAnyAnimationPlaying())
        effects->SetVisible(false);
}
