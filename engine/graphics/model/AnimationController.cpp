/*
 * Holds the parts shared by the controllers of the different animation kinds: finding a clip by
 * name and reading per-name lengths and loop options. Records are reached through the bound mesh
 * instance, from its part to the part's owning model, so the instance must have a part before a
 * clip is selected.
 */
#include "graphics/model/AnimationController.h"

#include "graphics/model/GSceneData.h"
#include "graphics/model/MeshInstance.h"

cAnimationController::cAnimationController(cMeshInstance& instance) : m_instance(instance) {}

cAnimationController::~cAnimationController() = default;

const sGScenePart& cAnimationController::Part() const
{
    return *m_instance.GetPart();
}

const sGSceneContent& cAnimationController::Model() const
{
    return Part().owner->Content();
}

void cAnimationController::SetLooping(bool loop)
{
    if (loop)
        m_clip.flags |= GSCENE_CLIP_LOOP;
    else
        m_clip.flags &= ~GSCENE_CLIP_LOOP;
}

// The clip is copied, so SetLooping changes this controller's flags and not the model's record. A
// later successful selection overwrites that change; a failed one leaves the current clip as it
// was.
bool cAnimationController::SelectAnimation(const std::string& name)
{
    const sGSceneContent& model = Model();
    for (uint32_t i = Part().clips.first; i < Part().clips.end; ++i) {
        if (name == model.Name(model.clips[i].nameIndex)) {
            m_clip = model.clips[i];
            return true;
        }
    }
    return false;
}

float cAnimationController::GetLength(const std::string& name, float fallback) const
{
    const auto found = m_lengths.find(name);
    // The fallback serves only names without an entry; a stored length of 0 is returned as 0.
    return found == m_lengths.end() ? fallback : found->second;
}

bool cAnimationController::GetLoopOption(const std::string& name, bool fallback) const
{
    const auto found = m_loopOptions.find(name);
    return found == m_loopOptions.end() ? fallback : found->second;
}
