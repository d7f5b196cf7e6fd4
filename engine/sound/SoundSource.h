// One playing instance of a sound resource, an effect or a music track: its own read
// position, volume and loop flag, a state machine with timed fades, and while it
// plays one pooled channel whose three buffers it keeps filled, one second each.
#pragma once

#include "core/Lock.h"
#include "sound/FormatReader.h"

#include <atomic>
#include <cstdint>

class cSoundManager;
class cSoundResource;
struct SoundChannel;

class cSoundSource
{
public:
    enum eState : int
    {
        StateNew = 0,
        StateFadingIn = 1,
        StatePlaying = 2,
        StatePaused = 3,
        StateFadingOut = 4,
        StateStopped = 5,
    };

    // Takes a reference of the resource (its first loads it). Made only by the manager.
    cSoundSource(cSoundManager* manager, cSoundResource* resource);
    virtual ~cSoundSource();
    cSoundSource(const cSoundSource&) = delete;
    cSoundSource& operator=(const cSoundSource&) = delete;

    bool IsPlaying();
    bool IsStopped();
    float GetVolume();
    void SetLoop(bool loop);
    // Applied at once unless a fade runs; a fade takes it at its next step.
    void SetVolume(float volume);
    // Stop at once, back to the start, then Play: the way every source starts.
    void Restart(float fadeIn);
    void Play(float fadeIn);
    void Stop(float fadeOut);
    virtual void StopNow();
    // Focus loss and return.
    void Pause();
    void Resume();
    // Follows the enabled flag of the source's list.
    void SetChannelEnabled(bool enabled);
    // One tick of the sound worker: fade steps and refills.
    void Update(float dt);
    // The list's master volume times the value, sent to the held channel.
    void ApplyGain(float value);

    cSoundResource* Resource() const { return m_resource; }
    cFormatReader* Reader() const { return m_reader; }
    void SetMusic(bool music) { m_music = music; }

    // For tests and diagnostics, under the source's lock.
    int State();
    float FadeRemaining();
    float FadeTotal();
    float Gain();
    SoundChannel* Channel();
    uint32_t Played();

private:
    void PlaySilently();
    void PauseSilently();
    // Plays or pauses the held channel at gain 0, then restores the gain.
    void SwitchSilently(void (*change)(uint32_t source));
    void StopAtOnce();
    void AcquireChannel();
    void ReleaseChannel();
    void Refill(bool initial);
    void FillBuffer(uint32_t buffer);
    // Turns a fade in progress around so that the level goes on from where it stands.
    void TurnFadeAround(float time);

    cSoundManager* m_manager;
    int m_queued = 0;
    SoundChannel* m_channel = nullptr;
    float m_gain = 1.0f;
    cFormatReader* m_reader = nullptr;
    ReadPosition m_position;
    uint32_t m_played = 0;
    cCriticalSection m_lock;
    cSoundResource* m_resource;
    int m_state = StateNew;
    int m_savedState = StateNew;
    bool m_channelEnabled = true;
    // Tested before the lock is taken: set and read from different threads.
    std::atomic<bool> m_focusPaused{false};
    float m_volume = 1.0f;
    bool m_music = false;
    float m_fadeRemaining = 0.0f;
    float m_fadeTotal = 0.0f;
};
