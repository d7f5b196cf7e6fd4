// A progress record's saved fields as a profile's game data hold them: whatever is read
// from any bytes is written, and read back whole as the same record.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "io/MemoryStream.h"
#include "sim/PlayerProgress.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz_progress {

namespace {

void WriteProgressTo(const cPlayerProgress& record, cMemoryStream& stream)
{
    record.Write(stream);
    stream.Seek(0, STREAM_SEEK_BEGIN);
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream input;
    FillFuzzStream(input, data, size);
    cPlayerProgress first;
    first.Read(input, 1);

    cMemoryStream written;
    WriteProgressTo(first, written);
    cPlayerProgress second;
    if (!second.Read(written, 1) || written.Remaining() != 0) {
        std::fprintf(stderr, "a written record does not read back whole\n");
        std::abort();
    }
    cMemoryStream rewritten;
    WriteProgressTo(second, rewritten);
    if (rewritten.Size() != written.Size() || std::memcmp(rewritten.Data(), written.Data(), written.Size()) != 0) {
        std::fprintf(stderr, "a record read back differs from the one written\n");
        std::abort();
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_progress", &TestOneInput, nullptr);

}  // namespace fuzz_progress
