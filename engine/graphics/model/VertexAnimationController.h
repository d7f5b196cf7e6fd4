// Keyed vertex animation: each channel of the part (positions, normals, texture
// coordinates) holds one set of vertex values per key time; the values between
// the two keys around the clip's current frame are blended into the instance's
// private vertex copy before it draws.
#pragma once

#include "graphics/model/AnimationController.h"

#include <vector>

class cVertexAnimationController : public cAnimationController
{
public:
    explicit cVertexAnimationController(cMeshInstance& instance);

    bool NeedsPrivateVertices() const override { return true; }
    void SetTime(float seconds) override;
    void Update(float dt) override;
    // A clip with no key time at or after its first frame does not play.
    bool Play(int32_t layer, const cAnimationPlayParams& request) override;
    void SetLoopOption(const std::string& name, bool loop) override;
    void Resume(int32_t layer) override;
    void PrepareDraw(cDirectXShaderEffect* effect) override;
    std::unique_ptr<cAnimationController> Clone(cMeshInstance& instance) const override;

    // The weight of the next key in the blend.
    float GetBlend() const { return m_blend; }

private:
    struct sChannel
    {
        uint32_t kind;
        uint32_t offset;  // of its element in one vertex; kNoElement when the format has none
        sGSceneRange keys;
    };

    bool HasWindow() const { return m_windowFirst >= 0; }
    float KeyTime(int32_t key) const;
    float FrameValue() const;
    void RestartCursor();
    void AdvanceCursor(float frame);

    std::vector<sChannel> m_channels;
    // Indices into the model's key times; -1 until a clip plays.
    int32_t m_windowFirst = -1;
    int32_t m_windowLast = -1;
    int32_t m_previous = 0;
    int32_t m_next = 0;
    float m_blend = 0.0f;
    uint32_t m_previousIndex = 0;
    uint32_t m_nextIndex = 0;
    uint8_t m_changeMask = 0;
    bool m_needsApply = false;
    uint32_t m_keyBase = 0;
};
