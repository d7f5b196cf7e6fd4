/*
 * Shows the mouse cursor either as a model drawn at the mouse position or as the window's own
 * arrow. A name given to SetCursor waits in m_requestedName until Update applies it, which picks
 * the model and offset that Draw then uses. GetMode works the mode out from two flags at each
 * call, and the flag setters end in SetVisible so that the window's arrow follows the change.
 * Register a cursor's model and offset before its name is applied, because a name that is already
 * current is not looked up again.
 */
#include "framework/CursorManager.h"

#include "config/Config.h"
#include "core/PropertyBinder.h"
#include "core/StringHelpers.h"
#include "framework/FrameworkHost.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsSwitchScope.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "input/InputManager.h"
#include "platform/Window.h"

namespace {

// The camera stands at z = -1000 and looks at the origin, so this plane lies 995 units ahead of
// it.
constexpr float kCursorDepth = -5.0f;

// A configuration key bound to one of the manager's flags. The key keeps its own
// copy, so that it reads back what was written while no manager exists.
class cCursorFlagBinder : public cPropertyBinder
{
public:
    using Getter = bool (*)(const cCursorManager&);
    using Setter = void (cCursorManager::*)(bool);

    cCursorFlagBinder(Getter getter, Setter setter) : m_getter(getter), m_setter(setter) {}

    void SetValue(const void* value) override { Set(*static_cast<const bool*>(value)); }
    bool FromString(const std::string& text) override
    {
        Set(ParseBool(text));
        return true;
    }
    void GetValue(void* value) const override { *static_cast<bool*>(value) = Get(); }
    void ToString(std::string& text) const override { text = Get() ? "true" : "false"; }

private:
    // The manager's own flag wins while there is a manager, so a direct call of SetHardwareCursor
    // or SetSystemCursor also shows in the key.
    bool Get() const
    {
        const cCursorManager* manager = cCursorManager::Get();
        return manager ? m_getter(*manager) : m_value;
    }
    void Set(bool on)
    {
        // Stored even when a manager takes the value, so that the key still reads it back after
        // the manager is gone.
        m_value = on;
        if (cCursorManager* manager = cCursorManager::Get())
            (manager->*m_setter)(on);
    }

    Getter m_getter;
    Setter m_setter;
    bool m_value = false;
};

} // namespace

cCursorManager* cCursorManager::Instance()
{
    if (cCursorManager* manager = Get())
        return manager;
    // Singletons are torn down newest first: the application whose listener the manager
    // removes on destruction must be the older one.
    cFrameworkHost::Get();
    return new cCursorManager();
}

cCursorManager::cCursorManager()
{
    // Set before the keys are bound: a binder reaches the manager only through Get, and would
    // otherwise miss this one.
    s_instance = this;
    InitCamera();
    cConfig::Instance()->Bind("hardware_cursor",
                              new cCursorFlagBinder([](const cCursorManager& m) { return m.m_hardwareCursor; },
                                                    &cCursorManager::SetHardwareCursor));
    cConfig::Instance()->Bind("system_cursor",
                              new cCursorFlagBinder([](const cCursorManager& m) { return m.m_systemCursor; },
                                                    &cCursorManager::SetSystemCursor));
    m_activationListener = MakeDelegate(this, &cCursorManager::OnActivationChanged);
    if (cFrameworkHost* host = cFrameworkHost::Get())
        host->AddListener(m_activationListener);
}

cCursorManager::~cCursorManager()
{
    // The binders are not removed here. With the pointer cleared they find no manager and fall
    // back on their own copies.
    s_instance = nullptr;
    if (cFrameworkHost* host = cFrameworkHost::Existing())
        host->RemoveListener(m_activationListener);
}

void cCursorManager::InitCamera()
{
    // This rectangle serves when there are no graphics yet. The size is copied, so a design
    // rectangle that changes later needs another call of InitCamera.
    float right = 1024.0f, bottom = 768.0f;
    if (cDirectXGraphics::Exists()) {
        const sGfxRect& design = cDirectXGraphics::Instance()->GetDesignRect();
        right = float(design.right);
        bottom = float(design.bottom);
    }
    m_camera.SetOrthoOffCenter(0.0f, 0.0f, right, bottom, 1.0f, 2000.0f);
    cMatrix4 eye = cMatrix4::Identity;
    eye.SetTranslation({0.0f, 0.0f, -1000.0f});
    eye.TurnTowards({0.0f, 0.0f, 0.0f});
    m_camera.SetTransform(eye);
}

void cCursorManager::AddCursor(const std::string& name, const std::string& model)
{
    // Adding a known name again rebinds the existing instance, which keeps m_currentModel valid if
    // that cursor is showing.
    std::unique_ptr<cMeshInstance>& instance = m_models[name];
    if (!instance)
        instance = std::make_unique<cMeshInstance>();
    instance->BindByName(model);
    cEffectHandle effect;
    effect.SetByName("default");
    instance->SetEffect(effect.Get());
}

void cCursorManager::SetCursorOffset(const std::string& name, float x, float y, float z)
{
    m_offsets[name] = {x, y, z};
}

void cCursorManager::SetCursor(const std::string& name)
{
    m_requestedName = name;
}

cCursorManager::eMode cCursorManager::GetMode() const
{
    if (m_hardwareCursor)
        return eMode::Hardware;
    return m_systemCursor ? eMode::System : eMode::Drawn;
}

void cCursorManager::ShowArrow(bool on)
{
    // Recorded even without a host, so IsArrowShown tells the last wish and not what a window has
    // confirmed.
    m_arrowShown = on;
    if (cFrameworkHost* host = cFrameworkHost::Existing())
        host->SetCursor(on ? cPlatformWindow::ArrowCursor() : nullptr);
}

void cCursorManager::SetVisible(bool visible)
{
    m_visible = visible;
    // In Drawn mode this hides the arrow whatever the argument; visibility then acts through
    // m_visible, which Draw tests.
    ShowArrow(GetMode() != eMode::Drawn && visible);
}

void cCursorManager::SetHardwareCursor(bool on)
{
    if (m_hardwareCursor == on)
        return;
    m_hardwareCursor = on;
    // A real switch drops a name that was requested but not yet applied. The flag must already be
    // set, since SetVisible reads the mode from it.
    m_requestedName = m_currentName;
    SetVisible(m_visible);
}

void cCursorManager::SetSystemCursor(bool on)
{
    m_systemCursor = on;
    SetVisible(m_visible);
}

void cCursorManager::ApplyRequestedCursor()
{
    if (m_requestedName == m_currentName)
        return;
    // Taken over before the lookup, so an unknown name is searched for once and not at each
    // update; the earlier model stays.
    m_currentName = m_requestedName;
    if (GetMode() == eMode::Hardware)
        ShowArrow(true);
    const auto model = m_models.find(m_currentName);
    if (model == m_models.end())
        return;
    m_currentModel = model->second.get();
    const auto offset = m_offsets.find(m_currentName);
    if (offset != m_offsets.end())
        m_currentOffset = offset->second;
}

void cCursorManager::Update(float dt)
{
    ApplyRequestedCursor();
    // The model keeps animating in System mode, though it is not drawn there; only Hardware mode
    // halts it.
    if (GetMode() == eMode::Hardware || !m_currentModel)
        return;
    if (cAnimationController* controller = m_currentModel->GetController())
        controller->Update(dt);
}

void cCursorManager::Draw()
{
    cGraphicsBase* graphics = GetGraphics();
    if (GetMode() != eMode::Drawn || !m_visible || !m_currentModel || !graphics)
        return;
    float x = 0.0f, y = 0.0f;
    if (cInputManager::Exists()) {
        x = cInputManager::Instance()->GetCursorX();
        y = cInputManager::Instance()->GetCursorY();
    }
    // The rays of an orthographic camera are parallel, so the origin's x and y already give the
    // mouse position at any depth. That is why the offset's z is not used below.
    const cRay ray = m_camera.GetPickRay(x, y);
    m_camera.Apply();
    cMatrix4 world = cMatrix4::Identity;
    world.SetTranslation({ray.origin.x + m_currentOffset.x, ray.origin.y + m_currentOffset.y, kCursorDepth});
    graphics->SetWorldTransform(world);
    // Both scopes are named objects that live to the end of the function, so the switches cover
    // the model's Draw. Without the depth test the scene's depth cannot hide the cursor.
    const cDepthTestScope noDepthTest(*graphics, false);
    const cLightingScope noLighting(*graphics, false);
    m_currentModel->Draw(1.0f, 1.0f, 1.0f, 1.0f);
}

void cCursorManager::OnActivationChanged(bool active)
{
    if (GetMode() != eMode::Drawn)
        return;
    // An inactive window gets the arrow back, and the drawn cursor takes over again on activation.
    ShowArrow(!active);
}
