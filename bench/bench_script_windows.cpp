// A hidden-object game of 40 slots with 20 finds under way (20 flights and 40 fades) against
// the same window with those 60 objects frozen where the flights and fades have them: one
// frame of each window, its update and its transforms, so the ratio prices the animation.
// Every round finds the objects afresh in ours; a third window of the layout, found and
// stepped as a round steps ours, says where a round must leave the icons and alphas, and the
// frozen window holds them. Both sides digest the icons' world positions and the alphas
// after every frame and count the frames that left them where that frame must: the
// reference's frame by frame for ours, the frozen place for the frozen window.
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

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kSlots = 40;
constexpr int kFound = 20;
constexpr int kFrames = 400;
const int kRounds = BenchRounds(21);
// Small enough that no flight lands and no fade ends in a round.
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

// The first kFound objects found by clicks, then one update of the seconds given.
void FindFirst(float seconds)
{
    cSceneManager* scene = cSceneManager::Instance();
    scene->Update(0.0f);
    for (int slot = 0; slot < kFound; ++slot) {
        scene->SetMouseRay({ObjectX(slot), ObjectY(slot), -100.0f}, {0.0f, 0.0f, 200.0f});
        Mouse(true);
        Mouse(false);
    }
    scene->Update(seconds);
}

// The window of that layout, shown, with the first kFound objects found; settled when asked.
cHiddenObjectGame* OpenWithFinds(cDialogManager& dialogs, const std::string& layout, cSquareShape& shape, bool settle)
{
    cHiddenObjectGame* game = dialogs.ShowHiddenObjectGame(layout, nullptr, "");
    if (!game)
        return nullptr;
    for (cGameObject* object : game->FindChild("back")->GetChildren())
        object->Transform().CollisionShape().SetCustom(&shape);
    FindFirst(settle ? 1.0f : 0.0f);
    return game;
}

// A found slot's three objects: the hidden object and the silhouette fading, the icon flying.
struct sFoundObjects
{
    cGameObject* hidden = nullptr;
    cGameObject* contour = nullptr;
    cGameObject* icon = nullptr;
};

std::vector<sFoundObjects> FoundObjects(cHiddenObjectGame& game)
{
    std::vector<sFoundObjects> found;
    cGameObject* picture = game.FindChild("back");
    for (int slot = 0; slot < kFound && picture; ++slot) {
        const std::string id = "find_" + std::to_string(slot);
        cGameObject* inventorySlot = picture->FindByPath("interface/inventory/" + id);
        found.push_back({picture->FindChild(id), inventorySlot ? inventorySlot->FindChild("contour") : nullptr,
                         inventorySlot ? inventorySlot->FindChild("item") : nullptr});
    }
    return found;
}

uint64_t DigestFloat(uint64_t digest, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return BenchDigest(digest, bits);
}

uint64_t DigestShown(uint64_t digest, const cGameObject& object)
{
    return DigestFloat(BenchDigest(digest, object.IsVisible()), object.Transform().GetWorldColor().a);
}

// The icons' world positions and the fading objects' alphas, as the window's last frame left them.
uint64_t DigestObjects(const cHiddenObjectGame& game, const std::vector<sFoundObjects>& found)
{
    uint64_t digest = BenchDigest(kBenchDigestStart, game.SlotCount());
    for (const sFoundObjects& objects : found) {
        const cVector3 at = objects.icon->Transform().GetWorldMatrix().GetTranslation();
        digest = DigestFloat(DigestFloat(DigestFloat(digest, at.x), at.y), at.z);
        digest = DigestShown(DigestShown(DigestShown(digest, *objects.icon), *objects.hidden), *objects.contour);
    }
    return digest;
}

// The window's frames, each one's objects digested: what each frame left, frame by frame.
std::vector<uint64_t> RecordFrames(cHiddenObjectGame& game, const std::vector<sFoundObjects>& found)
{
    std::vector<uint64_t> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        game.Update(kFrameSeconds);
        game.UpdateTransforms(false, false);
        frames.push_back(DigestObjects(game, found));
    }
    return frames;
}

// The window's frames, each one's objects digested and held to what that frame must leave
// (a side that left its work to the last frame would end where the others end): how many did.
BenchResult Frames(cHiddenObjectGame& game, const std::vector<sFoundObjects>& found,
                   const std::vector<uint64_t>& expected)
{
    uint64_t framesAsExpected = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        game.Update(kFrameSeconds);
        game.UpdateTransforms(false, false);
        framesAsExpected += DigestObjects(game, found) == expected[size_t(frame)] ? 1 : 0;
    }
    return framesAsExpected;
}

// The frozen window's found objects put where the reference's are: visible, in flight, half faded.
void Freeze(const std::vector<sFoundObjects>& frozen, const std::vector<sFoundObjects>& reference)
{
    for (size_t i = 0; i < frozen.size(); ++i) {
        const auto copy = [](cGameObject& to, const cGameObject& from) {
            to.SetVisible(from.IsVisible());
            to.Transform().SetLocalMatrix(from.Transform().GetLocalMatrix());
            to.Transform().SetLocalColor(from.Transform().GetLocalColor());
        };
        copy(*frozen[i].icon, *reference[i].icon);
        copy(*frozen[i].hidden, *reference[i].hidden);
        copy(*frozen[i].contour, *reference[i].contour);
    }
}

bool HasEveryObject(const std::vector<sFoundObjects>& found)
{
    return found.size() == size_t(kFound) && std::all_of(found.begin(), found.end(), [](const sFoundObjects& objects) {
               return objects.hidden && objects.contour && objects.icon;
           });
}

} // namespace

int main()
{
    cWin32Application::Instance();
    cInputManager::Instance();
    auto* scene = new cSceneManager(sSceneSetup{false});
    scene->GetDefaultCamera()->mouseRayEnabled = false;
    auto* dialogs = new cDialogManager();
    for (const char* name : {"ispy_running", "ispy_reference", "ispy_frozen"}) {
        const std::string xml = LayoutXml(name);
        XmlDocument document;
        document.Parse(xml.data(), xml.size());
        auto* layout = new cSceneResource(name, cResourceSource());
        layout->LoadFromXml(&document.GetRoot());
        layout->Register();
    }
    cSquareShape shape;
    // The frozen one first, its flights and fades over: the scene's updates reach every
    // window shown, and the others' opening updates take no time.
    cHiddenObjectGame* frozen = OpenWithFinds(*dialogs, "ispy_frozen", shape, true);
    cHiddenObjectGame* running = OpenWithFinds(*dialogs, "ispy_running", shape, false);
    cHiddenObjectGame* reference = OpenWithFinds(*dialogs, "ispy_reference", shape, false);
    if (!running || !reference || !frozen || running->FlightCount() != kFound ||
        running->FadeCount() != 2 * kFound || reference->FlightCount() != kFound ||
        reference->FadeCount() != 2 * kFound || frozen->FlightCount() != 0 || frozen->FadeCount() != 0) {
        std::fprintf(stderr, "the windows did not reach their states\n");
        return 1;
    }
    const std::vector<sFoundObjects> runningObjects = FoundObjects(*running);
    const std::vector<sFoundObjects> referenceObjects = FoundObjects(*reference);
    const std::vector<sFoundObjects> frozenObjects = FoundObjects(*frozen);
    if (!HasEveryObject(runningObjects) || !HasEveryObject(referenceObjects) || !HasEveryObject(frozenObjects)) {
        std::fprintf(stderr, "the windows lack found objects\n");
        return 1;
    }
    // Where each of a round's frames must leave ours; the frozen window stays where the last one does.
    const std::vector<uint64_t> runningFrames = RecordFrames(*reference, referenceObjects);
    Freeze(frozenObjects, referenceObjects);
    frozen->UpdateTransforms(false, false);
    const std::vector<uint64_t> frozenFrames(size_t(kFrames), DigestObjects(*frozen, frozenObjects));
    if (frozenFrames.back() != runningFrames.back() ||
        std::count(runningFrames.begin(), runningFrames.end(), runningFrames.back()) == kFrames) {
        std::fprintf(stderr, "the frozen window does not stand where the frames end, or the frames show no motion\n");
        return 1;
    }
    cBenchComparison comparison("ispy_frame");
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        running->Show();
        FindFirst(0.0f);
        if (running->FlightCount() != kFound || running->FadeCount() != 2 * kFound) {
            std::fprintf(stderr, "the finds of round %d did not start\n", round);
            return 1;
        }
        comparison.Round([&] { return Frames(*running, runningObjects, runningFrames); },
                         [&] { return Frames(*frozen, frozenObjects, frozenFrames); });
    }
    comparison.ReportSharedPart("frame", kFrames);
    return comparison.Report("us per frame", 1e6 / kFrames) ? 0 : 1;
}
