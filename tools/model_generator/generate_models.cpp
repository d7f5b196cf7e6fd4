// Writes the demo models, or with --check fails unless the files there are what it writes;
// with --test-fixtures the models only the tests load.
#include "DemoModels.h"
#include "common/GeneratedFiles.h"
#include "graphics/model/GSceneWriter.h"
#include "io/MemoryStream.h"

int main(int argc, char** argv)
{
    const std::vector<sDemoModel> models = MakeDemoModels();
    std::vector<sGeneratedFile> files;
    for (const sDemoModel& model : models) {
        files.push_back({model.fileName.c_str(),
                         [&model] {
                             cMemoryStream stream;
                             if (!WriteGScene(model.content, stream))
                                 return std::vector<uint8_t>();
                             return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
                         },
                         model.testFixture});
    }
    return RunGenerator(argc, argv, files);
}
