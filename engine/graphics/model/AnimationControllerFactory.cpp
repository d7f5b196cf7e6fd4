/*
 * Maps a part's animation kind to the controller class that plays it. The caller owns the result,
 * which keeps a reference to the instance and so must not outlive it. A kind outside the three
 * cases gives null, which the caller has to test for.
 */
#include "graphics/model/AnimationController.h"

#include "graphics/model/SkeletalAnimationController.h"
#include "graphics/model/TextureAnimationController.h"
#include "graphics/model/VertexAnimationController.h"

std::unique_ptr<cAnimationController> CreateAnimationController(cMeshInstance& instance, uint32_t kind)
{
    switch (kind) {
    case GSCENE_ANIMATION_VERTEX:
        return std::make_unique<cVertexAnimationController>(instance);
    case GSCENE_ANIMATION_TEXTURE:
        return std::make_unique<cTextureAnimationController>(instance);
    case GSCENE_ANIMATION_SKELETAL:
        return std::make_unique<cSkeletalAnimationController>(instance);
    default:
        return nullptr;
    }
}
