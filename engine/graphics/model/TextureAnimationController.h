// A texture flip-book: the part's texture holds the frames in rows, and the
// clip's frame number moves the texture offset from frame to frame, forward or
// backward.
#pragma once

#include "graphics/model/AnimationController.h"

class cTextureAnimationController : public cAnimationController
{
public:
    explicit cTextureAnimationController(cMeshInstance& instance);

    bool NeedsPrivateVertices() const override { return false; }
    bool AnimatesTexture() const override { return true; }
    void SetTime(float seconds) override;
    void Update(float dt) override;
    bool Play(int32_t layer, const cAnimationPlayParams& request) override;
    std::unique_ptr<cAnimationController> Clone(cMeshInstance& instance) const override;

    int32_t GetFrame() const { return m_frame; }

private:
    // The integer part of the clip's frame value at the fraction, plus a half.
    int32_t FrameValue(float fraction) const;
    // A record with no frames per row shows a still picture: the offset stays.
    void ShowFrame(int32_t frame);

    sGSceneFlipBook m_flipBook;
    int32_t m_frame = 0;
};
