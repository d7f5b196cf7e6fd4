// XML text as the parser reads it: a parsed document is saved, the saved text must parse
// again, and the second tree must be the first one.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "io/MemoryStream.h"
#include "xml/XmlDocument.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz_xml_text {

static int TestOneInput(const uint8_t* data, size_t size)
{
    XmlDocument first;
    if (!first.Parse(data, size))
        return 0;
    cMemoryStream saved;
    if (!first.Save(saved)) {
        std::fprintf(stderr, "a parsed document could not be saved\n");
        std::abort();
    }
    XmlDocument second;
    if (!second.Parse(saved.Data(), saved.Size())) {
        std::fprintf(stderr, "the saved document does not parse:\n%.*s\n", int(saved.Size()),
                     reinterpret_cast<const char*>(saved.Data()));
        std::abort();
    }
    RequireSameXmlTree(first.GetRoot(), second.GetRoot());
    return 0;
}

static const cFuzzTarget kTarget("fuzz_xml_text", &TestOneInput, nullptr);

}  // namespace fuzz_xml_text
