/*
 * Drives a hint controller with a simulated mouse and checks which popup shows. Three objects
 * carry strip shapes along x, each watched with a popup of its own, and MouseAt places the ray and
 * runs input passes and updates, so the controller's timer moves only with these frames. Shown
 * turns the popups' visibility into a string such as "100", in the order a, b, c. Objects, hints
 * and shapes are kept in parallel lists, so a test that deletes an object or a hint must also
 * erase it from its list.
 */
#include "SceneFixture.h"

#include "framework/CustomShape.h"
#include "framework/HintController.h"
#include "framework/PopupForm.h"

#include <memory>

namespace {

// Hit while the mouse ray starts within [low, high] in x.
class cStripShape : public cCustomShape
{
public:
    cStripShape(float low, float high) : m_low(low), m_high(high) {}
    cBoundingBox GetBounds() const override { return cBoundingBox({m_low, 0, 0}, {m_high, 1, 1}); }
    bool HitTest(const cRay& ray) const override { return ray.origin.x >= m_low && ray.origin.x <= m_high; }
    // The point is written even on a miss, so only the return value tells whether it counts.
    bool Intersect(const cRay& ray, cVector3& point) const override
    {
        point = ray.origin;
        return HitTest(ray);
    }

private:
    float m_low;
    float m_high;
};

// Makes popups on request, or nothing.
struct cHintFactory
{
    // Without a parent the caller's pointer is left as it was, but the call is still counted,
    // which lets a test tell "asked and got nothing" from "never asked".
    void Make(cPopupForm** out)
    {
        ++calls;
        if (parent)
            *out = made = new cPopupForm("made", parent);
    }
    cGameObject* parent = nullptr;
    cPopupForm* made = nullptr;
    int calls = 0;
};

class cHints : public cSceneFixture
{
protected:
    void SetUp() override
    {
        cSceneFixture::SetUp();
        // The tests aim the mouse ray themselves.
        Manager()->GetDefaultCamera()->mouseRayEnabled = false;
        controller = new cHintController("hints", Root());
        // The strips of a and b overlap from 5 to 10, so x = 7 hits both and 15 only b; c stands
        // apart, and x = 100 hits nothing.
        for (auto [name, low, high] : {std::tuple{"a", 0.0f, 10.0f}, {"b", 5.0f, 20.0f}, {"c", 30.0f, 40.0f}}) {
            cGameObject* object = Add(name);
            m_shapes.push_back(std::make_unique<cStripShape>(low, high));
            object->Transform().CollisionShape().SetCustom(m_shapes.back().get());
            objects.push_back(object);
            hints.push_back(new cPopupForm(std::string("hint_") + name, Root()));
            controller->WatchObject(object, cHintSource{hints.back(), {}});
        }
    }
    void TearDown() override
    {
        // The shapes belong to m_shapes and the objects get plain pointers to them, so they are
        // detached before the scene is torn down. The loop touches every listed object, which is
        // why deleted ones must have left the list.
        for (cGameObject* object : objects)
            object->Transform().CollisionShape().SetCustom(nullptr);
        cSceneFixture::TearDown();
    }

    // The mouse at x for the given time, in frames of 0.1 s (input pass, then update).
    void MouseAt(float x, float seconds = 0.1f)
    {
        Manager()->SetMouseRay({x, 0.5f, -10}, {0, 0, 20});
        // The margin of 0.01 s absorbs the rounding of the summed 0.1f: 1.2 s gives 12 frames and
        // 0.1 s gives one, never an extra frame.
        for (float t = 0; t < seconds - 0.01f; t += 0.1f) {
            Manager()->ProcessInput();
            Manager()->Update(0.1f);
        }
    }
    // Which hints are visible, as a string of 0 and 1.
    std::string Shown() const
    {
        std::string shown;
        for (const cPopupForm* hint : hints)
            shown += hint->IsVisible() ? '1' : '0';
        return shown;
    }

    cHintController* controller = nullptr;
    std::vector<cGameObject*> objects;
    std::vector<cPopupForm*> hints;

private:
    std::vector<std::unique_ptr<cStripShape>> m_shapes;
};

TEST_F(cHints, AHintShowsAfterTheMouseRestsASecondAndGoesWhenItLeaves)
{
    struct
    {
        const char* what;
        float x;
        float seconds;
        const char* shown;
    } steps[] = {
        {"a and b under the mouse: a was registered first", 7, 1.2f, "100"},
        {"away: the hint goes", 100, 0.2f, "000"},
        {"0.9 s on a", 2, 0.9f, "000"},
        {"away", 100, 0.1f, "000"},
        {"back on a: the timer starts again", 2, 0.9f, "000"},
        {"a second on a", 2, 0.2f, "100"},
        {"a is first among the two under the mouse", 7, 1.5f, "100"},
        {"left a, still on b: a's hint goes", 15, 0.1f, "000"},
        {"b's turn", 15, 1.1f, "010"},
        {"c", 35, 1.2f, "001"},
    };
    // The steps share one controller and build on each other. Twice 0.9 s on a with one frame away
    // between them shows nothing, though it adds up to 1.8 s; 0.2 s more without a break passes
    // the second.
    for (const auto& step : steps) {
        MouseAt(step.x, step.seconds);
        EXPECT_EQ(Shown(), step.shown) << step.what;
    }
}

// A window that takes the input stops the timer and takes the hint shown away, as the
// mouse leaving would; once it has gone the mouse counts again.
TEST_F(cHints, AWindowTakingTheInputEndsTheHintAndItsTimer)
{
    auto* window = new cGameObject("window", Root());
    MouseAt(2, 0.5f);
    window->SetInputCapture(true);
    // With the 0.5 s from before the capture this makes 1.5 s on the same spot, enough to show the
    // hint had the timer kept running.
    MouseAt(2, 1.0f);
    EXPECT_EQ(Shown(), "000") << "the timer ran on under the window";
    window->SetInputCapture(false);
    MouseAt(2, 1.2f);
    EXPECT_EQ(Shown(), "100");
    window->SetInputCapture(true);
    MouseAt(2, 0.5f);
    EXPECT_EQ(Shown(), "000") << "the hint stayed over the window";
    window->SetInputCapture(false);
    delete window;
}

TEST_F(cHints, DisablingOrDeletingTheHoveredObjectHidesItsHint)
{
    MouseAt(35, 1.2f);
    ASSERT_EQ(Shown(), "001");
    controller->SetHintEnabled(objects[2], false);
    MouseAt(35, 1.2f);
    EXPECT_EQ(Shown(), "000");

    MouseAt(2, 1.2f);
    ASSERT_EQ(Shown(), "100");
    // The shape is detached first, since TearDown no longer reaches an object that has left the
    // list.
    objects[0]->Transform().CollisionShape().SetCustom(nullptr);
    delete objects[0];
    objects.erase(objects.begin());
    // Checked before another frame runs: the deletion itself must clear the current object and
    // drop its entry, leaving those of b and c.
    EXPECT_EQ(controller->GetCurrentObject(), nullptr);
    EXPECT_EQ(controller->Entries().size(), 2u);
    MouseAt(2, 0.3f);
    EXPECT_EQ(hints[0]->IsVisible(), false);
}

TEST_F(cHints, FactoryHintsAreMadeOnDemandAndForgottenWhenDeleted)
{
    cHintFactory factory;
    // A source without a ready form, only a delegate that is asked for one.
    controller->SetHint(objects[2], cHintSource{nullptr, MakeDelegate(&factory, &cHintFactory::Make)});
    // A factory that makes nothing gives no hint.
    MouseAt(35, 1.2f);
    EXPECT_GT(factory.calls, 0);
    EXPECT_EQ(controller->GetCurrentHint(), nullptr);

    factory.parent = Root();
    // The mouse has already rested on c for 1.2 s, so one frame is enough once the factory can
    // deliver.
    MouseAt(35, 0.1f);
    ASSERT_NE(factory.made, nullptr);
    EXPECT_EQ(controller->GetCurrentHint(), factory.made);
    EXPECT_TRUE(factory.made->destroyOnClose);
    // The controller did not delete this popup itself, so it has to notice the deletion and clear
    // its current hint.
    delete factory.made;
    EXPECT_EQ(controller->GetCurrentHint(), nullptr);
}

TEST_F(cHints, AForcedHintShowsAtOnceAndIgnoresTheMouse)
{
    controller->ForceHint(objects[1], true);
    // No frame has run since the call, so forcing does not wait for the timer or an update.
    EXPECT_EQ(Shown(), "010");
    MouseAt(35, 2.0f);
    EXPECT_EQ(Shown(), "010");
    controller->ForceHint(objects[1], false);
    MouseAt(35, 1.2f);
    EXPECT_EQ(Shown(), "001");
}

TEST_F(cHints, WatchingAnObjectAgainReplacesItsEntry)
{
    HintEntry entry;
    entry.object = objects[0];
    entry.source.form = hints[2];
    entry.enabled = false;
    // The new entry takes the place of the old one at index 0, so the count stays at three. Its
    // disabled flag counts too: resting on a then shows neither a's former hint nor the new one.
    controller->AddEntry(entry);
    ASSERT_EQ(controller->Entries().size(), 3u);
    EXPECT_EQ(controller->Entries()[0].source.form, hints[2]);
    MouseAt(2, 1.2f);
    EXPECT_EQ(Shown(), "000");
}

TEST_F(cHints, AHintThatOutlivesItsControllerDoesNotCallIt)
{
    MouseAt(2, 1.2f);
    ASSERT_EQ(Shown(), "100");
    // The mouse left: the hint is hidden but still the controller's until its next input step.
    MouseAt(100, 0.1f);
    ASSERT_EQ(controller->GetCurrentHint(), hints[0]);
    delete controller;
    // The hint and the watched objects no longer point at the controller.
    delete hints[0];
    hints.erase(hints.begin());
    objects[0]->Transform().CollisionShape().SetCustom(nullptr);
    delete objects[0];
    objects.erase(objects.begin());
}

} // namespace
