/*
 * Runs one sound as a state machine over a pooled channel. Restart stops, rewinds and plays; Play
 * acquires the channel and queues the first buffers; Update then steps the fades and has Refill
 * exchange finished buffers for freshly read ones. When the reader gives no more data the queue
 * drains and Refill stops the source. The states, fade times and channel are shared between
 * threads under m_lock, and methods that hold it call others that take it again, so the lock must
 * allow re-entry by its owner.
 */
#include "sound/SoundSource.h"

#include "platform/AudioDevice.h"
#include "resource/ResourceManager.h"
#include "sound/SoundImpl.h"
#include "sound/SoundManager.h"
#include "sound/SoundResource.h"

#include <algorithm>

namespace {

// A fade time at or below this is no fade.
constexpr float kNoFade = 0.0001f;

} // namespace

cSoundSource::cSoundSource(cSoundManager* manager, cSoundResource* resource)
    : m_manager(manager), m_resource(resource)
{
    // The reference comes first: it loads the resource, which makes the reader.
    m_resource->AddRef();
    // May be null when no reader accepted the data; Restart, Update and Refill use it unchecked,
    // so such a source must not be started.
    m_reader = m_resource->Reader();
}

cSoundSource::~cSoundSource()
{
    {
        cCriticalSectionLock lock(&m_lock);
        ReleaseChannel();
        cSoundManager::RemoveSource(this);
    }
    // Comes last and outside the lock, after the channel is back and the manager has dropped this
    // source.
    cResourceManager::Release(m_resource);
}

bool cSoundSource::IsPlaying()
{
    cCriticalSectionLock lock(&m_lock);
    return m_state == StateFadingIn || m_state == StatePlaying || m_state == StateFadingOut;
}

bool cSoundSource::IsStopped()
{
    cCriticalSectionLock lock(&m_lock);
    return m_state == StateStopped;
}

float cSoundSource::GetVolume()
{
    cCriticalSectionLock lock(&m_lock);
    return m_volume;
}

void cSoundSource::SetLoop(bool loop)
{
    cCriticalSectionLock lock(&m_lock);
    m_position.loop = loop;
}

void cSoundSource::SetVolume(float volume)
{
    cCriticalSectionLock lock(&m_lock);
    m_volume = volume;
    // During a fade Update computes the gain from m_volume itself; setting it here would make the
    // level jump.
    if (m_state != StateFadingIn && m_state != StateFadingOut)
        ApplyGain(volume);
}

void cSoundSource::Restart(float fadeIn)
{
    cCriticalSectionLock lock(&m_lock);
    // Puts a new source into StateStopped, since Play ignores StateNew. It also has to precede the
    // reset of m_played, because releasing the channel adds to that count.
    Stop(0.0f);
    m_reader->Rewind(m_position);
    m_played = 0;
    Play(fadeIn);
}

void cSoundSource::TurnFadeAround(float time)
{
    // Example: a 2 s fade-in with 0.5 s left stands at level 0.75. Turned into a 1 s fade-out, the
    // remaining time is 1 * (1 - 0.5 / 2) = 0.75 s, which is again level 0.75. The callers make
    // sure that m_fadeTotal is not zero.
    const float remaining = time * (1.0f - m_fadeRemaining / m_fadeTotal);
    m_fadeTotal = time;
    m_fadeRemaining = remaining;
}

void cSoundSource::Play(float fadeIn)
{
    cCriticalSectionLock lock(&m_lock);
    // A fade-out is reversed on the channel it already holds, so nothing is queued anew.
    if (m_state == StateFadingOut && fadeIn > kNoFade && m_fadeTotal > kNoFade) {
        m_state = StateFadingIn;
        TurnFadeAround(fadeIn);
        return;
    }
    if (m_state != StateFadingOut && m_state != StateStopped)
        return;
    AcquireChannel();
    if (m_channelEnabled)
        Refill(true);
    // The gain is set before PlaySilently, which restores m_gain after the start; a fade-in
    // therefore begins at 0 and not at the last gain used.
    if (fadeIn > kNoFade) {
        ApplyGain(0.0f);
        m_fadeRemaining = m_fadeTotal = fadeIn;
        m_state = StateFadingIn;
    } else {
        ApplyGain(m_volume);
        m_state = StatePlaying;
    }
    PlaySilently();
}

void cSoundSource::Stop(float fadeOut)
{
    cCriticalSectionLock lock(&m_lock);
    const bool fade = fadeOut > kNoFade;
    if (fade && m_state == StateFadingIn && m_fadeTotal > kNoFade) {
        m_state = StateFadingOut;
        TurnFadeAround(fadeOut);
    } else if (fade && m_state == StatePlaying) {
        m_state = StateFadingOut;
        m_fadeRemaining = m_fadeTotal = fadeOut;
    } else {
        // Reached without a fade time, and also from the new, paused, fading-out and stopped
        // states, so a second fading Stop ends the sound at once.
        StopAtOnce();
    }
}

void cSoundSource::StopNow()
{
    Stop(0.0f);
}

void cSoundSource::StopAtOnce()
{
    m_state = StateStopped;
    // The pause needs the channel, so it comes before the release.
    PauseSilently();
    ReleaseChannel();
}

void cSoundSource::Pause()
{
    if (m_focusPaused)
        return;
    cCriticalSectionLock lock(&m_lock);
    PauseSilently();
    // m_state is left alone, so IsPlaying stays true during a focus loss and the player does not
    // drop the effect.
    m_focusPaused = true;
}

void cSoundSource::Resume()
{
    if (!m_focusPaused)
        return;
    cCriticalSectionLock lock(&m_lock);
    PlaySilently();
    m_focusPaused = false;
}

void cSoundSource::SetChannelEnabled(bool enabled)
{
    cCriticalSectionLock lock(&m_lock);
    if (m_channelEnabled == enabled)
        return;
    m_channelEnabled = enabled;
    if (!enabled && (m_state == StateFadingIn || m_state == StatePlaying || m_state == StateFadingOut)) {
        // A loop keeps its channel and fade times and later goes on in the saved state; a one-shot
        // sound ends for good.
        if (m_position.loop) {
            m_savedState = m_state;
            m_state = StatePaused;
            PauseSilently();
        } else {
            StopAtOnce();
        }
    } else if (enabled && m_state == StatePaused) {
        m_state = m_savedState;
        PlaySilently();
    }
}

void cSoundSource::Update(float dt)
{
    cCriticalSectionLock lock(&m_lock);
    // Also keeps Refill from finding the paused channel silent and starting it again.
    if (m_focusPaused)
        return;
    switch (m_state) {
    case StateFadingIn: {
        if (m_fadeRemaining > 0.0f) {
            m_fadeRemaining -= dt;
            // A step past the fade's end (the remaining time below 0) holds at the volume.
            const float level = std::min((m_fadeTotal - m_fadeRemaining) / m_fadeTotal, 1.0f);
            ApplyGain(std::clamp(m_volume * level, 0.0f, 1.0f));
        } else {
            ApplyGain(m_volume);
            m_state = StatePlaying;
            m_fadeRemaining = 0.0f;
        }
        const uint32_t length = m_reader->GetLengthInSamples();
        // Keeps the played count inside the track; the test avoids a division by zero.
        if (length != 0)
            m_played %= length;
        Refill(false);
        break;
    }
    case StatePlaying:
        Refill(false);
        break;
    case StateFadingOut:
        // With a total of 1 s and steps of 0.25 s the levels are 0.75, 0.5, 0.25 and 0, and the
        // fifth tick stops the source.
        if (m_fadeRemaining > 0.0f) {
            m_fadeRemaining -= dt;
            ApplyGain(std::clamp(m_volume * m_fadeRemaining / m_fadeTotal, 0.0f, 1.0f));
            Refill(false);
        } else {
            m_fadeRemaining = 0.0f;
            Stop(0.0f);
        }
        break;
    default:
        break;
    }
}

void cSoundSource::ApplyGain(float value)
{
    cCriticalSectionLock lock(&m_lock);
    const float gain = m_manager->GetMasterVolume(m_music) * value;
    if (!m_channel)
        return;
    // Remembered only while a channel is held, as the value SwitchSilently restores.
    m_gain = gain;
    SetSourceGain(m_channel->source, gain);
}

void cSoundSource::PlaySilently()
{
    SwitchSilently(&PlayAudioSource);
}

void cSoundSource::PauseSilently()
{
    SwitchSilently(&PauseAudioSource);
}

void cSoundSource::SwitchSilently(void (*change)(AudioSourceId))
{
    // Silenced across the change, so that it makes no click.
    if (!m_channel)
        return;
    SetSourceGain(m_channel->source, 0.0f);
    change(m_channel->source);
    SetSourceGain(m_channel->source, m_gain);
}

void cSoundSource::AcquireChannel()
{
    ReleaseChannel();
    m_queued = 0;
    m_channel = m_manager->Device().AcquireChannel(m_reader);
}

void cSoundSource::ReleaseChannel()
{
    if (!m_channel)
        return;
    const AudioSourceId source = m_channel->source;
    // Read before the stop, because OpenAL reports the queued buffers of a stopped source as
    // processed. A processed buffer counts as one second, 44100 samples at 44100 Hz.
    m_played += uint32_t(m_channel->sampleRate) * uint32_t(GetSourceBuffersProcessed(source)) +
                uint32_t(GetSourceSampleOffset(source));
    // OpenAL refuses to detach the queue of a playing or paused source, so the stop comes first.
    StopAudioSource(source);
    RewindAudioSource(source);
    DetachSourceBuffers(source);
    m_manager->Device().ReleaseChannel(m_channel);
    m_channel = nullptr;
    m_queued = 0;
}

void cSoundSource::Refill(bool initial)
{
    if (!m_channel) {
        StopNow();
        return;
    }
    if (initial) {
        // Goes on from the samples already counted, which matters when Play replaces the channel
        // of a source that was fading out.
        m_reader->SeekToSample(m_position, m_played);
        for (uint32_t buffer : m_channel->buffers)
            FillBuffer(buffer);
        return;
    }
    const AudioSourceId source = m_channel->source;
    const int processed = GetSourceBuffersProcessed(source);
    if (processed > SoundChannel::kBufferCount)
        return;
    for (int i = 0; i < processed; ++i) {
        // At the end of the data FillBuffer queues nothing, so the queue shrinks by one with each
        // finished buffer.
        FillBuffer(UnqueueSourceBuffer(source));
        m_played += uint32_t(m_channel->sampleRate);
    }
    // A source that ran dry before this refill starts again.
    if (!IsSourcePlaying(source))
        PlaySilently();
    // The device's own count replaces the running one; zero means the sound has been played out.
    m_queued = GetSourceBuffersQueued(source);
    if (m_queued <= 0)
        StopNow();
}

void cSoundSource::FillBuffer(uint32_t buffer)
{
    AudioBufferId* end = m_channel->buffers + SoundChannel::kBufferCount;
    // The buffer's index also selects its block of memory; an id that is not the channel's is
    // ignored.
    AudioBufferId* found = std::find(m_channel->buffers, end, buffer);
    if (found == end)
        return;
    std::vector<uint8_t>& block = m_channel->blocks[found - m_channel->buffers];
    if (block.empty())
        return;
    const uint32_t bytes = m_reader->Read(m_position, block.data(), static_cast<uint32_t>(block.size()));
    if (bytes == 0)
        return;
    // Drops older errors so that the check below concerns this upload.
    ClearAlError();
    FillAudioBuffer(buffer, m_channel->format, block.data(), bytes, m_channel->sampleRate);
    CheckAlError();
    QueueSourceBuffer(m_channel->source, buffer);
    CheckAlError();
    ++m_queued;
}

int cSoundSource::State()
{
    cCriticalSectionLock lock(&m_lock);
    return m_state;
}

float cSoundSource::FadeRemaining()
{
    cCriticalSectionLock lock(&m_lock);
    return m_fadeRemaining;
}

float cSoundSource::FadeTotal()
{
    cCriticalSectionLock lock(&m_lock);
    return m_fadeTotal;
}

float cSoundSource::Gain()
{
    cCriticalSectionLock lock(&m_lock);
    return m_gain;
}

SoundChannel* cSoundSource::Channel()
{
    cCriticalSectionLock lock(&m_lock);
    return m_channel;
}

// Advances when finished buffers are exchanged or the channel is released, so the buffer now
// sounding is not included.
uint32_t cSoundSource::Played()
{
    cCriticalSectionLock lock(&m_lock);
    return m_played;
}
