// Scene descriptions, stored or as the XML the compiler takes (what the stored reader
// refuses is compiled from XML): whatever is accepted is walked record by record, an
// object is loaded from every record, the root's children are found again by their paths,
// and the stored form written again must read back to the same bytes.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "framework/GameObject.h"
#include "framework/SceneBinaryForm.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "xml/XmlDocument.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz_scene {

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Touches everything a loader reads of the record.
size_t WalkRecord(const cSceneRecord& record)
{
    const cSceneData& data = record.Data();
    size_t touched = record.Name().size() + record.Type().size() + record.Model().size() + record.MotionSet().size();
    touched += record.LocalMatrix().m[3][3] != 0.0f;
    touched += record.Color().a != 0.0f;
    for (const SceneAnimationPair& pair : record.AnimationPairs())
        touched += data.String(pair.name).size();
    for (const ScenePropertyPair& pair : record.PropertyPairs())
        touched += data.String(pair.name).size() + data.String(pair.value).size();
    for (const SceneMotionRecord& motion : record.Motions())
        touched += data.String(motion.name).size();
    for (uint32_t i = 0; i < record.ChildCount(); ++i)
        touched += record.Child(i).Index() > record.Index();
    return touched;
}

// Each child of the root is found by the description's name and its own, as the first
// child of that name.
void RequireChildrenFoundByPath(const cSceneResource& scene)
{
    const cSceneRecord root = scene.Root();
    if (root.Name().find('/') != std::string_view::npos)
        return;
    for (uint32_t i = 0; i < root.ChildCount(); ++i) {
        const cSceneRecord child = root.Child(i);
        if (child.Name().empty() || child.Name().find('/') != std::string_view::npos)
            continue;
        const cSceneRecord found = scene.FindRecord(std::string(root.Name()) + "/" + std::string(child.Name()));
        Require(found && found.Name() == child.Name() && found.Index() <= child.Index(),
                "a child of the root is not found by its path");
    }
}

// A scene whose factory also makes the seeds' widget types, as plain objects.
void PrepareScene()
{
    static cSceneManager* s_manager = nullptr;
    if (s_manager)
        return;
    s_manager = new cSceneManager(sSceneSetup{false});
    for (const char* type : {"window", "button", "text", "sprite"})
        s_manager->Factory().Register(type, &CreateObjectOf<cGameObject>);
}

void LoadEveryRecord(const cSceneData& data)
{
    for (uint32_t i = 0; i < data.objects.size(); ++i) {
        cGameObject holder("holder", nullptr);
        holder.Load(cSceneRecord(&data, i));
    }
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    cMemoryStream input;
    FillFuzzStream(input, data, size);
    cSceneResource scene("fuzz", cResourceSource(cCountedRef<cStream>(new cMemoryStream(input)), "", "", false));
    if (!scene.Load()) {
        XmlDocument document;
        if (!document.Parse(data, size))
            return 0;
        scene.LoadFromXml(&document.GetRoot());
        if (!scene.Data())
            return 0;
    }
    PrepareScene();
    LoadEveryRecord(*scene.Data());
    static volatile size_t s_touched;
    for (uint32_t i = 0; i < scene.Data()->objects.size(); ++i)
        s_touched = s_touched + WalkRecord(cSceneRecord(scene.Data(), i));
    RequireChildrenFoundByPath(scene);

    cMemoryStream written;
    Require(scene.WriteData(written), "the stored form cannot be written");
    written.Seek(0, STREAM_SEEK_BEGIN);
    cSceneData again;
    std::string problem;
    Require(ReadSceneBinaryForm(written, again, problem), "the written form is refused");
    cMemoryStream rewritten;
    WriteSceneBinaryForm(rewritten, again);
    Require(rewritten.Size() == written.Size() && std::memcmp(rewritten.Data(), written.Data(), written.Size()) == 0,
            "the written form does not read back to the same bytes");
    return 0;
}

static const cFuzzTarget kTarget("fuzz_scene", &TestOneInput, nullptr);

}  // namespace fuzz_scene
