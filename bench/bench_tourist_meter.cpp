// Tourist meters: 200 hotels' meters of 12 figures each, drawn by the meters, against the
// same 2,400 figures as scene objects of their own. Each frame is the scene's update,
// collection, sort and drawing up to the GPU's finish; both sides must draw the same picture.
#include "BenchDevice.h"
#include "BenchImages.h"
#include "BenchTileScene.h"
#include "BenchTiming.h"
#include "SampleModels.h"
#include "framework/GameCamera.h"
#include "framework/GameGeometry.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "graphics/DirectXTexture.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/TextureResource.h"
#include "graphics/camera/Camera.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/model/GSceneWriter.h"
#include "io/MemoryStream.h"
#include "platform/Window.h"
#include "platform/gfx/GfxDevice.h"
#include "screens/TouristMeter.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kSize = 320;
constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr int kFigures = 12;
const int kWarmUpFrames = BenchWork(3);
const int kRounds = BenchRounds(9);
const int kFramesPerRound = BenchWork(5);

// The names here are looked up elsewhere: each cTouristMeter is built with "no_tourist", and
// "tiles.plain" has to match the "tiles" resource that RegisterTileModel registers. Change one and
// the others must follow.
const char* const kFigureSceneXml =
    R"(<resource type="scene_resource" name="no_tourist"><geometry name="tourist" model="tiles.plain"/></resource>)";

// Writes the generated model out and hands the bytes to a cGSceneResource as a stream, so the
// model comes from the written format, not from the structure in memory. The bytes go into a
// second, heap-held stream because the first one ends with this function. The caller owns the
// result and must unregister it before letting it go.
std::unique_ptr<cGSceneResource> RegisterTileModel()
{
    cMemoryStream written;
    WriteGScene(MakeTileModel(), written);
    auto* stream = new cMemoryStream();
    stream->Write(written.Data(), written.Size());
    // The write leaves the position at the end; without the seek a reader would find no bytes.
    stream->Seek(0, STREAM_SEEK_BEGIN);
    auto model = std::make_unique<cGSceneResource>("tiles", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
    model->Register();
    return model;
}

std::unique_ptr<cSceneResource> RegisterFigureScene()
{
    XmlDocument document;
    document.Parse(kFigureSceneXml, std::strlen(kFigureSceneXml));
    auto scene = std::make_unique<cSceneResource>("no_tourist", cResourceSource());
    scene->LoadFromXml(&document.GetRoot());
    scene->Register();
    return scene;
}

// The meter of one hotel, its box just wide enough for its figures; the same figures as
// objects of their own under the other parent.
void AddHotel(cGameObject* meters, cGameObject* figures, int column, int row)
{
    auto* meter = new cTouristMeter("no_tourist", meters);
    const cBoundingBox figure = meter->Figure()->Transform().GetLocalBounds();
    const float width = figure.max.x - figure.min.x;
    // Each figure gets exactly its own width: at a width of 1.5 the box is 18 wide for 12 figures.
    meter->Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {width * kFigures, figure.max.y - figure.min.y, 0}));
    meter->OnLoaded();
    meter->SetTourists(kFigures);
    cMatrix4 at = cMatrix4::Identity;
    // Boxes are 2 units apart across and rows start every 3 units, with a margin of 4. With
    // figures 1 wide, column 2 of row 5 lands at x = 2 * 14 + 4 = 32, y = 19.
    at.SetTranslation({float(column) * (width * kFigures + 2.0f) + 4.0f, float(row) * 3.0f + 4.0f, 0.0f});
    meter->Transform().SetLocalMatrix(at);
    // The new local matrix must reach the world matrices before the loop below reads them.
    meter->UpdateTransforms(true, true);
    for (const cVector3& position : meter->Positions()) {
        auto* object = new cGameGeometry("tourist", figures);
        object->SetModel("tiles.plain");
        // Takes rotation and scale from the meter's figure and only the place from the position. A
        // world matrix can serve as a local one here because nothing moves the "figures" parent.
        cMatrix4 place = meter->Figure()->Transform().GetWorldMatrix();
        place.SetTranslation(position);
        object->Transform().SetLocalMatrix(place);
    }
}

} // namespace

int main()
{
    std::unique_ptr<cPlatformWindow> window;
    cGfxDevice* device = CreateBenchDevice("tourist meter benchmark", kSize, true, window);
    if (!device)
        return 1;
    int status = 0;
    {
        // The inner scope ends the graphics object and everything built on it before the device is
        // released below.
        cGraphicsBase graphics;
        SetUpBenchGraphics(graphics, kSize);
        auto texture = std::make_unique<cBenchWhiteTexture>();
        texture->Register();
        // Model and figure scene are registered before AddHotel runs, since its objects ask for
        // both by name.
        auto model = RegisterTileModel();
        auto figureScene = RegisterFigureScene();

        auto* scene = new cSceneManager(sSceneSetup{false});
        scene->GetDefaultCamera()->SetVisible(false);
        auto* meters = new cGameObject("meters", scene->GetRoot());
        auto* figures = new cGameObject("figures", scene->GetRoot());
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                AddHotel(meters, figures, column, row);
        cCamera camera;
        // One unit is one pixel of the 320 by 320 picture, and the figures at z = 0 lie inside the
        // -10 to 10 depth range.
        camera.SetOrthoOffCenter(0, 0, float(kSize), float(kSize), -10, 10);

        // The pictures compared below are cleared to black, the timed frames to colours of their own.
        const auto frame = [&](bool byMeters, uint32_t colour = 0xFF000000u) -> BenchResult {
            return byMeters ? DrawOneSide(*scene, *device, camera, *meters, *figures, kSize, colour)
                            : DrawOneSide(*scene, *device, camera, *figures, *meters, kSize, colour);
        };
        for (int i = 0; i < kWarmUpFrames; ++i) {
            frame(true);
            frame(false);
        }
        cBenchComparison comparison("tourist_meter");
        frame(true);
        // Read back before the other side draws its frame, so that each image holds one side
        // alone.
        const std::vector<uint32_t> meterImage = ReadDeviceImage(device, kSize);
        frame(false);
        const std::vector<uint32_t> objectImage = ReadDeviceImage(device, kSize);
        const size_t differing = DifferingPixels(meterImage, objectImage);
        const size_t lit = LitPixels(meterImage);
        std::printf("%d figures: %zu pixels differ; figure pixels: %zu\n", kColumns * kRows * kFigures, differing, lit);
        // Two empty pictures would match, hence the check for lit pixels. Up to one percent may
        // differ: 1024 of 102400 pixels pass, 1025 do not.
        if (lit == 0 || differing > meterImage.size() / 100)
            comparison.Disagree("the two sides do not draw the same frame");
        // AddHotel makes one object per meter position, so the total must be 10 * 20 * 12 = 2400.
        if (figures->GetChildren().size() != size_t(kColumns * kRows * kFigures))
            comparison.Disagree("a meter does not stand its figures");

        RunFrameRounds(comparison, kRounds, kFramesPerRound,
                       [&](bool ours, int number) { return frame(ours, BenchFrameColour(number)); });
        // Sets the status instead of returning, so the teardown below still runs.
        if (!comparison.Report())
            status = 1;

        // The scene goes first, while the model and figure scene its objects were made from still
        // exist.
        DestroySingleton(scene);
        figureScene->Unregister();
        model->Unregister();
        model.reset();
        texture.reset();
        SetGraphics(nullptr);
    }
    SetGraphicsDevice(nullptr);
    device->Release();
    return status;
}
