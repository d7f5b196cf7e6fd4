// An "RDFZ" pack file: its header and directory, then every entry through the resource
// source (unpacked by the entry's method), loaded as an XML or text resource when the
// directory says so and read as raw data otherwise.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "io/MemoryStream.h"
#include "resource/DataResource.h"
#include "resource/PackEntryStream.h"
#include "resource/PackFormat.h"
#include "resource/XmlResource.h"
#include "text/TextResource.h"

namespace fuzz_pack {

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream pack;
    FillFuzzStream(pack, data, size);
    sPackDirectory directory;
    std::string error;
    if (!ReadPackDirectory(pack, directory, error))
        return 0;
    for (const sPackEntry& entry : directory.entries) {
        const cCountedRef<cStream> window(new cPackEntryStream(&pack, entry.offset, entry.size));
        const cResourceSource source(window, std::string(), directory.methods[entry.methodIndex], false);
        const std::string& type = directory.types[entry.typeIndex];
        const std::string& name = directory.names[entry.nameIndex];
        if (type == "xml") {
            cXmlResource(name, source).Load();
        } else if (type == "text_resource") {
            cTextResource(name, source).Load();
        } else {
            cDataResource(name, source).Load();
        }
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_pack", &TestOneInput, nullptr);

}  // namespace fuzz_pack
