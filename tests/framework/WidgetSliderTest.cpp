/*
 * Tests a slider widget through simulated mouse input, properties and direct calls. MakeSlider
 * builds the slider with its tracker and knob, loads it and attaches an event log; the tests then
 * move the mouse, run frames and compare the value, the knob's position, the visual's phase and
 * the logged changes. They also cover which object holds the input capture while the slider is
 * hovered, dragged, hidden, disabled or detached. The scene and the input helpers come from the
 * base fixture.
 */
#include "WidgetFixture.h"

#include "framework/GameSlider.h"
#include "support/LogCapture.h"

namespace {

class cWidgetSliderTest : public cWidgetFixture
{
protected:
    void TearDown() override
    {
        // The slider was given the address of m_visual, which is still alive here because gtest
        // destroys the fixture object only after TearDown.
        DestroyManager();
        cWidgetFixture::TearDown();
    }
    // A slider with a tracker and a button child of the given local boxes.
    cGameSlider* MakeSlider(const cBoundingBox& track, const cBoundingBox& knob, bool vertical,
                            cGameObject* parent = nullptr)
    {
        auto* slider = new cGameSlider("slider", parent ? parent : Root());
        slider->SetVisual(&m_visual);
        if (vertical)
            slider->SetPropertyByName("vertical", "true");
        // The children, their roles and their bounds have to be in place before OnLoaded, which
        // looks for the tracker and the button and logs an error for a missing one.
        cGameObject* tracker = Add("tracker", slider);
        tracker->SetPropertyByName("object", "tracker");
        tracker->Transform().SetLocalBounds(track);
        m_button = Add("knob", slider);
        m_button->SetPropertyByName("object", "button");
        m_button->Transform().SetLocalBounds(knob);
        Root()->UpdateTransforms(false, false);
        slider->OnLoaded();
        // Listening starts after loading, so the event counts in the tests cover only what happens
        // after this call.
        m_events.Listen(slider, {"on_change"});
        return slider;
    }
    cVector3 ButtonPosition()
    {
        // Setting a value changes the local transform, so the world matrix is refreshed before it
        // is read.
        Root()->UpdateTransforms(false, false);
        return m_button->Transform().GetWorldMatrix().GetTranslation();
    }
    // Hovers the button at its resting place and presses there.
    void Grab(float x, float y)
    {
        MouseAt(x, y);
        // A frame has to run between the move and the press so that the slider is already hovered
        // when the button goes down.
        Frame();
        Press();
    }

    cScriptedVisual m_visual{{{"fill", 1.0f}}};
    // The knob of the latest MakeSlider call; a second call in the same test overwrites it.
    cGameObject* m_button = nullptr;
    cEventLog m_events;
};

// With a knob reaching 10 to each side, a track of 210 leaves a travel of 200, so one step of the
// default range 0 to 100 is 2 units.
const cBoundingBox kTrack({0, -5, 0}, {210, 5, 0});
const cBoundingBox kKnob({-10, -10, 0}, {10, 10, 0});

TEST_F(cWidgetSliderTest, DragMapsTheMouseOntoTheRangeAndMovesTheButton)
{
    cGameSlider* slider = MakeSlider(kTrack, kKnob, false);
    EXPECT_EQ(slider->GetOrigin(), (cVector3{10, 5, 0}));
    EXPECT_FLOAT_EQ(slider->GetTravel().x, 200.0f);
    Grab(0, 0);
    EXPECT_EQ(Manager()->GetCaptureTop(), slider) << "hovered, the slider holds the input";

    const struct
    {
        float x;
        int32_t value;
    } drags[] = {{109, 49}, {10 + 200, 100}, {500, 100}, {-50, 0}, {60, 25}};
    for (const auto& drag : drags) {
        MouseAt(drag.x, 40);  // far off the button: the drag goes on wherever the mouse is
        Frame();
        EXPECT_EQ(slider->GetValue(), drag.value) << drag.x;
        EXPECT_FLOAT_EQ(ButtonPosition().x, 200.0f * float(drag.value) / 100.0f) << drag.x;
        EXPECT_FLOAT_EQ(m_visual.phase, float(drag.value) / 100.0f);
    }
    // Five drags give four events: 210 and 500 both end at 100, so the second of them changes
    // nothing.
    EXPECT_EQ(m_events.lines.size(), 4u) << "only changes of the value are told";

    // Released away from the button: hover ends and the capture with it.
    Release();
    EXPECT_FALSE(slider->IsHovered());
    EXPECT_EQ(Manager()->GetCaptureTop(), nullptr);
}

TEST_F(cWidgetSliderTest, VerticalSliderCountsFromTheTop)
{
    cGameSlider* slider = MakeSlider(cBoundingBox({-5, 0, 0}, {5, 210, 0}), kKnob, true);
    EXPECT_FLOAT_EQ(slider->GetTravel().y, 200.0f);
    Grab(0, 0);
    MouseAt(0, 10 + 50);
    Frame();
    // The mouse is (60 - 10) / 200 = 0.25 along the track, and the vertical value runs the other
    // way: 100 - 25 = 75. The knob moves towards negative y, by 200 * 0.75 = 150.
    EXPECT_EQ(slider->GetValue(), 75);
    EXPECT_FLOAT_EQ(ButtonPosition().y, -150.0f);
}

TEST_F(cWidgetSliderTest, ValuesClampAndEveryCallTellsTheChangeOnce)
{
    cGameSlider* slider = MakeSlider(kTrack, kKnob, false);
    slider->SetValue(30);
    // Raising min above the current 30 pulls the value up to 40 and sends the second event; the
    // SetValue(40) below sends the third although nothing changes.
    slider->SetPropertyByName("min", "40");
    EXPECT_EQ(slider->GetValue(), 40);
    EXPECT_FLOAT_EQ(ButtonPosition().x, 0.0f);
    slider->SetValue(40);
    EXPECT_EQ(m_events.lines.size(), 3u) << "also when the value stays";
    EXPECT_EQ(slider->GetPropertyByName("cur"), "40");

    // A handler that sets the value again moves the button without a second event.
    struct Again
    {
        cGameSlider* slider;
        int calls = 0;
        void On(cGameObject*)
        {
            ++calls;
            slider->SetValue(90);
        }
    } again{slider};
    slider->SetEventHandler("on_change", MakeDelegate(&again, &Again::On));
    slider->SetValue(50);
    EXPECT_EQ(again.calls, 1);
    EXPECT_EQ(slider->GetValue(), 90);
    // The outer call must not put the knob back to the place for 50. With min 40 the final 90 is
    // (90 - 40) / (100 - 40) of the travel, about 166.7.
    EXPECT_FLOAT_EQ(ButtonPosition().x, 200.0f * 50.0f / 60.0f);
}

TEST_F(cWidgetSliderTest, EmptyRangeAndTrackGiveTheMinimum)
{
    // min = max: fraction 0, the button at the start.
    cGameSlider* slider = MakeSlider(kTrack, kKnob, false);
    slider->SetPropertyByName("min", "50");
    slider->SetPropertyByName("max", "50");
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_FLOAT_EQ(ButtonPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(m_visual.phase, 0.0f);
    // max below min: the value is min, not something in between.
    slider->SetPropertyByName("max", "10");
    EXPECT_EQ(slider->GetValue(), 50);
    delete slider;

    // A tracker no longer than half the button: no travel, a drag gives min.
    slider = MakeSlider(cBoundingBox({0, 0, 0}, {10, 0, 0}), kKnob, false);
    // A value other than the minimum first, so that the 0 below can only come from the drag.
    slider->SetValue(70);
    EXPECT_FLOAT_EQ(slider->GetTravel().x, 0.0f);
    Grab(0, 0);
    MouseAt(300, 0);
    Frame();
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_FLOAT_EQ(ButtonPosition().x, 0.0f);
}

TEST_F(cWidgetSliderTest, HoveredSliderGivesUpTheCaptureWhenItCannotBeReached)
{
    const struct
    {
        const char* what;
        // Plain function pointers, so the lambdas cannot capture and get the slider and its panel
        // as arguments.
        void (*apply)(cGameObject* slider, cGameObject* panel);
    } cases[] = {
        {"disabled", [](cGameObject* slider, cGameObject*) { slider->SetEnabled(false); }},
        {"hidden", [](cGameObject* slider, cGameObject*) { slider->SetVisible(false); }},
        {"hidden by property", [](cGameObject* slider, cGameObject*) { slider->SetPropertyByName("visible", "0"); }},
        {"parent hidden", [](cGameObject*, cGameObject* panel) { panel->SetVisible(false); }},
        {"parent disabled", [](cGameObject*, cGameObject* panel) { panel->SetEnabled(false); }},
        {"detached", [](cGameObject* slider, cGameObject*) { slider->SetParent(nullptr, false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cGameObject* panel = Add("panel");
        cGameSlider* slider = MakeSlider(kTrack, kKnob, false, panel);
        cGameObject* other = Add("other");
        cEventLog inputs;
        inputs.Listen(other, {"on_input"});
        MouseAt(0, 0);
        Frame();
        ASSERT_EQ(Manager()->GetCaptureTop(), slider);
        inputs.lines.clear();
        // Shows that the capture really keeps input from the other object; without this the single
        // event expected after the change would prove little.
        Frame();
        EXPECT_TRUE(inputs.lines.empty());
        c.apply(slider, panel);
        // One frame is enough both to drop the capture and to deliver input to the other object.
        Frame();
        EXPECT_EQ(Manager()->GetCaptureTop(), nullptr);
        EXPECT_EQ(inputs.lines.size(), 1u) << "the rest of the scene has its input again";
        // A detached slider no longer belongs to the panel, so deleting the panel would leave it
        // behind. The parent has to be checked before the panel goes.
        if (!slider->GetParent())
            delete slider;
        delete panel;
        delete other;
    }
}

TEST_F(cWidgetSliderTest, MissingChildrenAreLoggedAndTheValueStillWorks)
{
    // The capture has to exist before OnLoaded, which writes the two messages counted below.
    cLogCapture log;
    auto* slider = new cGameSlider("bare", Root());
    slider->Transform().SetLocalBounds(kTrack);
    slider->OnLoaded();
    EXPECT_EQ(log.Count("cGameSlider: Tracker object not found, check the model"), 1);
    EXPECT_EQ(log.Count("cGameSlider: Button object not found, check the model"), 1);
    cEventLog changes;
    changes.Listen(slider, {"on_change"});
    // Clamping to the default maximum of 100 and sending the event work without a tracker or a
    // button.
    slider->SetValue(120);
    EXPECT_EQ(slider->GetValue(), 100);
    EXPECT_EQ(changes.lines.size(), 1u);
    Frame();
    EXPECT_FALSE(slider->IsHovered());
}

} // namespace
