/*
 * Checks how calls and questions about animations spread from an object over its subtree, and how
 * hidden branches count. Small visuals with a settable state stand in for real animations, and the
 * tests attach them to objects, change the tree or the visuals, and compare the answers. The
 * second test runs the walk that remembers its last find beside the plain walk after every change.
 * The visuals are locals of the tests, so they are detached from their objects before they go.
 */
#include "SceneFixture.h"

#include "framework/SubtreeWalk.h"

namespace {

using cVisualTreeBroadcast = cSceneFixture;

// One animation at a time, with a length and a time.
class cAnimatedVisual : public cVisual
{
public:
    cAnimatedVisual(std::string name, float length) : m_name(std::move(name)), m_length(length) {}
    float GetAnimationLength() const override { return m_length; }
    float GetAnimationTime() const override { return m_time; }
    void PlayAnimation(const std::string& name) override
    {
        m_name = name;
        m_playing = true;
    }
    void PauseAnimation() override { m_playing = false; }
    void ResumeAnimation() override { m_playing = true; }
    // The phase is a fraction of the length: 0.5 of a 2 s animation puts the time at 1 s.
    void SetAnimationPhase(float fraction) override { m_time = fraction * m_length; }
    bool IsPlaying() const override { return m_playing; }
    bool IsAnimationPlaying(const std::string& name) const override { return m_playing && name == m_name; }
    bool IsCurrentAnimation(const std::string& name) const override { return name == m_name; }
    const std::string& GetAnimationName() const override { return m_name; }

private:
    std::string m_name;
    float m_length;
    float m_time = 0.0f;
    bool m_playing = false;
};

} // namespace

TEST_F(cVisualTreeBroadcast, CallsReachTheSubtreeAndQuestionsOnlyItsVisiblePart)
{
    cGameObject* form = Add("form");
    cGameObject* plain = Add("plain", form);
    cGameObject* label = Add("label", plain);
    cGameObject* hidden = Add("hidden", form);
    hidden->SetVisible(false);
    cAnimatedVisual labelVisual("idle", 2.0f), hiddenVisual("idle", 5.0f);
    label->SetVisual(&labelVisual);
    hidden->SetVisual(&hiddenVisual);

    // The form has no visual of its own, and the name reads empty although the label below it
    // holds "idle".
    EXPECT_EQ(form->VisualTree().GetAnimationName(), "");
    form->VisualTree().PlayAnimation("appear");
    EXPECT_TRUE(hiddenVisual.IsPlaying());
    EXPECT_TRUE(form->VisualTree().IsAnimationPlaying("appear"));
    // The longest length takes in the hidden child as well: 5 and not the label's 2. Visibility
    // matters for the questions about playing.
    EXPECT_FLOAT_EQ(form->VisualTree().GetMaxAnimationLength(), 5.0f);

    labelVisual.PauseAnimation();
    // Only the hidden child still plays: the visible part of the tree is at rest.
    EXPECT_FALSE(form->VisualTree().IsAnyAnimationPlaying());
    EXPECT_FLOAT_EQ(form->VisualTree().GetMaxCurrentAnimationLength("appear"), 5.0f);

    // From here the two visuals differ in name, "appear" on the label and "disappear" on the
    // hidden child, so a call by name must touch one and leave the other.
    hidden->VisualTree().PlayAnimation("disappear");
    form->VisualTree().SetNamedAnimationPhase("appear", 0.5f);
    EXPECT_FLOAT_EQ(labelVisual.GetAnimationTime(), 1.0f);
    EXPECT_FLOAT_EQ(hiddenVisual.GetAnimationTime(), 0.0f);
    form->VisualTree().PauseNamedAnimation("disappear");
    EXPECT_FALSE(hiddenVisual.IsPlaying());
    form->VisualTree().ResumeAnimation();
    EXPECT_TRUE(labelVisual.IsPlaying() && hiddenVisual.IsPlaying());
    EXPECT_FLOAT_EQ(form->VisualTree().GetMaxAnimationTime(), 1.0f);

    // The objects stay in the scene after this test returns, so they must not keep pointers to the
    // local visuals.
    label->SetVisual(nullptr);
    hidden->SetVisual(nullptr);
}

// The remembered walk answers as the plain one while the tree changes under the path it
// keeps: the object found hides, stops, or its place in the sequence goes.
TEST_F(cVisualTreeBroadcast, RememberedWalkFollowsTheTree)
{
    cGameObject* form = Add("form");
    cGameObject* first = Add("first", form);
    cGameObject* group = Add("group", form);
    cGameObject* deep = Add("deep", group);
    cAnimatedVisual firstVisual("idle", 1.0f), deepVisual("idle", 1.0f);
    first->SetVisual(&firstVisual);
    deep->SetVisual(&deepVisual);
    // The check for a visual is needed because the walk also visits the form and the group, which
    // have none.
    const auto playing = [](cGameObject& o) { return o.GetVisual() && o.GetVisual()->IsPlaying(); };
    std::vector<uint32_t> lastFound;
    // Each call runs both walks and compares them, so every step below tests the agreement as well
    // as the answer itself.
    const auto remembered = [&] {
        const bool answer = AnyInVisibleSubtreeRemembered(form, playing, lastFound);
        EXPECT_EQ(answer, AnyInVisibleSubtree(form, playing));
        return answer;
    };

    EXPECT_FALSE(remembered());
    deepVisual.PlayAnimation("idle");
    EXPECT_TRUE(remembered());
    // The path holds child indices from the form downwards: 1 is the group, the second child, and
    // 0 is the first child inside it.
    EXPECT_EQ(lastFound, (std::vector<uint32_t>{1, 0}));
    // The remembered object still plays, but its parent is hidden now, so the kept path must be
    // checked for visibility all the way down.
    group->SetVisible(false);
    EXPECT_FALSE(remembered());
    group->SetVisible(true);
    firstVisual.PlayAnimation("idle");
    EXPECT_TRUE(remembered());
    deepVisual.PauseAnimation();
    EXPECT_TRUE(remembered());
    EXPECT_EQ(lastFound, (std::vector<uint32_t>{0}));
    // The first child goes: its index now names the group, which does not play.
    first->SetVisual(nullptr);
    delete first;
    EXPECT_FALSE(remembered());
    deepVisual.ResumeAnimation();
    EXPECT_TRUE(remembered());
    deep->SetVisual(nullptr);
    // The path found last led through the group. Now the form has no children at all, so an index
    // kept from before must not be followed.
    delete group;
    EXPECT_FALSE(remembered());
}
