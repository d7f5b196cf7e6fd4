// Camera objects of the scene tree. A camera moves to the front of its siblings
// when loaded and governs the drawing (and the mouse ray) of everything after it
// under its parent, until another camera is collected. "camera" uses its local
// matrix and the design rectangle's aspect; "camera_ex" follows its world matrix,
// uses its own aspect and can bend its projection by an extra matrix.
#pragma once

#include "framework/GameObject.h"
#include "graphics/camera/Camera.h"
#include "math/Matrix4.h"

#include <string>

class cGameCamera : public cGameObject
{
public:
    cGameCamera(const std::string& name, cGameObject* parent);

    // Brings the tree above it up to date, takes its transform, moves to the front.
    void OnLoaded() override;
    // Writes the scene's mouse ray through the cursor.
    void PreInput() override;
    const char* TypeName() const override { return "camera"; }
    // Makes this camera current for the subtree and the later siblings.
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;
    void Update(float dt) override;

    cCamera& Camera() { return m_camera; }
    const cCamera& Camera() const { return m_camera; }
    const cMatrix4& GetOffset() const { return m_offset; }

    bool mouseRayEnabled = true;

protected:
    // The camera's transform: offset × (world or local matrix).
    void UpdateView();
    // Perspective from the settings, or the default camera's settings when ortho.
    void ApplyProjection(float aspect);
    bool TakeSettingsChanged();
    bool HasSettingsChanged() const { return m_settingsChanged; }
    bool IsOrtho() const { return m_ortho; }
    float GetAspect() const { return m_aspect; }

    bool m_useWorldMatrix = false;

private:
    cCamera m_camera;
    cMatrix4 m_offset = cMatrix4::Identity;
    float m_aspect = 4.0f / 3.0f;
    float m_fov = 1.5707964f;
    float m_znear = 1.0f;
    float m_zfar = 1000.0f;
    bool m_settingsChanged = false;
    bool m_ortho = false;
};

class cGameCameraEx : public cGameCamera
{
public:
    cGameCameraEx(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "camera_ex"; }
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;
    // The view follows the world matrix in every update.
    void Update(float dt) override;
    void ApplySettings();

    // Multiplies the projection from the right.
    cMatrix4 extraProjection = cMatrix4::Identity;
};
