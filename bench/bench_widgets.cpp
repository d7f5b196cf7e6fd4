// Frame time of a widget screen with 500 buttons against the same screen with the
// buttons hidden: the input pass hit-tests, updates and collects only visible,
// enabled widgets, so hidden buttons must cost nothing. A frame is the scene's
// input pass, update and render collection (headless: the visuals draw nothing).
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
#include <memory>
#include <vector>

namespace {

constexpr int kButtons = 500;
constexpr int kFramesPerRound = 200;
constexpr int kRounds = 9;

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

// Something to draw: every widget is collected and sorted like a model would be.
class cQuietVisual : public cVisual
{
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
    cQuietVisual visual;

    // The screen: a background, a focus group of menu buttons, check boxes, a slider.
    auto* form = new cGameForm("demo", manager->GetDefaultCamera());
    form->Show();
    (new cGameObject("background", form))->SetVisual(&visual);
    auto* menu = new cGameFocusGroup("menu", form);
    for (int i = 0; i < 5; ++i) {
        auto* button = new cGameButton("menu" + std::to_string(i), menu);
        Place(button, 900, 100.0f + float(i) * 40);
        button->Transform().CollisionShape().SetCustom(&shape);
        button->SetVisual(&visual);
    }
    for (int i = 0; i < 3; ++i) {
        auto* check = new cGameCheckBox("check" + std::to_string(i), form);
        Place(check, 900, 400.0f + float(i) * 30);
        check->Transform().SetLocalBounds(box);
        check->SetVisual(&visual);
    }
    auto* slider = new cGameSlider("volume", form);
    slider->SetVisual(&visual);
    Place(slider, 900, 600);
    // The grid of buttons that the two sides show or hide.
    auto* grid = new cGameObject("grid", form);
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new cGameButton("b" + std::to_string(i), grid);
        Place(button, float(i % 20) * 42, float(i / 20) * 22);
        button->Transform().CollisionShape().SetCustom(&shape);
        button->SetVisual(&visual);
    }
    manager->Update(0.0f);
    // The mouse rests over a button of the grid.
    manager->SetMouseRay({420, 110, -100}, {0, 0, 200});

    auto frames = [&](bool shown) {
        grid->SetVisible(shown);
        uint64_t count = 0;
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            cInputManager::Instance()->Update(0.0f);
            manager->ProcessInput();
            manager->Update(1.0f / 60.0f);
            manager->Render();
            ++count;
        }
        return BenchResult(count);
    };
    cBenchComparison comparison("widgets_hidden");
    for (int round = 0; round < kRounds; ++round)
        comparison.Round([&] { return frames(true); }, [&] { return frames(false); });

    std::printf("%d frames of a screen with %d buttons shown (ours) and hidden (yardstick)\n", kFramesPerRound,
                kButtons);
    const bool agreed = comparison.Report();
    DestroySingleton(manager);
    return agreed ? 0 : 1;
}
