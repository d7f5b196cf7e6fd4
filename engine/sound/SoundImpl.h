// The sound layer's bridge to the audio output: one device with one context and a
// fixed listener, a pool of up to 256 streaming channels, and the sound worker that
// calls the sound manager's tick every 200 ms.
#pragma once

#include "core/Delegate.h"
#include "core/Lock.h"
#include "core/Thread.h"
#include "platform/AudioDevice.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class cFormatReader;

// One pooled channel: a library source and three streaming buffers with their
// staging blocks of one second each.
struct SoundChannel
{
    static constexpr int kBufferCount = 3;

    int bufferCount = kBufferCount;
    int format = 0;
    int sampleRate = 0;
    AudioSourceId source = 0;
    AudioBufferId buffers[kBufferCount] = {};
    std::vector<uint8_t> blocks[kBufferCount];
};

// The library's format for 1-2 channels of 8 or 16 bits.
int ChannelFormatFor(uint16_t channels, uint16_t bitsPerSample);

class cSoundImpl : public cThread
{
public:
    static constexpr int kMaxChannels = 256;
    static constexpr int kTickMilliseconds = 200;

    // Opens the device and builds the pool; the worker waits for Resume.
    explicit cSoundImpl(eAudioDeviceKind kind = eAudioDeviceKind::Default);
    ~cSoundImpl() override;

    bool IsDeviceReady() const { return m_deviceReady; }
    // Invoked by every worker step while the sound manager is alive.
    void SetTickDelegate(const cDelegateRef& tick);

    void Lock() { m_sourcesLock.Enter(); }
    void Unlock() { m_sourcesLock.Leave(); }
    cCriticalSection* SourcesLock() { return &m_sourcesLock; }

    // The channel released last, set up for the reader's format; none without a
    // device or when every channel plays.
    SoundChannel* AcquireChannel(cFormatReader* reader);
    // The caller has stopped the channel and detached its buffers.
    void ReleaseChannel(SoundChannel* channel);
    void StopThread() { Stop(); }

    // Channels made at construction, and those free now.
    int PoolSize() const { return m_poolSize; }
    int FreeChannelCount();
    // For mixing a loopback device by hand.
    AudioDeviceHandle Device() const { return m_device; }

protected:
    bool Step() override;
    void OnStop() override;

private:
    static SoundChannel* CreateChannel();
    static void DestroyChannel(SoundChannel* channel);

    bool m_deviceReady = false;
    // The worker invokes the tick under its lock: the reference count is not atomic.
    cCriticalSection m_tickLock;
    cDelegateRef m_tick;
    AudioDeviceHandle m_device = nullptr;
    AudioContextHandle m_context = nullptr;
    cCriticalSection m_sourcesLock;
    cCriticalSection m_freeLock;
    std::vector<SoundChannel*> m_free;
    int m_poolSize = 0;
    // The worker's sleep, cut short when the thread is stopped.
    std::mutex m_sleepLock;
    std::condition_variable m_wake;
};
