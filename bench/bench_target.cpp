// Target geometry: 5,000 static tiles drawn through a target object (merged into
// one buffer, one draw) against the same tiles drawn one by one, each frame being
// the scene's collection, sort and drawing up to the GPU's finish.
#include "BenchDevice.h"
#include "BenchImages.h"
#include "BenchTileScene.h"
#include "BenchTiming.h"
#include "SampleModels.h"
#include "framework/EmbeddedVisual.h"
#include "framework/GameCamera.h"
#include "framework/GameTargetObject.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/TextureResource.h"
#include "graphics/camera/Camera.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/model/GSceneWriter.h"
#include "graphics/model/MeshInstance.h"
#include "io/MemoryStream.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kSize = 320;
// With a spacing of 3, the last tile starts at x = 3 * 99 + 10 = 307 and y = 3 * 49 + 5 = 152,
// inside the camera's 320 x 160 area.
constexpr int kColumns = 100;
constexpr int kRows = 50;
const int kWarmUpFrames = BenchWork(3);
const int kRounds = BenchRounds(9);
const int kFramesPerRound = BenchWork(5);

// Serves both sides: the mesh instance is there to be merged, and Render draws a tile on its own.
class cTileVisual : public cVisual
{
public:
    cMeshInstance* GetMeshInstance() const override { return &m_instance; }
    void Render() override
    {
        // Set before the draw, or the tile would appear with the transform of whatever was drawn
        // last.
        GetGraphics()->SetWorldTransform(static_cast<const cGameObject*>(GetOwner())->Transform().GetWorldMatrix());
        m_instance.Draw(1, 1, 1, 1);
    }
    // Mutable because the const getter hands out a pointer through which it can be changed.
    mutable cMeshInstance m_instance;
};

class cTile : public cGameObject
{
public:
    cTile(cGameObject* parent, int column, int row) : cGameObject("tile", parent)
    {
        // Bound by name, so the model must be registered before the first tile is created.
        m_visual.Visual().m_instance.BindByName("tiles.plain");
        // Clears the flag that keeps an object out of merging; the vertex count checked in main
        // depends on it.
        SetFlag(NoMerge, false);
        cMatrix4 m = cMatrix4::Identity;
        m.SetTranslation({3.0f * float(column) + 10.0f, 3.0f * float(row) + 5.0f, 0.0f});
        Transform().SetLocalMatrix(m);
    }

private:
    cEmbeddedVisual<cTileVisual> m_visual{*this};
};

void AddTiles(cGameObject* parent)
{
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            new cTile(parent, column, row);
}

} // namespace

int main()
{
    std::unique_ptr<cPlatformWindow> window;
    cGfxDevice* device = CreateBenchDevice("target geometry benchmark", kSize, true, window);
    if (!device)
        return 1;
    int status = 0;
    {
        // The inner block ends the life of the graphics object and everything using it before the
        // device is released below.
        cGraphicsBase graphics;
        SetUpBenchGraphics(graphics, kSize);
        auto texture = std::make_unique<cBenchWhiteTexture>();
        texture->Register();
        cMemoryStream written;
        WriteGScene(MakeTileModel(), written);
        auto* stream = new cMemoryStream();
        stream->Write(written.Data(), written.Size());
        stream->Seek(0, STREAM_SEEK_BEGIN);
        auto model = std::make_unique<cGSceneResource>("tiles",
                                                       cResourceSource(cCountedRef<cStream>(stream), "", "", false));
        model->Register();

        auto* scene = new cSceneManager(sSceneSetup{false});
        // Both sides are drawn with the benchmark's camera alone.
        scene->GetDefaultCamera()->SetVisible(false);
        auto* merged = new cGameTargetObject("merged", scene->GetRoot());
        auto* single = new cGameObject("single", scene->GetRoot());
        AddTiles(merged);
        AddTiles(single);
        cCamera camera;
        camera.SetOrthoOffCenter(0, 0, float(kSize), float(kSize / 2), -10, 10);

        // The pictures compared below are cleared to black, the timed frames to colours of their own.
        const auto frame = [&](bool throughTarget, uint32_t colour = 0xFF000000u) -> BenchResult {
            // The side to draw goes first and the other second, so both trees stay in the scene
            // throughout.
            return throughTarget ? DrawOneSide(*scene, *device, camera, *merged, *single, kSize, colour)
                                 : DrawOneSide(*scene, *device, camera, *single, *merged, kSize, colour);
        };
        // Both sides are drawn before any timing, which keeps first-use work such as building the
        // merged buffer out of the rounds.
        for (int i = 0; i < kWarmUpFrames; ++i) {
            frame(true);
            frame(false);
        }
        cBenchComparison comparison("target_merge");
        frame(true);
        // The count and the picture are taken right after their own frame, before the other side's
        // frame replaces them.
        const uint32_t mergedDraws = cGraphicsBase::GetDrawCallCount();
        const std::vector<uint32_t> mergedImage = ReadDeviceImage(device, kSize);
        frame(false);
        const uint32_t singleDraws = cGraphicsBase::GetDrawCallCount();
        const std::vector<uint32_t> singleImage = ReadDeviceImage(device, kSize);
        std::printf("%d tiles: %u draw(s) merged, %u one by one; %u vertices merged\n", kColumns * kRows, mergedDraws,
                    singleDraws, merged->Geometry().GetVertexCount());
        const size_t differing = DifferingPixels(mergedImage, singleImage);
        const size_t lit = LitPixels(mergedImage);
        std::printf("pixels differing between the two images: %zu; tile pixels: %zu\n", differing, lit);
        // Two black pictures would agree perfectly, so at least one lit pixel is required. Up to
        // one pixel in a hundred may differ.
        if (lit == 0 || differing > mergedImage.size() / 100)
            comparison.Disagree("the two sides do not draw the same frame");
        // Each tile is a quad of four vertices, so 5,000 tiles must give 20,000.
        if (merged->Geometry().GetVertexCount() != uint32_t(kColumns * kRows * 4))
            comparison.Disagree("not every tile was merged");

        // The colour changes with the frame number, and both sides get the same colour for the
        // same number.
        RunFrameRounds(comparison, kRounds, kFramesPerRound,
                       [&](bool ours, int number) { return frame(ours, BenchFrameColour(number)); });
        if (!comparison.Report())
            status = 1;

        // Taken down in reverse order of use: the scene with its tiles, then the model they are
        // bound to, then the texture. The global graphics pointer is cleared last, before the
        // object it names goes out of scope.
        DestroySingleton(scene);
        model->Unregister();
        model.reset();
        texture.reset();
        SetGraphics(nullptr);
    }
    // The global pointer is cleared before the release, so that it never names a released device.
    SetGraphicsDevice(nullptr);
    device->Release();
    return status;
}
