/*
 * Checks the gscene file format at byte level: writing, reading, swapping the byte order, and
 * refusing damaged input. Small helpers compute where a chunk, element or buffer table lies from
 * the header's own offsets, so the tests can inspect or patch single words of a written file. The
 * round-trip tests write a sample that fills every chunk, read it back and compare bytes. The
 * damage test spoils the same sample in one way per case and expects the reader to refuse it with
 * a single log line.
 */
#include "GSceneBuilder.h"
#include "SampleModels.h"
#include "support/ByteStreams.h"
#include "support/LogCapture.h"

#include "graphics/model/GSceneByteOrder.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/GSceneDecoder.h"
#include "graphics/model/GSceneValidation.h"
#include "graphics/model/GSceneWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// A failed write is recorded as a test failure, yet whatever reached the stream is still returned,
// so the caller goes on with possibly short bytes.
Bytes Write(const sGSceneContent& content, bool swap = false)
{
    cMemoryStream stream;
    EXPECT_TRUE(WriteGScene(content, stream, swap));
    return BytesOf(stream);
}

// Assembles the value by shifts, so the result doesn't depend on the host's byte order: bytes 01
// 02 03 04 give 0x04030201, or 0x01020304 with bigEndian. The caller must keep at + 4 within the
// file.
uint32_t Word(const Bytes& bytes, size_t at, bool bigEndian = false)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(bytes[at + i]) << (8 * (bigEndian ? 3 - i : i));
    return value;
}

// Stores little-endian only, so it suits files written without the swap.
void PutWord(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

// Where chunk n's entry lies in the header.
size_t ChunkEntry(uint32_t chunk)
{
    // An entry is 8 bytes, the offset and then the element count, after one leading word: chunk 2
    // has its offset at byte 20 and its count at byte 24.
    return 4 + 8 * size_t(chunk);
}

// Where the element lies in the file: the header, then the chunk's offset.
size_t ElementAt(const Bytes& file, uint32_t chunk, uint32_t element, bool bigEndian = false)
{
    // A swapped file has a swapped header too, so bigEndian must match the file or the offset
    // comes out wrong.
    return kGSceneHeaderSize + Word(file, ChunkEntry(chunk), bigEndian) + size_t(element) * kGSceneElementSizes[chunk];
}

// Where buffer table n lies: its offset counts from the end of the last chunk.
size_t TableAt(const Bytes& file, uint32_t table)
{
    // The influences are the last chunk, so their offset plus count times element size gives the
    // base of the tables. The table offsets start at byte 188 of the header and are 8 bytes apart.
    // The header is read little-endian, so this doesn't work on a swapped file.
    const size_t last = ChunkEntry(GSCENE_INFLUENCES);
    return kGSceneHeaderSize + Word(file, last) + Word(file, last + 4) * size_t(kGSceneElementSizes[GSCENE_INFLUENCES]) +
           Word(file, 188 + 8 * size_t(table));
}

// Validation runs only on content that decoded; the error text is dropped because callers need
// just the verdict.
bool Decodes(const Bytes& file, sGSceneContent& content)
{
    cMemoryStream stream = StreamOf(file);
    std::string error;
    return DecodeGScene(stream, content, error) && ValidateGScene(content, error);
}

TEST(GSceneFormatTest, EveryChunkRoundTripsThroughWriterAndReader)
{
    const sGSceneContent model = MakeEveryChunkModel();
    const Bytes file = Write(model);
    // An empty chunk in the sample would let a reader or writer that skips it pass unnoticed, so
    // the sample itself is checked first.
    ForEachGSceneChunk(model, [&](uint32_t chunk, const auto& elements) {
        EXPECT_FALSE(elements.empty()) << "chunk " << chunk << " of the sample is empty";
        EXPECT_EQ(Word(file, ChunkEntry(chunk) + 4), elements.size()) << "chunk " << chunk;
    });

    sGSceneContent read;
    ASSERT_TRUE(Decodes(file, read));
    // Comparing the rewritten bytes covers every stored field at once; the checks below pin single
    // values, which a matching mistake in reader and writer could otherwise hide.
    EXPECT_EQ(Write(read), file);
    EXPECT_EQ(read.headWord, 0x454E4353u);
    EXPECT_EQ(read.trailingWords[1], 9u);
    EXPECT_EQ(read.vertexData, model.vertexData);
    EXPECT_EQ(read.indexData, model.indexData);
    ASSERT_EQ(read.skinBones.size(), 2u);
    EXPECT_EQ(read.skinBones[1].offset.m[3][0], -1.0f);
    EXPECT_EQ(read.skinBones[1].offset.m[3][3], 1.0f);
    EXPECT_EQ(read.motions[0].ownerSlot, 0xDEADBEEFu);
    EXPECT_EQ(read.collisionShapes[0].reserved, 0xA0B0C0D0u);
    EXPECT_STREQ(read.Name(read.parts[0].nameIndex), "static");
}

TEST(GSceneFormatTest, ConverterSwapsEveryFieldAndKeepsTheRawSlots)
{
    const sGSceneContent model = MakeEveryChunkModel();
    const Bytes file = Write(model);
    cMemoryStream input = StreamOf(file);
    cMemoryStream output;
    ASSERT_TRUE(ConvertGSceneByteOrder(input, output));
    const Bytes swapped = BytesOf(output);
    // The converter, working on a finished file, and the writer's own swap must agree byte for
    // byte.
    EXPECT_EQ(swapped, Write(model, true));
    ASSERT_EQ(swapped.size(), file.size());

    // All 16 floats of a skin bone: the last one (1.0) sits big-endian at the element's end.
    const size_t lower = ElementAt(swapped, GSCENE_SKIN_BONES, 1, true);
    float last = 1.0f;
    uint32_t bits;
    std::memcpy(&bits, &last, 4);
    // The 4x4 matrix starts 12 bytes into a skin bone, so m[3][3] lies at 12 + 15 * 4 = 72.
    EXPECT_EQ(Word(swapped, lower + 72, true), bits);
    float translation = -1.0f;
    std::memcpy(&bits, &translation, 4);
    // m[3][0] is the matrix's thirteenth float, 12 * 4 = 48 bytes into it.
    EXPECT_EQ(Word(swapped, lower + 12 + 48, true), bits);
    // Owner slots and the collision shapes' reserved word keep their bytes.
    EXPECT_EQ(Word(swapped, ElementAt(swapped, GSCENE_MOTIONS, 0, true)), 0xDEADBEEFu);
    // The element is found through the big-endian header, but the word is read little-endian: it
    // still gives the original value because its bytes weren't turned.
    EXPECT_EQ(Word(swapped, ElementAt(swapped, GSCENE_COLLISION_SHAPES, 0, true) + 4), 0xA0B0C0D0u);
    // Name bytes stay; the first index of the index data is swapped as 16 bits.
    const size_t pool = ElementAt(swapped, GSCENE_NAME_POOL, 0, true);
    EXPECT_EQ(std::memcmp(&swapped[pool], model.namePool.data(), model.namePool.size()), 0);
    // The index data ends the file, so its last two bytes are one 16-bit index, and the swap
    // exchanges exactly these two.
    const size_t lastIndex = swapped.size() - 2;
    EXPECT_EQ(swapped[lastIndex], file[lastIndex + 1]);
    EXPECT_EQ(swapped[lastIndex + 1], file[lastIndex]);
}

TEST(GSceneFormatTest, VertexElementsSwapByTheirType)
{
    const sGSceneContent model = MakeArmModel();
    const Bytes file = Write(model);
    const Bytes swapped = Write(model, true);
    // The arm's buffer is the data after the tables; its vertices are 48 bytes.
    const size_t data = file.size() - model.indexData[0].size() * 2 - model.vertexData[0].size();
    // The vertex bytes are located from the back of the file, by taking off the index data at two
    // bytes an index and then the vertex data itself.
    for (size_t vertex = 0; vertex < 6; ++vertex) {
        const size_t at = data + vertex * sizeof(sSkinnedVertex);
        // Eleven 32-bit words fill bytes 0 to 43 of a vertex; the bone indices take the last four,
        // 44 to 47.
        for (size_t word = 0; word < 44; word += 4)
            EXPECT_EQ(Word(swapped, at + word, true), Word(file, at + word)) << vertex << " " << word;
        // The four bone indices are bytes.
        EXPECT_EQ(std::memcmp(&swapped[at + 44], &file[at + 44], 4), 0);
    }
}

TEST(GSceneFormatTest, EmptyFileHasNoPartsAndGapsBetweenChunksAreAllowed)
{
    // A header of zeros describes zero elements in every chunk and is accepted; lookups in such a
    // model return null.
    cGSceneData empty;
    cMemoryStream zeros = StreamOf(Bytes(kGSceneHeaderSize, 0));
    ASSERT_TRUE(empty.Read(zeros));
    EXPECT_EQ(empty.FindPart("dummy"), nullptr);
    EXPECT_EQ(empty.FindMotion(""), nullptr);

    // Eight spare bytes before the name pool: every chunk moves by its offset.
    const Bytes file = Write(MakeEveryChunkModel());
    Bytes gapped(file.begin(), file.begin() + kGSceneHeaderSize);
    gapped.insert(gapped.end(), 8, 0xEE);
    gapped.insert(gapped.end(), file.begin() + kGSceneHeaderSize, file.end());
    // Only the chunk offsets need the extra 8. Table offsets count from the end of the last chunk,
    // so the tables move along with it unpatched.
    for (uint32_t chunk = 0; chunk < GSCENE_CHUNK_COUNT; ++chunk)
        PutWord(gapped, ChunkEntry(chunk), Word(gapped, ChunkEntry(chunk)) + 8);
    sGSceneContent read;
    ASSERT_TRUE(Decodes(gapped, read));
    // The writer packs the chunks without gaps, so the spare bytes vanish and the original file
    // comes back.
    EXPECT_EQ(Write(read), file);
}

TEST(GSceneFormatTest, LaterRecordOfAnEqualNameWins)
{
    sGSceneContent model = MakeEveryChunkModel();
    model.parts.push_back(model.parts[0]);
    // Marks the duplicate, so that the lookup shows which of the two equally named parts it found.
    model.parts.back().animationKind = 42;
    model.motions.push_back(model.motions[0]);
    model.motions.back().positions = {};
    cMemoryStream stream = StreamOf(Write(model));
    cGSceneData data;
    ASSERT_TRUE(data.Read(stream));
    ASSERT_NE(data.FindPart("static"), nullptr);
    EXPECT_EQ(data.FindPart("static")->animationKind, 42u);
    // Reading sets the owner of a part to the cGSceneData that holds it.
    EXPECT_EQ(data.FindPart("static")->owner, &data);
    EXPECT_TRUE(data.FindMotion("door")->positions.IsEmpty());
    EXPECT_EQ(data.FindCollisionShape("box")->kind, 1u);
    EXPECT_EQ(data.FindPart("missing"), nullptr);
}

// Damage to the file's bytes, or to its records before they are written.
struct sDamage
{
    // Printed with a failed check to tell which case it was.
    const char* name;
    // Runs on the content before it is written; an empty function is skipped.
    std::function<void(sGSceneContent&)> records;
    // Runs on the finished file, for damage to headers, tables and lengths; an empty function is
    // skipped.
    std::function<void(Bytes&)> bytes;
};

TEST(GSceneFormatTest, DamagedFilesAreRefusedWithALogLine)
{
    // Turns the lambda into the std::function that the records field takes and makes such rows
    // stand out in the table.
    const auto onRecords = [](std::function<void(sGSceneContent&)> f) { return f; };
    // Large enough to wrap 32-bit sizes: 0x40000000 elements of 4 bytes come to 2^32, which is 0
    // in 32 bits, so a bounds check done in 32 bits would let the count through.
    const uint32_t huge = 0x40000000;
    // Every row spoils one rule of an otherwise valid sample. The end marker row, for instance,
    // copies element 2 (bytes 16 to 23 of the declaration) over the marker at byte 24, so the
    // declaration no longer stops where it should.
    const sDamage cases[] = {
        {"header cut short", {}, [](Bytes& b) { b.resize(kGSceneHeaderSize - 1); }},
        {"file cut short", {}, [](Bytes& b) { b.pop_back(); }},
        {"chunk offset past the end", {}, [&](Bytes& b) { PutWord(b, ChunkEntry(GSCENE_BONES), uint32_t(b.size())); }},
        {"huge chunk count", {}, [&](Bytes& b) { PutWord(b, ChunkEntry(GSCENE_PARTS) + 4, huge); }},
        {"all-ones chunk count", {}, [&](Bytes& b) { PutWord(b, ChunkEntry(GSCENE_SKIN_BONES) + 4, 0xFFFFFFFF); }},
        {"table offset past the end", {}, [&](Bytes& b) { PutWord(b, 188, uint32_t(b.size())); }},
        {"huge vertex count", {}, [&](Bytes& b) { PutWord(b, TableAt(b, 0) + 12, huge); }},
        {"empty buffer with a declaration outside the table",
         {},
         [&](Bytes& b) {
             // With the vertex count at +12 set to zero the buffer holds no data, but its
             // declaration index at +4 must still be checked.
             PutWord(b, TableAt(b, 0) + 4, huge);
             PutWord(b, TableAt(b, 0) + 12, 0);
         }},
        {"huge index count", {}, [&](Bytes& b) { PutWord(b, TableAt(b, 1), huge); }},
        // The sample's first declaration: elements 0-2, end marker 3 (8 bytes each).
        {"unknown element type", {}, [&](Bytes& b) { b[TableAt(b, 2) + 8 + 4] = 13; }},
        {"declaration without end marker",
         {},
         [&](Bytes& b) { std::copy_n(b.begin() + TableAt(b, 2) + 16, 8, b.begin() + TableAt(b, 2) + 24); }},
        {"element past the vertex", {}, [&](Bytes& b) { b[TableAt(b, 2) + 16 + 2] = 28; }},
        {"name offset past the pool", onRecords([](sGSceneContent& c) { c.nameOffsets[3] = uint32_t(c.namePool.size()); }), {}},
        {"pool without its last NUL", onRecords([](sGSceneContent& c) { c.namePool.back() = 'x'; }), {}},
        {"part name index", onRecords([](sGSceneContent& c) { c.parts[0].nameIndex = huge; }), {}},
        {"part vertices past its buffer", onRecords([](sGSceneContent& c) { c.parts[1].vertices.end = 17; }), {}},
        {"part buffer index", onRecords([](sGSceneContent& c) { c.parts[1].vertexBuffer = 9; }), {}},
        {"part indices past its buffer", onRecords([](sGSceneContent& c) { c.parts[1].indices.end = 7; }), {}},
        {"reversed range", onRecords([](sGSceneContent& c) { c.parts[0].materials = {3, 1}; }), {}},
        {"material outside its part", onRecords([](sGSceneContent& c) { c.materials[2].primitiveCount = 3; }), {}},
        {"index outside its part", onRecords([](sGSceneContent& c) { c.indexData[0][2] = 4; }), {}},
        {"texture name index", onRecords([](sGSceneContent& c) { c.textureNames[0] = huge; }), {}},
        {"clip name index", onRecords([](sGSceneContent& c) { c.clips[0].nameIndex = huge; }), {}},
        {"animation data index", onRecords([](sGSceneContent& c) { c.parts[3].animationDataIndex = 5; }), {}},
        {"vertex channel kind", onRecords([](sGSceneContent& c) { c.vertexChannels[0].kind = 11; }), {}},
        {"vertex key data", onRecords([](sGSceneContent& c) { c.keyData[0].data.end = huge; }), {}},
        {"fewer vertex keys than key times", onRecords([](sGSceneContent& c) { c.parts[1].keyTimes.end += 1; }), {}},
        {"fewer bone keys than key times", onRecords([](sGSceneContent& c) { c.boneChannels[1].rotationKeys.end -= 1; }), {}},
        {"skeleton channels outside",
         onRecords([](sGSceneContent& c) { c.skeletons[0].boneChannels.end = huge; }), {}},
        {"bone keys outside", onRecords([](sGSceneContent& c) { c.boneChannels[0].positionKeys.end = huge; }), {}},
        {"bone cycle", onRecords([](sGSceneContent& c) { c.bones[1].children = {0, 1}; }), {}},
        {"bone shared by two parents", onRecords([](sGSceneContent& c) { c.bones[1].children = {1, 2}; }), {}},
        {"skin bone influences", onRecords([](sGSceneContent& c) { c.skinBones[0].influences.end = huge; }), {}},
        {"motion keys", onRecords([](sGSceneContent& c) { c.motions[0].rotations.end = huge; }), {}},
        {"collision triangle", onRecords([](sGSceneContent& c) { c.collisionIndices[5] = 4; }), {}},
        {"collision partial triangle", onRecords([](sGSceneContent& c) { c.collisionShapes[1].triangles.end -= 1; }), {}},
    };
    for (const sDamage& damage : cases) {
        // A fresh sample for each case keeps one case's damage out of the next.
        sGSceneContent model = MakeEveryChunkModel();
        if (damage.records)
            damage.records(model);
        // Write expects success here as well: the writer stores damaged records as they are, and
        // refusing them is the reader's part.
        Bytes file = Write(model);
        if (damage.bytes)
            damage.bytes(file);
        // Created inside the loop, so the count below covers this case alone.
        cLogCapture log;
        cMemoryStream stream = StreamOf(file);
        cGSceneData data;
        EXPECT_FALSE(data.Read(stream)) << damage.name;
        EXPECT_EQ(log.Count("gscene refused"), 1) << damage.name;
        // A refused file leaves nothing behind to be found, not even parts that were intact.
        EXPECT_EQ(data.FindPart("static"), nullptr) << damage.name;
    }
}

}  // namespace
