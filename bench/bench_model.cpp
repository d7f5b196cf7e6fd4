// Models: skinning positions on the processor (10,000 vertices, 40 bones, 4 influences
// each) against a straightforward loop over the same influences, and reading a 10 MB
// gscene model from memory (records, checks, vertex and index buffers) against a plain
// copy of its bytes. After the timed load the model is written back from what it holds
// (records and buffer contents): its bytes must be those of the copy.
#include "BenchTiming.h"
#include "GSceneBuilder.h"
#include "SampleModels.h"
#include "graphics/DirectXIndexBuffer.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/GSceneDecoder.h"
#include "graphics/model/GSceneWriter.h"
#include "graphics/model/Skinning.h"
#include "io/MemoryStream.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kSkinVertices = 10000;
// Must stay above 4: the random first bone is taken modulo kBones - 4, and three more bones follow
// it.
constexpr uint32_t kBones = 40;
// One round skins 50 x 10,000 = 500,000 vertices, or 2,000,000 weighted transforms, on each side.
constexpr int kSkinRepeats = 50;
// Must stay at or above 60,000, because the part built in CompareLoad claims vertices 0 to 59,999
// of this buffer.
constexpr uint32_t kLoadVertices = 200000;
const int kRounds = BenchRounds(11);

struct sReferenceInfluences
{
    uint32_t bones[4];
    float weights[4];
};

// Hashes the raw bits of the three position floats, so the two sides agree only when their results
// are identical to the last bit. Even 0.0 and -0.0 would differ.
uint64_t DigestPositions(const std::vector<sSkinnedVertex>& vertices)
{
    uint64_t digest = kBenchDigestStart;
    for (const sSkinnedVertex& vertex : vertices) {
        uint32_t bits[3];
        std::memcpy(bits, &vertex.position, sizeof bits);
        for (uint32_t word : bits)
            digest = BenchDigest(digest, word);
    }
    return digest;
}

bool CompareSkinning()
{
    std::vector<sSkinnedVertex> source(kSkinVertices);
    std::vector<sReferenceInfluences> reference(kSkinVertices);
    cSkinInfluences influences;
    influences.Begin(kSkinVertices);
    // A fixed seed gives the same vertices and bones on every run with the same C library.
    srand(7);
    for (uint32_t v = 0; v < kSkinVertices; ++v) {
        // A 100 by 100 grid with spacing 0.1 and a random depth below 1: vertex 1234 lies at x =
        // 3.4, y = 1.2.
        source[v].position = {float(v % 100) * 0.1f, float(v / 100) * 0.1f, float(rand() % 100) * 0.01f};
        // Four increasing bones, so both sides add the influences in the same order.
        const uint32_t first = uint32_t(rand()) % (kBones - 4);
        // Each of the first three influences takes half of what is left and the last takes the
        // rest: 0.5, 0.25, 0.125, 0.125. These are exact in binary, so the weights add up to
        // exactly 1.
        float left = 1.0f;
        for (int k = 0; k < 4; ++k) {
            reference[v].bones[k] = first + uint32_t(k);
            reference[v].weights[k] = k < 3 ? left * 0.5f : left;
            left -= k < 3 ? left * 0.5f : 0.0f;
            influences.Count(v);
        }
    }
    // The influences are filled in two passes: every one is counted per vertex before Allocate,
    // then added. The second pass must add as many per vertex as the first counted, here four.
    influences.Allocate();
    for (uint32_t v = 0; v < kSkinVertices; ++v)
        for (int k = 0; k < 4; ++k)
            influences.Add(v, reference[v].weights[k], reference[v].bones[k]);
    std::vector<cMatrix4> matrices(kBones);
    for (uint32_t b = 0; b < kBones; ++b) {
        matrices[b].SetRotationAxis({0.3f, 1.0f, float(b) * 0.1f}, float(b) * 0.05f);
        matrices[b].SetTranslation({float(b), 0.5f, -float(b) * 0.25f});
        matrices[b].m[3][3] = 1.0f;
    }

    // Both outputs start as copies, but every pass reads from source and overwrites the positions.
    // Repeats therefore redo the same work instead of moving the vertices further each time.
    std::vector<sSkinnedVertex> ours = source, yardstick = source;
    cBenchComparison comparison("model_skinning");
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        comparison.Round(
            [&] {
                for (int repeat = 0; repeat < kSkinRepeats; ++repeat)
                    SkinPositions(influences, matrices.data(), reinterpret_cast<const uint8_t*>(source.data()),
                                  reinterpret_cast<uint8_t*>(ours.data()), sizeof(sSkinnedVertex));
                return BenchResult(DigestPositions(ours));
            },
            [&] {
                for (int repeat = 0; repeat < kSkinRepeats; ++repeat) {
                    for (uint32_t v = 0; v < kSkinVertices; ++v) {
                        cVector3 sum;
                        for (int k = 0; k < 4; ++k) {
                            cVector3 moved;
                            matrices[reference[v].bones[k]].TransformPoint(moved, source[v].position);
                            sum += moved * reference[v].weights[k];
                        }
                        yardstick[v].position = sum;
                    }
                }
                return BenchResult(DigestPositions(yardstick));
            });
    }
    std::printf("%u vertices, %u bones, 4 influences each, %d passes per round\n", kSkinVertices, kBones,
                kSkinRepeats);
    return comparison.Report();
}

// Takes eight bytes at a time and then the tail byte by byte: 19 bytes give words at 0 and 8, then
// bytes 16, 17 and 18. The memcpy keeps the word reads valid at any alignment.
uint64_t DigestBytes(const uint8_t* bytes, uint32_t size)
{
    uint64_t digest = kBenchDigestStart;
    uint32_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        digest = BenchDigest(digest, word);
    }
    for (; i < size; ++i)
        digest = BenchDigest(digest, bytes[i]);
    return digest;
}

// The loaded model as a file: its records with the vertices and indices its buffers hold.
BenchResult DigestLoadedModel(const cGSceneData& model)
{
    // Buffer contents are appended to this copy of the records in buffer order, so entry i of
    // vertexData and indexData must belong to buffer i. One missing or unlockable buffer ends the
    // digest without a result.
    sGSceneContent content = model.Content();
    const std::vector<uint64_t> vertexBytes = GSceneVertexDataSizes(content);
    for (uint32_t i = 0; i < vertexBytes.size(); ++i) {
        cDirectXVertexBuffer* buffer = model.GetVertexBuffer(i);
        void* locked = buffer ? buffer->Lock(0, 0, cDeviceBuffer::LOCK_READONLY) : nullptr;
        const auto* vertices = static_cast<const uint8_t*>(locked);
        if (!vertices)
            return std::nullopt;
        // The bytes are copied out before Unlock, since the locked pointer must not be used after
        // it.
        content.vertexData.emplace_back(vertices, vertices + vertexBytes[i]);
        buffer->Unlock();
    }
    for (uint32_t i = 0; i < content.indexBufferSizes.size(); ++i) {
        cDirectXIndexBuffer* buffer = model.GetIndexBuffer(i);
        const uint16_t* indices = buffer ? buffer->Lock(0, 0, cDeviceBuffer::LOCK_READONLY) : nullptr;
        if (!indices)
            return std::nullopt;
        // Sizes here count 16-bit indices, while the vertex sizes above count bytes.
        content.indexData.emplace_back(indices, indices + content.indexBufferSizes[i]);
        buffer->Unlock();
    }
    cMemoryStream rewritten;
    if (!WriteGScene(content, rewritten))
        return std::nullopt;
    return DigestBytes(rewritten.Data(), rewritten.Size());
}

bool CompareLoad()
{
    cGSceneBuilder builder;
    builder.content = MakeEveryChunkModel();
    std::vector<sSkinnedVertex> vertices(kLoadVertices);
    for (uint32_t v = 0; v < kLoadVertices; ++v)
        vertices[v].position = {float(v % 1000), float(v / 1000), 0.0f};
    std::vector<uint16_t> indices;
    // 300,000 indices that wrap at 60,000, so each fits in 16 bits and stays within the vertex
    // range given to the part.
    for (uint32_t i = 0; i < kLoadVertices * 3 / 2; ++i)
        indices.push_back(uint16_t(i % 60000));
    const uint32_t buffer =
        builder.AddVertexBuffer(SkinnedVertexElements(), vertices.data(), kLoadVertices, sizeof(sSkinnedVertex));
    builder.AddPart("terrain", buffer, {0, 60000}, builder.AddIndexBuffer(indices), {0, uint32_t(indices.size())},
                    {});
    cMemoryStream file;
    if (!WriteGScene(builder.content, file)) {
        std::fprintf(stderr, "model not written\n");
        return false;
    }

    // Each side times its load or copy only, and digests what it holds afterwards.
    const auto load = [&](double& seconds) {
        // Both sides read the same stream, so each rewinds it first, outside the timed section.
        file.Seek(0, STREAM_SEEK_BEGIN);
        auto model = std::make_unique<cGSceneData>();
        bool read = false;
        // The lookup runs only after a successful read; a model without the part counts as a
        // failed load and yields an empty result.
        seconds = Seconds([&] { read = model->Read(file) && model->FindPart("terrain"); });
        return read ? DigestLoadedModel(*model) : BenchResult();
    };
    const auto copy = [&](double& seconds) {
        file.Seek(0, STREAM_SEEK_BEGIN);
        std::unique_ptr<uint8_t[]> bytes;
        uint32_t read = 0;
        seconds = Seconds([&] {
            // The allocation is timed too, and make_unique clears the array before the read fills
            // it.
            bytes = std::make_unique<uint8_t[]>(file.Size());
            read = file.Read(bytes.get(), file.Size());
        });
        return read == file.Size() ? BenchResult(DigestBytes(bytes.get(), read)) : BenchResult();
    };
    cBenchComparison comparison("model_load");
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        double loadTime = 0, copyTime = 0;
        BenchResult loaded, copied;
        // The sides swap order each round, so that neither always runs with the caches the other
        // has just warmed.
        if (round % 2 == 0) {
            loaded = load(loadTime);
            copied = copy(copyTime);
        } else {
            copied = copy(copyTime);
            loaded = load(loadTime);
        }
        comparison.AddRound(loadTime, loaded, copyTime, copied);
    }
    std::printf("model of %.1f MB\n", file.Size() / 1048576.0);
    return comparison.Report();
}

}  // namespace

int main()
{
    // The last argument 0 keeps a driver already chosen in the environment. This has to be set
    // before the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bool ok = CompareSkinning();

    // The load makes its vertex and index buffers on a device, as the game does.
    std::string failure;
    auto window = cPlatformWindow::Create("resort-bench", "model benchmark", failure);
    sGfxPresentParameters present;
    present.BackBufferWidth = present.BackBufferHeight = 16;
    present.hDeviceWindow = window.get();
    cGfxDevice* device = nullptr;
    // The window is tested first, so no device is created on a null window handle.
    if (!window || cGfxDevice::Create(present, &device) != D3D_OK) {
        std::fprintf(stderr, "no rendering device: %s\n", failure.c_str());
        return 1;
    }
    SetGraphicsDevice(device);
    // CompareLoad stands on the left so that it runs even when the skinning comparison has failed.
    ok = CompareLoad() && ok;
    // The global device is cleared before the release, so it never points to a released device.
    // The models are local to CompareLoad and already gone, and the window outlives the device
    // until main returns.
    SetGraphicsDevice(nullptr);
    device->Release();
    return ok ? 0 : 1;
}
