// The particle effects of a building's processes: "smoke" while it is built, "dust" while
// it is demolished, "sparkles" once it is finished. They come from the scene
// "building_effects", loaded into a child "effects" sized to the building's footprint, and
// are started and stopped by name on that child alone: a particle system elsewhere in the
// building (a sight's fountain) takes no part.
#pragma once

class cGameObject;
struct BuildingConfig;

// The child "effects", scaled to the footprint of the config (the scene is made for 2 x 2
// cells); nothing without the scene.
void AddBuildingEffects(cGameObject& building, const BuildingConfig& config);
// The effect played from its beginning, looping or once.
void PlayBuildingEffect(cGameObject& building, const char* name, bool loop);
// A looping effect ends its cycle and its particles fade out.
void StopBuildingEffect(cGameObject& building, const char* name);
