// The scene: the root object "root" with the default camera "camera" under it,
// the factory of object types, the fixed ids of the object names, the scene lock,
// the re-parent queue through which the loading thread attaches what it builds,
// the input-capture stack of modal windows, the scene lights and the renderer.
//
// The scene lock is held for the whole input pass and the whole update, handlers
// and callbacks included; the capture stack takes it too. Rendering takes no lock:
// the loading thread never touches attached objects. The re-parent queue has a leaf
// lock of its own, inside which nothing else is locked: the loading thread queues
// while it holds other locks (a script chunk runs inside the resource manager's lock,
// which the main thread takes inside the scene lock). The scene lights have their
// own lock, which rendering takes.
#pragma once

#include "core/Delegate.h"
#include "core/Lock.h"
#include "core/Singleton.h"
#include "framework/GameCamera.h"
#include "framework/GameObject.h"
#include "framework/ObjectFactory.h"
#include "framework/SceneRenderer.h"
#include "graphics/camera/Light.h"
#include "math/Ray.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <optional>
#include <vector>

struct ReparentEntry
{
    cGameObject* object = nullptr;
    // None detaches the object.
    cGameObject* newParent = nullptr;
    // Receives the object after the move; may be empty.
    cDelegateRef callback;
    // Dropped by CancelReparent while its batch was running.
    bool cancelled = false;
};

struct SceneLightEntry
{
    cLight light;
    bool collected = false;
};

struct sSceneSetup
{
    // Whether the shader check passed; the graphics device's answer when empty.
    std::optional<bool> shadersAvailable;
};

class cSceneManager : public SingletoneBase
{
public:
    // Creates the manager on first use.
    static cSceneManager* Instance();
    // The manager, or none before it is made and once its destruction has begun.
    static cSceneManager* Get() { return s_instance.load(); }

    explicit cSceneManager(const sSceneSetup& setup = {});
    ~cSceneManager() override;
    cSceneManager(const cSceneManager&) = delete;
    cSceneManager& operator=(const cSceneManager&) = delete;

    cGameObject* GetRoot() { return &m_root; }
    cGameCamera* GetDefaultCamera() { return m_defaultCamera; }

    // An object of the record's type, named by it, under the parent (which may be none) and
    // filled from it (cGameObject::Load); none when the factory makes none. Without a
    // record, a plain object named "empty".
    cGameObject* CreateObject(const cSceneRecord& record, cGameObject* parent);

    // Per frame, on the main thread.
    void ProcessInput();
    // The re-parent queue, then the update of the tree, then its transforms; then,
    // outside the scene lock, the pause asked for during the update.
    void Update(float dt);
    // Asked for during an update: the main thread sleeps after it (the loading form
    // leaves the loading thread time to queue its work).
    void PauseAfterUpdate(std::chrono::milliseconds pause) { m_pauseAfterUpdate = std::max(m_pauseAfterUpdate, pause); }
    void Render();

    // The only way the loading thread attaches objects. The callback receives the
    // object after the move, also when the new parent is none. The callback is taken, not
    // shared: a reference count is not atomic, so the loading thread passes a fresh
    // delegate and keeps no copy of it.
    void QueueReparent(cGameObject* object, cGameObject* newParent, cDelegateRef callback);
    // Drops every entry that moves the object or moves something under it, and every
    // callback bound to it.
    void CancelReparent(cGameObject* object);
    // Brings a moved or rebuilt subtree up to date at once.
    void UpdateTransforms(cGameObject* object);
    // Collects, sorts and draws the subtree into the caller's list (render targets).
    void DrawSubtree(cGameObject* object, cRenderList& list, const cCamera* camera);

    // Removes the object from the capture stack, then pushes it as the top when push.
    void SetCapture(cGameObject* object, bool push);
    cGameObject* GetCaptureTop() const;
    // The input pass ends as soon as something consumed the input.
    static void ConsumeInput() { s_inputConsumed = true; }
    static bool IsInputConsumed() { return s_inputConsumed; }
    void SetMouseRay(const cVector3& origin, const cVector3& direction) { m_mouseRay = cRay(origin, direction); }
    const cRay& GetMouseRay() const { return m_mouseRay; }

    // Scene lights: added by light objects (also on the loading thread); the renderer
    // resets the collected flags before each collection and switches the lights after it.
    SceneLightEntry* AddSceneLight();
    void RemoveSceneLight(SceneLightEntry* entry);
    void ResetSceneLights();
    void ApplySceneLights();

    cObjectFactory& Factory() { return m_factory; }
    cCriticalSection& SceneLock() { return m_sceneLock; }
    cSceneRenderer& Renderer() { return m_renderer; }
    bool AreShadersAvailable() const { return m_shadersAvailable; }
    bool GetLoadMaterialsOnBind() const { return m_loadMaterialsOnBind; }

private:
    void RegisterBuiltInTypes();
    void RunReparentQueue();
    void DropUnreachableCaptures();
    void DeleteQueuedObjects();

    static inline std::atomic<cSceneManager*> s_instance{nullptr};
    static inline bool s_inputConsumed = false;

    // Destroyed in reverse order: the root (and the whole tree) goes first.
    cSceneRenderer m_renderer;
    std::list<SceneLightEntry> m_sceneLights;
    cCriticalSection m_lightsLock;
    mutable cCriticalSection m_sceneLock;
    cObjectFactory m_factory;
    // Guards the queue, the running batch and its entries; taken last, never held
    // while an object moves or a callback runs.
    cCriticalSection m_reparentLock;
    std::vector<ReparentEntry> m_reparentQueue;
    // The batch taken out of the queue while the update runs it.
    std::vector<ReparentEntry>* m_runningBatch = nullptr;
    bool m_shadersAvailable = false;
    cGameObject m_root;
    cGameCamera* m_defaultCamera = nullptr;
    cRay m_mouseRay;
    std::vector<cGameObject*> m_captureStack;
    bool m_loadMaterialsOnBind = true;
    std::chrono::milliseconds m_pauseAfterUpdate{0};
};
