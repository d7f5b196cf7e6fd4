// Widgets driven the way the game drives them: the real input manager fed with
// window events, the scene's mouse ray set as a camera would set it, and the
// scene manager's input pass and update. Visuals are scripted: they know a few
// named animations of fixed length and record their texture offset.
#pragma once

#include "SceneFixture.h"
#include "app/Win32Application.h"
#include "framework/CustomShape.h"
#include "input/InputManager.h"
#include "resource/ResourceRegistry.h"
#include "sound/SoundTestSupport.h"
#include "support/MouseButtonInput.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Plays the named animations it knows for their length (a length of 0 loops
// forever); an unknown name leaves the current animation as it was.
class cScriptedVisual : public cVisual
{
public:
    explicit cScriptedVisual(std::map<std::string, float> animations = {}) : m_animations(std::move(animations)) {}

    void PlayAnimation(const std::string& name) override
    {
        played.push_back(name);
        const auto found = m_animations.find(name);
        if (found == m_animations.end())
            return;
        m_name = name;
        m_time = 0.0f;
        m_playing = true;
    }
    void Update(float dt) override
    {
        if (!m_playing)
            return;
        m_time += dt;
        const float length = m_animations[m_name];
        if (length > 0.0f && m_time >= length)
            m_playing = false;
    }
    void PauseAnimation() override { m_playing = false; }
    void SetAnimationPhase(float fraction) override { phase = fraction; }
    bool IsPlaying() const override { return m_playing; }
    bool IsAnimationPlaying(const std::string& name) const override { return m_playing && m_name == name; }
    bool IsCurrentAnimation(const std::string& name) const override { return m_name == name; }
    const std::string& GetAnimationName() const override { return m_name; }
    void SetTextureOffset(float u, float v) override { offset = {u, v}; }

    std::vector<std::string> played;
    std::pair<float, float> offset{-1.0f, -1.0f};
    float phase = -1.0f;

private:
    std::map<std::string, float> m_animations;
    std::string m_name;
    float m_time = 0.0f;
    bool m_playing = false;
};

// Picking by a box: hit when the ray's segment crosses it.
class cBoxShape : public cCustomShape
{
public:
    explicit cBoxShape(const cBoundingBox& box) : m_box(box) {}
    cBoundingBox GetBounds() const override { return m_box; }
    bool HitTest(const cRay& ray) const override { return m_box.IntersectsSegment(ray); }
    bool Intersect(const cRay& ray, cVector3& point) const override
    {
        float distance = 0.0f;
        if (!m_box.IntersectsRay(ray, distance))
            return false;
        point = ray.origin + ray.direction * distance;
        return true;
    }

private:
    cBoundingBox m_box;
};

class cWidgetFixture : public cSceneFixture
{
protected:
    void SetUp() override
    {
        cSceneFixture::SetUp();
        // The application first: singletons go newest first at exit, and the input
        // manager leaves the application when it goes.
        cWin32Application::Instance();
        m_input = cInputManager::Instance();
        // The tests aim the mouse ray themselves (MouseAt).
        Manager()->GetDefaultCamera()->mouseRayEnabled = false;
        // The input manager outlives the test: start every test with the buttons up.
        SetLeftButton(false);
        Frame();
    }

    // One frame of the window's events: the input read, then the scene's input pass.
    void Frame(const std::vector<sInputEvent>& events = {})
    {
        for (const sInputEvent& event : events)
            m_input->OnInputEvent(event);
        m_input->Update(0.0f);
        Manager()->ProcessInput();
    }
    // The frame between a release and its pass reads input without an input pass.
    void SetLeftButton(bool down) { SetLeftMouseButton(*m_input, down); }
    void Press()
    {
        SetLeftButton(true);
        Frame();
    }
    void Release()
    {
        SetLeftButton(false);
        Frame();
    }
    // A ray along +z through (x, y) in world space.
    void MouseAt(float x, float y) { Manager()->SetMouseRay({x, y, -100.0f}, {0.0f, 0.0f, 200.0f}); }
    void Key(uint8_t scanCode, bool down)
    {
        sInputEvent event;
        event.type = down ? eInputEventType::KeyDown : eInputEventType::KeyUp;
        event.scanCode = scanCode;
        m_input->OnInputEvent(event);
    }
    void Update(float dt) { Manager()->Update(dt); }

    cInputManager* m_input = nullptr;
};

// Records every event fired on the objects it listens to, as "<object>:<event>".
class cEventLog
{
public:
    void Listen(cGameObject* object, const std::vector<std::string>& events)
    {
        for (const std::string& event : events) {
            auto* entry = new Entry{this, event};
            m_entries.emplace_back(entry);
            object->SetEventHandler(event, MakeDelegate(entry, &Entry::On));
        }
    }
    std::vector<std::string> lines;

private:
    struct Entry
    {
        cEventLog* log;
        std::string event;
        void On(cGameObject* object) { log->lines.push_back(object->GetName() + ":" + event); }
    };
    std::vector<std::unique_ptr<Entry>> m_entries;
};

// Sounds of the given names on a loopback device, registered for the widgets to
// find by name; each effect started stays listed until the player's update.
class cWidgetSounds
{
public:
    explicit cWidgetSounds(const std::vector<std::string>& names)
    {
        sSoundSetup setup;
        setup.device = eAudioDeviceKind::Loopback;
        setup.startWorker = false;
        m_manager = new cSoundManager(setup);
        m_player = new cSoundPlayer();
        for (const std::string& name : names) {
            m_sounds[name] = MakeSoundResource(MonoWav(0.1), name);
            cSoundResource::TypeRegistry().Register(m_sounds[name].get());
        }
    }
    ~cWidgetSounds()
    {
        DestroySingleton(m_player);
        DestroySingleton(m_manager);
        for (auto& [name, sound] : m_sounds)
            cSoundResource::TypeRegistry().Unregister(sound.get());
    }
    cWidgetSounds(const cWidgetSounds&) = delete;
    cWidgetSounds& operator=(const cWidgetSounds&) = delete;

    cSoundPlayer* Player() { return m_player; }
    bool IsPlaying(const std::string& name) { return m_player->IsPlaying(m_sounds[name].get()); }
    void Stop(const std::string& name) { m_player->StopSound(m_sounds[name].get()); }

private:
    cSoundManager* m_manager = nullptr;
    cSoundPlayer* m_player = nullptr;
    std::map<std::string, std::unique_ptr<cSoundResource>> m_sounds;
};
