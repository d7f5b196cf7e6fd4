// Frame time of a widget screen holding a hidden grid of 500 buttons against the same
// screen without the grid: the input pass hit-tests, updates and collects only visible,
// enabled widgets, so hidden buttons must cost nothing. A frame is the scene's input
// pass, update and render collection; headless, each visual "draws" by mixing its
// widget's number and place into the round's digest, so both sides must draw the same.
#include "BenchTiming.h"
#include "core/Singleton.h"
#include "framework/CustomShape.h"
#include "framework/GameButton.h"
#include "framework/GameCheckBox.h"
#include "framework/GameFocusGroup.h"
#include "framework/GameForm.h"
#include "framework/GameSlider.h"
#include "framework/SceneManager.h"
#include "input/InputManager.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kButtons = 500;
constexpr int kFramesPerRound = 200;
const int kRounds = BenchRounds(9);

class cBoxShape : public cCustomShape
{
public:
    explicit cBoxShape(const cBoundingBox& box) : m_box(box) {}
    cBoundingBox GetBounds() const override { return m_box; }
    bool HitTest(const cRay& ray) const override { return m_box.IntersectsSegment(ray); }
    bool Intersect(const cRay&, cVector3&) const override { return false; }

private:
    cBoundingBox m_box;
};

// Something to draw: every widget is collected and sorted like a model would be, and
// what it draws is its number and its place on screen.
class cDigestVisual : public cVisual
{
public:
    cDigestVisual(uint64_t number, uint64_t& digest) : m_number(number), m_digest(digest) {}

    void Render() override
    {
        const cVector3 at = static_cast<cGameObject*>(GetOwner())->Transform().GetWorldMatrix().GetTranslation();
        uint32_t bits[3];
        std::memcpy(bits, &at, sizeof bits);
        m_digest = BenchDigest(m_digest, m_number);
        for (uint32_t word : bits)
            m_digest = BenchDigest(m_digest, word);
    }

private:
    uint64_t m_number;
    uint64_t& m_digest;
};

void Place(cGameObject* object, float x, float y)
{
    cMatrix4 at = cMatrix4::Identity;
    at.SetTranslation({x, y, 0});
    object->Transform().SetLocalMatrix(at);
}

} // namespace

int main()
{
    auto* manager = new cSceneManager(sSceneSetup{false});
    cInputManager::Instance();
    manager->GetDefaultCamera()->mouseRayEnabled = false;
    const cBoundingBox box({-20, -10, -1}, {20, 10, 1});
    cBoxShape shape(box);
    uint64_t drawn = kBenchDigestStart;
    std::vector<std::unique_ptr<cDigestVisual>> visuals;
    const auto visual = [&] {
        visuals.push_back(std::make_unique<cDigestVisual>(visuals.size(), drawn));
        return visuals.back().get();
    };

    // The screen: a background, a focus group of menu buttons, check boxes, a slider.
    auto* form = new cGameForm("demo", manager->GetDefaultCamera());
    form->Show();
    (new cGameObject("background", form))->SetVisual(visual());
    auto* menu = new cGameFocusGroup("menu", form);
    for (int i = 0; i < 5; ++i) {
        auto* button = new cGameButton("menu" + std::to_string(i), menu);
        Place(button, 900, 100.0f + float(i) * 40);
        button->Transform().CollisionShape().SetCustom(&shape);
        button->SetVisual(visual());
    }
    for (int i = 0; i < 3; ++i) {
        auto* check = new cGameCheckBox("check" + std::to_string(i), form);
        Place(check, 900, 400.0f + float(i) * 30);
        check->Transform().SetLocalBounds(box);
        check->SetVisual(visual());
    }
    auto* slider = new cGameSlider("volume", form);
    slider->SetVisual(visual());
    Place(slider, 900, 600);
    // The grid of buttons, hidden: our side's screen holds it, the yardstick's does not.
    auto* grid = new cGameObject("grid", form);
    grid->SetVisible(false);
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new cGameButton(std::string("b").append(std::to_string(i)), grid);
        Place(button, float(i % 20) * 42, float(i / 20) * 22);
        button->Transform().CollisionShape().SetCustom(&shape);
        button->SetVisual(visual());
    }
    manager->Update(0.0f);
    // The mouse rests over a button of the grid.
    manager->SetMouseRay({420, 110, -100}, {0, 0, 200});

    auto frames = [&](bool withGrid) {
        grid->SetParent(withGrid ? form : nullptr, false);
        drawn = kBenchDigestStart;
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            cInputManager::Instance()->Update(0.0f);
            manager->ProcessInput();
            manager->Update(1.0f / 60.0f);
            manager->Render();
        }
        return BenchResult(drawn);
    };
    cBenchComparison comparison("widgets_hidden");
    for (int round = 0; comparison.WantsRound(kRounds); ++round)
        comparison.Round([&] { return frames(true); }, [&] { return frames(false); });

    std::printf("%d frames of a screen with %d hidden buttons (ours) and without them (yardstick)\n",
                kFramesPerRound, kButtons);
    const bool agreed = comparison.Report("us per frame", 1e6 / kFramesPerRound);
    // The scene deletes the grid with the form.
    grid->SetParent(form, false);
    DestroySingleton(manager);
    return agreed ? 0 : 1;
}
