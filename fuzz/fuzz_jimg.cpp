// JIMG files (a colour JPEG and a grey alpha JPEG) and plain JPEG, decoded into a
// buffer of the header's size.
#include "FuzzTarget.h"
#include "platform/image/JpegReader.h"

#include <vector>

namespace fuzz_jimg {

namespace {

template <class Reader>
void Decode(const uint8_t* data, size_t size)
{
    Reader reader(data, size);
    int width = 0, height = 0;
    if (reader.ReadHeader(width, height) != 1 || int64_t(width) * height > (1 << 24))
        return;
    std::vector<uint8_t> bits(size_t(width) * height * 4);
    reader.ReadPixels(bits.data(), width * 4);
}

}  // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    Decode<cJimgReader>(data, size);
    Decode<cJpegReader>(data, size);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_jimg", &TestOneInput, nullptr);

}  // namespace fuzz_jimg
