// The mouse cursor. By default the window's own cursor is hidden and a small
// animated model is drawn at the mouse position plus the cursor's hotspot offset,
// after the scene, through an orthographic camera of its own. The configuration
// keys "system_cursor" and "hardware_cursor" switch to the system arrow instead
// (the hardware cursor takes precedence). The game names the cursor to show with
// SetCursor; the name is applied at the next update.
#pragma once

#include "core/Delegate.h"
#include "core/Singleton.h"
#include "graphics/camera/Camera.h"
#include "graphics/model/MeshInstance.h"
#include "math/Vector3.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

class cCursorManager : public SingletoneBase
{
public:
    enum class eMode
    {
        Drawn,
        System,
        Hardware,
    };

    // Creates the manager on first use.
    static cCursorManager* Instance();
    // The manager, or none before it is made and after it is gone.
    static cCursorManager* Get() { return s_instance.load(); }

    cCursorManager();
    ~cCursorManager() override;
    cCursorManager(const cCursorManager&) = delete;
    cCursorManager& operator=(const cCursorManager&) = delete;

    // An orthographic camera over the design rectangle (0, 0 to right, bottom).
    void InitCamera();
    // Binds the name's cursor model to a "gscene" part ("model.part") drawn with "default".
    void AddCursor(const std::string& name, const std::string& model);
    void SetCursorOffset(const std::string& name, float x, float y, float z);
    // Applied at the next update.
    void SetCursor(const std::string& name);
    void SetVisible(bool visible);
    void SetHardwareCursor(bool on);
    void SetSystemCursor(bool on);
    void Update(float dt);
    void Draw();
    void OnActivationChanged(bool active);

    eMode GetMode() const;
    const std::string& GetCurrentName() const { return m_currentName; }
    const cMeshInstance* GetCurrentModel() const { return m_currentModel; }
    const cVector3& GetCurrentOffset() const { return m_currentOffset; }
    const cCamera& GetCamera() const { return m_camera; }
    bool IsVisible() const { return m_visible; }
    // Whether the window shows the system arrow (else no cursor of its own).
    bool IsArrowShown() const { return m_arrowShown; }

private:
    void ApplyRequestedCursor();
    void ShowArrow(bool on);

    static inline std::atomic<cCursorManager*> s_instance{nullptr};

    std::map<std::string, std::unique_ptr<cMeshInstance>> m_models;
    std::map<std::string, cVector3> m_offsets;
    cMeshInstance* m_currentModel = nullptr;
    cVector3 m_currentOffset{0, 0, 0};
    cCamera m_camera;
    std::string m_currentName;
    std::string m_requestedName;
    bool m_visible = false;
    bool m_hardwareCursor = false;
    bool m_systemCursor = false;
    bool m_arrowShown = false;
    cDelegateRef m_activationListener;
};
