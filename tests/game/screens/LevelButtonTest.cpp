// The island map's location button driven through the real input pass.
#include "framework/WidgetFixture.h"

#include "framework/PropertyBinding.h"
#include "screens/LevelButton.h"

namespace {

using Offset = std::pair<float, float>;
// Reaches one unit to each side of the button's origin, so for a button at x 0 a pointer at 0 hits
// and one at 50 misses.
const cBoundingBox kUnitBox({-1, -1, -1}, {1, 1, 1});

class cLevelButtonTest : public cWidgetFixture
{
protected:
    // The manager goes before the base fixture is torn down, not after it.
    void TearDown() override
    {
        DestroyManager();
        cWidgetFixture::TearDown();
    }
    // The button is created under Root(), and each test deletes it itself. The visual belongs to
    // the fixture and is shared by successive buttons, so UpdateVisualState() is called here to
    // replace the offset left by the previous one.
    cLevelButton* MakeButton(const std::string& name, float x)
    {
        auto* button = new cLevelButton(name, Root());
        cMatrix4 at = cMatrix4::Identity;
        at.SetTranslation({x, 0, 0});
        button->Transform().SetLocalMatrix(at);
        button->Transform().SetLocalBounds(kUnitBox);
        Root()->UpdateTransforms(false, false);
        button->SetVisual(&m_visual);
        button->UpdateVisualState();
        return button;
    }
    // Moving the pointer is not enough: Frame() runs the input pass that lets the button notice
    // it. The two positions suit a button made at x 0.
    void Hover(bool on)
    {
        MouseAt(on ? 0.0f : 50.0f, 0);
        Frame();
    }

    cScriptedVisual m_visual;
};

TEST_F(cLevelButtonTest, LooksFollowEnabledPassedHoverAndPressed)
{
    struct Case
    {
        bool enabled, passed, hover, pressed;
        Offset offset;
    };
    // The offsets pick cells from four columns 0.25 apart and two rows 0.5 apart. Passed and
    // pressed, for example, is column 2 of the second row, {0.5, 0.5}. A disabled button shows {0,
    // 0.5} whether it is passed or not.
    const Case cases[] = {
        {true, false, false, false, {0.0f, 0.0f}},  {true, false, true, false, {0.25f, 0.0f}},
        {true, false, true, true, {0.5f, 0.0f}},    {true, true, false, false, {0.75f, 0.0f}},
        {true, true, true, false, {0.25f, 0.5f}},   {true, true, true, true, {0.5f, 0.5f}},
        {false, false, false, false, {0.0f, 0.5f}}, {false, true, false, false, {0.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << c.passed << c.hover << c.pressed);
        cLevelButton* button = MakeButton("location1", 0);
        button->SetPropertyByName("passed", c.passed ? "true" : "no");
        Hover(c.hover);
        if (c.pressed)
            Press();
        // No frame runs between this call and the check, so disabling has to reach the visual at
        // once.
        button->SetEnabled(c.enabled);
        EXPECT_EQ(m_visual.offset, c.offset);
        // The release needs a frame of its own before the button goes, or the next case would
        // begin with the mouse button still held.
        SetLeftButton(false);
        Frame();
        delete button;
    }
}

TEST_F(cLevelButtonTest, PressLeaveReturnReleaseClicksOnce)
{
    cWidgetSounds sounds({"button_click"});
    cLevelButton* button = MakeButton("location1", 0);
    cEventLog events;
    events.Listen(button, {"on_click", "on_mouse_down", "on_mouse_up"});
    Hover(true);
    Press();
    EXPECT_EQ(m_visual.offset, (Offset{0.5f, 0.0f}));
    EXPECT_EQ(sounds.Player()->EffectCount(), 1u);
    // The pointer leaves with the mouse button still down, which drops the pressed look but keeps
    // the click possible.
    Hover(false);
    EXPECT_EQ(m_visual.offset, (Offset{0.0f, 0.0f}));
    Hover(true);
    EXPECT_EQ(m_visual.offset, (Offset{0.25f, 0.0f})) << "armed but no longer pressed";
    Release();
    // One press gives one click although the pointer left in between, and the click comes before
    // the mouse up.
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"location1:on_mouse_down", "location1:on_click", "location1:on_mouse_up"}));

    // Passed while hovered switches column at once.
    button->SetPropertyByName("passed", "true");
    EXPECT_EQ(m_visual.offset, (Offset{0.25f, 0.5f}));
    EXPECT_TRUE(button->IsPassed());
    button->SetPropertyByName("passed", "TRUE");
    EXPECT_FALSE(button->IsPassed()) << "only \"1\" and \"true\" set it";
    delete button;
}

TEST_F(cLevelButtonTest, PressOutsideReleaseOverRaisesOnlyMouseUpAndAnUnseenReleaseIsSilent)
{
    cWidgetSounds sounds({"button_click"});
    cLevelButton* button = MakeButton("location1", 0);
    cEventLog events;
    events.Listen(button, {"on_click", "on_mouse_down", "on_mouse_up"});
    Hover(false);
    Press();
    Hover(true);
    Release();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"location1:on_mouse_up"}));

    // Pressed, then hidden so that the release is not seen: the next press is silent.
    events.lines.clear();
    Press();
    button->SetVisible(false);
    Root()->UpdateTransforms(false, true);
    Release();
    button->SetVisible(true);
    Root()->UpdateTransforms(false, true);
    Press();
    // The second press still raises its event; the release made while hidden adds nothing between
    // the two.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"location1:on_mouse_down", "location1:on_mouse_down"}));
    // One sound in the whole test, from the first press on the button. The later press finds it
    // still marked as pressed and plays none.
    EXPECT_EQ(sounds.Player()->EffectCount(), 1u);
    Release();
    delete button;
}

// Int binder the way a widget binds it: atoi in, decimal out.
class cCounter : public cGameObject
{
public:
    using cGameObject::cGameObject;
    int32_t Get() const { return value; }
    void Set(int32_t v) { value = v; }
    int32_t value = 0;
};

TEST_F(cLevelButtonTest, IntPropertyTakesTheLeadingNumberAndReadsBackInDecimal)
{
    cCounter counter("counter", nullptr);
    // Set before the binding exists, so the binding has to hand the stored "12" to the setter
    // itself.
    counter.SetPropertyByName("page", "12");
    BindIntProperty<cCounter>(&counter, "page", &counter, &cCounter::Get, &cCounter::Set);
    EXPECT_EQ(counter.value, 12) << "the stored text is carried over";
    counter.SetPropertyByName("page", "42abc");
    EXPECT_EQ(counter.value, 42);
    // The text is built from the getter's value, so the trailing "abc" does not come back.
    EXPECT_EQ(counter.GetPropertyByName("page"), "42");
}

} // namespace
