/*
 * Checks the stored binary form of scenes: a scene compiled from XML is turned into bytes, which
 * are then read back, damaged, reloaded or packed, and the outcome is compared with the compiled
 * data. Several tests load through sStreamScene, whose bytes can be swapped between two loads of
 * the same resource. The offset helpers at the top fit only the form of kTinySceneXml, so a change
 * to that scene or to the record layout must be followed there. The last two tests use the
 * resource manager, where the current folder decides what the group "data" is read from, so the
 * folder is pushed before the group is added.
 */
#include "framework/SceneResource.h"

#include "archiver/Archiver.h"
#include "framework/SceneBinaryForm.h"
#include "io/CurrentFolder.h"
#include "resource/DescriptionFileScope.h"
#include "resource/ResourceManager.h"
#include "support/ByteStreams.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// Where the fields of the tiny scene's stored form lie.
constexpr size_t kStringAreaEnd = 64 + 40;
constexpr size_t kStringOffsets = kStringAreaEnd;
// The header is 64 bytes of 32-bit fields, so index runs from 0 to 15; field 5, the number of
// object records, lies at byte 20.
size_t HeaderField(size_t index)
{
    return index * 4;
}
// Records follow the 64-byte header and 76 bytes of strings: 40 of text and nine 4-byte offsets.
// Each record takes 72 bytes, so the child range of record 1 starts at 64 + 76 + 72 + 8 = 220.
size_t RecordField(size_t record, size_t offset)
{
    return 64 + 76 + 72 * record + offset;
}
// Byte offsets inside one record. The first four name ranges, two 32-bit values each, and the last
// three name single values. The enum is unscoped so that its names convert to the size_t that
// RecordField takes.
enum : size_t
{
    CHILDREN = 8,
    ANIMATIONS = 16,
    PROPERTIES = 24,
    MOTIONS = 32,
    MATRIX = 56,
    COLOR = 60,
    SHADER = 64,
};

// Copies the value in the machine's own byte order, and at need not be aligned. The caller must
// make sure that at + 4 does not pass the end of bytes.
void Put32(Bytes& bytes, size_t at, uint32_t value)
{
    std::memcpy(&bytes[at], &value, 4);
}

// The range is half-open: first belongs to it, end does not, so {1, 3} covers records 1 and 2.
void PutRange(Bytes& bytes, size_t at, uint32_t first, uint32_t end)
{
    Put32(bytes, at, first);
    Put32(bytes, at + 4, end);
}

// A description whose bytes come from a memory stream the test can change.
struct sStreamScene
{
    // Must stay declared before scene: members are initialised in declaration order, and the
    // scene's source wraps this very pointer. That sharing is what lets Set change what the next
    // Load reads.
    cMemoryStream* bytes = new cMemoryStream();
    cSceneResource scene{"tiny", cResourceSource(cCountedRef<cStream>(bytes), "", "", false)};

    void Set(const Bytes& content)
    {
        *bytes = StreamOf(content);
    }
};

// The counts are compared first, so memcmp never runs past the shorter area, and an empty area is
// skipped because its pointer may not be usable. The comparison is bytewise, so padding inside an
// element would count as data too.
bool SameData(const cSceneData& x, const cSceneData& y)
{
    for (uint32_t i = 0; i < SCENE_AREA_COUNT; ++i) {
        const eSceneArea area = static_cast<eSceneArea>(i);
        const uint32_t count = x.AreaCount(area);
        if (count != y.AreaCount(area) ||
            (count > 0 && std::memcmp(x.AreaBytes(area), y.AreaBytes(area), count * kSceneElementSizes[i]) != 0))
            return false;
    }
    return true;
}

TEST(SceneResourceTest, StoredFormReadsBackToTheSameDataAnywhereInAStream)
{
    auto compiled = CompileSceneXml(kTinySceneXml);
    const Bytes stored = StoredSceneForm(*compiled);

    cMemoryStream stream;
    stream.Write("prefix", 6);
    stream.Write(stored.data(), uint32_t(stored.size()));
    // The form starts at byte 6 here, so the read succeeds only if area offsets are taken from the
    // start of the form and not from the start of the stream.
    stream.Seek(6, STREAM_SEEK_BEGIN);
    std::string problem;
    cSceneData read;
    ASSERT_TRUE(ReadSceneBinaryForm(stream, read, problem)) << problem;
    EXPECT_TRUE(SameData(read, *compiled->Data()));

    sStreamScene loaded;
    loaded.Set(stored);
    ASSERT_TRUE(loaded.scene.Load());
    EXPECT_TRUE(SameData(*loaded.scene.Data(), *compiled->Data()));
    // Writing the loaded scene again must give identical bytes, which is stricter than equal data:
    // the layout has to be reproducible as well.
    EXPECT_EQ(StoredSceneForm(loaded.scene), stored);
}

// A string reads the same through the lengths indexing made as without them, and an index
// outside the table (no string, negative, past the end) reads as the empty string either way.
TEST(SceneResourceTest, StringsReadTheSameWithOrWithoutTheirLengths)
{
    auto compiled = CompileSceneXml(kTinySceneXml);
    const cSceneData& indexed = *compiled->Data();
    cSceneData plain = indexed;
    // The copy differs from indexed only in having no lengths, so both ways of finding a string's
    // end run over the same text and offsets.
    plain.lengths.clear();
    const int32_t count = int32_t(indexed.stringOffsets.size());
    ASSERT_EQ(indexed.lengths.size(), indexed.stringOffsets.size());
    for (int32_t index = 0; index < count; ++index) {
        EXPECT_EQ(indexed.String(index), plain.String(index)) << index;
        EXPECT_EQ(indexed.String(index).size(), std::strlen(indexed.String(index).data())) << index;
    }
    // count is the first index past the table; the two extreme values would expose index
    // arithmetic that overflows or a bounds check that looks at one side only.
    for (int32_t index : {kSceneNoString, -7, INT32_MIN, count, count + 5, INT32_MAX}) {
        EXPECT_TRUE(indexed.String(index).empty()) << index;
        EXPECT_TRUE(plain.String(index).empty()) << index;
    }
}

// Every damage is refused with its reason and leaves no data, so nothing is created from it.
TEST(SceneResourceTest, DamagedStoredFormsAreRefused)
{
    const Bytes good = StoredSceneForm(*CompileSceneXml(kTinySceneXml));
    // The ranges and indices are chosen at the edge of what the tiny scene holds. It has three
    // records, so a child range ending at 4 runs past them, and {3, 1} ends before it starts.
    // Record 1 may claim neither record 0 nor itself, which would make a loop, nor record 2, which
    // the root already has. String offset 40 is one past the 40-byte text. A count of 0x40000000
    // offsets of 4 bytes is 2^32 bytes, which wraps to 0 in 32-bit arithmetic, so the size check
    // has to be done in a wider type.
    const struct
    {
        const char* reason;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"the header is cut short", [](Bytes& b) { b.clear(); }},
        {"the header is cut short", [](Bytes& b) { b.resize(63); }},
        {"the motion area lies outside the stream", [](Bytes& b) { b.pop_back(); }},
        {"the string area lies outside the stream", [](Bytes& b) { Put32(b, HeaderField(0), 1000); }},
        {"the object area lies outside the stream", [](Bytes& b) { Put32(b, HeaderField(5), 0xFFFFFFFFu); }},
        {"the object area lies outside the stream", [](Bytes& b) { Put32(b, HeaderField(4), 0xFFFFFFF0u); }},
        {"the string-offset area lies outside the stream", [](Bytes& b) { Put32(b, HeaderField(3), 0x40000000u); }},
        {"no root record", [](Bytes& b) { Put32(b, HeaderField(5), 0); }},
        {"the string area does not end with a zero byte", [](Bytes& b) { b[64 + 39] = 'x'; }},
        {"a string offset lies outside", [](Bytes& b) { Put32(b, kStringOffsets + 8 * 4, 40); }},
        {"bad child range in record 0", [](Bytes& b) { PutRange(b, RecordField(0, CHILDREN), 1, 4); }},
        {"bad child range in record 0", [](Bytes& b) { PutRange(b, RecordField(0, CHILDREN), 3, 1); }},
        {"bad child range in record 1", [](Bytes& b) { PutRange(b, RecordField(1, CHILDREN), 0, 1); }},
        {"bad child range in record 1", [](Bytes& b) { PutRange(b, RecordField(1, CHILDREN), 1, 2); }},
        {"record 2 is the child of two records", [](Bytes& b) { PutRange(b, RecordField(1, CHILDREN), 2, 3); }},
        {"bad animation range in record 1", [](Bytes& b) { PutRange(b, RecordField(1, ANIMATIONS), 0, 2); }},
        {"bad property range in record 1", [](Bytes& b) { PutRange(b, RecordField(1, PROPERTIES), 1, 0); }},
        {"bad motion range in record 0", [](Bytes& b) { PutRange(b, RecordField(0, MOTIONS), 0, 2); }},
        {"bad matrix index in record 2", [](Bytes& b) { Put32(b, RecordField(2, MATRIX), 2); }},
        {"bad colour index in record 1", [](Bytes& b) { Put32(b, RecordField(1, COLOR), 0xFFFFFFFFu); }},
        {"bad shader requirement in record 1", [](Bytes& b) { Put32(b, RecordField(1, SHADER), 3); }},
    };
    for (const auto& c : cases) {
        // Each damage starts from a fresh copy, so one refusal can't come from the damage before
        // it.
        Bytes bytes = good;
        c.damage(bytes);
        sStreamScene damaged;
        damaged.Set(bytes);
        cLogCapture log;
        EXPECT_FALSE(damaged.scene.Load()) << c.reason;
        EXPECT_FALSE(damaged.scene.Data()) << c.reason;
        EXPECT_FALSE(damaged.scene.Root()) << c.reason;
        // The text is matched as a part of the logged line. Asking for exactly one match shows
        // that this check refused the form, and not another that happened to fail as well.
        EXPECT_EQ(log.Count(std::string("scene tiny refused: ") + c.reason), 1) << c.reason;
    }
}

TEST(SceneResourceTest, ChainDeeperThanLoadingAllowsIsRefused)
{
    // The two lengths sit on either side of the limit: a chain of kSceneMaxDepth + 1 records, the
    // root included, still reads, and one record more is refused.
    for (uint32_t records : {kSceneMaxDepth + 1, kSceneMaxDepth + 2}) {
        cSceneData chain;
        // One matrix and one colour are enough, since the default records all refer to the same
        // entries; without them the chain would be refused for a bad index instead of its depth.
        chain.matrices.push_back(cMatrix4::Identity);
        chain.colors.push_back(cColor(1, 1, 1, 1));
        chain.objects.assign(records, SceneObjectRecord{});
        // Record i gets the single child i + 1. The loop stops before the last record, which keeps
        // its default children, as a range there would point past the end.
        for (uint32_t i = 0; i + 1 < records; ++i)
            chain.objects[i].children = {i + 1, i + 2};
        cMemoryStream stream;
        ASSERT_TRUE(WriteSceneBinaryForm(stream, chain));
        stream.Seek(0, STREAM_SEEK_BEGIN);
        cSceneData read;
        std::string problem;
        EXPECT_EQ(ReadSceneBinaryForm(stream, read, problem), records == kSceneMaxDepth + 1) << problem;
    }
}

TEST(SceneResourceTest, FailedReloadKeepsThePreviousDataAndReportsFailure)
{
    sStreamScene scene;
    scene.Set(StoredSceneForm(*CompileSceneXml(kTinySceneXml)));
    ASSERT_TRUE(scene.scene.Load());
    // Only the address is kept, to show below that the failed load left the same data object in
    // place and did not replace it with an equal one.
    const cSceneData* before = scene.scene.Data();

    // Ten bytes are fewer than the 64-byte header, so the reload is refused before any area is
    // looked at.
    scene.Set(Bytes(10, 0));
    cLogCapture log;
    EXPECT_FALSE(scene.scene.Load());
    EXPECT_EQ(scene.scene.Data(), before);
    EXPECT_EQ(scene.scene.FindRecord("tiny/b").Name(), "b");
    EXPECT_EQ(log.Count("scene tiny refused"), 1);

    // A source that cannot be read at all.
    cSceneResource sourceless("lost", cResourceSource());
    EXPECT_FALSE(sourceless.Load());
    EXPECT_FALSE(sourceless.Data());
    EXPECT_EQ(log.Count("scene lost: its source cannot be read"), 1);
}

TEST(SceneResourceTest, UnloadDropsOnlyWhatCanBeLoadedAgain)
{
    sStreamScene packed;
    packed.Set(StoredSceneForm(*CompileSceneXml(kTinySceneXml)));
    ASSERT_TRUE(packed.scene.Load());
    EXPECT_TRUE(packed.scene.Unload());
    EXPECT_FALSE(packed.scene.Data());

    auto compiled = CompileSceneXml(kTinySceneXml); // no pack entry, no file
    // Unload reports success here too, yet the data stays: this scene has no source to load it
    // from again, so dropping it would lose it for good.
    EXPECT_TRUE(compiled->Unload());
    EXPECT_TRUE(compiled->Data());
    // Its first reference finds it loaded already.
    cLogCapture log;
    EXPECT_TRUE(compiled->Load());
    EXPECT_EQ(compiled->FindRecord("tiny/b").Name(), "b");
    EXPECT_EQ(log.Count("cannot be read"), 0);
}

TEST(SceneResourceTest, FindRecordByPath)
{
    // The names repeat on purpose: two children "a" under the root and two "b" under the first
    // "a", with the sought-after "deep" and "c" only below the second of each. This shows that the
    // search takes the first match at each step and never goes back to try the next.
    auto scene = CompileSceneXml(R"(<resource name="ui">
        <object name="a"><object name="x"/><object name="b"/><object name="b"><object name="deep"/></object></object>
        <object name="a"><object name="c"/></object>
        <object name=""/>
    </resource>)");
    const cSceneRecord root = scene->Root();
    const cSceneRecord a = root.Child(0);
    const struct
    {
        const char* path;
        cSceneRecord expected;
    } cases[] = {
        {"ui/a", a},
        {"ui/a/b", a.Child(1)}, // the first child of that name
        {"ui/a/x", a.Child(0)},
        {"ui/a/c", {}},         // only the first "a" is searched
        {"ui/a/b/deep", {}},    // the first "b" has no children
        {"other/a", {}},
        {"UI/a", {}},
        {"ui/missing", {}},
        {"ui", root.Child(2)}, // the description's name alone: the first child named ""
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(scene->FindRecord(c.path) == c.expected) << c.path;
    // With a starting record the path is relative to it and the description's name is not
    // expected, so "ui/a" looks for a child "ui" of a and finds none.
    EXPECT_TRUE(scene->FindRecord("b", a) == a.Child(1));
    EXPECT_TRUE(scene->FindRecord("ui/a", a) == cSceneRecord());

    // Without data there is no root to search, and the lookup gives an empty record.
    cSceneResource empty("ui", cResourceSource());
    EXPECT_FALSE(empty.FindRecord("ui/a"));
}

// A description file compiles on the first reference; the pack builder writes the
// stored form, which the packed group reads back to the same data.
TEST(SceneResourceTest, DescribedSceneCompilesAndPacksToItsStoredForm)
{
    cTempFolder content;
    content.WriteFile("data/scenes.resource", std::string("<resources>") + kTinySceneXml + "</resources>");
    cSceneResource::RegisterType();
    cResourceManager* manager = cResourceManager::Instance();
    const Bytes stored = StoredSceneForm(*CompileSceneXml(kTinySceneXml));

    ASSERT_TRUE(PushCurrentFolder(content.Path()));
    manager->AddGroup("data");
    {
        // The inner block ends the handle's life before the group is written and removed, so no
        // reference is left on a resource of a group that goes away.
        cSceneResourceHandle handle;
        ASSERT_TRUE(handle.SetByName("tiny"));
        EXPECT_EQ(handle->FindRecord("tiny/a").Type(), "sprite");
    }
    cMemoryStream pack;
    EXPECT_TRUE(manager->WriteGroupPack("data", pack, COMPRESS_STORED));
    manager->RemoveGroup("data");
    PopCurrentFolder();
    // The pack holds zero bytes, so its size is passed along with the pointer. It is named "data"
    // like the folder before it, so the same group name now finds a packed file under "packs".
    content.WriteFile("packs/data", std::string(reinterpret_cast<const char*>(pack.Data()), pack.Size()));

    ASSERT_TRUE(PushCurrentFolder(content / "packs"));
    manager->AddGroup("data");
    {
        cSceneResourceHandle handle;
        ASSERT_TRUE(handle.SetByName("tiny"));
        // Equal stored bytes show that the pack holds the compiled form of the same scene and that
        // nothing was lost on the way.
        EXPECT_EQ(StoredSceneForm(*handle.Get()), stored);
        EXPECT_EQ(handle->FindRecord("tiny/b").LocalMatrix().m[3][2], 7.0f);
    }
    manager->RemoveGroup("data");
    PopCurrentFolder();
}

// A loader references the same description again and again: while a description file
// scope lives, its data is compiled once, even after the last reference let it go.
TEST(SceneResourceTest, DescribedSceneCompilesOnceWhileAScopeLives)
{
    cTempFolder content;
    content.WriteFile("data/scenes.resource", std::string("<resources>") + kTinySceneXml + "</resources>");
    cSceneResource::RegisterType();
    cResourceManager* manager = cResourceManager::Instance();
    ASSERT_TRUE(PushCurrentFolder(content.Path()));
    manager->AddGroup("data");
    // What the scope keeps for the scene's element: the data stays alive, so an equal
    // address below is the same data rather than a new compile in the same memory.
    const auto keptData = [] {
        cSceneResourceHandle handle;
        EXPECT_TRUE(handle.SetByName("tiny"));
        // The scene is the first element below the file's root, and that element is the key under
        // which the made data is looked up.
        const std::shared_ptr<XmlDocument> file = cDescriptionFileScope::Read(handle->Source().Path());
        return cDescriptionFileScope::FindMade(file->GetRoot().GetFirstChild());
    };
    // The handle is gone when this returns, so the pointer is good for comparing addresses only
    // and must not be followed.
    const auto dataOfOneReference = [] {
        cSceneResourceHandle handle;
        EXPECT_TRUE(handle.SetByName("tiny"));
        EXPECT_EQ(handle->FindRecord("tiny/a").Type(), "sprite");
        return handle->Data();
    };
    {
        cDescriptionFileScope scope;
        // Holding this pointer to the end of the block keeps the address from being used again,
        // which would let a second compile pass as the first.
        const std::shared_ptr<const void> kept = keptData();
        ASSERT_TRUE(kept);
        EXPECT_EQ(dataOfOneReference(), kept.get());
    }
    // Without a scope nothing is kept.
    EXPECT_FALSE(keptData());
    manager->RemoveGroup("data");
    PopCurrentFolder();
}

} // namespace
