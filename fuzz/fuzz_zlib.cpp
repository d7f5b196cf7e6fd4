// A "Zlib" blob (the raw size, then one zlib stream) as packs hold it; whatever unpacks
// must pack and unpack again to the same bytes.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "archiver/Archiver.h"
#include "io/MemoryStream.h"

#include <cstdlib>
#include <cstring>

namespace fuzz_zlib {

static int TestOneInput(const uint8_t* data, size_t size)
{
    cArchiver* archiver = cArchiver::Instance();
    cMemoryStream blob;
    FillFuzzStream(blob, data, size);
    cMemoryStream raw;
    if (!archiver->Uncompress(blob, raw, "Zlib"))
        return 0;
    raw.Seek(0, STREAM_SEEK_BEGIN);
    cMemoryStream packed;
    std::string method;
    archiver->Compress(raw, packed, COMPRESS_DEFAULT, method);
    packed.Seek(0, STREAM_SEEK_BEGIN);
    cMemoryStream again;
    if (!archiver->Uncompress(packed, again, method) || again.Size() != raw.Size() ||
        (raw.Size() > 0 && std::memcmp(again.Data(), raw.Data(), raw.Size()) != 0))
        std::abort();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_zlib", &TestOneInput, nullptr);

}  // namespace fuzz_zlib
