// Resource description files as the pack builder reads them: every "resource" element
// becomes a described resource of its type, each loads from its element (scene
// descriptions, texts, fonts), all are written as a pack, and every entry of the pack
// loads again as its type.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "archiver/Archiver.h"
#include "framework/SceneResource.h"
#include "graphics/font/FontResource.h"
#include "io/MemoryStream.h"
#include "resource/PackEntryStream.h"
#include "resource/PackFormat.h"
#include "resource/ResourceManager.h"
#include "text/TextManager.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace fuzz_description {

static void SetUpTarget()
{
    // The description names its file relative to the current folder.
    EnterFuzzWorkFolder();
    TextManager::Instance();
    cSceneResource::RegisterType();
    cResourceManager::Instance()->RegisterType("font", &CreateResourceOf<cFontResource>);
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    if (!WriteFuzzFile("fuzz.resource", data, size))
        return 0;
    cResourceManager* manager = cResourceManager::Instance();
    std::vector<cResource*> described;
    manager->LoadDescriptionFile("fuzz.resource", described);
    std::vector<std::unique_ptr<cResource>> owned(described.begin(), described.end());
    cMemoryStream pack;
    if (!WritePack(described, pack, COMPRESS_DEFAULT)) {
        std::fprintf(stderr, "the pack of a description is not written whole\n");
        std::abort();
    }
    pack.Seek(0, STREAM_SEEK_BEGIN);
    sPackDirectory directory;
    std::string error;
    if (!ReadPackDirectory(pack, directory, error)) {
        std::fprintf(stderr, "the pack written from a description is refused: %s\n", error.c_str());
        std::abort();
    }
    for (const sPackEntry& entry : directory.entries) {
        const cCountedRef<cStream> window(new cPackEntryStream(&pack, entry.offset, entry.size));
        const cResourceSource source(window, std::string(), directory.methods[entry.methodIndex], false);
        std::unique_ptr<cResource> packed(
            manager->CreateResource(directory.types[entry.typeIndex], directory.names[entry.nameIndex], source));
        packed->Load();
        packed->Unload();
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_description", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_description
