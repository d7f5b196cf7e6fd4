// The animation of one mesh instance's part: named clips of the part, the
// current clip with its time and play state, and per-name options. Each
// animated part kind has its own controller (vertex keys, texture flip-book,
// skeleton); the mesh instance creates it at Bind and lets it prepare before
// every draw.
#pragma once

#include "graphics/model/GSceneRecords.h"
#include "math/Matrix4.h"

#include <map>
#include <memory>
#include <string>

class cDirectXShaderEffect;
class cMeshInstance;

// A play request: the model visual passes weight 1, fades of 0.3 s and the flag 0.
struct cAnimationPlayParams
{
    float weight = 1.0f;
    std::string name;
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    uint8_t flag = 0;
};

class cAnimationController
{
public:
    explicit cAnimationController(cMeshInstance& instance);
    virtual ~cAnimationController();
    cAnimationController(const cAnimationController&) = delete;
    cAnimationController& operator=(const cAnimationController&) = delete;

    // Whether the instance needs its own copy of the part's vertices for this controller.
    virtual bool NeedsPrivateVertices() const = 0;
    virtual bool AnimatesTexture() const { return false; }
    virtual bool IsLooping() const { return (m_clip.flags & GSCENE_CLIP_LOOP) != 0; }
    virtual bool IsLayerPlaying(int32_t layer) const { return false; }
    virtual float GetLayerLength(int32_t layer) const { return 0.0f; }
    // The identity unless a skeleton has such a bone.
    virtual const cMatrix4& GetBoneMatrix(const std::string& name) const { return cMatrix4::Identity; }
    virtual void SetTime(float seconds) {}
    virtual void Update(float dt) = 0;
    // False when nothing was started (callers may ignore it).
    virtual bool Play(int32_t layer, const cAnimationPlayParams& request) = 0;
    virtual void SetLoopOption(const std::string& name, bool loop) { m_loopOptions[name] = loop; }
    virtual void SetLooping(bool loop);
    virtual void Resume(int32_t layer) { m_playing = true; }
    virtual void Stop(int32_t layer) { m_playing = false; }
    void SetLength(const std::string& name, float seconds) { m_lengths[name] = seconds; }
    // Before the instance draws; the effect is the one its material uses, or null.
    virtual void PrepareDraw(cDirectXShaderEffect* effect) {}
    // A controller of the same kind for that instance.
    virtual std::unique_ptr<cAnimationController> Clone(cMeshInstance& instance) const = 0;

    // Copies the part's first clip of exactly that name into the current clip; false when none.
    bool SelectAnimation(const std::string& name);
    float GetLength(const std::string& name, float fallback) const;
    bool GetLoopOption(const std::string& name, bool fallback) const;

    bool IsPlaying() const { return m_playing; }
    bool IsForward() const { return m_forward; }
    void SetForward(bool forward) { m_forward = forward; }
    float GetTime() const { return m_time; }
    const std::string& GetCurrentName() const { return m_name; }
    const sGSceneClip& GetCurrentClip() const { return m_clip; }

protected:
    // The part the instance is bound to, and its model's records.
    const sGScenePart& Part() const;
    const sGSceneContent& Model() const;

    cMeshInstance& m_instance;
    std::map<std::string, float> m_lengths;
    std::map<std::string, bool> m_loopOptions;
    sGSceneClip m_clip;
    std::string m_name;
    bool m_playing = false;
    bool m_forward = true;
    float m_time = 0.0f;
    float m_length = 0.0f;
};

// The controller of a part's animation kind; null for a part without animation.
std::unique_ptr<cAnimationController> CreateAnimationController(cMeshInstance& instance, uint32_t kind);
