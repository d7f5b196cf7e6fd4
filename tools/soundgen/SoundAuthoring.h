// Writes the sound files the engine reads: RIFF WAVE PCM chunk by chunk, and Ogg
// Vorbis through libvorbisenc. Used by the demo sound generator, the tests and the
// benchmarks; the engine itself never encodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using SoundBytes = std::vector<uint8_t>;

// One RIFF chunk; the size field is the payload's length unless declaredSize is set.
struct sRiffChunk
{
    std::string id;
    SoundBytes payload;
    int64_t declaredSize = -1;
};

// "RIFF", the size, "WAVE" and the chunks in order, each odd payload padded to even.
SoundBytes MakeRiffWave(const std::vector<sRiffChunk>& chunks);
// The 16-byte PCM format block; block align and byte rate follow from the others
// unless given.
SoundBytes PcmFormatBlock(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1,
                          int64_t bytesPerSecond = -1);
// A canonical 16-bit PCM WAV of interleaved samples.
SoundBytes MakePcmWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate);

// Interleaved 16-bit samples of a sine tone, the same in every channel.
std::vector<int16_t> SineTone(double frequency, double seconds, uint16_t channels, uint32_t rate,
                              double amplitude = 0.5);
// Ogg Vorbis of interleaved samples, at a VBR quality in [-0.1, 1]. The stream serial
// is fixed, so the same samples give the same bytes.
SoundBytes EncodeOggVorbis(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate,
                           float quality = 0.3f);
