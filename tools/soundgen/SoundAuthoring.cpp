/*
 * Builds sound files as byte vectors in memory, either as RIFF WAVE or as Ogg Vorbis. For WAV, the
 * format block and the samples become chunks, which are then wrapped in one RIFF container whose
 * numbers are written low byte first. For Ogg, libvorbis turns samples into packets and libogg
 * gathers these into pages that are appended to the result. Both take interleaved 16-bit samples,
 * the layout SineTone produces.
 */
#include "SoundAuthoring.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void PutU16(SoundBytes& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// Low byte first whatever the host's byte order: 22050 is 0x5622 and gives 22 56 00 00.
void PutU32(SoundBytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

// An id takes exactly four bytes: "fmt" is padded to "fmt ", and a longer one is cut.
void PutId(SoundBytes& out, const std::string& id)
{
    for (size_t i = 0; i < 4; ++i)
        out.push_back(i < id.size() ? uint8_t(id[i]) : uint8_t(' '));
}

// The page only points into libogg's buffers, which later calls on the stream may reuse, so its
// bytes are copied at once.
void AppendPage(SoundBytes& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// A constant serial keeps the output from varying between runs; each result holds a single stream,
// so it has nothing to clash with.
constexpr int kOggSerial = 0x5EED;

} // namespace

SoundBytes MakeRiffWave(const std::vector<sRiffChunk>& chunks)
{
    SoundBytes body;
    PutId(body, "WAVE");
    for (const sRiffChunk& chunk : chunks) {
        PutId(body, chunk.id);
        // A declared size of zero or more is written even when it differs from the payload; a
        // negative one means the real size.
        PutU32(body, chunk.declaredSize >= 0 ? uint32_t(chunk.declaredSize) : uint32_t(chunk.payload.size()));
        body.insert(body.end(), chunk.payload.begin(), chunk.payload.end());
        // Chunks start on even offsets. A 3-byte payload is stored as 4 bytes while its size field
        // still says 3.
        if (chunk.payload.size() % 2)
            body.push_back(0);
    }
    SoundBytes out;
    PutId(out, "RIFF");
    // The size leaves out the 8 bytes of the RIFF id and the size itself, but includes "WAVE" and
    // the padding: one chunk of 3 bytes gives 4 + 8 + 4 = 16.
    PutU32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

SoundBytes PcmFormatBlock(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign,
                          int64_t bytesPerSecond)
{
    // Negative arguments ask for derived values: 2 channels of 16 bits align to 4 bytes, and at
    // 22050 Hz that makes 88200 bytes per second. An explicit alignment also feeds the derived
    // byte rate.
    const uint16_t align = blockAlign >= 0 ? uint16_t(blockAlign) : uint16_t(channels * bits / 8);
    SoundBytes out;
    PutU16(out, tag);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, bytesPerSecond >= 0 ? uint32_t(bytesPerSecond) : uint32_t(align) * rate);
    PutU16(out, align);
    PutU16(out, bits);
    return out;
}

SoundBytes MakePcmWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate)
{
    SoundBytes data;
    for (int16_t sample : samples)
        PutU16(data, uint16_t(sample));
    // Tag 1 is plain PCM. The format chunk goes before the data it describes.
    return MakeRiffWave({{"fmt ", PcmFormatBlock(1, channels, rate, 16)}, {"data", data}});
}

// Every channel gets the same value, and a fraction of a frame is dropped. Nothing is clamped, so
// the amplitude must stay within -1 to 1 to fit 16 bits.
std::vector<int16_t> SineTone(double frequency, double seconds, uint16_t channels, uint32_t rate, double amplitude)
{
    const size_t frames = size_t(seconds * rate);
    std::vector<int16_t> samples;
    samples.reserve(frames * channels);
    const double step = 2.0 * M_PI * frequency / rate;
    for (size_t i = 0; i < frames; ++i) {
        const auto value = int16_t(std::lround(32767.0 * amplitude * std::sin(step * double(i))));
        for (uint16_t c = 0; c < channels; ++c)
            samples.push_back(value);
    }
    return samples;
}

SoundBytes EncodeOggVorbis(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate, float quality)
{
    SoundBytes out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder refuses give an empty result; only the info has been set up by then, so
    // only it is cleared.
    if (vorbis_encode_init_vbr(&info, channels, long(rate), quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);

    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing forces the three header packets out, so that the audio starts on a page of its own,
    // as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    const size_t frames = samples.size() / channels;
    constexpr size_t kChunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // The last pass has a count of 0, which tells the encoder that the input has ended: 10000
        // frames go in as 4096, 4096, 1808 and 0. Empty input goes straight to that pass.
        const size_t count = std::min(kChunk, frames - done);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (uint16_t c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(count));
            done += count;
        }
        // One chunk may yield no block or several, so all that are ready are drained before more
        // input is given. Pages come out only once libogg considers them full.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        if (count == 0)
            ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    // The block and the DSP state go before the info, which the DSP state refers to.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
