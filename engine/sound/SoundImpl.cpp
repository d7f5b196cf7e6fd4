/*
 * Owns the audio device, its context and the pool of channels, and runs the worker that drives the
 * sound manager's tick. The constructor opens the device and fills the pool; AcquireChannel and
 * ReleaseChannel then move channels out of and into m_free under its lock. The worker's Step
 * invokes the tick and sleeps until the next one or a stop. Without a device the pool stays empty
 * and no channel is given.
 */
#include "sound/SoundImpl.h"

#include "core/Logger.h"
#include "sound/FormatReader.h"
#include "sound/SoundManager.h"

#include <chrono>

int ChannelFormatFor(uint16_t channels, uint16_t bitsPerSample)
{
    // OpenAL numbers its formats mono 8, mono 16, stereo 8, stereo 16 from 0x1100, so 16-bit
    // stereo is 0x1100 + 2 + 1 = 0x1103.
    constexpr int kMono8 = 0x1100;
    return kMono8 + (channels == 2 ? 2 : 0) + (bitsPerSample == 16 ? 1 : 0);
}

cSoundImpl::cSoundImpl(eAudioDeviceKind kind)
{
    m_device = OpenAudioDevice(kind);
    if (!m_device)
        LOG_ERROR("cSoundImpl: no audio device was found; the game runs without sound");
    m_deviceReady = m_device != nullptr;
    m_context = CreateAudioContext(m_device, kind);
    CheckAlcError(m_device);
    MakeAudioContextCurrent(m_context);
    CheckAlcError(m_device);
    SetDefaultListener();
    if (!m_deviceReady)
        return;
    // The first channel that cannot be made ends the filling, and the pool works with those it
    // has.
    while (m_poolSize < kMaxChannels) {
        SoundChannel* channel = CreateChannel();
        if (!channel)
            break;
        m_free.push_back(channel);
        ++m_poolSize;
    }
}

cSoundImpl::~cSoundImpl()
{
    // The worker may be in a step: it ends before anything it uses goes.
    Stop();
    // Only channels in m_free are destroyed, so those handed out must have been released by now.
    // They go while the context is still current; the context and then the device follow.
    for (SoundChannel* channel : m_free)
        DestroyChannel(channel);
    m_free.clear();
    MakeAudioContextCurrent(nullptr);
    DestroyAudioContext(m_context);
    CloseAudioDevice(m_device);
    m_tick.Release();
}

void cSoundImpl::SetTickDelegate(const cDelegateRef& tick)
{
    cCriticalSectionLock lock(&m_tickLock);
    m_tick = tick;
}

SoundChannel* cSoundImpl::CreateChannel()
{
    auto* channel = new SoundChannel();
    // Drops any older error, so that the next check tells of this call alone.
    ClearAlError();
    GenerateAudioSource(channel->source);
    if (ClearAlError()) {
        DeleteAudioSource(channel->source);
        delete channel;
        return nullptr;
    }
    GenerateAudioBuffers(SoundChannel::kBufferCount, channel->buffers);
    if (ClearAlError()) {
        DeleteAudioBuffers(SoundChannel::kBufferCount, channel->buffers);
        DeleteAudioSource(channel->source);
        ClearAlError();
        delete channel;
        return nullptr;
    }
    return channel;
}

void cSoundImpl::DestroyChannel(SoundChannel* channel)
{
    // Stopping a source marks its queued buffers as processed, so that they can be unqueued.
    // OpenAL does not delete a buffer that is still attached to a source.
    StopAudioSource(channel->source);
    if (IsAudioSource(channel->source)) {
        const int queued = GetSourceBuffersQueued(channel->source);
        for (int i = 0; i < queued; ++i)
            UnqueueSourceBuffer(channel->source);
        DeleteAudioSource(channel->source);
    }
    DeleteAudioBuffers(SoundChannel::kBufferCount, channel->buffers);
    ClearAlError();
    delete channel;
}

SoundChannel* cSoundImpl::AcquireChannel(cFormatReader* reader)
{
    const SoundFormat& format = reader->GetFormat();
    SoundChannel* channel = nullptr;
    {
        cCriticalSectionLock lock(&m_freeLock);
        if (!m_deviceReady || m_free.empty())
            return nullptr;
        // Once popped, the channel belongs to this caller alone, so it is set up outside the lock.
        channel = m_free.back();
        m_free.pop_back();
    }
    channel->format = ChannelFormatFor(format.channels, format.bitsPerSample);
    channel->sampleRate = static_cast<int>(format.samplesPerSecond);
    SetSourceAtListener(channel->source);
    ClearAlError();
    // One second of the validated format, never the header's own byte rate.
    for (std::vector<uint8_t>& block : channel->blocks)
        block.resize(reader->BytesPerSecond());
    return channel;
}

void cSoundImpl::ReleaseChannel(SoundChannel* channel)
{
    cCriticalSectionLock lock(&m_freeLock);
    m_free.push_back(channel);
}

int cSoundImpl::FreeChannelCount()
{
    cCriticalSectionLock lock(&m_freeLock);
    return static_cast<int>(m_free.size());
}

bool cSoundImpl::Step()
{
    {
        // Held during the call, so SetTickDelegate on another thread waits for a running tick to
        // finish.
        cCriticalSectionLock lock(&m_tickLock);
        if (cSoundManager::IsAlive() && m_tick)
            InvokeDelegate(m_tick);
    }
    std::unique_lock<std::mutex> lock(m_sleepLock);
    // The stop flag is tested before sleeping, so a stop requested during the tick is not slept
    // through. The wait starts after the tick, so the period is 200 ms plus the tick's own time.
    m_wake.wait_for(lock, std::chrono::milliseconds(kTickMilliseconds), [this] { return IsStopRequested(); });
    return true;
}

void cSoundImpl::OnStop()
{
    // Taking the lock orders the wake after the worker's check of the stop flag.
    std::lock_guard<std::mutex> lock(m_sleepLock);
    m_wake.notify_all();
}
