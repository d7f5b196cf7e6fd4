/*
 * Turns the engine's audio handles and ids into OpenAL Soft calls and keeps no state of its own. A
 * device is opened first, then a context is created on it and made current; listener, source and
 * buffer calls act on that context, and teardown goes the other way, context before device. The
 * source and buffer wrappers return no failure: it stays pending in the library until CheckAlError
 * or ClearAlError reads it. Device errors are kept apart and read by CheckAlcError.
 */
#include "platform/AudioDevice.h"

#include "platform/PlatformLog.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

AudioDeviceHandle OpenAudioDevice(eAudioDeviceKind kind)
{
    switch (kind) {
    case eAudioDeviceKind::Default:
        return alcOpenDevice(nullptr);
    // The loopback entry point belongs to an extension, so its presence is tested before it is
    // called.
    case eAudioDeviceKind::Loopback:
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return nullptr;
        return alcLoopbackOpenDeviceSOFT(nullptr);
    case eAudioDeviceKind::None:
        break;
    }
    return nullptr;
}

AudioContextHandle CreateAudioContext(AudioDeviceHandle device, eAudioDeviceKind kind)
{
    if (!device)
        return nullptr;
    // Key and value pairs closed by a 0. A loopback device has no hardware to take a format from,
    // so channels, sample type and rate must be given.
    const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
    const ALCint* attributes = kind == eAudioDeviceKind::Loopback ? loopbackAttributes : nullptr;
    return alcCreateContext(static_cast<ALCdevice*>(device), attributes);
}

void MakeAudioContextCurrent(AudioContextHandle context)
{
    alcMakeContextCurrent(static_cast<ALCcontext*>(context));
}

void DestroyAudioContext(AudioContextHandle context)
{
    if (context)
        alcDestroyContext(static_cast<ALCcontext*>(context));
}

void CloseAudioDevice(AudioDeviceHandle device)
{
    if (device)
        alcCloseDevice(static_cast<ALCdevice*>(device));
}

// The caller provides room for two samples a frame: 441 frames, 10 ms at kLoopbackRate, fill 882
// values or 1764 bytes. Without a device the destination keeps what it held.
void RenderAudioSamples(AudioDeviceHandle device, int16_t* destination, int frames)
{
    if (device)
        alcRenderSamplesSOFT(static_cast<ALCdevice*>(device), destination, frames);
}

bool CheckAlcError(AudioDeviceHandle device)
{
    // Without a device the library answers with the error of its failed opening ("Out of
    // Memory" and the like), which would hide that there simply is no device.
    if (!device)
        return false;
    ALCdevice* alcDevice = static_cast<ALCdevice*>(device);
    // Reading also clears the error, so a second check straight after this one finds nothing.
    const ALCenum error = alcGetError(alcDevice);
    if (error == ALC_NO_ERROR)
        return false;
    PLATFORM_LOG_ERROR("OpenALC error: %s\n", alcGetString(alcDevice, error));
    return true;
}

bool CheckAlError()
{
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return false;
    PLATFORM_LOG_ERROR("OpenAL error: %s\n", alGetString(error));
    return true;
}

bool ClearAlError()
{
    return alGetError() != AL_NO_ERROR;
}

void SetDefaultListener()
{
    // Without a current context the library ignores these calls.
    if (!alcGetCurrentContext())
        return;
    // The first three values are the viewing direction, the last three the up vector.
    const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerf(AL_GAIN, 1.0f);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
}

void GenerateAudioSource(AudioSourceId& source)
{
    // A failed generation writes no name, so the caller then gets 0 rather than a stale value.
    ALuint name = 0;
    alGenSources(1, &name);
    source = name;
}

void GenerateAudioBuffers(int count, AudioBufferId* buffers)
{
    alGenBuffers(count, buffers);
}

void DeleteAudioSource(AudioSourceId source)
{
    alDeleteSources(1, &source);
}

void DeleteAudioBuffers(int count, const AudioBufferId* buffers)
{
    alDeleteBuffers(count, buffers);
}

bool IsAudioSource(AudioSourceId source)
{
    return alIsSource(source) == AL_TRUE;
}

void SetSourceAtListener(AudioSourceId source)
{
    alSourcef(source, AL_PITCH, 1.0f);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    // Makes the position an offset from the listener, so at zero the sound stays centred wherever
    // the listener moves.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
}

void SetSourceGain(AudioSourceId source, float gain)
{
    alSourcef(source, AL_GAIN, gain);
}

float GetSourceGain(AudioSourceId source)
{
    ALfloat gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

void PlayAudioSource(AudioSourceId source)
{
    alSourcePlay(source);
}

void PauseAudioSource(AudioSourceId source)
{
    alSourcePause(source);
}

void StopAudioSource(AudioSourceId source)
{
    alSourceStop(source);
}

void RewindAudioSource(AudioSourceId source)
{
    // The source returns to its initial state with no buffer counted as processed, whereas a stop
    // marks the whole queue processed.
    alSourceRewind(source);
}

void DetachSourceBuffers(AudioSourceId source)
{
    // Buffer 0 empties the whole queue at once. The library accepts this only on a stopped or
    // initial source; otherwise an error is left pending.
    alSourcei(source, AL_BUFFER, 0);
}

namespace {

ALint SourceInt(AudioSourceId source, ALenum parameter)
{
    // Stays 0 when the query fails, which reads as neither playing nor paused, and as a count of
    // none.
    ALint value = 0;
    alGetSourcei(source, parameter, &value);
    return value;
}

} // namespace

bool IsSourcePlaying(AudioSourceId source)
{
    return SourceInt(source, AL_SOURCE_STATE) == AL_PLAYING;
}

bool IsSourcePaused(AudioSourceId source)
{
    return SourceInt(source, AL_SOURCE_STATE) == AL_PAUSED;
}

int GetSourceBuffersProcessed(AudioSourceId source)
{
    return SourceInt(source, AL_BUFFERS_PROCESSED);
}

int GetSourceBuffersQueued(AudioSourceId source)
{
    return SourceInt(source, AL_BUFFERS_QUEUED);
}

int GetSourceSampleOffset(AudioSourceId source)
{
    // Counted from the start of the first buffer still queued, so unqueuing a processed buffer
    // lowers it by that buffer's length.
    return SourceInt(source, AL_SAMPLE_OFFSET);
}

AudioBufferId UnqueueSourceBuffer(AudioSourceId source)
{
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    return buffer;
}

void QueueSourceBuffer(AudioSourceId source, AudioBufferId buffer)
{
    alSourceQueueBuffers(source, 1, &buffer);
}

void FillAudioBuffer(AudioBufferId buffer, int format, const void* data, uint32_t size, int rate)
{
    // The library copies the data, so the caller may reuse its memory afterwards. A buffer still
    // queued on a source must be unqueued before it is refilled.
    alBufferData(buffer, format, data, static_cast<ALsizei>(size), rate);
}
