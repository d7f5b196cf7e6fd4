// Decoding a 60 s stereo Ogg Vorbis track through the sound reader in the engine's
// one-second blocks, against ov_read straight into a buffer; rounds paired,
// their ratios compared, and both sides must decode the same PCM. Then the worker's
// refill tick over 64 playing sources on a loopback device, as a share of one core.
#include "BenchTiming.h"
#include "SoundAuthoring.h"
#include "io/MemoryStream.h"
#include "platform/AudioDevice.h"
#include "resource/ResourceManager.h"
#include "sound/FormatReader.h"
#include "sound/FormatReaderRegistry.h"
#include "sound/SoundManager.h"
#include "sound/SoundResource.h"
#include "sound/SoundSource.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const int kRounds = BenchRounds(7);
constexpr uint32_t kRate = 44100;

cMemoryStream* StreamOf(const SoundBytes& bytes)
{
    auto* stream = new cMemoryStream();
    stream->Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position at the end, where a reader would find nothing.
    stream->Seek(0, STREAM_SEEK_BEGIN);
    return stream;
}

// FNV-1a over the decoded bytes, so that both sides must give the same PCM.
uint64_t Hash(uint64_t hash, const uint8_t* bytes, size_t count)
{
    // The running hash is passed in and returned, so cutting the same bytes into blocks of other
    // sizes gives the same value. Only the PCM has to match, not the block boundaries.
    for (size_t i = 0; i < count; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

// Rewinds first, which lets one reader serve every round; a read of 0 bytes ends the track.
uint64_t DecodeWithReader(cFormatReader& reader, std::vector<uint8_t>& block)
{
    ReadPosition position;
    reader.Rewind(position);
    uint64_t hash = 0xCBF29CE484222325ull;
    while (const uint32_t bytes = reader.Read(position, block.data(), uint32_t(block.size())))
        hash = Hash(hash, block.data(), bytes);
    return hash;
}

// Borrows the bytes, which must outlive the decoder reading through it.
struct sMemory
{
    const SoundBytes* bytes;
    size_t position = 0;
};

// Follows fread's order of arguments. Vorbisfile asks with a size of 1, so the returned bytes are
// also the items read; at the end it returns 0.
size_t MemoryRead(void* destination, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<sMemory*>(source);
    const size_t n = std::min(size * count, memory->bytes->size() - memory->position);
    std::memcpy(destination, memory->bytes->data() + memory->position, n);
    memory->position += n;
    return n;
}

// The target is clamped to the data, so the subtraction in MemoryRead cannot go below zero.
// Vorbisfile seeks to the end and asks for the position to learn the length.
int MemorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto* memory = static_cast<sMemory*>(source);
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(memory->position) : int64_t(memory->bytes->size());
    memory->position = size_t(std::clamp<int64_t>(base + offset, 0, int64_t(memory->bytes->size())));
    return 0;
}

long MemoryTell(void* source)
{
    return long(static_cast<sMemory*>(source)->position);
}

uint64_t DecodeWithVorbisfile(const SoundBytes& bytes, std::vector<uint8_t>& block)
{
    sMemory memory{&bytes};
    OggVorbis_File file;
    // There is no close callback: the memory record lives on this stack frame and needs no
    // closing.
    const ov_callbacks callbacks = {MemoryRead, MemorySeek, nullptr, MemoryTell};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) < 0)
        return 0;
    uint64_t hash = 0xCBF29CE484222325ull;
    int section = 0;
    size_t filled = 0;
    while (true) {
        // Asks for little-endian, signed 16-bit samples. One call may return much less than the
        // space offered, so the block is filled over several calls.
        const long n = ov_read(&file, reinterpret_cast<char*>(block.data()) + filled, int(block.size() - filled), 0, 2, 1, &section);
        // Zero is the end of the track and a negative value an error; both end the loop.
        if (n <= 0)
            break;
        filled += size_t(n);
        if (filled == block.size()) {
            hash = Hash(hash, block.data(), filled);
            filled = 0;
        }
    }
    // The last block is usually only partly full and would otherwise be missing from the hash.
    hash = Hash(hash, block.data(), filled);
    ov_clear(&file);
    return hash;
}

// The worker's tick over 64 looping effects, one tick per 200 ms of mixed output.
double RefillShareOfCore(const SoundBytes& effect, int sources, double seconds)
{
    sSoundSetup setup;
    setup.device = eAudioDeviceKind::Loopback;
    double now = 0.0;
    // The manager sees a clock moved by hand, so 20 s of playing pass as fast as the loop can run.
    // It refers to a local variable, so the manager must be destroyed before this function
    // returns.
    setup.clock = [&now] { return now; };
    // With no worker thread, the ticks happen only where the loop below calls and times them.
    setup.startWorker = false;
    auto* manager = new cSoundManager(setup);
    if (!manager->Device().IsDeviceReady()) {
        DestroySingleton(manager);
        // A negative share tells main that there was no device to measure on.
        return -1.0;
    }
    std::vector<std::unique_ptr<cSoundResource>> resources;
    for (int i = 0; i < 4; ++i) {
        auto* stream = StreamOf(effect);
        resources.push_back(std::make_unique<cSoundResource>("effect", cResourceSource(cCountedRef<cStream>(stream), "", "", false)));
    }
    for (int i = 0; i < sources; ++i) {
        // The sources share the resources in turn: with 64 sources and 4 resources, each one feeds
        // 16.
        cSoundSource* source = manager->CreateSource(resources[i % 4].get(), false);
        source->SetLoop(true);
        source->Restart(0.0f);
    }
    // 200 ms of stereo: 44,100 / 5 = 8,820 frames, or 17,640 samples.
    std::vector<int16_t> output(2 * kRate / 5);
    double ticking = 0.0;
    for (double t = 0; t < seconds; t += 0.2) {
        // Rendering comes before the tick, so that the sources have used up 200 ms of sound which
        // the tick can refill. Only the tick is timed.
        RenderAudioSamples(manager->Device().Device(), output.data(), int(kRate / 5));
        now += 0.2;
        ticking += Seconds([&] { manager->Tick(); });
    }
    // The manager goes before the resources its sources play from, which are freed when the
    // function returns.
    DestroySingleton(manager);
    // Processor time over simulated time: 0.05 s of ticks in 20 s is 0.0025, printed as 0.25%.
    return ticking / seconds;
}

} // namespace

int main()
{
    RegisterSoundResourceType(cResourceManager::Instance());
    const SoundBytes track = EncodeOggVorbis(SineTone(330.0, 60.0, 2, kRate, 0.4), 2, kRate, 0.4f);
    std::unique_ptr<cFormatReader> reader(cFormatReaderRegistry::Instance()->CreateReader(StreamOf(track)));
    if (!reader) {
        std::printf("the reader refused the track\n");
        return 1;
    }
    // One second of PCM: 44,100 frames of two 16-bit samples make 176,400 bytes.
    std::vector<uint8_t> block(reader->BytesPerSecond());
    cBenchComparison comparison("sound_ogg");
    for (int round = 0; comparison.WantsRound(kRounds); ++round)
        comparison.Round([&]() -> BenchResult { return DecodeWithReader(*reader, block); },
                         [&]() -> BenchResult { return DecodeWithVorbisfile(track, block); });
    std::printf("60 s stereo Ogg (%zu bytes)\n", track.size());
    if (!comparison.Report())
        return 1;

    const double wavShare = RefillShareOfCore(MakePcmWav(SineTone(440.0, 1.5, 2, 22050), 2, 22050), 64, 20.0);
    const double oggShare = RefillShareOfCore(EncodeOggVorbis(SineTone(440.0, 1.5, 2, 22050), 2, 22050), 64, 20.0);
    if (wavShare < 0) {
        std::printf("no loopback device: refill tick not measured\n");
        return 1;
    }
    std::printf("refill tick, 64 WAV sources: %.2f%% of one core\n", wavShare * 100);
    std::printf("refill tick, 64 Ogg sources: %.2f%% of one core\n", oggShare * 100);
    return 0;
}
