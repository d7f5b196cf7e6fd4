// Models: skinning positions on the processor (10,000 vertices, 40 bones, 4 influences
// each) against a straightforward loop over the same influences, and reading a 10 MB
// gscene model from memory (records, checks, vertex and index buffers) against a plain
// copy of its bytes.
#include "BenchTiming.h"
#include "GSceneBuilder.h"
#include "SampleModels.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/model/GSceneData.h"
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
constexpr uint32_t kBones = 40;
constexpr int kSkinRepeats = 50;
constexpr uint32_t kLoadVertices = 200000;
constexpr int kRounds = 11;

struct sReferenceInfluences
{
    uint32_t bones[4];
    float weights[4];
};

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
    srand(7);
    for (uint32_t v = 0; v < kSkinVertices; ++v) {
        source[v].position = {float(v % 100) * 0.1f, float(v / 100) * 0.1f, float(rand() % 100) * 0.01f};
        // Four increasing bones, so both sides add the influences in the same order.
        const uint32_t first = uint32_t(rand()) % (kBones - 4);
        float left = 1.0f;
        for (int k = 0; k < 4; ++k) {
            reference[v].bones[k] = first + uint32_t(k);
            reference[v].weights[k] = k < 3 ? left * 0.5f : left;
            left -= k < 3 ? left * 0.5f : 0.0f;
            influences.Count(v);
        }
    }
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

    std::vector<sSkinnedVertex> ours = source, yardstick = source;
    cBenchComparison comparison("model_skinning");
    for (int round = 0; round < kRounds; ++round) {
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

bool CompareLoad()
{
    cGSceneBuilder builder;
    builder.content = MakeEveryChunkModel();
    std::vector<sSkinnedVertex> vertices(kLoadVertices);
    for (uint32_t v = 0; v < kLoadVertices; ++v)
        vertices[v].position = {float(v % 1000), float(v / 1000), 0.0f};
    std::vector<uint16_t> indices;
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

    cBenchComparison comparison("model_load");
    for (int round = 0; round < kRounds; ++round) {
        comparison.Round(
            [&] {
                file.Seek(0, STREAM_SEEK_BEGIN);
                auto model = std::make_unique<cGSceneData>();
                if (!model->Read(file) || !model->FindPart("terrain"))
                    return BenchResult();
                return BenchResult(file.Position());
            },
            [&] {
                file.Seek(0, STREAM_SEEK_BEGIN);
                auto copy = std::make_unique<uint8_t[]>(file.Size());
                const uint32_t read = file.Read(copy.get(), file.Size());
                return read == file.Size() && copy[read - 1] == file.Data()[read - 1] ? BenchResult(read)
                                                                                       : BenchResult();
            });
    }
    std::printf("model of %.1f MB\n", file.Size() / 1048576.0);
    return comparison.Report();
}

}  // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    bool ok = CompareSkinning();

    // The load makes its vertex and index buffers on a device, as the game does.
    std::string failure;
    auto window = cPlatformWindow::Create("resort-bench", "model benchmark", failure);
    sGfxPresentParameters present;
    present.BackBufferWidth = present.BackBufferHeight = 16;
    present.hDeviceWindow = window.get();
    cGfxDevice* device = nullptr;
    if (!window || cGfxDevice::Create(present, &device) != D3D_OK) {
        std::fprintf(stderr, "no rendering device: %s\n", failure.c_str());
        return 1;
    }
    SetGraphicsDevice(device);
    ok = CompareLoad() && ok;
    SetGraphicsDevice(nullptr);
    device->Release();
    return ok ? 0 : 1;
}
