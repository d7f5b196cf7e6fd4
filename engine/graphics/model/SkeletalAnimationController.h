// Skeletal animation: a bone tree built from the part's skeleton, named clips
// played as tracks that fade in and out and blend by weight on layers, and one
// skin matrix per skin bone, delivered to the effect's "g_Bones" or applied to
// the vertex positions on the processor.
#pragma once

#include "graphics/effect/ShaderParameter.h"
#include "graphics/model/AnimationController.h"
#include "graphics/model/Skinning.h"

#include <map>
#include <memory>
#include <vector>

struct sBoneNode
{
    uint32_t boneId = 0;
    uint32_t skinIndex = 0;
    cVector3 restScale;
    cVector3 restPosition;
    cQuaternion restRotation;
    std::vector<sBoneNode> children;
    cMatrix4 world;
    cVector3 scaleSum;
    cVector3 positionSum;
    cQuaternion rotationSum{0.0f, 0.0f, 0.0f, 0.0f};
    float scaleWeight = 0.0f;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    bool updated = false;
};

class cSkeletalAnimationController;

// One clip of the part and how it plays now.
class cSkeletalTrack
{
public:
    enum eState
    {
        FADING_IN = 0,
        PLAYING = 1,
        FADING_OUT = 2,
        STOPPED = 3,
    };

    cSkeletalTrack(const cSkeletalAnimationController& controller, const sGSceneClip& clip);

    // Starts from the beginning with the request's weight, fades and layer.
    void Start(int32_t layer, const cAnimationPlayParams& request, float cycleLength);
    void FadeOut();
    // Moves time and fades on.
    void Step(float dt);
    // Adds this track's keys at its current frame to the bones, with its normalised weight.
    void Evaluate();

    eState GetState() const { return m_state; }
    int32_t GetLayer() const { return m_layer; }
    float GetCurrentWeight() const { return m_currentWeight; }
    float GetCycleLength() const { return m_cycleLength; }
    float GetTime() const { return m_time; }
    void SetNormalisedWeight(float weight) { m_normalisedWeight = weight; }

private:
    struct sChannel
    {
        sBoneNode* bone;
        const cVector3* scaleKeys;
        const cQuaternion* rotationKeys;
        const cVector3* positionKeys;
    };

    float KeyTime(uint32_t key) const;
    void RestartCursor();
    void AdvanceCursor(float frame);

    const cSkeletalAnimationController& m_controller;
    sGSceneClip m_clip;
    std::vector<sChannel> m_channels;
    eState m_state = STOPPED;
    int32_t m_layer = 0;
    uint32_t m_windowFirst = 0;
    uint32_t m_windowLast = 0;
    uint32_t m_previous = 0;
    uint32_t m_next = 0;
    uint8_t m_flag = 0;
    float m_targetWeight = 1.0f;
    float m_normalisedWeight = 1.0f;
    float m_currentWeight = 1.0f;
    float m_fadeIn = 0.0f;
    float m_fadeOut = 0.0f;
    float m_time = 0.0f;
    float m_elapsed = 0.0f;
    float m_cycleLength = 1.0f;
};

class cSkeletalAnimationController : public cAnimationController
{
public:
    explicit cSkeletalAnimationController(cMeshInstance& instance);
    ~cSkeletalAnimationController() override;

    // True while the device offers no indexed vertex blending: positions are then skinned
    // into a private copy whenever a draw cannot run the effect.
    bool NeedsPrivateVertices() const override;
    bool IsLooping() const override { return true; }
    bool IsLayerPlaying(int32_t layer) const override;
    float GetLayerLength(int32_t layer) const override;
    const cMatrix4& GetBoneMatrix(const std::string& name) const override;
    void SetLooping(bool) override {}
    void Resume(int32_t) override {}
    void Update(float dt) override;
    bool Play(int32_t layer, const cAnimationPlayParams& request) override;
    // Fades out every track of the layer.
    void Stop(int32_t layer) override;
    void PrepareDraw(cDirectXShaderEffect* effect) override;
    // Copies the bones, skin matrices and influences; the tracks start stopped.
    std::unique_ptr<cAnimationController> Clone(cMeshInstance& instance) const override;

    bool IsSoftwareSkinning() const { return m_softwareSkinning; }
    size_t GetActiveTrackCount() const { return m_active.size(); }
    const cSkeletalTrack* FindTrack(const std::string& name) const;

    // The part's key time k and the model (for the tracks).
    float PartKeyTime(uint32_t key) const;
    uint32_t PartKeyCount() const { return Part().keyTimes.Count(); }
    const sGSceneContent& Records() const { return Model(); }
    const sGSceneSkeleton& Skeleton() const { return m_skeleton; }
    // The bone of that id, depth first; null when there is none.
    sBoneNode* FindBone(uint32_t boneId) const;

private:
    cSkeletalAnimationController(cMeshInstance& instance, const cSkeletalAnimationController& source);
    void BuildTracks();
    void IndexSkinBones();
    void BuildInfluences();
    void PoseAll();
    // Draws from the private copy, skinned by the current matrices once they left the bind pose.
    void SkinPrivateVertices();

    sGSceneSkeleton m_skeleton;
    std::vector<sBoneNode> m_roots;
    std::vector<cMatrix4> m_skinMatrices;
    std::vector<sBoneNode*> m_skinBones;
    cSkinInfluences m_influences;
    bool m_softwareSkinning = false;
    bool m_posed = false;
    std::map<std::string, std::unique_ptr<cSkeletalTrack>> m_tracks;
    std::vector<cSkeletalTrack*> m_active;
    cDirectXShaderEffect* m_lastEffect = nullptr;
    cShaderParameter m_bonesParameter;
};

// Whether the device blends vertices by indexed matrices (it reports none).
bool DeviceHasIndexedVertexBlending();
