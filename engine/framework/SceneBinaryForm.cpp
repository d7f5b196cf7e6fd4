/*
 * Reads and writes scene data as a header followed by areas, each described in the header by an
 * offset and an element count. The reader checks an entry against the stream before sizing its
 * area, and has the data checked as a whole at the end. A failed read can leave the data partly
 * filled.
 */
#include "framework/SceneBinaryForm.h"

#include "framework/SceneData.h"
#include "io/Stream.h"
#include "io/StreamHelpers.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

const char* const kAreaNames[SCENE_AREA_COUNT] = {"string",   "string-offset", "object",   "matrix",
                                                  "colour",   "animation",     "property", "motion"};

bool WriteArea(cStream& stream, const cSceneData& data, eSceneArea area)
{
    const uint32_t bytes = data.AreaCount(area) * kSceneElementSizes[area];
    if (area == SCENE_AREA_STRING_OFFSETS && ByteSwapFlag()) {
        std::vector<uint32_t> swapped(data.stringOffsets.begin(), data.stringOffsets.end());
        for (uint32_t& offset : swapped)
            offset = __builtin_bswap32(offset);
        return stream.Write(swapped.data(), bytes) == bytes;
    }
    return bytes == 0 || stream.Write(data.AreaBytes(area), bytes) == bytes;
}

} // namespace

bool ReadSceneBinaryForm(cStream& stream, cSceneData& data, std::string& problem)
{
    SceneHeader header;
    if (stream.Read(&header, sizeof header) != sizeof header) {
        problem = "the header is cut short";
        return false;
    }
    const uint64_t base = stream.Position();
    const uint64_t size = stream.Size();
    for (uint32_t i = 0; i < SCENE_AREA_COUNT; ++i) {
        const eSceneArea area = static_cast<eSceneArea>(i);
        const SceneAreaEntry entry = header.areas[i];
        const uint64_t start = base + entry.offset;
        // Worked out in 64 bits so that a huge count cannot wrap: 0x40000000 four-byte elements
        // would come to 0 in 32 bits and pass the check below.
        const uint64_t bytes = uint64_t(entry.count) * kSceneElementSizes[i];
        // The second limit is there because the position is handed to Seek as a signed 32-bit
        // number.
        if (start + bytes > size || start > uint64_t(std::numeric_limits<int32_t>::max())) {
            problem = std::string("the ") + kAreaNames[i] + " area lies outside the stream";
            return false;
        }
        void* target = data.ResizeArea(area, entry.count);
        if (bytes == 0)
            continue;
        stream.Seek(int32_t(start), STREAM_SEEK_BEGIN);
        if (stream.Read(target, uint32_t(bytes)) != bytes) {
            problem = std::string("the ") + kAreaNames[i] + " area cannot be read";
            return false;
        }
    }
    problem = data.Check();
    return problem.empty();
}

bool WriteSceneBinaryForm(cStream& stream, const cSceneData& data)
{
    const uint32_t headerPosition = stream.Position();
    SceneHeader header{};
    // A zeroed header holds the place, as the offsets are known only once the areas are written.
    bool ok = stream.Write(&header, sizeof header) == sizeof header;
    const uint32_t base = headerPosition + sizeof header;
    for (uint32_t i = 0; i < SCENE_AREA_COUNT && ok; ++i) {
        const eSceneArea area = static_cast<eSceneArea>(i);
        // Offsets count from the end of the header: after a first area of 10 bytes, the second
        // gets 10.
        header.areas[i] = {stream.Position() - base, data.AreaCount(area)};
        ok = WriteArea(stream, data, area);
    }
    const uint32_t end = stream.Position();
    stream.Seek(int32_t(headerPosition), STREAM_SEEK_BEGIN);
    // The write stands before ok so that it runs even after an area failed, while the result still
    // reports that failure.
    ok = stream.Write(&header, sizeof header) == sizeof header && ok;
    // Leaves the stream behind the last area, so that later writes do not overwrite the areas.
    stream.Seek(int32_t(end), STREAM_SEEK_BEGIN);
    return ok;
}
