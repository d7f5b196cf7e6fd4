/*
 * Drives a focus group with simulated keys and mouse movement and checks which child holds the
 * focus afterwards. MakeGroup builds the children from a layout of names and positions, the tests
 * set the group's options as text properties, and Tap or MoveMouse feeds input through a frame.
 * FocusName then turns the result into a string, with "-" for no focus. Child order decides
 * sequential steps and ties, so the order of a layout is part of each expectation.
 */
#include "WidgetFixture.h"

#include "framework/GameFocusGroup.h"

#include <cctype>

namespace {

constexpr uint8_t kLeft = 203, kRight = 205, kUp = 200, kDown = 208, kEnter = 0x1C, kTab = 0x0F, kShift = 0x2A;
// Shift+Tab, held together for one tap.
constexpr uint8_t kBackTab = 0;

class cGameFocusGroupTest : public cWidgetFixture
{
protected:
    void TearDown() override
    {
        // The children point to visuals owned by m_visuals, so the scene is destroyed here, before
        // the fixture's members are.
        DestroyManager();
        cWidgetFixture::TearDown();
    }
    // A group with children named by the letters of the layout; an upper-case
    // letter is marked "not_focused". Each child sits at its (x, y) as a 10 × 10 box.
    cGameFocusGroup* MakeGroup(const std::vector<std::pair<std::string, cVector3>>& layout)
    {
        auto* group = new cGameFocusGroup("group", Root());
        for (const auto& [name, at] : layout) {
            cGameObject* child = Add(name, group);
            child->SetVisual(NewVisual());
            // The cast is needed because isupper is undefined for negative char values. The first
            // letter alone decides.
            if (std::isupper(static_cast<unsigned char>(name[0])))
                child->SetPropertyByName("not_focused", "true");
            cMatrix4 place = cMatrix4::Identity;
            place.SetTranslation(at);
            child->Transform().SetLocalMatrix(place);
            child->Transform().SetLocalBounds(cBoundingBox({-5, -5, 0}, {5, 5, 0}));
        }
        // Brings the world matrices up to date, so that positions can be compared on the first key
        // press without an update in between.
        Root()->UpdateTransforms(false, false);
        return group;
    }
    cScriptedVisual* NewVisual()
    {
        // Held by pointer so that a visual keeps its address when the vector grows. "pushed" lasts
        // 0.3 seconds, which the Enter test relies on. Visuals of a deleted group stay until the
        // fixture ends.
        m_visuals.push_back(std::make_unique<cScriptedVisual>(std::map<std::string, float>{{"pushed", 0.3f}}));
        return m_visuals.back().get();
    }
    void Tap(uint8_t key)
    {
        if (key == kBackTab) {
            // Shift goes down before the inner Tap and up after it, so it is held during the frame
            // that sees Tab. The extra input update takes in the release of Shift, or the next tap
            // would still count as shifted.
            Key(kShift, true);
            Tap(kTab);
            Key(kShift, false);
            m_input->Update(0.0f);
            return;
        }
        Key(key, true);
        Frame();
        Key(key, false);
        // Takes in the release with a zero time step, so that a second Tap of the same key is a
        // new press and no time passes for the group's timer.
        m_input->Update(0.0f);
    }
    void MoveMouse(int dx, int dy)
    {
        sInputEvent motion;
        motion.type = eInputEventType::MouseMotion;
        motion.dx = dx;
        motion.dy = dy;
        Frame({motion});
    }
    static std::string FocusName(cGameFocusGroup* group)
    {
        cGameObject* focus = group->GetFocus();
        return focus ? focus->GetName() : "-";
    }

    std::vector<std::unique_ptr<cScriptedVisual>> m_visuals;
};

// Places the letters 20 apart along x: in "abXc" a is at 0, b at 20, X at 40 and c at 60. With
// boxes 10 wide, neighbours do not touch.
std::vector<std::pair<std::string, cVector3>> Row(const std::string& names)
{
    std::vector<std::pair<std::string, cVector3>> layout;
    for (size_t i = 0; i < names.size(); ++i)
        layout.push_back({std::string(1, names[i]), {float(i) * 20, 0, 0}});
    return layout;
}

TEST_F(cGameFocusGroupTest, SequentialNavigationFollowsChildOrder)
{
    struct Case
    {
        const char* children;
        bool loop, vertical;
        const char* start;  // "" for none
        uint8_t key;
        const char* focus;
    };
    // X refuses the focus, so Right from b passes over it to c. Past c the focus stays, or wraps
    // to a with "loop". Without a focus, a forward step takes the first child that accepts it and
    // a backward step the last, so "Xab" starts at a. Arrows across the group's orientation change
    // nothing.
    const Case cases[] = {
        {"abXc", false, false, "", kRight, "a"},
        {"abXc", false, false, "", kLeft, "c"},
        {"abXc", false, false, "b", kRight, "c"},
        {"abXc", false, false, "c", kLeft, "b"},
        {"abXc", false, false, "c", kRight, "c"},
        {"abXc", true, false, "c", kRight, "a"},
        {"abXc", true, false, "a", kLeft, "c"},
        {"abXc", false, false, "a", kDown, "a"},
        {"abXc", false, true, "a", kDown, "b"},
        {"abXc", false, true, "b", kUp, "a"},
        {"abXc", false, true, "b", kRight, "b"},
        {"Xab", false, false, "", kRight, "a"},
        // Tab steps forward and Shift+Tab back in either orientation.
        {"abXc", false, true, "b", kTab, "c"},
        {"abXc", false, false, "b", kTab, "c"},
        {"abXc", true, true, "c", kTab, "a"},
        {"abXc", false, true, "c", kBackTab, "b"},
        {"abXc", false, true, "", kBackTab, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.children << " loop " << c.loop << " vertical " << c.vertical << " from '"
                                        << c.start << "' key " << int(c.key));
        cGameFocusGroup* group = MakeGroup(Row(c.children));
        group->SetPropertyByName("loop", c.loop ? "true" : "false");
        group->SetPropertyByName("vertical", c.vertical ? "true" : "false");
        // Written after the children exist, because the name is looked up among them; "" leaves
        // the group without a focus.
        group->SetPropertyByName("focus", c.start);
        Tap(c.key);
        EXPECT_EQ(FocusName(group), c.focus);
        delete group;
    }
}

TEST_F(cGameFocusGroupTest, FreeControlMovesToTheNearestChildInTheDirection)
{
    // Around "o" at the origin (y up): "u" above, "d" below, "l" and "m" to the left
    // at equal weighted distance, "r" far to the right beyond the largest distance.
    const std::vector<std::pair<std::string, cVector3>> layout = {
        {"o", {0, 0, 0}}, {"u", {5, 45, 0}}, {"d", {0, -40, 0}}, {"l", {-30, 5, 0}}, {"m", {-30, -5, 0}},
        {"r", {100, 0, 0}}};
    struct Case
    {
        const char* start;
        uint8_t key;
        const char* maxDistance;
        const char* focus;
    };
    // From o, u is about 45 away: within 60 but not within 40, where Up falls back to l, about 30
    // away. l and m mirror each other at y 5 and -5, so l wins by order. From d, m is 30 to the
    // left but 35 above, about 46 away, and is still not taken as a neighbour to the left.
    const Case cases[] = {
        {"o", kUp, "60", "u"},
        {"o", kDown, "60", "d"},
        // Equal distances: the earlier child wins.
        {"o", kLeft, "60", "l"},
        {"o", kRight, "60", "o"},
        {"o", kRight, "200", "r"},
        // Nothing above within reach: Up falls back to the left.
        {"o", kUp, "40", "l"},
        // Nothing below or to the left: the focus stays.
        {"d", kDown, "60", "d"},
        // Without a focus any direction focuses the first child.
        {"", kRight, "60", "o"},
        // Tab keeps to child order here too.
        {"d", kTab, "60", "l"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " key " << int(c.key) << " max " << c.maxDistance);
        cGameFocusGroup* group = MakeGroup(layout);
        group->SetPropertyByName("free_control", "true");
        group->SetPropertyByName("max_dist", c.maxDistance);
        group->SetPropertyByName("focus", c.start);
        Tap(c.key);
        EXPECT_EQ(FocusName(group), c.focus);
        delete group;
    }
}

TEST_F(cGameFocusGroupTest, MouseMovementStepsAtMostEveryHalfSecondKeysEveryPress)
{
    cGameFocusGroup* group = MakeGroup(Row("abcdef"));
    // "vertical" is not set, so the group is a row and horizontal movement is what counts.
    group->SetPropertyByName("focus", "a");
    MoveMouse(5, 0);
    EXPECT_EQ(FocusName(group), "a") << "the timer starts at 0, not below";
    // Takes the timer just below 0, which allows the first mouse step; that step starts the
    // half-second wait.
    Update(0.01f);
    MoveMouse(5, 0);
    EXPECT_EQ(FocusName(group), "b");
    MoveMouse(5, 0);
    EXPECT_EQ(FocusName(group), "b") << "too soon after the last move";
    Tap(kRight);
    EXPECT_EQ(FocusName(group), "c") << "a key press moves at once";
    Tap(kRight);
    EXPECT_EQ(FocusName(group), "d");
    // 0.3 of the 0.5 seconds have passed, so the mouse is still held back; the next 0.3 ends the
    // wait.
    Update(0.3f);
    MoveMouse(5, 0);
    EXPECT_EQ(FocusName(group), "d");
    Update(0.3f);
    MoveMouse(0, 8);
    EXPECT_EQ(FocusName(group), "d") << "vertical movement does not count for a row";
    // Works at once, so the ignored vertical movement before it did not start a new wait.
    MoveMouse(-5, 0);
    EXPECT_EQ(FocusName(group), "c");

    group->SetPropertyByName("mouse", "false");
    // Longer than the wait, so the "mouse" property alone can be what stops the movement.
    Update(0.6f);
    MoveMouse(5, 0);
    EXPECT_EQ(FocusName(group), "c") << "the mouse is kept out";
    Tap(kRight);
    EXPECT_EQ(FocusName(group), "d");
}

TEST_F(cGameFocusGroupTest, EnterPushesAndClicksTheFocusedChild)
{
    cGameFocusGroup* group = MakeGroup(Row("ab"));
    cGameObject* a = group->FindChild("a");
    cGameObject* b = group->FindChild("b");
    cEventLog events;
    events.Listen(a, {"on_click"});
    struct Focus
    {
        std::vector<std::string> seen;
        void On(cGameObject* child) { seen.push_back(child->GetName()); }
    } focus;
    // Set before the focus is given, as the event fires while "focus" is being written.
    group->SetEventHandler("on_set_focus", MakeDelegate(&focus, &Focus::On));
    group->SetPropertyByName("focus", "a");
    EXPECT_EQ(focus.seen, (std::vector<std::string>{"a"}));

    Tap(kEnter);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"a:on_click"}));
    auto* visual = static_cast<cScriptedVisual*>(a->GetVisual());
    EXPECT_EQ(visual->played.back(), "pushed");
    // 0.1 seconds into the push the animation still plays; the next 0.3 passes its length of 0.3,
    // and the child returns to "focused". The click itself came with the key press and did not
    // wait for this.
    Update(0.1f);
    EXPECT_EQ(visual->played.back(), "pushed");
    Update(0.3f);
    EXPECT_EQ(visual->played.back(), "focused") << "after the push animation ended";

    // A click that disables the child takes the focus away.
    struct Disable
    {
        // Disables the child from inside its own click, so the group has to look at the child
        // again after firing the event.
        void On(cGameObject* child) { child->SetEnabled(false); }
    } disable;
    b->SetEventHandler("on_click", MakeDelegate(&disable, &Disable::On));
    group->SetFocus(b);
    Tap(kEnter);
    EXPECT_EQ(FocusName(group), "-");
    // Unknown names and refused children clear the focus.
    group->SetPropertyByName("focus", "a");
    group->SetPropertyByName("focus", "nobody");
    EXPECT_EQ(FocusName(group), "-");
}

TEST_F(cGameFocusGroupTest, DeletedFocusIsForgotten)
{
    cGameFocusGroup* group = MakeGroup(Row("abc"));
    group->SetPropertyByName("focus", "b");
    // Deletes the focused child directly, without telling the group; the group must drop its
    // pointer by itself.
    delete group->FindChild("b");
    EXPECT_EQ(FocusName(group), "-");
    // The place of the deleted child is not remembered: Right starts again at a and does not go on
    // to c.
    Tap(kRight);
    EXPECT_EQ(FocusName(group), "a");
    Tap(kEnter);
    cGameObject* c = group->FindChild("c");
    c->SetParent(Root(), false);
    group->SetFocus(group->FindChild("a"));
    // b is deleted and c now belongs to Root(), so a has no neighbour left and, without "loop",
    // keeps the focus.
    Tap(kRight);
    EXPECT_EQ(FocusName(group), "a") << "a moved-out child is no longer a candidate";
    delete c;
}

} // namespace
