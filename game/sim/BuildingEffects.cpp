#include "sim/BuildingEffects.h"

#include "framework/GameObject.h"
#include "framework/SceneLoading.h"
#include "math/Matrix4.h"
#include "sim/BuildingConfig.h"

#include <algorithm>

namespace {

const char* const kScene = "building_effects";
const char* const kChild = "effects";
// The footprint the scene is made for, in cells across and down.
constexpr float kSceneCells = 2.0f;
// Above the roofs, under the signs.
constexpr float kDepth = -9.0f;

} // namespace

void AddBuildingEffects(cGameObject& building, const BuildingConfig& config)
{
    auto* effects = new cGameObject(kChild, &building);
    if (!LoadSceneInto(*effects, kScene)) {
        delete effects;
        return;
    }
    // The mean of the two sides keeps the particles round on a long footprint.
    const float cells = float(std::max(config.sizeX, 1) + std::max(config.sizeY, 1)) / 2.0f;
    const float scale = cells / kSceneCells;
    cMatrix4 local = cMatrix4::Identity;
    local.m[0][0] = local.m[1][1] = local.m[2][2] = scale;
    local.SetTranslation({0, 0, kDepth});
    effects->Transform().SetLocalMatrix(local);
}

void PlayBuildingEffect(cGameObject& building, const char* name, bool loop)
{
    if (cGameObject* effects = building.FindChild(kChild)) {
        effects->VisualTree().SetAnimationOption(name, loop ? 1 : 0);
        effects->VisualTree().PlayAnimation(name);
    }
}

void StopBuildingEffect(cGameObject& building, const char* name)
{
    if (cGameObject* effects = building.FindChild(kChild))
        effects->VisualTree().SetAnimationOption(name, 0);
}
