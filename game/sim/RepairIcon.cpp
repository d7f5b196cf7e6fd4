/*
 * Plays a repair icon through appearing, working and disappearing. Show and Hide start a phase,
 * and the owner must call Step regularly to move to the next.
 */
#include "sim/RepairIcon.h"

#include "framework/GameObject.h"
#include "framework/SceneResource.h"
#include "math/Matrix4.h"

namespace {

// The icon floats in front of the building.
constexpr float kIconDepth = -100.0f;

} // namespace

cRepairIcon::cRepairIcon(cGameObject& building)
{
    cSceneResourceHandle scene;
    // Without the scene m_object stays null, which the other methods allow for.
    if (!scene.SetByName("repair") || !scene->Data())
        return;
    m_object = new cGameObject("repair", &building);
    m_object->Load(scene->Root());
    m_object->SetVisible(false);
    cMatrix4 placement = cMatrix4::Identity;
    placement.SetTranslation({0.0f, 0.0f, kIconDepth});
    m_object->Transform().SetLocalMatrix(placement);
}

void cRepairIcon::Show()
{
    if (m_object)
        m_object->SetVisible(true);
    Play("appear");
    m_state = STATE_APPEARING;
}

void cRepairIcon::Hide()
{
    Play("disappear");
    m_state = STATE_DISAPPEARING;
}

void cRepairIcon::Step()
{
    // Each call makes at most one move. With no object nothing ever plays, so after Show three
    // steps lead through working and disappearing to hidden.
    switch (m_state) {
    case STATE_APPEARING:
        if (!IsPlaying("appear")) {
            Play("working");
            m_state = STATE_WORKING;
        }
        break;
    case STATE_WORKING:
        if (!IsPlaying("working")) {
            Play("disappear");
            m_state = STATE_DISAPPEARING;
        }
        break;
    case STATE_DISAPPEARING:
        if (!IsPlaying("disappear")) {
            if (m_object)
                m_object->SetVisible(false);
            m_state = STATE_HIDDEN;
        }
        break;
    default: break;
    }
}

void cRepairIcon::Play(const char* name)
{
    if (!m_object)
        return;
    m_object->Motion().PlayMotion(name);
    m_object->VisualTree().PlayAnimation(name);
}

bool cRepairIcon::IsPlaying(const char* name) const
{
    // Either one holds the phase: an animation of 0.5 seconds with a motion of 0.8 ends it after
    // 0.8.
    return m_object && (m_object->VisualTree().IsAnimationPlaying(name) || m_object->Motion().IsMotionPlaying(name));
}
