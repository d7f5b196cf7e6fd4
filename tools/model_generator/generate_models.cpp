// Writes the demo models, or with --check fails unless the files there are what it writes.
#include "DemoModels.h"
#include "GeneratedFiles.h"
#include "graphics/model/GSceneWriter.h"
#include "io/MemoryStream.h"

int main(int argc, char** argv)
{
    std::vector<sGeneratedFile> files;
    for (const sDemoModel& model : MakeDemoModels()) {
        cMemoryStream stream;
        sGeneratedFile& file = files.emplace_back(sGeneratedFile{model.fileName, {}});
        if (WriteGScene(model.content, stream))
            file.bytes.assign(stream.Data(), stream.Data() + stream.Size());
    }
    return WriteOrCheckGeneratedFiles(argc, argv, files);
}
