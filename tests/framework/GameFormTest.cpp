/*
 * Checks the life cycle of forms, and the input capture of modal forms and the placement of popups
 * built on it. A form goes from hidden (0) through appearing (1), working (2) and disappearing (3)
 * to closed (4). Show and Hide switch the state at once, while updates move it on when the
 * animations in the form's subtree end. The popup tests fix a target and the screen limits, call
 * ShowNear and compare the resulting world position. Popups must be loaded after their children
 * have boxes and current transforms, because their own box is measured then.
 */
#include "WidgetFixture.h"

#include "framework/GameForm.h"
#include "framework/ModalForm.h"
#include "framework/PopupForm.h"
#include "support/LogCapture.h"

#include <memory>

namespace {

class cGameFormTest : public cWidgetFixture
{
protected:
    // A form whose one child plays the given animations (name -> length, 0 loops).
    cGameForm* MakeForm(std::map<std::string, float> animations)
    {
        auto* form = new cGameForm("form", Root());
        auto* content = new cGameObject("content", form);
        m_visuals.push_back(std::make_unique<cScriptedVisual>(std::move(animations)));
        content->SetVisual(m_visuals.back().get());
        return form;
    }
    void TearDown() override
    {
        // Forms left by a test go first, while the visuals in m_visuals that their children point
        // to are still alive.
        DestroyManager();
        cWidgetFixture::TearDown();
    }

    std::vector<std::unique_ptr<cScriptedVisual>> m_visuals;
};

// Records the states a form entered, with the form it was given.
struct cStateRecorder
{
    // Reads the state back from the form, so what is recorded also shows that the new state is
    // already set when the callback runs. The cast holds because the callbacks are set on forms
    // and are given the form itself.
    void OnState(cGameObject* object)
    {
        states.push_back(static_cast<cGameForm*>(object)->GetState());
        forms.push_back(object);
    }
    std::vector<int32_t> states;
    std::vector<cGameObject*> forms;
};

TEST_F(cGameFormTest, StatesFollowTheAnimationsOfTheSubtree)
{
    // Each step: "show", "hide", or a time step; then the state and visibility after it.
    struct Step
    {
        const char* action;
        int32_t state;
        bool visible;
    };
    // untrackedWorking is set before the first step. With it, the end of the "working" animation
    // does not close the form.
    struct Case
    {
        const char* what;
        std::map<std::string, float> animations;
        bool untrackedWorking;
        std::vector<Step> steps;
    };
    // In the second case 0.5 + 0.6 = 1.1 passes the 1.0 of "appear", 1.0 + 1.1 = 2.1 passes the
    // 2.0 of "working", and another 1.1 passes "disappear". A form with no "working" animation has
    // nothing that could end and stays in state 2 until it is hidden. In the restart case, showing
    // again needs more than 1.0 second once more, so "appear" begins anew.
    const Case cases[] = {
        {"nothing to play: working at the first update, until hidden",
         {},
         false,
         {{"show", 1, true}, {"0.1", 2, true}, {"5", 2, true}, {"hide", 3, true}, {"0.1", 4, false}}},
        {"a working animation that ends closes the form by itself",
         {{"appear", 1.0f}, {"working", 2.0f}, {"disappear", 1.0f}},
         false,
         {{"show", 1, true},
          {"0.5", 1, true},
          {"0.6", 2, true},
          {"1.0", 2, true},
          {"1.1", 3, true},
          {"0.5", 3, true},
          {"0.6", 4, false}}},
        {"untracked working stays while working plays",
         {{"working", 2.0f}},
         true,
         {{"show", 1, true}, {"0.1", 2, true}, {"3", 2, true}, {"3", 2, true}}},
        {"a looping working animation keeps the form working",
         {{"working", 0.0f}},
         false,
         {{"show", 1, true}, {"0.1", 2, true}, {"30", 2, true}}},
        {"showing while disappearing restarts the appearing",
         {{"appear", 1.0f}, {"disappear", 1.0f}},
         false,
         {{"show", 1, true}, {"1.1", 2, true}, {"hide", 3, true}, {"0.5", 3, true}, {"show", 1, true},
          {"0.5", 1, true}, {"0.6", 2, true}}},
        {"hiding a hidden form shows its disappearing, then closes it",
         {{"disappear", 1.0f}},
         false,
         {{"hide", 3, true}, {"0.5", 3, true}, {"0.6", 4, false}, {"1", 4, false}, {"show", 1, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cGameForm* form = MakeForm(c.animations);
        form->untrackedWorking = c.untrackedWorking;
        EXPECT_EQ(form->GetState(), 0);
        EXPECT_FALSE(form->IsVisible());
        for (const Step& step : c.steps) {
            // Anything other than "show" or "hide" is read as a number of seconds. Show and Hide
            // are checked with no update after them, so their effect must be immediate.
            const std::string action = step.action;
            if (action == "show")
                form->Show();
            else if (action == "hide")
                form->Hide();
            else
                Update(std::stof(action));
            EXPECT_EQ(form->GetState(), step.state) << action;
            EXPECT_EQ(form->IsVisible(), step.visible) << action;
        }
        // Removes the form before the next case, so that later updates run one form at a time.
        delete form;
    }
}

TEST_F(cGameFormTest, ShowAndHideStartTheSoundsAndStatesAloneDoNot)
{
    // Declared outside the block so that the form, which uses the sounds, is destroyed first.
    cWidgetSounds sounds({"open", "close", "theme"});
    {
        // Lives on the stack, which works because it has no parent that would delete it.
        cGameForm form("window", nullptr);
        form.SetAppearSound("open");
        form.SetDisappearSound("close");
        form.SetMusic("theme");
        // Enters the appearing and disappearing states directly. They stay silent, so the sounds
        // belong to Show and Hide and not to the state change.
        form.SelectState(1);
        form.SelectState(3);
        EXPECT_EQ(sounds.Player()->EffectCount(), 0u);
        EXPECT_EQ(sounds.Player()->MusicCount(), 0u);
        form.Show();
        EXPECT_TRUE(sounds.IsPlaying("open"));
        EXPECT_FALSE(sounds.IsPlaying("close"));
        ASSERT_EQ(sounds.Player()->MusicCount(), 1u);
        form.Hide();
        EXPECT_TRUE(sounds.IsPlaying("close"));
        // The "open" effect still counts beside "close": hiding does not cut it off.
        EXPECT_EQ(sounds.Player()->EffectCount(), 2u);
    }
}

TEST_F(cGameFormTest, ClosedFormLeavesStateFourOnlyWhenUpdatedItself)
{
    cGameForm* form = MakeForm({});
    form->Hide();
    // With nothing to play, one update ends the disappearing. The form becomes invisible in state
    // 4, and from then on its parent passes it over.
    Update(0.1f);
    EXPECT_EQ(form->GetState(), 4);
    Update(0.1f);
    EXPECT_EQ(form->GetState(), 4) << "an invisible child is not updated";
    // Called on the form directly, since the step from 4 back to 0 happens in its own update.
    form->Update(0.1f);
    EXPECT_EQ(form->GetState(), 0);
    EXPECT_FALSE(form->IsVisible());
}

TEST_F(cGameFormTest, CallbacksRunOnEveryEntryAndUnknownStatesAreRefused)
{
    cGameForm* form = MakeForm({});
    cStateRecorder recorder;
    for (uint32_t state = 0; state < 5; ++state)
        form->SetCallbackOnStateEntering(MakeDelegate(&recorder, &cStateRecorder::OnState), state);
    // Opened after the five valid registrations, so that the counts cover the refused ones.
    cLogCapture log;
    form->SetCallbackOnStateEntering(MakeDelegate(&recorder, &cStateRecorder::OnState), 7);
    // The largest unsigned value is logged as -1, so the message prints the state as a signed
    // number.
    form->SetCallbackOnStateEntering(MakeDelegate(&recorder, &cStateRecorder::OnState), uint32_t(-1));
    EXPECT_EQ(log.Count("cGameForm::SetCallbackOnStateEntering : unknown state 7"), 1);
    EXPECT_EQ(log.Count("cGameForm::SetCallbackOnStateEntering : unknown state -1"), 1);

    form->Show();
    Update(0.1f);
    // Selecting the current state again counts as an entry and adds the second 2 to the recorded
    // list; the refused 5 adds nothing and leaves the state at 2.
    form->SelectState(2);
    form->SelectState(5);
    EXPECT_EQ(log.Count("cGameForm::SelectState : unknown state 5 received"), 1);
    EXPECT_EQ(form->GetState(), 2);
    form->Hide();
    Update(0.1f);
    // The first update after Hide records 4, and this direct one records the closing 0 that an
    // update through the parent would not reach.
    form->Update(0.1f);
    EXPECT_EQ(recorder.states, (std::vector<int32_t>{1, 2, 2, 3, 4, 0}));
    for (cGameObject* given : recorder.forms)
        EXPECT_EQ(given, form);
}

TEST_F(cGameFormTest, DestroyOnCloseDeletesAtTheParentsNextUpdate)
{
    cGameForm* form = MakeForm({});
    form->destroyOnClose = true;
    cEventLog deletion;
    deletion.Listen(form, {"on_delete"});
    form->Hide();
    // Reaching state 4 does not delete the form yet, so its state can still be read here. The
    // deletion comes with the next update of the parent, which must handle it although it no
    // longer updates the invisible form.
    Update(0.1f);
    EXPECT_EQ(form->GetState(), 4);
    EXPECT_TRUE(deletion.lines.empty());
    Update(0.1f);
    EXPECT_EQ(deletion.lines, (std::vector<std::string>{"form:on_delete"}));
    EXPECT_EQ(Root()->FindChild("form"), nullptr);
}

TEST_F(cGameFormTest, HandlerHelpersReachDescendantsByPathAndByName)
{
    cGameForm* form = MakeForm({});
    cGameObject* panel = Add("panel", form);
    cGameObject* ok = Add("ok", panel);
    cGameObject* deep = Add("deep", ok);
    cEventLog events;
    struct Sink
    {
        cEventLog* log;
        void On(cGameObject* object) { log->lines.push_back(object->GetName()); }
    } sink{&events};
    form->SetHandlerAtPath("panel/ok", "on_click", MakeDelegate(&sink, &Sink::On));
    // A path that leads nowhere is accepted without effect, as the list of fired events below
    // shows.
    form->SetHandlerAtPath("panel/missing", "on_click", MakeDelegate(&sink, &Sink::On));
    form->SetHandlerOfDescendant("panel", "on_click", MakeDelegate(&sink, &Sink::On));
    // A bare name that is no path from the form reaches the descendant of that name.
    form->SetHandlerAtPath("deep", "on_click", MakeDelegate(&sink, &Sink::On));
    // One event for each object, and one line for each in the log: no handler was set twice or on
    // the wrong object.
    ok->FireEvent("on_click");
    panel->FireEvent("on_click");
    deep->FireEvent("on_click");
    EXPECT_EQ(events.lines, (std::vector<std::string>{"ok", "panel", "deep"}));

    // A closing button wired to the form hides it.
    form->Show();
    ok->SetEventHandler("on_click", MakeDelegate(form, &cGameForm::HideOnEvent));
    ok->FireEvent("on_click");
    EXPECT_EQ(form->GetState(), 3);
}

TEST_F(cGameFormTest, ModalFormReleasesTheSceneWhenItStartsToDisappear)
{
    auto* modal = new cModalForm("modal", Root());
    auto* content = new cGameObject("content", modal);
    // A "disappear" of 1 second keeps the form in state 3 over the frame that follows Hide, so the
    // released input cannot be explained by the form having closed.
    cScriptedVisual visual({{"disappear", 1.0f}});
    content->SetVisual(&visual);
    cGameObject* below = Add("below");
    cEventLog inputs;
    inputs.Listen(below, {"on_input"});

    modal->Show();
    EXPECT_EQ(Manager()->GetCaptureTop(), modal);
    // While the modal form has the capture, an object outside it gets no input.
    Frame();
    EXPECT_TRUE(inputs.lines.empty());
    modal->Hide();
    // Released by Hide itself, before any frame runs.
    EXPECT_EQ(Manager()->GetCaptureTop(), nullptr);
    Frame();
    EXPECT_EQ(inputs.lines.size(), 1u);
    EXPECT_EQ(modal->GetState(), 3) << "still disappearing";
    // The visual is local to this test and the form lives until TearDown, so the pointer is
    // cleared before the visual is gone.
    content->SetVisual(nullptr);
}

TEST_F(cGameFormTest, PopupPlacesItselfBesideTheTargetWithinTheLimits)
{
    // The own box is -50..50 in x and y; the target's placement box the point (0, 0).
    struct Case
    {
        int32_t anchor;
        float tx, ty;
        bool flip;
        float fixedX, fixedY;
        float x, y;
    };
    // The box is 50 to each side of its centre, so a side shifts the popup by 50: 33 = 32 + 1 adds
    // 50 to x and y, and 18 = 16 + 2 subtracts 50 from both. At y 740 the centre would be 790,
    // past the largest allowed 768 - 50 = 718. The flip then tries x 500 - 50 = 450; from 60 that
    // gives 10, whose box starts at -40, so it goes to 60 + 50 = 110. A fixed coordinate of -1
    // means none.
    const Case cases[] = {
        {33, 500, 300, true, -1, -1, 550, 350},
        {34, 500, 300, true, -1, -1, 550, 250},
        {1, 500, 300, true, -1, -1, 500, 350},
        {2, 500, 300, true, -1, -1, 500, 250},
        {16, 500, 300, true, -1, -1, 450, 300},
        {17, 500, 300, true, -1, -1, 450, 350},
        {18, 500, 300, true, -1, -1, 450, 250},
        {32, 500, 300, true, -1, -1, 550, 300},
        {7, 500, 300, true, -1, -1, 500, 300},
        // Too low for the max-y side: flipped to the min-x side at the target's height.
        {33, 500, 740, true, -1, -1, 450, 718},
        // ... and on to the max-x side when the min-x side leaves the screen.
        {33, 60, 740, true, -1, -1, 110, 718},
        // Without the flip the popup is only clamped.
        {33, 500, 740, false, -1, -1, 550, 718},
        // Clamped at the left and the top.
        {18, 10, 10, false, -1, -1, 50, 50},
        // Fixed coordinates replace the computed ones.
        {33, 500, 300, true, 100, 200, 100, 200},
        // Anchor 0 shows the popup where it stands.
        {0, 500, 300, true, -1, -1, 0, 0},
    };
    cGameObject* target = Add("target");
    auto* popup = new cPopupForm("popup", Root());
    auto* content = new cGameObject("content", popup);
    content->Transform().SetLocalBounds(cBoundingBox({-50, -50, 0}, {50, 50, 0}));
    popup->SetScreenLimits(0, 0, 1024, 768);
    Root()->UpdateTransforms(false, false);
    // Measures the own box, so it needs the bounds and transforms set above.
    popup->OnLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << " at " << c.tx << "," << c.ty);
        cMatrix4 at = cMatrix4::Identity;
        // The target gets a z of 7 to show that the popup does not take it over.
        at.SetTranslation({c.tx, c.ty, 7});
        target->Transform().SetLocalMatrix(at);
        // Undoes the placement of the previous case. Anchor 0 is expected to leave the popup at
        // (0, 0), where half its box is outside the limits, so that case is not clamped either.
        popup->Transform().SetLocalMatrix(cMatrix4::Identity);
        // The placement uses the target's world matrix, so it must be current before ShowNear.
        // None is needed afterwards: ShowNear leaves the popup's own world matrix up to date.
        Root()->UpdateTransforms(false, false);
        popup->anchor = c.anchor;
        popup->verticalFlip = c.flip;
        popup->fixedX = c.fixedX;
        popup->fixedY = c.fixedY;
        popup->ShowNear(target);
        const cVector3 p = popup->Transform().GetWorldMatrix().GetTranslation();
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_FLOAT_EQ(p.z, 0.0f) << "z is the popup's own";
        // The popup is still shown from the case before, and ShowNear puts it back into state 1.
        EXPECT_EQ(popup->GetState(), 1);
    }
    popup->anchor = 33;
    // The target still stands at (500, 300) from the last case, so 550 + 1, 350 + 2 and the
    // popup's own z 0 + 3 are expected.
    popup->offset = {1, 2, 3};
    popup->ShowNear(target);
    const cVector3 p = popup->Transform().GetWorldMatrix().GetTranslation();
    EXPECT_EQ(p, (cVector3{551, 352, 3}));
}

// Beside a target at the screen's edge, the popup keeps on the screen all it draws: a sign
// beyond its own box and its offset move it back in, a hidden part does not.
TEST_F(cGameFormTest, PopupKeepsAllItDrawsAndItsOffsetOnTheScreen)
{
    // The own box is -50..50 in x and y; the sign reaches 40 past it on the max-x side.
    struct Case
    {
        const char* what;
        float tx, ty;
        bool signShown;
        cVector3 offset;
        float x, y;
    };
    // The sign spans 50..90, so with it the centre may reach x 1024 - 90 = 934, and without it
    // 1024 - 50 = 974. At y 650 the popup itself would fit at 700; the offset takes it to 756 and
    // its edge to 806, so it returns to 718. On the left 20 + 50 - 100 = -30 becomes 50.
    const Case cases[] = {
        {"the sign at the right edge", 950, 300, true, {0, 0, 0}, 934, 350},
        {"the sign hidden", 950, 300, false, {0, 0, 0}, 974, 350},
        {"the sign well inside", 500, 300, true, {0, 0, 0}, 550, 350},
        {"an offset past the top", 500, 650, false, {0, 56, 0}, 550, 718},
        {"an offset past the left edge", 20, 300, false, {-100, 0, 0}, 50, 350},
        {"an offset that stays inside", 500, 300, false, {1, 2, 0}, 551, 352},
    };
    cGameObject* target = Add("target");
    auto* popup = new cPopupForm("popup", Root());
    cGameObject* content = Add("content", popup);
    content->Transform().SetLocalBounds(cBoundingBox({-50, -50, 0}, {50, 50, 0}));
    cGameObject* sign = Add("sign", content);
    cMatrix4 beside = cMatrix4::Identity;
    beside.SetTranslation({70, 0, 0});
    sign->Transform().SetLocalMatrix(beside);
    sign->Transform().SetLocalBounds(cBoundingBox({-20, -10, 0}, {20, 10, 0}));
    popup->SetScreenLimits(0, 0, 1024, 768);
    // With the flip off, a popup that does not fit is pushed back and does not change sides.
    popup->verticalFlip = false;
    Root()->UpdateTransforms(false, false);
    popup->OnLoaded();
    // The sign is not part of the own box. It counts for staying on the screen but does not move
    // the popup further from its target.
    ASSERT_EQ(popup->GetOwnBox().max, (cVector3{50, 50, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cMatrix4 at = cMatrix4::Identity;
        at.SetTranslation({c.tx, c.ty, 0});
        target->Transform().SetLocalMatrix(at);
        Root()->UpdateTransforms(false, false);
        // Changed after loading, so the visible parts have to be measured again at each ShowNear.
        sign->SetVisible(c.signShown);
        popup->offset = c.offset;
        popup->ShowNear(target);
        const cVector3 p = popup->Transform().GetWorldMatrix().GetTranslation();
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

TEST_F(cGameFormTest, PopupOwnBoxComesFromBboxOrTheFirstObjectWithABoxOrStaysEmpty)
{
    auto* withBox = new cPopupForm("a", Root());
    cGameObject* first = Add("first", withBox);
    first->Transform().SetLocalBounds(cBoundingBox({-5, -5, 0}, {5, 5, 0}));
    // Sits below "first" and not directly in the popup: the name is searched through the subtree
    // and wins over the first box found. It serves for measuring alone, so loading hides it.
    cGameObject* bbox = Add("bbox", first);
    bbox->Transform().SetLocalBounds(cBoundingBox({-20, -10, 0}, {20, 10, 0}));
    auto* plain = new cPopupForm("b", Root());
    Add("first", plain)->Transform().SetLocalBounds(cBoundingBox({-5, -5, 0}, {5, 5, 0}));
    auto* empty = new cPopupForm("c", Root());
    // A group first: measured by the first picture it holds, never by its own empty box.
    auto* grouped = new cPopupForm("d", Root());
    cGameObject* group = Add("window", grouped);
    // Has no box and is passed over, so "back" is the first picture that counts, and "title" after
    // it is ignored.
    Add("anchor", group);
    Add("back", group)->Transform().SetLocalBounds(cBoundingBox({-30, -20, 0}, {30, 20, 0}));
    Add("title", group)->Transform().SetLocalBounds(cBoundingBox({-5, -5, 0}, {5, 5, 0}));
    auto* bare = new cPopupForm("e", Root());
    // Neither the group nor its child has a box, so the search finds nothing and the own box stays
    // empty.
    Add("anchor", Add("window", bare));
    Root()->UpdateTransforms(false, false);
    for (cPopupForm* popup : {withBox, plain, empty, grouped, bare})
        popup->OnLoaded();
    EXPECT_EQ(withBox->GetOwnBox().max, (cVector3{20, 10, 0}));
    EXPECT_FALSE(bbox->IsVisible());
    EXPECT_EQ(plain->GetOwnBox().max, (cVector3{5, 5, 0}));
    EXPECT_TRUE(empty->GetOwnBox().IsEmpty());
    EXPECT_EQ(grouped->GetOwnBox().min, (cVector3{-30, -20, 0}));
    EXPECT_EQ(grouped->GetOwnBox().max, (cVector3{30, 20, 0}));
    EXPECT_TRUE(bare->GetOwnBox().IsEmpty());

    // An empty popup is placed as a point beside the target, not at an infinite distance.
    cGameObject* target = Add("target");
    cMatrix4 at = cMatrix4::Identity;
    at.SetTranslation({500, 300, 0});
    target->Transform().SetLocalMatrix(at);
    Root()->UpdateTransforms(false, false);
    empty->SetScreenLimits(0, 0, 1024, 768);
    empty->ShowNear(target);
    // An empty box has no half size to add, so the popup lands exactly on the target.
    EXPECT_EQ(empty->Transform().GetWorldMatrix().GetTranslation(), (cVector3{500, 300, 0}));
}

TEST_F(cGameFormTest, ScreenLimitsKeepTheValuesGivenAsNegative)
{
    auto* popup = new cPopupForm("popup", Root());
    popup->SetScreenLimits(10, 20, 1000, 700);
    // Negative values keep the old limit one by one: the right limit changes to 800, while 10, 20
    // and 700 stay.
    popup->SetScreenLimits(-1, -1, 800, -1);
    EXPECT_EQ(popup->GetScreenLimits().min, (cVector3{10, 20, 0}));
    EXPECT_EQ(popup->GetScreenLimits().max, (cVector3{800, 700, 0}));
    // NaN also keeps the old value. It compares false with everything, so a test for "below 0"
    // would let it through into the limits; the check must ask for a value of at least 0.
    popup->SetScreenLimits(std::nanf(""), 5, -1, -1);
    EXPECT_EQ(popup->GetScreenLimits().min, (cVector3{10, 5, 0}));
}

} // namespace
