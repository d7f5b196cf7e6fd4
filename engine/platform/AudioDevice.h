// The audio output: a thin translation of OpenAL Soft for the sound layer. The sound
// layer keeps its own logic (the pool, streaming, fades) and calls these one-to-one
// wrappers by the concepts it names; nothing else in the engine includes OpenAL.
// The context is process-wide: every thread talks to the one made current.
#pragma once

#include <cstdint>

// How the output device is opened.
enum class eAudioDeviceKind
{
    Default,  // the system's default output (a silent one under ALSOFT_DRIVERS=null)
    Loopback, // renders only when asked (RenderAudioSamples): deterministic tests
    None,     // no device at all, as on a machine without sound
};

// Opaque handles of the library's device and context.
using AudioDeviceHandle = void*;
using AudioContextHandle = void*;
using AudioSourceId = uint32_t;
using AudioBufferId = uint32_t;

// Null when there is no such device (or the loopback extension is missing).
AudioDeviceHandle OpenAudioDevice(eAudioDeviceKind kind);
// A context with no attributes; a loopback device gets stereo 16-bit at kLoopbackRate.
// Null when none could be made (always without a device).
AudioContextHandle CreateAudioContext(AudioDeviceHandle device, eAudioDeviceKind kind);
void MakeAudioContextCurrent(AudioContextHandle context);
void DestroyAudioContext(AudioContextHandle context);
void CloseAudioDevice(AudioDeviceHandle device);

// Mixes frames of stereo 16-bit output on a loopback device (2 × frames samples).
constexpr int kLoopbackRate = 44100;
void RenderAudioSamples(AudioDeviceHandle device, int16_t* destination, int frames);

// Log a pending device or library error as the sound layer words it; true when there was one.
// Nothing without a device: its absence is told by whoever opened none.
bool CheckAlcError(AudioDeviceHandle device);
bool CheckAlError();
// Reads and drops a pending library error; true when there was one.
bool ClearAlError();

// The listener at the origin, looking down -z with +y up, gain 1.
void SetDefaultListener();

// Sources and buffers. Generation reports failure through the pending error.
void GenerateAudioSource(AudioSourceId& source);
void GenerateAudioBuffers(int count, AudioBufferId* buffers);
void DeleteAudioSource(AudioSourceId source);
void DeleteAudioBuffers(int count, const AudioBufferId* buffers);
bool IsAudioSource(AudioSourceId source);

// Pitch 1, position and velocity 0, relative to the listener.
void SetSourceAtListener(AudioSourceId source);
void SetSourceGain(AudioSourceId source, float gain);
float GetSourceGain(AudioSourceId source);
void PlayAudioSource(AudioSourceId source);
void PauseAudioSource(AudioSourceId source);
void StopAudioSource(AudioSourceId source);
void RewindAudioSource(AudioSourceId source);
// Detaches every buffer from the source.
void DetachSourceBuffers(AudioSourceId source);
bool IsSourcePlaying(AudioSourceId source);
bool IsSourcePaused(AudioSourceId source);
int GetSourceBuffersProcessed(AudioSourceId source);
int GetSourceBuffersQueued(AudioSourceId source);
int GetSourceSampleOffset(AudioSourceId source);
// One processed buffer off the source's queue; 0 when none came off.
AudioBufferId UnqueueSourceBuffer(AudioSourceId source);
void QueueSourceBuffer(AudioSourceId source, AudioBufferId buffer);
void FillAudioBuffer(AudioBufferId buffer, int format, const void* data, uint32_t size, int rate);
