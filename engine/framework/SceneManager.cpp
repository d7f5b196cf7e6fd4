/*
 * Holds the object tree under one root and runs its frame: input, update and drawing, along with
 * the object types, input captures and scene lights. The scene lock covers the input and update
 * passes and the capture stack. Parent changes wait in a queue with a lock of its own until the
 * next update applies them, before the tree itself is updated; on destruction the objects still
 * queued are deleted instead. Scene lights have a third lock and work in rounds: reset the marks,
 * collect, then apply.
 */
#include "framework/SceneManager.h"

#include "core/NameRegistry.h"
#include "framework/GameButton.h"
#include "framework/GameCheckBox.h"
#include "framework/GameClearZ.h"
#include "framework/GameClipRect.h"
#include "framework/GameEditBox.h"
#include "framework/GameEmitter.h"
#include "framework/GameFlash.h"
#include "framework/GameFocusGroup.h"
#include "framework/GameGeometry.h"
#include "framework/GameLight.h"
#include "framework/GameMenuItem.h"
#include "framework/GameParticleSystem.h"
#include "framework/GamePostEffect.h"
#include "framework/GameRenderTarget.h"
#include "framework/GameScreenCamera.h"
#include "framework/GameSlider.h"
#include "framework/GameSoundControl.h"
#include "framework/GameSubscene.h"
#include "framework/GameTargetObject.h"
#include "framework/GameText.h"
#include "framework/GameTextButton.h"
#include "framework/GameWater2D.h"
#include "framework/ObjectIds.h"
#include "framework/SceneResource.h"
#include "graphics/DirectXGraphics.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace {

// Climbs the parent links, so the top counts as part of its own subtree. A null object or a null
// top gives false, which DeleteQueuedObjects relies on for entries it has already cleared.
bool InSubtree(const cGameObject* object, const cGameObject* top)
{
    for (; object; object = object->GetParent())
        if (object == top)
            return true;
    return false;
}

} // namespace

cSceneManager* cSceneManager::Instance()
{
    if (cSceneManager* manager = Get())
        return manager;
    // The pointer needs no storing here: the constructor puts it in s_instance itself.
    return new cSceneManager();
}

cSceneManager::cSceneManager(const sSceneSetup& setup) : m_root("root", nullptr)
{
    // Set before anything else in the body, so that code reached from the steps below can already
    // find this manager.
    s_instance = this;
    cNameRegistry* names = cNameRegistry::Instance();
    // Each fixed name gets its place in the table as its id: the name at index 3 gets id 3. The
    // table's order and the ids therefore have to change together.
    for (int32_t id = 0; id < FIXED_NAME_COUNT; ++id)
        names->SetId(kFixedObjectNames[id], id);
    // A value in the setup wins, even when it is false, and the graphics object is then not asked.
    // The flag must be known before RegisterBuiltInTypes, which reads it.
    m_shadersAvailable = setup.shadersAvailable ? *setup.shadersAvailable
                                                : cDirectXGraphics::Instance()->AreShadersAvailable();
    RegisterBuiltInTypes();
    cSceneResource::RegisterType();
    m_defaultCamera = new cGameCamera("camera", &m_root);
}

cSceneManager::~cSceneManager()
{
    // From here on objects being destroyed skip their scene-manager steps.
    s_instance = nullptr;
    // Entries still waiting are not applied and their callbacks do not run; their objects are
    // deleted.
    DeleteQueuedObjects();
    m_captureStack.clear();
}

void cSceneManager::RegisterBuiltInTypes()
{
    struct BuiltInType
    {
        const char* name;
        ObjectCreator creator;
        bool needsShaders;
    };
    // In registration order; the types of the widget, camera and effect objects join
    // this table as they are built.
    static const BuiltInType kTypes[] = {
        {"object", &CreateObjectOf<cGameObject>, false},
        {"text", &CreateObjectOf<cGameText>, false},
        {"editbox", &CreateObjectOf<cGameEditBox>, false},
        {"button_text", &CreateObjectOf<cGameTextButton>, false},
        {"menu_item", &CreateObjectOf<cGameMenuItem>, false},
        {"camera_screen", &CreateObjectOf<cGameScreenCamera>, false},
        {"flash", &CreateObjectOf<cGameFlash>, false},
        {"render_target", &CreateObjectOf<cGameRenderTarget>, false},
        {"sound_control", &CreateObjectOf<cGameSoundControl>, false},
        {"target_object", &CreateObjectOf<cGameTargetObject>, false},
        {"clear_z", &CreateObjectOf<cGameClearZ>, false},
        {"posteffect", &CreateObjectOf<cGamePostEffect>, true},
        {"motionblur", &CreateObjectOf<cGameMotionBlur>, true},
        {"scene_light", &CreateObjectOf<cGameLight>, false},
        {"water2d", &CreateObjectOf<cGameWater2D>, false},
        {"psystem", &CreateObjectOf<cGameParticleSystem>, false},
        {"emitter", &CreateObjectOf<cGameEmitter>, false},
        {"button", &CreateObjectOf<cGameButton>, false},
        {"anim_button", &CreateObjectOf<cGameAnimButton>, false},
        {"checkbox", &CreateObjectOf<cGameCheckBox>, false},
        {"radio", &CreateObjectOf<cGameRadioButton>, false},
        {"slider", &CreateObjectOf<cGameSlider>, false},
        {"camera", &CreateObjectOf<cGameCamera>, false},
        {"camera_ex", &CreateObjectOf<cGameCameraEx>, false},
        {"clip_rect", &CreateObjectOf<cGameClipRect>, false},
        {"geometry", &CreateObjectOf<cGameGeometry>, false},
        {"focus_group", &CreateObjectOf<cGameFocusGroup>, false},
        {"subscene", &CreateObjectOf<cGameSubscene>, false},
    };
    // Without shaders "posteffect" and "motionblur" stay out of the factory, so 26 of the 28 types
    // are registered.
    for (const BuiltInType& type : kTypes)
        if (!type.needsShaders || m_shadersAvailable)
            m_factory.Register(type.name, type.creator);
}

// ---- Frame ----

void cSceneManager::ProcessInput()
{
    cCriticalSectionLock lock(&m_sceneLock);
    s_inputConsumed = false;
    // Must come before the pass: the flag handed to the root tells whether a capture exists, and
    // one held by a hidden object would still count.
    DropUnreachableCaptures();
    m_root.ProcessInput(!m_captureStack.empty());
}

void cSceneManager::Update(float dt)
{
    // Lives outside the locked block so that the sleep happens after the scene lock is released;
    // other threads can use the scene meanwhile. The exchange below zeroes the request, so each
    // one pauses a single update.
    std::chrono::milliseconds pause{0};
    {
        cCriticalSectionLock lock(&m_sceneLock);
        // Parent changes come first, so a moved object is updated under its new parent in this
        // same frame; transforms follow the update to pick up what it changed.
        RunReparentQueue();
        m_root.Update(dt);
        m_root.UpdateTransforms(false, false);
        pause = std::exchange(m_pauseAfterUpdate, std::chrono::milliseconds{0});
    }
    if (pause.count() > 0)
        std::this_thread::sleep_for(pause);
}

void cSceneManager::Render()
{
    m_renderer.Render(&m_root);
}

// ---- Re-parent queue ----

void cSceneManager::QueueReparent(cGameObject* object, cGameObject* newParent, cDelegateRef callback)
{
    // Only the queue's lock is taken, so an entry can be added while another thread's update holds
    // the scene lock.
    cCriticalSectionLock lock(&m_reparentLock);
    m_reparentQueue.push_back({object, newParent, std::move(callback), false});
}

void cSceneManager::CancelReparent(cGameObject* object)
{
    cCriticalSectionLock lock(&m_reparentLock);
    // A callback bound to the object (a window queued only to show itself) goes with it.
    const auto concerns = [object](const ReparentEntry& entry) {
        return entry.object == object || entry.newParent == object ||
               (entry.callback && entry.callback->Object() == object);
    };
    std::erase_if(m_reparentQueue, concerns);
    // Entries of the running batch cannot be erased under the loop that runs them.
    if (m_runningBatch)
        for (ReparentEntry& entry : *m_runningBatch)
            if (concerns(entry)) {
                // RunReparentQueue tests this mark twice, before moving the object and before its
                // callback, so cancelling between the two steps still stops the callback.
                entry.cancelled = true;
                entry.callback.Release();
            }
}

void cSceneManager::DropUnreachableCaptures()
{
    // The pass never reaches a hidden or disabled object: holding the capture, it
    // would keep every input from the whole scene for good.
    std::erase_if(m_captureStack, [](const cGameObject* object) {
        // One hidden or disabled ancestor is enough to lose the capture, even when the object
        // itself is visible and enabled.
        for (; object; object = object->GetParent())
            if (!object->IsVisible() || !object->IsEnabled())
                return true;
        return false;
    });
}

void cSceneManager::RunReparentQueue()
{
    // Entries queued while this batch runs wait for the next update.
    std::vector<ReparentEntry> batch;
    {
        cCriticalSectionLock lock(&m_reparentLock);
        if (m_reparentQueue.empty())
            return;
        // Swapping empties the shared queue in one step. The batch is published in m_runningBatch
        // under the same lock, so CancelReparent finds every entry in one place or the other.
        batch.swap(m_reparentQueue);
        m_runningBatch = &batch;
    }
    for (size_t i = 0; i < batch.size(); ++i) {
        cGameObject* object = nullptr;
        cGameObject* newParent = nullptr;
        {
            // The lock covers only the reading of the entry. SetParent and the callback run
            // without it, so they may queue or cancel entries themselves.
            cCriticalSectionLock lock(&m_reparentLock);
            if (batch[i].cancelled)
                continue;
            object = batch[i].object;
            newParent = batch[i].newParent;
        }
        // An entry without an object moves nothing and only runs its callback.
        if (object)
            object->SetParent(newParent, false);
        // Held here: the callback may delete the object and so cancel its own entry. The
        // count is not atomic, so it changes only inside the queue's lock.
        cDelegateRef callback;
        {
            cCriticalSectionLock lock(&m_reparentLock);
            // Tested again because moving the object may have cancelled the entry since the first
            // test.
            if (batch[i].cancelled || !batch[i].callback)
                continue;
            callback = batch[i].callback;
        }
        InvokeDelegate(callback, reinterpret_cast<DelegateWord>(object));
        cCriticalSectionLock lock(&m_reparentLock);
        callback.Release();
    }
    // The batch is unpublished before it goes out of scope, or CancelReparent would follow a
    // dangling pointer. Clearing it here releases the remaining callback references inside the
    // lock.
    cCriticalSectionLock lock(&m_reparentLock);
    m_runningBatch = nullptr;
    batch.clear();
}

void cSceneManager::DeleteQueuedObjects()
{
    cCriticalSectionLock lock(&m_sceneLock);
    std::vector<ReparentEntry> queue;
    {
        cCriticalSectionLock queueLock(&m_reparentLock);
        queue.swap(m_reparentQueue);
    }
    // Works from the back. With entries B, A and B a child of A, deleting A first clears B's
    // entry, and the later delete of null does nothing. An object queued twice is deleted once for
    // the same reason.
    while (!queue.empty()) {
        cGameObject* object = queue.back().object;
        // Forget the object and everything below it before it goes (its own entry
        // included), so that no later entry deletes or names a deleted object.
        for (ReparentEntry& entry : queue) {
            if (InSubtree(entry.newParent, object))
                entry.newParent = nullptr;
            if (InSubtree(entry.object, object))
                entry.object = nullptr;
        }
        queue.pop_back();
        delete object;
    }
}

void cSceneManager::UpdateTransforms(cGameObject* object)
{
    object->UpdateTransforms(true, true);
}

void cSceneManager::DrawSubtree(cGameObject* object, cRenderList& list, const cCamera* camera)
{
    m_renderer.DrawList(object, list, camera);
}

// ---- Input capture ----

void cSceneManager::SetCapture(cGameObject* object, bool push)
{
    // Objects built on the loading thread may be deleted there while the input pass runs.
    cCriticalSectionLock lock(&m_sceneLock);
    // An object is on the stack at most once. With A, B on it, pushing A again gives B, A; without
    // push the object is just removed, and one that is not there changes nothing.
    const auto found = std::find(m_captureStack.begin(), m_captureStack.end(), object);
    if (found != m_captureStack.end())
        m_captureStack.erase(found);
    if (push)
        m_captureStack.push_back(object);
}

cGameObject* cSceneManager::GetCaptureTop() const
{
    cCriticalSectionLock lock(&m_sceneLock);
    return m_captureStack.empty() ? nullptr : m_captureStack.back();
}

// ---- Scene lights ----

SceneLightEntry* cSceneManager::AddSceneLight()
{
    cCriticalSectionLock lock(&m_lightsLock);
    // The address is the caller's handle to the entry. List elements do not move when others come
    // or go, so it stays valid until RemoveSceneLight.
    return &m_sceneLights.emplace_back();
}

void cSceneManager::RemoveSceneLight(SceneLightEntry* entry)
{
    cCriticalSectionLock lock(&m_lightsLock);
    // Matched by address, not by content, so two lights with equal settings stay distinct.
    m_sceneLights.remove_if([entry](const SceneLightEntry& e) { return &e == entry; });
}

void cSceneManager::ResetSceneLights()
{
    cCriticalSectionLock lock(&m_lightsLock);
    // Clears only the marks and leaves the lights as they are; ApplySceneLights then turns off
    // those not marked again by that time.
    for (SceneLightEntry& entry : m_sceneLights)
        entry.collected = false;
}

void cSceneManager::ApplySceneLights()
{
    cCriticalSectionLock lock(&m_lightsLock);
    for (SceneLightEntry& entry : m_sceneLights) {
        // An uncollected light is disabled only when it has an index of 0 or more; one with a
        // negative index is left alone.
        if (entry.collected)
            entry.light.Enable();
        else if (entry.light.GetIndex() >= 0)
            entry.light.Disable();
    }
}
