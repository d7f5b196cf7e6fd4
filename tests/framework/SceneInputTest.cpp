/*
 * Drives the scene manager's input pass and mouse picking over small trees built in a fresh
 * manager for each test. Probe objects write their pre-input and handling calls into a log local
 * to the test, which is compared with the exact walk order. The capture cases change who may
 * handle input, the picking test sets a mouse ray by hand and asks objects whether they are under
 * it, and the last test counts event calls over repeated passes.
 */
#include "SceneFixture.h"

#include "framework/CustomShape.h"

namespace {

using cSceneInput = cSceneFixture;

// Logs "pre:<name>" and "handle:<name>"; its handler may block its subtree or consume.
class cInputProbe : public cGameObject
{
public:
    cInputProbe(const std::string& name, cGameObject* parent, std::vector<std::string>& log)
        : cGameObject(name, parent), m_log(log)
    {
    }
    void PreInput() override { m_log.push_back("pre:" + GetName()); }
    bool HandleInput() override
    {
        m_log.push_back("handle:" + GetName());
        // Consuming ends the whole pass, not just the subtree: once a1 consumes, the later
        // siblings of its parent do not even get PreInput.
        if (consume)
            cSceneManager::ConsumeInput();
        return block;
    }
    bool block = false;
    bool consume = false;

private:
    std::vector<std::string>& m_log;
};

// A box from (-1, -1, -1) to (1, 1, 1) whose hit point is the box's centre.
class cUnitBox : public cCustomShape
{
public:
    cBoundingBox GetBounds() const override { return cBoundingBox({-1, -1, -1}, {1, 1, 1}); }
    // True for every ray, so the misses expected in the picking test must come from the bounds and
    // not from the shape's own test.
    bool HitTest(const cRay&) const override { return true; }
    bool Intersect(const cRay&, cVector3& point) const override
    {
        point = {};
        return true;
    }
};

} // namespace

TEST_F(cSceneInput, CaptureBlockingAndConsumingDecideWhoHandlesInput)
{
    std::vector<std::string> log;
    auto* a = new cInputProbe("a", Root(), log);
    auto* a1 = new cInputProbe("a1", a, log);
    auto* blocker = new cInputProbe("blocker", Root(), log);
    new cInputProbe("blocked", blocker, log);
    auto* modal = new cInputProbe("modal", Root(), log);
    new cInputProbe("m1", modal, log);
    auto* hidden = new cInputProbe("hidden", Root(), log);
    // Neither this object nor the disabled one appears in any expected log: the walk gives them no
    // PreInput and no HandleInput.
    hidden->SetVisible(false);
    auto* disabled = new cInputProbe("disabled", Root(), log);
    disabled->SetEnabled(false);
    // Returning true stops handling below the blocker only. "blocked" still gets its PreInput, and
    // the next sibling, modal, handles input as usual.
    blocker->block = true;

    struct
    {
        const char* what;
        cGameObject* capture;
        cInputProbe* consumer;
        std::vector<std::string> expected;
    } cases[] = {
        {"free",
         nullptr,
         nullptr,
         {"pre:a", "handle:a", "pre:a1", "handle:a1", "pre:blocker", "handle:blocker", "pre:blocked", "pre:modal",
          "handle:modal", "pre:m1", "handle:m1"}},
        {"captured",
         modal,
         nullptr,
         {"pre:a", "pre:a1", "pre:blocker", "pre:blocked", "pre:modal", "handle:modal", "pre:m1", "handle:m1"}},
        {"consumed", nullptr, a1, {"pre:a", "handle:a", "pre:a1", "handle:a1"}},
    };
    for (const auto& c : cases) {
        log.clear();
        if (c.capture)
            c.capture->SetInputCapture(true);
        if (c.consumer)
            c.consumer->consume = true;
        Manager()->ProcessInput();
        EXPECT_EQ(log, c.expected) << c.what;
        // Undone after each pass, since all cases share one tree and the next case must start
        // without capture or consumer.
        if (c.capture)
            c.capture->SetInputCapture(false);
        if (c.consumer)
            c.consumer->consume = false;
    }
}

TEST_F(cSceneInput, CaptureStackHoldsEachObjectOnceAndForgetsDeletedOnes)
{
    cGameObject* a = Add("a");
    cGameObject* b = Add("b");
    // The stack goes a, then still a, then a b. Setting a again moves it to the top (b a), and
    // releasing it leaves b. Had a been held twice, it would still be there after b is deleted and
    // the top would not be null.
    Manager()->SetCapture(a, true);
    Manager()->SetCapture(a, true);
    Manager()->SetCapture(b, true);
    EXPECT_EQ(Manager()->GetCaptureTop(), b);
    Manager()->SetCapture(a, true);
    EXPECT_EQ(Manager()->GetCaptureTop(), a);
    Manager()->SetCapture(a, false);
    EXPECT_EQ(Manager()->GetCaptureTop(), b);
    delete b;
    EXPECT_EQ(Manager()->GetCaptureTop(), nullptr);
}

TEST_F(cSceneInput, MouseRayIsTakenIntoTheObjectSpaceForPicking)
{
    cGameObject* parent = Add("parent");
    cGameObject* target = Add("target", parent);
    cUnitBox box;
    target->Transform().CollisionShape().SetCustom(&box);
    cMatrix4 placement = cMatrix4::Identity;
    // Scale 10 and a shift of 100 along x put the box at x 90 to 110 and z -10 to 10. The ray from
    // z -50 becomes local z -5; a direction of 100 becomes 10 and passes through, while 20 becomes
    // 2 and ends at -3, short of the face at -1.
    placement.m[0][0] = placement.m[1][1] = placement.m[2][2] = 10.0f;
    placement.m[3][0] = 100.0f;
    target->Transform().SetLocalMatrix(placement);
    Root()->UpdateTransforms(false, false);

    struct
    {
        cVector3 origin, direction;
        bool hit;
    } cases[] = {
        {{100, 0, -50}, {0, 0, 100}, true},   // straight through the box
        {{100, 0, -50}, {0, 0, 20}, false},   // stops short of it
        {{0, 0, -50}, {0, 0, 100}, false},    // beside it
        {{105, 5, -50}, {0, 0, 100}, true},   // through a corner region
    };
    for (const auto& c : cases) {
        Manager()->SetMouseRay(c.origin, c.direction);
        const cRay local = target->GetLocalMouseRay();
        EXPECT_NEAR(local.origin.x, (c.origin.x - 100) / 10, 1e-5f);
        EXPECT_NEAR(local.direction.z, c.direction.z / 10, 1e-5f);
        EXPECT_EQ(target->IsUnderMouse(), c.hit) << c.origin.x << " " << c.direction.z;
        // The parent has no shape of its own but a child under the mouse.
        EXPECT_EQ(parent->IsUnderMouse(), c.hit);
    }
    // The same ray hit in the first case, so the miss now shows that a disabled child no longer
    // counts for its parent.
    target->SetEnabled(false);
    Manager()->SetMouseRay({100, 0, -50}, {0, 0, 100});
    EXPECT_FALSE(parent->IsUnderMouse());
}

// The input walk fires "on_input" only while a handler is set: set, cleared, set again.
TEST_F(cSceneInput, OnInputFiresWhileItsHandlerIsSet)
{
    struct Counter
    {
        int calls = 0;
        void On(cGameObject*) { ++calls; }
    } counter;
    cGameObject* object = Add("object");
    const cDelegateRef handler = MakeDelegate(&counter, &Counter::On);
    // The counter is not reset between steps, so the numbers are running totals: the pass without
    // a handler leaves 1, the next makes 2.
    const struct
    {
        bool set;
        int calls;
    } steps[] = {{true, 1}, {false, 1}, {true, 2}};
    for (const auto& step : steps) {
        object->SetEventHandler("on_input", step.set ? handler : cDelegateRef());
        Manager()->ProcessInput();
        EXPECT_EQ(counter.calls, step.calls) << step.set;
    }
}
