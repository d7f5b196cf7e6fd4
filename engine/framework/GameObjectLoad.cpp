// Objects made from the records of compiled scene descriptions: cGameObject::Load and
// cSceneManager::CreateObject.
#include "framework/GameObject.h"

#include "core/Logger.h"
#include "framework/MotionPlayer.h"
#include "framework/SceneManager.h"
#include "framework/SceneLoadObserver.h"
#include "framework/SceneRecord.h"

#include <atomic>
#include <memory>
#include <string>

namespace {

// Holds null until an observer is set. The pointer is not owned: nothing here deletes what it
// points to.
std::atomic<iSceneLoadObserver*> g_observer{nullptr};

void TellObserver(cGameObject& object, const cSceneRecord& record)
{
    // Read once into a local, so the null test and the call use the same observer even if another
    // thread replaces it in between.
    if (iSceneLoadObserver* observer = g_observer.load(std::memory_order_relaxed))
        observer->OnSceneLoad(object, record);
}

// An object of the record's type, named by it, under the parent; none when the factory
// makes none.
cGameObject* CreateOfRecordType(const cSceneRecord& record, cGameObject* parent)
{
    // A record's type number means something only within its own description, so the description's
    // data turns it into the factory's index first.
    const cObjectFactory& factory = cSceneManager::Instance()->Factory();
    return factory.Create(record.Data().TypeIndex(record.Raw().type, factory), std::string(record.Name()), parent);
}

// A requirement other than the two named ones lets the object through whether or not shaders are
// available.
bool MeetsShaderRequirement(uint32_t requirement, bool shadersAvailable)
{
    switch (requirement) {
    case SCENE_SHADER_MUST_BE: return shadersAvailable;
    case SCENE_SHADER_MUST_NOT_BE: return !shadersAvailable;
    default: return true;
    }
}

} // namespace

// Replaces the previous observer; null ends the reporting.
void SetSceneLoadObserver(iSceneLoadObserver* observer)
{
    g_observer.store(observer);
}

// The observer is told before anything is applied, and only for this object: the subtree goes
// through FillFromRecord, so a record with three children is reported once, not four times.
void cGameObject::Load(const cSceneRecord& record)
{
    if (!record)
        return;
    TellObserver(*this, record);
    FillFromRecord(record);
}

// This object gets no OnLoaded here, but each child created does, at the end of its own
// FillFromRecord.
void cGameObject::LoadChildren(const cSceneRecord& record)
{
    TellObserver(*this, record);
    MakeChildren(record);
}

// The order matters: the model comes before the animation speeds, which need a visual, and the
// children come before OnLoaded, which therefore runs on the deepest objects first and finds the
// subtree complete.
void cGameObject::FillFromRecord(const cSceneRecord& record)
{
    const cSceneData& data = record.Data();
    if (!record.Model().empty())
        SetModel(std::string(record.Model()));
    if (m_visual) {
        for (const SceneAnimationPair& pair : record.AnimationPairs())
            m_visual->SetAnimSpeed(std::string(data.String(pair.name)), pair.speed);
    }
    m_transform.SetLocalMatrix(record.LocalMatrix());
    m_transform.SetLocalColor(record.Color());
    // The world state is brought up to date now because children created below take theirs from
    // this object as they are attached.
    bool force = true;
    m_transform.UpdateWorldMatrix(force);
    // Set again so that the colour update is forced too, whatever the matrix update left in the
    // flag.
    force = true;
    m_transform.UpdateWorldColor(force);

    // The player takes the local matrix just set as its base.
    if (!record.MotionSet().empty())
        m_motion.SetMotionSet(std::string(record.MotionSet()));
    if (cMotionPlayer* player = m_motion.GetPlayer()) {
        for (const SceneMotionRecord& motion : record.Motions())
            player->AddMotion(std::string(data.String(motion.name)),
                              MotionEntry{motion.first, motion.last, motion.length, motion.loop != 0});
    }

    for (const ScenePropertyPair& pair : record.PropertyPairs())
        SetPropertyById(data.NameId(pair.name), std::string(data.String(pair.value)));

    MakeChildren(record);
    OnLoaded();
}

void cGameObject::MakeChildren(const cSceneRecord& record)
{
    const bool shadersAvailable = cSceneManager::Instance()->AreShadersAvailable();
    for (uint32_t i = 0; i < record.ChildCount(); ++i) {
        const cSceneRecord child = record.Child(i);
        // A child that is skipped takes its whole subtree with it, since its record is not
        // descended into.
        if (!MeetsShaderRequirement(child.ShaderRequirement(), shadersAvailable))
            continue;
        cGameObject* object = CreateOfRecordType(child, this);
        // A failed child is logged and left out; its siblings are still made.
        if (!object) {
            LOG_ERROR("Parent: %s\n", m_name.c_str());
            LOG_ERROR("Create object failed: %s, %s \n", std::string(child.Name()).c_str(),
                      std::string(child.Type()).c_str());
            continue;
        }
        // Both states are set before the fill, so the child's properties and OnLoaded already run
        // with them in place.
        object->SetEnabled(child.IsEnabled());
        object->SetVisible(child.IsVisible());
        object->FillFromRecord(child);
    }
}

// Null when the factory makes nothing. The record's enabled and visible flags are not applied to
// this root, whereas MakeChildren applies them to the objects below it.
cGameObject* cSceneManager::CreateObject(const cSceneRecord& record, cGameObject* parent)
{
    if (!record)
        return new cGameObject("empty", parent);
    cGameObject* object = CreateOfRecordType(record, parent);
    if (object)
        object->Load(record);
    return object;
}
