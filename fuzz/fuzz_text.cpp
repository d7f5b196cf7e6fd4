// Text resources: the binary chapter form of packs, and the XML that describes a text
// resource or holds the game's texts. Whatever is read is written in the binary form again
// and must read back to the same texts.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "text/TextBinary.h"
#include "text/TextManager.h"
#include "text/TextResource.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz_text {

namespace {

void RequireBinaryRoundTrip(const TextChapterMap& chapters)
{
    cMemoryStream written;
    if (!WriteTextChapters(written, chapters))
        std::abort();
    written.Seek(0, STREAM_SEEK_BEGIN);
    TextChapterMap again;
    if (!ReadTextChapters(written, again) || !written.IsEnd() || again != chapters) {
        std::fprintf(stderr, "texts do not survive their binary form\n");
        std::abort();
    }
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream binary;
    FillFuzzStream(binary, data, size);
    TextChapterMap chapters;
    ReadTextChapters(binary, chapters);
    // What was read before damage is kept, so it must be sound too.
    RequireBinaryRoundTrip(chapters);

    cXmlResource description("fuzz", cResourceSource());
    if (!description.Document().Parse(data, size))
        return 0;
    cTextResource texts("fuzz", cResourceSource());
    texts.LoadFromXml(&description.Document().GetRoot());
    RequireBinaryRoundTrip(texts.Chapters());
    TextManager::Instance()->LoadTexts(&description, "en");
    return 0;
}

static const cFuzzTarget kTarget("fuzz_text", &TestOneInput, nullptr);

}  // namespace fuzz_text
