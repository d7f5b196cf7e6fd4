#include "graphics/model/AnimationController.h"

std::unique_ptr<cAnimationController> CreateAnimationController(cMeshInstance& instance, uint32_t kind)
{
    switch (kind) {
    default:
        return nullptr;
    }
}
