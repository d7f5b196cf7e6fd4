// PVR files, PVRTC included, read and uploaded into a buffer of the image's size.
#include "FuzzTarget.h"
#include "graphics/texture/PvrReader.h"
#include "io/MemoryStream.h"

#include <vector>

namespace fuzz_pvr {

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream stream;
    stream.Write(data, uint32_t(size));
    stream.Seek(0, STREAM_SEEK_BEGIN);
    PvrImage image;
    if (!ReadPvrImage(stream, image) || uint64_t(image.width) * image.height > (1u << 24))
        return 0;
    std::vector<uint8_t> bits(size_t(image.width) * image.height * 4);
    UploadPvrPixels(image, bits.data(), int32_t(image.width * 4));
    return 0;
}

static const cFuzzTarget kTarget("fuzz_pvr", &TestOneInput, nullptr);

}  // namespace fuzz_pvr
