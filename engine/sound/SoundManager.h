// Owns everything that plays: the effect and music source lists, their master volumes
// (bound to "sound_volume" and "music_volume"), and the device whose worker ticks the
// sources every 200 ms. Game code reaches it through the sound player.
#pragma once

#include "core/Lock.h"
#include "core/Singleton.h"
#include "sound/SoundImpl.h"

#include <atomic>
#include <deque>
#include <functional>

class cSoundResource;
class cSoundSource;

// How a manager is made: the game's uses the defaults; tests drive a loopback device
// and the tick by hand.
struct sSoundSetup
{
    eAudioDeviceKind device = eAudioDeviceKind::Default;
    // Seconds; the application clock when empty.
    std::function<double()> clock;
    bool startWorker = true;
};

class cSoundManager : public SingletoneBase
{
public:
    // Creates the manager with the default setup on first use.
    static cSoundManager* Instance();
    static bool Exists() { return s_instance != nullptr; }
    // From the end of construction until destruction begins.
    static bool IsAlive() { return s_alive.load(); }

    explicit cSoundManager(const sSoundSetup& setup = {});
    ~cSoundManager() override;

    // None when the resource has no reader.
    cSoundSource* CreateSource(cSoundResource* resource, bool music);
    // Delete the source (it stops and leaves its list); nothing once the manager is going.
    static void ReleaseSource(cSoundSource* source);
    // Whether the source was listed; false once the manager is going.
    static bool RemoveSource(cSoundSource* source);

    // The master volume that scales every gain of the list: whole percents.
    float GetMasterVolume(bool music);
    // The value bound to the key, as it was set (clamped to 0..1).
    float GetVolumeSetting(bool music);
    // Percents are clamped to 0..100.
    void SetSoundVolumePercent(int percent);
    void SetMusicVolumePercent(int percent);
    void GetSoundVolumeSetting(float& value);
    void GetMusicVolumeSetting(float& value);
    void OnSoundVolumeSet(float value);
    void OnMusicVolumeSet(float value);

    // The worker's delegate: advances every source of the enabled lists.
    void Tick();
    void OnActivation(bool active);

    cSoundImpl& Device() { return m_device; }
    size_t SoundCount();
    size_t MusicCount();

private:
    void UpdateSources(std::deque<cSoundSource*>& sources, float dt);
    struct sMasterVolume
    {
        float setting = 1.0f;
        float gain = 1.0f;
    };
    void SetVolume(bool music, float setting, int percent);
    void SetVolumePercent(bool music, int percent);
    void OnVolumeSet(bool music, float value);
    void DeleteSources(std::deque<cSoundSource*>& sources);

    static inline cSoundManager* s_instance = nullptr;
    static inline std::atomic<bool> s_alive{false};

    std::function<double()> m_clock;
    double m_lastTick = 0.0;
    std::deque<cSoundSource*> m_sounds;
    std::deque<cSoundSource*> m_music;
    cSoundImpl m_device;
    bool m_soundEnabled = false;
    bool m_musicEnabled = false;
    sMasterVolume m_soundVolume;
    sMasterVolume m_musicVolume;
    cCriticalSection m_volumeLock;
    cDelegateRef m_activationListener;
};
