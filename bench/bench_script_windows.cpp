// A hidden-object game of 40 slots with 20 finds under way (20 flights and 40 fades) against
// the same window settled (those 20 found and gone): one frame of each window, its update
// and its transforms.
#include "BenchTiming.h"
#include "app/Win32Application.h"
#include "framework/CustomShape.h"
#include "framework/GameCamera.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "screens/DialogManager.h"
#include "screens/HiddenObjectGame.h"
#include "xml/XmlDocument.h"

#include <string>

namespace {

constexpr int kSlots = 40;
constexpr int kFound = 20;
constexpr int kFrames = 400;
constexpr int kRounds = 21;
// Small enough that no flight lands and no fade ends over all the rounds.
constexpr float kFrameSeconds = 1e-7f;

// A square of 20 around the object's origin.
class cSquareShape : public cCustomShape
{
public:
    cBoundingBox GetBounds() const override { return {{-10, -10, -1}, {10, 10, 1}}; }
    bool HitTest(const cRay& ray) const override { return GetBounds().IntersectsSegment(ray); }
    bool Intersect(const cRay& ray, cVector3& point) const override
    {
        point = ray.origin;
        return HitTest(ray);
    }
};

float ObjectX(int slot)
{
    return float(slot % 10) * 80.0f - 360.0f;
}

float ObjectY(int slot)
{
    return float(slot / 10) * 80.0f;
}

std::string LayoutXml(const std::string& name)
{
    std::string hidden, slots;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string id = "find_" + std::to_string(slot);
        hidden += "<object name=\"" + id + "\" local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(ObjectX(slot)) + " " +
                  std::to_string(ObjectY(slot)) + " 0\"/>";
        slots += "<object name=\"" + id + "\" local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(slot * 20 - 400) +
                 " -300 0\"><object name=\"item\"/><object name=\"contour\"/></object>";
    }
    return "<resource type=\"scene_resource\" name=\"" + name + "\"><object name=\"back\">" + hidden +
           "<object name=\"interface\"><object name=\"inventory\">" + slots +
           "</object><button name=\"skip\"/><button name=\"menu\"/></object></object></resource>";
}

void Mouse(bool down)
{
    sInputEvent event;
    event.type = down ? eInputEventType::MouseButtonDown : eInputEventType::MouseButtonUp;
    event.button = 0;
    event.inside = true;
    cInputManager* input = cInputManager::Instance();
    input->OnInputEvent(event);
    input->Update(0.0f);
    // A release shows one read later: the button stays latched down for the read it went up in.
    if (!down)
        input->Update(0.0f);
    cSceneManager::Instance()->ProcessInput();
}

// The window of that layout, shown, with the first kFound objects found; settled when asked.
cHiddenObjectGame* OpenWithFinds(cDialogManager& dialogs, const std::string& layout, cSquareShape& shape, bool settle)
{
    cSceneManager* scene = cSceneManager::Instance();
    cHiddenObjectGame* game = dialogs.ShowHiddenObjectGame(layout, nullptr, "");
    if (!game)
        return nullptr;
    for (cGameObject* object : game->FindChild("back")->GetChildren())
        object->Transform().CollisionShape().SetCustom(&shape);
    scene->Update(0.0f);
    for (int slot = 0; slot < kFound; ++slot) {
        scene->SetMouseRay({ObjectX(slot), ObjectY(slot), -100.0f}, {0.0f, 0.0f, 200.0f});
        Mouse(true);
        Mouse(false);
    }
    scene->Update(settle ? 1.0f : 0.0f);
    return game;
}

BenchResult Frames(cHiddenObjectGame& game)
{
    for (int frame = 0; frame < kFrames; ++frame) {
        game.Update(kFrameSeconds);
        game.UpdateTransforms(false, false);
    }
    return BenchDigest(BenchDigest(kBenchDigestStart, game.SlotCount()), uint64_t(game.GetState()));
}

} // namespace

int main()
{
    cWin32Application::Instance();
    cInputManager::Instance();
    auto* scene = new cSceneManager(sSceneSetup{false});
    scene->GetDefaultCamera()->mouseRayEnabled = false;
    auto* dialogs = new cDialogManager();
    for (const char* name : {"ispy_running", "ispy_settled"}) {
        const std::string xml = LayoutXml(name);
        XmlDocument document;
        document.Parse(xml.data(), xml.size());
        auto* layout = new cSceneResource(name, cResourceSource());
        layout->LoadFromXml(&document.GetRoot());
        layout->Register();
    }
    cSquareShape shape;
    // The settled one first: the scene's updates reach every window shown.
    cHiddenObjectGame* settled = OpenWithFinds(*dialogs, "ispy_settled", shape, true);
    cHiddenObjectGame* running = OpenWithFinds(*dialogs, "ispy_running", shape, false);
    if (!running || !settled || running->FlightCount() != kFound || running->FadeCount() != 2 * kFound ||
        settled->FlightCount() != 0 || settled->FadeCount() != 0) {
        std::fprintf(stderr, "the windows did not reach their states\n");
        return 1;
    }
    cBenchComparison comparison("ispy_frame");
    for (int round = 0; round < kRounds; ++round)
        comparison.Round([&] { return Frames(*running); }, [&] { return Frames(*settled); });
    comparison.ReportSharedPart("frame", kFrames);
    return comparison.Report("us per frame", 1e6 / kFrames) ? 0 : 1;
}
