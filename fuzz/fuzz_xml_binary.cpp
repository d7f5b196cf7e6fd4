// The binary node form of XML trees in packs: whatever it reads is written again, and
// the written form must read back to the same tree.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "io/MemoryStream.h"
#include "resource/XmlBinaryForm.h"
#include "xml/XmlDocument.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_xml_binary {

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream input;
    FillFuzzStream(input, data, size);
    XmlDocument first;
    std::string problem;
    if (!ReadXmlBinaryForm(input, first.GetRoot(), problem))
        return 0;
    cMemoryStream written;
    WriteXmlBinaryForm(written, first.GetRoot());
    written.Seek(0, STREAM_SEEK_BEGIN);
    XmlDocument second;
    if (!ReadXmlBinaryForm(written, second.GetRoot(), problem) || !written.IsEnd()) {
        std::fprintf(stderr, "the written binary form does not read back whole\n");
        std::abort();
    }
    RequireSameXmlTree(first.GetRoot(), second.GetRoot());
    return 0;
}

static const cFuzzTarget kTarget("fuzz_xml_binary", &TestOneInput, nullptr);

}  // namespace fuzz_xml_binary
