// The particle effects of a building's processes: "smoke" while it is built, "dust" while
// it is demolished, "sparkles" once it is finished. They come from the scene
// "building_effects", loaded into a child "effects", and are started and stopped by name
// under that child alone: a particle system elsewhere in the building (a sight's
// fountain) takes no part. Each effect, and the child, is shown only while it plays.
#pragma once

class cGameObject;

// The child "effects"; nothing without the scene.
void AddBuildingEffects(cGameObject& building);
// The effect played from its beginning, looping or once.
void PlayBuildingEffect(cGameObject& building, const char* name, bool loop);
// A looping effect ends its cycle and its particles fade out.
void StopBuildingEffect(cGameObject& building, const char* name);
// Hides each effect, and then the child, once its particles are gone; not while the effects are paused, which
// counts as not playing.
void HideIdleBuildingEffects(cGameObject& building);
