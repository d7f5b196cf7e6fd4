/*
 * Compiles scene descriptions from XML text and checks the result in two ways: the stored form
 * byte by byte, and the records read back through the scene's accessors. The expected bytes are
 * put together by hand in TinySceneGoldenBytes, so a change of layout shows up even if writer and
 * reader change together. The byte swap test reuses those bytes and turns round only the
 * string-offset table. The other tests cover attribute defaults, shared table entries, the empty
 * scene and the depth limit.
 */
#include "framework/MatrixText.h"
#include "framework/SceneResource.h"

#include "support/ByteStreams.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Little-endian fields appended by hand, independent of the writer's structs.
class cGoldenBytes
{
public:
    void U32(uint32_t value)
    {
        // Shifting puts the low byte first on any host: 564 (0x234) becomes 34 02 00 00.
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(uint8_t(value >> (8 * i)));
    }
    void I32(int32_t value) { U32(uint32_t(value)); }
    void F32(float value)
    {
        uint32_t bits;
        // Copies the bit pattern; a cast would convert the number instead.
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void Floats(std::initializer_list<float> values)
    {
        for (float value : values)
            F32(value);
    }
    // The terminating zero is stored too, so "tiny" takes 5 bytes and the next string starts at
    // offset 5.
    void Text(const char* text) { m_bytes.insert(m_bytes.end(), text, text + std::strlen(text) + 1); }
    // Reserved words, four ranges, four strings, matrix, colour, shader requirement, flags.
    void Record(std::initializer_list<uint32_t> ranges, std::initializer_list<int32_t> strings, uint32_t matrix,
                uint32_t color)
    {
        // A record is 72 bytes: 8 reserved, 32 of ranges, 16 of strings, 12 for matrix, colour and
        // shader requirement, 4 of flags.
        U32(0);
        U32(0);
        for (uint32_t value : ranges)
            U32(value);
        for (int32_t value : strings)
            I32(value);
        U32(matrix);
        U32(color);
        U32(0);
        m_bytes.insert(m_bytes.end(), {1, 1, 0, 0});
    }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

Bytes TinySceneGoldenBytes()
{
    cGoldenBytes golden;
    // Pairs of offset and count, one per table, with offsets measured from the end of this 64-byte
    // header. Each offset is the previous one plus that table's size: 9 string offsets take 36
    // bytes, so 40 becomes 76, and 3 records of 72 bytes lead on to 292.
    for (uint32_t value : {0u, 40u, 40u, 9u, 76u, 3u, 292u, 2u, 420u, 2u, 452u, 1u, 460u, 1u, 468u, 1u})
        golden.U32(value);
    for (const char* text : {"tiny", "object", "idle", "sprite", "a", "hint", "x", "walk", "b"})
        golden.Text(text);
    for (uint32_t offset : {0u, 5u, 12u, 17u, 24u, 26u, 31u, 33u, 38u})
        golden.U32(offset);
    // Ranges are pairs of first and one past the last: the root's 1, 3 means that records 1 and 2
    // are its children, and 3, 3 is empty. Strings are indices into the text list above, with -1
    // for none, so 0, 1 reads "tiny", "object".
    golden.Record({1, 3, 0, 0, 0, 0, 0, 1}, {0, 1, -1, -1}, 0, 0);
    golden.Record({3, 3, 0, 1, 0, 1, 1, 1}, {4, 3, -1, -1}, 0, 1);
    golden.Record({3, 3, 1, 1, 1, 1, 1, 1}, {8, 1, -1, -1}, 1, 0);
    golden.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    golden.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1});
    golden.Floats({1, 1, 1, 1, 1, 0, 0, 0.5f}); // red, green, blue, alpha
    golden.I32(7);
    golden.F32(2.0f);
    // String indices again: 5 is "hint" and 6 is "x".
    golden.I32(5);
    golden.I32(6);
    // The motion: reserved words, name, first, last, length, loop, reserved.
    for (uint32_t value : {0u, 0u, 2u})
        golden.U32(value);
    golden.Floats({0.0f, 10.0f, 1.5f});
    golden.U32(1);
    golden.U32(0);
    return golden.Get();
}

TEST(SceneCompilerTest, TinySceneCompilesToTheGoldenBytes)
{
    auto scene = CompileSceneXml(kTinySceneXml);
    ASSERT_TRUE(scene->Data());
    const Bytes golden = TinySceneGoldenBytes();
    // The last table starts at 468 and holds one 32-byte motion; with the header that makes 468 +
    // 32 + 64 = 564. Checking the size first catches a slip in the hand-made bytes.
    ASSERT_EQ(golden.size(), 564u);
    EXPECT_EQ(StoredSceneForm(*scene), golden);
}

TEST(SceneCompilerTest, ObjectAttributesAndTheirDefaults)
{
    auto scene = CompileSceneXml(R"(<resource name="s">
        <object/>
        <object name="" model="Palm.Tree" motion="Walk_Set" enable="0" visible="false" tag="" kind="hut"/>
        <object name="c1" color="1 0.5 0.5 0.5" shader_req="must_be"/>
        <object name="c2" color="1 0.5001 0.5 0.5" shader_req="must_not_be"/>
        <object name="c3" color="0.5 0.25" shader_req="MUST_BE" local="1 2 3"/>
        <button name="d" enable="true" visible="1" shader_req="must_be "/>
    </resource>)");
    ASSERT_TRUE(scene->Data());
    const cSceneRecord root = scene->Root();
    ASSERT_EQ(root.ChildCount(), 6u);

    const cSceneRecord unnamed = root.Child(0);
    EXPECT_EQ(unnamed.Name(), "s"); // no "name": the description's own name
    EXPECT_EQ(unnamed.Type(), "object");
    EXPECT_TRUE(unnamed.Model().empty());
    EXPECT_EQ(unnamed.Raw().model, kSceneNoString);
    EXPECT_TRUE(unnamed.IsVisible() && unnamed.IsEnabled());
    EXPECT_EQ(unnamed.LocalMatrix().m[3][3], 1.0f);
    EXPECT_EQ(PackArgb(unnamed.Color()), 0xFFFFFFFFu);

    // An empty name is not a missing one: it stays empty instead of taking the description's name.
    const cSceneRecord empty = root.Child(1);
    EXPECT_EQ(empty.Raw().name, kSceneNoString);
    EXPECT_EQ(empty.Name(), "");
    EXPECT_EQ(empty.Model(), "Palm.Tree");
    // The motion set is lowercased, while the model name above keeps its case.
    EXPECT_EQ(empty.MotionSet(), "walk_set");
    EXPECT_FALSE(empty.IsEnabled());
    EXPECT_FALSE(empty.IsVisible());
    // "tag" and "kind" have no field of their own in the record, so they are kept as property
    // pairs in text order.
    ASSERT_EQ(empty.PropertyPairs().size(), 2u);
    EXPECT_EQ(scene->Data()->String(empty.PropertyPairs()[0].name), "tag");
    EXPECT_EQ(empty.PropertyPairs()[0].value, kSceneNoString);
    EXPECT_EQ(scene->Data()->String(empty.PropertyPairs()[1].value), "hut");

    // Colours that pack alike share the entry stored first.
    const cSceneRecord c1 = root.Child(2), c2 = root.Child(3), c3 = root.Child(4);
    EXPECT_EQ(c1.Raw().color, c2.Raw().color);
    // Text order is alpha, red, green, blue, so c2 asked for red 0.5001. That is only 0.0255 of an
    // 8-bit step from c1's 0.5, so c2 reads back c1's value.
    EXPECT_EQ(c2.Color().r, 0.5f);
    EXPECT_EQ(scene->Data()->colors.size(), 3u);
    EXPECT_EQ(c3.Color(), cColor(0.25f, 1.0f, 1.0f, 0.5f)); // alpha and red given

    EXPECT_EQ(c1.ShaderRequirement(), uint32_t(SCENE_SHADER_MUST_BE));
    EXPECT_EQ(c2.ShaderRequirement(), uint32_t(SCENE_SHADER_MUST_NOT_BE));
    // Requirement words must match exactly: capitals here, and a trailing space in the button's
    // text, both fall back to ANY.
    EXPECT_EQ(c3.ShaderRequirement(), uint32_t(SCENE_SHADER_ANY));
    EXPECT_EQ(root.Child(5).ShaderRequirement(), uint32_t(SCENE_SHADER_ANY));
    EXPECT_EQ(root.Child(5).Type(), "button");

    // A short "local" keeps the identity where the text gives nothing.
    cMatrix4 expected = cMatrix4::Identity;
    // The first number, 1, equals the identity's own entry, so only 2 and 3 change anything.
    expected.m[0][1] = 2.0f;
    expected.m[0][2] = 3.0f;
    EXPECT_EQ(std::memcmp(&c3.LocalMatrix(), &expected, sizeof expected), 0);
}

// Placements are stored once per matrix, whether their texts repeat or merely read alike.
TEST(SceneCompilerTest, PlacementsShareTheirMatrixEntries)
{
    const char* const texts[] = {"1 0 0 0 1 0 0 0 1 5 6 7", "1 0 0 0 1 0 0 0 1 5 6 8", "1 0 0 0 1 0 0 0 1 5 6 7",
                                 "1.0 0 0 0 1 0 0 0 1 5 6 7"};
    std::string xml = R"(<resource name="p">)";
    for (const char* text : texts)
        xml += std::string(R"(<object local=")") + text + R"("/>)";
    auto scene = CompileSceneXml(xml + "</resource>");
    ASSERT_TRUE(scene->Data());
    const cSceneRecord root = scene->Root();
    ASSERT_EQ(root.ChildCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        const cMatrix4 expected = ParseMatrix12(texts[i]);
        EXPECT_EQ(std::memcmp(&root.Child(i).LocalMatrix(), &expected, sizeof expected), 0) << texts[i];
    }
    EXPECT_EQ(root.Child(2).Raw().matrix, root.Child(0).Raw().matrix);
    // "1.0" and "1" parse to the same matrix, so sharing goes by value and not by text.
    EXPECT_EQ(root.Child(3).Raw().matrix, root.Child(0).Raw().matrix);
    EXPECT_NE(root.Child(1).Raw().matrix, root.Child(0).Raw().matrix);
    EXPECT_EQ(scene->Data()->matrices.size(), 3u); // with the identity of the root
}

TEST(SceneCompilerTest, EmptyDescriptionIsOneRootRecord)
{
    auto scene = CompileSceneXml(R"(<resource type="scene_resource" name="nothing"/>)");
    const cSceneData* data = scene->Data();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->objects.size(), 1u);
    // Just "nothing" and "object"; the text of the type attribute is not stored.
    EXPECT_EQ(data->stringOffsets.size(), 2u);
    EXPECT_EQ(scene->Root().Name(), "nothing");
    EXPECT_EQ(scene->Root().Type(), "object");
    EXPECT_EQ(data->matrices.size(), 1u);
    EXPECT_EQ(std::memcmp(&data->matrices[0], &cMatrix4::Identity, sizeof(cMatrix4)), 0);
    ASSERT_EQ(data->colors.size(), 1u);
    EXPECT_EQ(data->colors[0], cColor(1, 1, 1, 1));
    EXPECT_EQ(scene->Root().ChildCount(), 0u);
}

TEST(SceneCompilerTest, TreeDeeperThanLoadingAllowsIsRefused)
{
    std::string xml = "<resource name=\"deep\">";
    // With <= this nests kSceneMaxDepth + 1 objects below the root.
    for (uint32_t i = 0; i <= kSceneMaxDepth; ++i)
        xml += "<object>";
    for (uint32_t i = 0; i <= kSceneMaxDepth; ++i)
        xml += "</object>";
    xml += "</resource>";
    cLogCapture log;
    EXPECT_FALSE(CompileSceneXml(xml)->Data());
    EXPECT_EQ(log.Count("scene deep refused"), 1);
}

// "-reorder" swaps the string-offset table in the written form only; the compiled data
// the builder goes on using keeps its offsets.
TEST(SceneCompilerTest, ByteSwapFlagSwapsOnlyTheWrittenStringOffsets)
{
    const cByteSwapScope swap(true);
    auto scene = CompileSceneXml(kTinySceneXml);
    ASSERT_TRUE(scene->Data());
    // The lookup reads names through the offsets in memory, so it would fail if those had been
    // swapped.
    EXPECT_EQ(scene->FindRecord("tiny/b").Name(), "b");

    Bytes expected = TinySceneGoldenBytes();
    // The table follows the 64-byte header and the 40 bytes of text.
    const size_t table = 64 + 40;
    for (size_t entry = table; entry < table + 9 * 4; entry += 4) {
        std::swap(expected[entry], expected[entry + 3]);
        std::swap(expected[entry + 1], expected[entry + 2]);
    }
    // Swapping the live table in place would turn it back on the second write, which is why the
    // form is compared twice.
    EXPECT_EQ(StoredSceneForm(*scene), expected);
    EXPECT_EQ(StoredSceneForm(*scene), expected); // writing twice changes nothing
}

} // namespace
