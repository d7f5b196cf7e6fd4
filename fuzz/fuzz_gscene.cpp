// gscene models: the reader with all its checks; whatever it accepts is converted to the
// other byte order and every part is bound, played and drawn on the processor.
#include "FuzzDevice.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "graphics/model/GSceneByteOrder.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/model/MeshInstance.h"
#include "io/MemoryStream.h"

namespace fuzz_gscene {

static void SetUpTarget()
{
    RequireFuzzDevice();
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    auto* stream = new cMemoryStream();
    FillFuzzStream(*stream, data, size);
    cGSceneResource resource("fuzz", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
    resource.Register();
    {
        cGSceneHandle model;
        model.SetByName("fuzz");
        if (const cGSceneData* read = model->GetData()) {
            stream->Seek(0, STREAM_SEEK_BEGIN);
            cMemoryStream swapped;
            if (!ConvertGSceneByteOrder(*stream, swapped))
                __builtin_trap();
            const sGSceneContent& content = read->Content();
            for (const sGScenePart& part : content.parts) {
                cMeshInstance instance;
                // Textures are left unloaded: their names would reach the log, where a name
                // could read as the fatal marker the harness stops at.
                if (!instance.Bind(std::string("fuzz.") + content.Name(part.nameIndex), false))
                    continue;
                cAnimationController* controller = instance.GetController();
                for (uint32_t c = part.clips.first; controller && c < part.clips.end; ++c) {
                    cAnimationPlayParams request;
                    request.name = content.Name(content.clips[c].nameIndex);
                    controller->Play(int32_t(c % 2), request);
                    controller->Update(0.37f);
                    controller->PrepareDraw(nullptr);
                }
            }
        }
    }
    resource.Unregister();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_gscene", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_gscene
