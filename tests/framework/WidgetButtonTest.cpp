/*
 * Drives buttons, animated buttons, check boxes and radio buttons with a simulated mouse and
 * checks what they report and show. The fixture puts widgets at chosen x positions, and a test
 * then moves the mouse ray, runs a frame, and presses or releases. Results are read from an event
 * log, from the sound player, and from scripted visuals that record texture offsets and animation
 * names. Mouse position and button state carry over from one step to the next, so the order of the
 * steps is part of each test.
 */
#include "WidgetFixture.h"

#include "framework/GameButton.h"
#include "framework/GameCheckBox.h"

namespace {

const std::vector<std::string> kButtonEvents = {"on_mouse_over", "on_mouse_out", "on_mouse_down", "on_click",
                                                "on_mouse_up"};
// Reaches one unit to each side of a widget's origin. A mouse at x = 0 hits a widget placed at 0,
// x = 10 hits one placed at 10, and x = 50 hits nothing.
const cBoundingBox kUnitBox({-1, -1, -1}, {1, 1, 1});

class cWidgetButtonTest : public cWidgetFixture
{
protected:
    void TearDown() override
    {
        // The widgets go before the shapes and visuals they use.
        DestroyManager();
        cWidgetFixture::TearDown();
    }
    // Buttons are picked through the custom shape shared by the fixture, while MakeBox below gives
    // its widgets local bounds instead.
    template <class Button>
    Button* MakeButton(const std::string& name, float x)
    {
        auto* button = new Button(name, Root());
        Place(button, x);
        button->Transform().CollisionShape().SetCustom(&m_shape);
        button->SetVisual(NewVisual({}));
        return button;
    }
    template <class Box>
    Box* MakeBox(const std::string& name, float x, cGameObject* parent = nullptr)
    {
        auto* box = new Box(name, parent ? parent : Root());
        Place(box, x);
        box->Transform().SetLocalBounds(kUnitBox);
        box->SetVisual(NewVisual({}));
        return box;
    }
    // The fixture owns the visuals and the widgets get plain pointers. Holding each one by
    // unique_ptr keeps its address fixed when the vector grows.
    cScriptedVisual* NewVisual(std::map<std::string, float> animations)
    {
        m_visuals.push_back(std::make_unique<cScriptedVisual>(std::move(animations)));
        return m_visuals.back().get();
    }
    // The cast is unchecked, so this is only for objects whose visual came from NewVisual.
    static cScriptedVisual* VisualOf(cGameObject* object) { return static_cast<cScriptedVisual*>(object->GetVisual()); }
    // Transforms are updated at once, so that the next input pass tests the mouse against the new
    // place without a scene update in between.
    void Place(cGameObject* object, float x)
    {
        cMatrix4 at = cMatrix4::Identity;
        at.SetTranslation({x, 0, 0});
        object->Transform().SetLocalMatrix(at);
        Root()->UpdateTransforms(false, false);
    }

    cBoxShape m_shape{kUnitBox};
    std::vector<std::unique_ptr<cScriptedVisual>> m_visuals;
};

TEST_F(cWidgetButtonTest, PressLeaveReturnReleaseClicksOnceWithTheClickSoundOnThePress)
{
    cWidgetSounds sounds({"button_click", "button_select"});
    cGameButton* button = MakeButton<cGameButton>("ok", 0);
    cEventLog events;
    events.Listen(button, kButtonEvents);
    // The events are those of one step, as the log is cleared before each. The number of effects
    // is a running total: nothing here updates the player, so started sounds stay listed.
    struct Step
    {
        const char* action;  // "over", "off", "press", "release"
        std::vector<std::string> events;
        size_t effects;
        bool clickPlaying, selectPlaying;
    };
    // Entering plays the select sound and pressing plays the click sound, which takes the total
    // from 1 to 2. Entering again makes it 3, and leaving and releasing add none.
    const Step steps[] = {
        {"over", {"ok:on_mouse_over"}, 1, false, true},
        {"press", {"ok:on_mouse_down"}, 2, true, true},
        {"off", {"ok:on_mouse_out"}, 2, true, true},
        {"over", {"ok:on_mouse_over"}, 3, true, true},
        {"release", {"ok:on_click", "ok:on_mouse_up"}, 3, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        events.lines.clear();
        // Copied into a string so that the comparisons below look at the characters and not at the
        // pointers.
        const std::string action = step.action;
        if (action == "over" || action == "off") {
            MouseAt(action == "over" ? 0.0f : 50.0f, 0);
            Frame();
        } else if (action == "press") {
            Press();
        } else {
            Release();
        }
        EXPECT_EQ(events.lines, step.events);
        EXPECT_EQ(sounds.Player()->EffectCount(), step.effects);
        EXPECT_EQ(sounds.IsPlaying("button_click"), step.clickPlaying);
        EXPECT_EQ(sounds.IsPlaying("button_select"), step.selectPlaying);
    }
    // The button lets its sounds go before they are unregistered.
    delete button;
}

// The first two buttons lie on the same spot and the third stands apart at x = 10, so the log
// shows both the order of the pass and who is reached without being under the mouse.
TEST_F(cWidgetButtonTest, ClickNeedsAPressThatBeganOverTheButtonAndEndsTheInputPass)
{
    cGameButton* first = MakeButton<cGameButton>("first", 0);
    cGameButton* second = MakeButton<cGameButton>("second", 0);
    cGameButton* other = MakeButton<cGameButton>("other", 10);
    cEventLog events;
    for (cGameObject* button : {static_cast<cGameObject*>(first), static_cast<cGameObject*>(second),
                                static_cast<cGameObject*>(other)})
        events.Listen(button, {"on_click", "on_mouse_up", "on_mouse_down"});

    // Pressed off the buttons, released over them: no click, but every button
    // reached by the pass redraws and tells "on_mouse_up".
    MouseAt(50, 0);
    Frame();
    Press();
    MouseAt(0, 0);
    Frame();
    Release();
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"first:on_mouse_up", "second:on_mouse_up", "other:on_mouse_up"}));

    // Two buttons under the mouse: the first one's click ends the pass.
    events.lines.clear();
    // Both buttons under the mouse take the press. On the release the click of the first stops the
    // pass, so the second gets neither a click nor "on_mouse_up".
    Press();
    Release();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"first:on_mouse_down", "second:on_mouse_down",
                                                      "first:on_click", "first:on_mouse_up"}));

    // A disabled button is not reached by the pass and loses its hover.
    events.lines.clear();
    first->SetEnabled(false);
    // No frame has run since the button was disabled, so the hover is dropped by SetEnabled
    // itself.
    EXPECT_FALSE(first->IsHovered());
    Press();
    Release();
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"second:on_mouse_down", "second:on_click", "second:on_mouse_up"}));
}

TEST_F(cWidgetButtonTest, ButtonShowsItsStateThroughTheSpriteSheet)
{
    using Offset = std::pair<float, float>;
    struct Case
    {
        const char* variants;
        Offset normal, hovered, pressed, disabled;
    };
    // The sheet is two by two, each face half as wide and half as high as the whole: normal and
    // hovered in the first row, pressed and disabled in the second. An empty text in the first
    // column stands for a property that is never set.
    const Case cases[] = {
        {"", {0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}},
        {"1", {0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}},
        // With variants, pressed and disabled keep the window where it was.
        {"3", {0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        // Text that is not a positive number gives one variant.
        {"-2", {0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variants);
        cGameButton* button = MakeButton<cGameButton>("b", 0);
        if (*c.variants)
            button->SetPropertyByName("variants", c.variants);
        cScriptedVisual* visual = VisualOf(button);
        // The previous case left the mouse over this spot, so it moves away first; otherwise the
        // new button would start hovered.
        MouseAt(50, 0);
        Frame();
        Update(0.01f);
        EXPECT_EQ(visual->offset, c.normal);
        MouseAt(0, 0);
        Frame();
        EXPECT_EQ(visual->offset, c.hovered);
        Press();
        EXPECT_EQ(visual->offset, c.pressed);
        Release();
        // The mouse still rests on the button here. With three variants the expected offset
        // therefore stays at the hovered (0.5, 0).
        button->SetEnabled(false);
        EXPECT_EQ(visual->offset, c.disabled);
        delete button;
    }
}

// A window that takes the input while the mouse rests on a button: the button lets go of
// its hover and shows its normal face under the window.
TEST_F(cWidgetButtonTest, AButtonUnderAWindowThatTookTheInputShowsNoHover)
{
    cGameButton* button = MakeButton<cGameButton>("b", 0);
    cEventLog events;
    events.Listen(button, {"on_mouse_out"});
    MouseAt(0, 0);
    Frame();
    // Without a hover to begin with, the checks after the capture would pass for no reason, so the
    // test stops here if it is missing.
    ASSERT_TRUE(button->IsHovered());
    auto* window = new cGameObject("window", Root());
    window->SetInputCapture(true);
    // The capture alone is not checked: the button lets go of its hover in the input pass that
    // follows.
    Frame();
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(VisualOf(button)->offset, std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(events.lines, std::vector<std::string>{"b:on_mouse_out"});
    // The window gone, the mouse still there: the hover comes back.
    window->SetInputCapture(false);
    Frame();
    EXPECT_TRUE(button->IsHovered());
    delete window;
    delete button;
}

TEST_F(cWidgetButtonTest, AnimButtonPlaysItsStateNamesWithTheVariantSuffix)
{
    // The names follow the steps below: at rest, entered, pressed, released while still over,
    // disabled. With one variant they are bare; with two they carry a number, here "_1".
    const struct
    {
        const char* variants;
        std::vector<std::string> played;
    } cases[] = {
        {"1", {"normal", "mouse_over", "pushed", "mouse_over", "disabled"}},
        {"2", {"normal_1", "mouse_over_1", "pushed_1", "mouse_over_1", "disabled_1"}},
    };
    for (const auto& c : cases) {
        cGameAnimButton* button = MakeButton<cGameAnimButton>("anim", 0);
        button->SetPropertyByName("variants", c.variants);
        MouseAt(50, 0);
        Frame();
        Update(0.01f);
        MouseAt(0, 0);
        Frame();
        Press();
        Release();
        button->SetEnabled(false);
        // The visual was made without any animations, so nothing really plays, but it records each
        // requested name before looking it up.
        EXPECT_EQ(VisualOf(button)->played, c.played) << c.variants;
        delete button;
    }
}

TEST_F(cWidgetButtonTest, CheckBoxTogglesOnAReleaseOverIt)
{
    cGameCheckBox* box = MakeBox<cGameCheckBox>("box", 0);
    cEventLog events;
    events.Listen(box, {"on_click"});
    // Faces are a quarter wide and half as high as the sheet, counted across and then down from 0.
    // Unchecked, 1 is hovered (0.25, 0) and 2 pressed (0.5, 0). Checked, 3 is at rest (0.75, 0)
    // and 4 hovered, which wraps to (0, 0.5). Face 6 is unchecked and disabled, (0.5, 0.5).
    cScriptedVisual* visual = VisualOf(box);
    using Offset = std::pair<float, float>;

    MouseAt(0, 0);
    Frame();
    EXPECT_EQ(visual->offset, Offset(0.25f, 0));
    Press();
    EXPECT_EQ(visual->offset, Offset(0.5f, 0));
    Release();
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(visual->offset, Offset(0, 0.5f));
    EXPECT_EQ(events.lines, (std::vector<std::string>{"box:on_click"}));

    // Pressed over it, released elsewhere: nothing changes.
    Press();
    MouseAt(50, 0);
    Frame();
    Release();
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(visual->offset, Offset(0.75f, 0));

    // Through the property: fires only on a change; reads back as text.
    events.lines.clear();
    box->SetPropertyByName("checked", "true");
    EXPECT_TRUE(events.lines.empty());
    box->SetPropertyByName("checked", "0");
    EXPECT_EQ(events.lines, (std::vector<std::string>{"box:on_click"}));
    EXPECT_EQ(box->GetPropertyByName("checked"), "false");
    box->SetEnabled(false);
    EXPECT_EQ(visual->offset, Offset(0.5f, 0.5f));
}

// A player's click holds the button down for several frames: the box still inverts on the
// release that follows its press, and shows itself pressed meanwhile.
TEST_F(cWidgetButtonTest, CheckBoxesAndRadioButtonsTakeAClickHeldForManyFrames)
{
    cGameCheckBox* box = MakeBox<cGameCheckBox>("box", 0);
    cGameObject* group = Add("group");
    cGameRadioButton* radio = MakeBox<cGameRadioButton>("radio", 10, group);
    // Another button of the group starts out checked, so the first click on the radio button also
    // has to take the check over.
    MakeBox<cGameRadioButton>("other", 20, group)->SetChecked(true);
    // These are extra frames: Press and Release each run one of their own, so even 0 gives the
    // widget a pass with the button down and one with it up.
    for (int held : {0, 1, 6}) {
        SCOPED_TRACE(held);
        MouseAt(0, 0);
        Frame();
        const bool before = box->IsChecked();
        Press();
        for (int frame = 0; frame < held; ++frame) {
            Frame();
            EXPECT_TRUE(box->IsPressed());
        }
        Release();
        EXPECT_NE(box->IsChecked(), before);
        EXPECT_FALSE(box->IsPressed());

        // A click on a checked radio button does nothing, so it is unchecked before each round to
        // make the click count.
        radio->SetPropertyByName("radio", "false");
        MouseAt(10, 0);
        Frame();
        Press();
        for (int frame = 0; frame < held; ++frame)
            Frame();
        Release();
        EXPECT_TRUE(radio->IsChecked());
    }
}

TEST_F(cWidgetButtonTest, RadioButtonsUnderOneParentCheckOneAtATime)
{
    cGameObject* group = Add("group");
    cGameRadioButton* a = MakeBox<cGameRadioButton>("a", 0, group);
    cGameRadioButton* b = MakeBox<cGameRadioButton>("b", 10, group);
    // A plain object among the radio buttons shows how the group works: checking one writes
    // "false" to the "radio" property of its siblings, whatever their type.
    cGameObject* label = Add("label", group);
    cEventLog events;
    events.Listen(a, {"on_click"});
    events.Listen(b, {"on_click"});
    a->SetChecked(true);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"a:on_click"}));
    EXPECT_EQ(label->GetPropertyByName("radio"), "false") << "a sibling of another type stores the text";

    // Clicking b: a unchecks first, then b tells its own change.
    events.lines.clear();
    MouseAt(10, 0);
    Frame();
    Press();
    Release();
    EXPECT_TRUE(b->IsChecked());
    EXPECT_FALSE(a->IsChecked());
    EXPECT_EQ(events.lines, (std::vector<std::string>{"a:on_click", "b:on_click"}));

    // Clicking the checked one does nothing.
    events.lines.clear();
    // Unlike a check box, a radio button cannot be switched off by clicking it again.
    Press();
    Release();
    EXPECT_TRUE(b->IsChecked());
    EXPECT_TRUE(events.lines.empty());

    // The "radio" property checks it as well.
    a->SetPropertyByName("radio", "true");
    EXPECT_FALSE(b->IsChecked());
    EXPECT_EQ(a->GetPropertyByName("checked"), "true");
}

TEST_F(cWidgetButtonTest, FactoryMakesEveryWidgetTypeByName)
{
    // Each type is looked up by its name, created, and asked for its name again, so a type
    // registered under the wrong name would fail here.
    for (const char* type : {"button", "anim_button", "checkbox", "radio", "slider", "camera", "camera_ex",
                             "clip_rect", "geometry", "focus_group"}) {
        cObjectFactory& factory = Manager()->Factory();
        cGameObject* object = factory.Create(factory.FindType(type), "made", Root());
        // A null object ends the test at once, because the next line calls a method on it.
        ASSERT_NE(object, nullptr) << type;
        EXPECT_STREQ(object->TypeName(), type);
        delete object;
    }
}

} // namespace
