// Sound fixtures: resources over bytes made in the test, and a sound manager on a
// loopback device whose clock, mixing and ticks the test drives by hand.
#pragma once

#include "SoundAuthoring.h"
#include "core/Singleton.h"
#include "io/MemoryStream.h"
#include "platform/AudioDevice.h"
#include "resource/ResourceManager.h"
#include "sound/FormatReader.h"
#include "sound/FormatReaderRegistry.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundResource.h"
#include "sound/SoundSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An unregistered sound resource whose source is a memory stream of the bytes.
inline std::unique_ptr<cSoundResource> MakeSoundResource(const SoundBytes& bytes, const std::string& name = "test")
{
    // Its load needs the readers, whichever test ran before and whatever it left registered.
    cFormatReaderRegistry::Instance()->Add(&CreateWavReader);
    cFormatReaderRegistry::Instance()->Add(&CreateOggReader);
    auto* stream = new cMemoryStream();
    if (!bytes.empty())
        stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    return std::make_unique<cSoundResource>(name, cResourceSource(cCountedRef<cStream>(stream), "", "", false));
}

// A memory stream of the bytes for the readers, owned by whoever takes it.
inline cStream* NewByteStream(const SoundBytes& bytes)
{
    auto* stream = new cMemoryStream();
    if (!bytes.empty())
        stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    return stream;
}

// A 16-bit mono WAV of the given length at 22050 Hz.
inline SoundBytes MonoWav(double seconds, uint32_t rate = 22050)
{
    return MakePcmWav(SineTone(440.0, seconds, 1, rate), 1, rate);
}

// A manager on a loopback device: nothing plays and nothing ticks unless the test
// mixes (Render) and ticks (Advance).
class SoundManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateManager(eAudioDeviceKind::Loopback);
        m_player = new cSoundPlayer();
    }
    void TearDown() override
    {
        if (m_player)
            DestroySingleton(m_player);
        if (m_manager)
            DestroySingleton(m_manager);
    }

    void CreateManager(eAudioDeviceKind kind)
    {
        sSoundSetup setup;
        setup.device = kind;
        setup.clock = [this] { return m_now; };
        setup.startWorker = false;
        m_manager = new cSoundManager(setup);
    }
    cSoundPlayer* Player() { return m_player; }
    void DestroyManager()
    {
        DestroySingleton(m_manager);
        m_manager = nullptr;
    }

    // Moves the clock and runs one tick of the worker.
    void Advance(double seconds)
    {
        m_now += seconds;
        m_manager->Tick();
    }
    // Mixes that much output, which is what lets queued buffers play out.
    void Render(double seconds)
    {
        std::vector<int16_t> output(2 * 4410);
        for (int frames = int(seconds * kLoopbackRate); frames > 0; frames -= 4410)
            RenderAudioSamples(m_manager->Device().Device(), output.data(), std::min(frames, 4410));
    }
    // Mixes and ticks in worker-sized steps.
    void Play(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.2) {
            Render(0.2);
            Advance(0.2);
        }
    }

    cSoundManager* m_manager = nullptr;
    cSoundPlayer* m_player = nullptr;
    double m_now = 100.0;
};
