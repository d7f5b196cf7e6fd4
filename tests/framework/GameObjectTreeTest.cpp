/*
 * Exercises the tree of game objects: attaching and re-parenting, lookups, the update walk,
 * deletion, and the transform pass that derives world state from local state. Most transform tests
 * change local values, run UpdateTransforms and then read world values, since a local change
 * reaches the world state through that pass. Probe objects count their callbacks to show which
 * nodes a walk reached. The last test applies the same changes to two equal trees and compares
 * them node by node, to show that skipping settled hidden branches alters no result.
 */
#include "SceneFixture.h"

#include "math/MathExpect.h"
#include "script/ScriptObjectTable.h"

#include <cmath>
#include <memory>

namespace {

using cGameObjectTree = cSceneFixture;

// Counts OnParentChanged and can run a step during its update.
class cProbe : public cGameObject
{
public:
    using cGameObject::cGameObject;
    void OnParentChanged() override { ++parentChanges; }
    // The hook runs before the base update, so it can change the tree while the parent's walk over
    // its children is still in progress.
    void Update(float dt) override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
        cGameObject::Update(dt);
    }
    int parentChanges = 0;
    int updates = 0;
    std::function<void()> onUpdate;
};

// Row 3 holds the translation, which fits the order used in these tests: world is local times the
// parent's world. The translation is written after the rotation, so the rotation call can't
// overwrite it.
cMatrix4 Placement(float angle, float x, float y, float z)
{
    cMatrix4 m = cMatrix4::Identity;
    m.SetRotationZ(angle);
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// A null entry becomes "-", so it keeps its place in the list instead of being dereferenced.
std::vector<std::string> Names(const std::vector<cGameObject*>& objects)
{
    std::vector<std::string> names;
    for (const cGameObject* object : objects)
        names.push_back(object ? object->GetName() : "-");
    return names;
}

} // namespace

TEST_F(cGameObjectTree, NewObjectIsTheLastChildAndFollowsItsParentAtOnce)
{
    cGameObject* parent = Add("parent");
    Add("first", parent);
    parent->SetVisible(false);
    parent->Transform().SetLocalMatrix(Placement(0, 5, 0, 0));
    // Brings the parent's world matrix up to date before the probe exists. The probe must then
    // report x = 5 and be hidden without any pass of its own.
    parent->UpdateTransforms(false, false);

    auto* probe = new cProbe("probe", parent);
    EXPECT_EQ(parent->GetChildren().back(), probe);
    EXPECT_FALSE(probe->IsEffectivelyVisible());
    EXPECT_EQ(probe->Transform().GetWorldMatrix().m[3][0], 5.0f);
    // The base's OnParentChanged ran during construction.
    EXPECT_EQ(probe->parentChanges, 0);
}

TEST_F(cGameObjectTree, SetParentKeepsTheWorldMatrixOrDoesNothingForTheSameParent)
{
    cGameObject* from = Add("from");
    cGameObject* to = Add("to");
    from->Transform().SetLocalMatrix(Placement(0.3f, 10, 20, 30));
    to->Transform().SetLocalMatrix(Placement(1.2f, -4, 7, 2));
    auto* probe = new cProbe("probe", from);
    probe->Transform().SetLocalMatrix(Placement(0.5f, 1, 2, 3));
    Root()->UpdateTransforms(false, false);
    // Taken as a copy, because the node's own matrix is recomputed after the move.
    const cMatrix4 world = probe->Transform().GetWorldMatrix();

    // Naming the current parent again must not send a notification, so the counter stays at 0
    // until the real move below.
    probe->SetParent(from, true);
    EXPECT_EQ(probe->parentChanges, 0);

    probe->SetParent(to, true);
    EXPECT_EQ(probe->parentChanges, 1);
    Root()->UpdateTransforms(false, false);
    // Keeping the world placement means deriving a new local matrix under a differently rotated
    // parent, so rounding calls for a small tolerance.
    EXPECT_TRUE(MatrixNear(probe->Transform().GetWorldMatrix(), world, 1e-4f));
    EXPECT_EQ(from->GetChildren().size(), 0u);
    EXPECT_EQ(to->GetChildren().back(), probe);
}

// The panel holds two children named "item" and numbered slots with a gap at 3. The duplicates
// show which match wins, and the gap shows where counting stops.
TEST_F(cGameObjectTree, LookupsByNamePathNumberAndProperty)
{
    cGameObject* panel = Add("panel");
    cGameObject* firstItem = Add("item", panel);
    Add("label", firstItem);
    cGameObject* secondItem = Add("item", panel);
    cGameObject* deepLabel = Add("icon", secondItem);
    Add("slot1", panel);
    Add("slot2", panel);
    Add("slot4", panel);
    secondItem->SetPropertyByName("object", "tracker");

    EXPECT_EQ(panel->FindChild("item"), firstItem);
    EXPECT_EQ(panel->FindChild("ite"), nullptr);
    // Depth first: the first item's subtree before the second item.
    EXPECT_EQ(panel->FindDescendant("label"), firstItem->GetChildren()[0]);
    EXPECT_EQ(panel->FindDescendant("icon"), deepLabel);
    // The search covers what lies below the panel and leaves out the panel itself.
    EXPECT_EQ(panel->FindDescendant("panel"), nullptr);
    // Only the first "item" is searched.
    EXPECT_EQ(panel->FindByPath("item/icon"), nullptr);
    EXPECT_EQ(panel->FindByPath("item/label"), firstItem->GetChildren()[0]);
    EXPECT_EQ(panel->FindByPath("item"), panel->FindChild("item"));
    // A trailing slash still yields the object found so far, while a leading slash makes the
    // lookup fail.
    EXPECT_EQ(panel->FindByPath("item/"), firstItem);
    EXPECT_EQ(panel->FindByPath("/item"), nullptr);

    std::vector<cGameObject*> numbered;
    // Counting starts at 1 and ends at the first missing number: slot1 and slot2 are found, slot3
    // is not, so slot4 is never reached.
    panel->FindNumberedChildren(numbered, "slot", 1);
    EXPECT_EQ(Names(numbered), (std::vector<std::string>{"slot1", "slot2"}));
    std::vector<cGameObject*> listed;
    // The results follow the order of the requested names, with null in the place of a name that
    // isn't found. Callers can therefore match results to names by index.
    panel->FindChildren({"slot2", "nothing", "item"}, listed);
    EXPECT_EQ(listed, (std::vector<cGameObject*>{panel->FindChild("slot2"), nullptr, firstItem}));

    EXPECT_EQ(panel->FindChildByProperty("object", "tracker"), secondItem);
    // The stored text has to match in full, so a prefix of "tracker" finds nothing.
    EXPECT_EQ(panel->FindChildByProperty("object", "tracke"), nullptr);
}

// The update walk: pending deletions go at once, other changes end the walk.
TEST_F(cGameObjectTree, UpdateRemovesPendingChildrenAndStopsWhenTheChildrenChange)
{
    auto* parent = new cProbe("parent", Root());
    auto* a = new cProbe("a", parent);
    auto* b = new cProbe("b", parent);
    auto* c = new cProbe("c", parent);

    b->DeleteLater();
    // Removing b doesn't end the walk: c, which follows it, still gets its update in the same
    // frame.
    Manager()->Update(0.1f);
    EXPECT_EQ(Names(parent->GetChildren()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(c->updates, 1);

    // a moves d elsewhere: the walk ends after a, so c waits a frame; d is updated
    // under its new parent.
    cGameObject* elsewhere = Add("elsewhere");
    // d joins before the walk starts, so its arrival doesn't disturb it. The children are then a,
    // c and d, and "elsewhere" comes after "parent" under the root. That is why d, moved there by
    // a, is still updated once in this frame.
    auto* d = new cProbe("d", parent);
    a->onUpdate = [&] {
        d->SetParent(elsewhere, false);
        a->onUpdate = nullptr;
    };
    Manager()->Update(0.1f);
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(d->updates, 1);
    Manager()->Update(0.1f);
    EXPECT_EQ(c->updates, 2);
}

TEST_F(cGameObjectTree, PendingChildrenOfAHiddenParentWaitForItsNextUpdate)
{
    cGameObject* parent = Add("parent");
    cGameObject* child = Add("child", parent);
    child->DeleteLater();
    parent->SetVisible(false);
    Manager()->Update(0.1f);
    // This has to be a fatal check: had the child already been deleted, the next line would read
    // freed memory.
    ASSERT_EQ(parent->GetChildren().size(), 1u);
    EXPECT_TRUE(child->IsDeletePending());
    parent->SetVisible(true);
    Manager()->Update(0.1f);
    EXPECT_TRUE(parent->GetChildren().empty());
}

// The handlers log names as they fire, so the log gives the order of destruction. The parent's
// handler runs while its children still exist; then "three", "two" and "one" follow, the reverse
// of their creation.
TEST_F(cGameObjectTree, DestructionFiresOnDeleteParentFirstThenDeletesChildrenLastFirst)
{
    static std::vector<std::string>* log;
    std::vector<std::string> events;
    log = &events;
    struct Recorder
    {
        static void OnDelete(cGameObject* object) { log->push_back(object->GetName()); }
    };
    cGameObject* parent = Add("parent");
    for (const char* name : {"one", "two", "three"})
        Add(name, parent)->SetEventHandler("on_delete", MakeDelegate(&Recorder::OnDelete));
    parent->SetEventHandler("on_delete", MakeDelegate(&Recorder::OnDelete));
    delete parent;
    EXPECT_EQ(events, (std::vector<std::string>{"parent", "three", "two", "one"}));
    // Deleting an object directly also takes it out of its parent's list, so the root is left with
    // no dangling entry.
    EXPECT_TRUE(Root()->FindChild("parent") == nullptr);
}

TEST_F(cGameObjectTree, ScriptHandlesOfDeletedObjectsResolveToNothing)
{
    cGameObject* object = Add("scripted");
    // The id is a plain number and may be kept after the object is gone, unlike the pointer.
    // Resolving it is how a holder learns that the object no longer exists.
    const int32_t id = cScriptObjectTable::Get().IdOf(object);
    EXPECT_EQ(cScriptObjectTable::Get().Resolve<cGameObject>(id), object);
    delete object;
    EXPECT_EQ(cScriptObjectTable::Get().Resolve<cGameObject>(id), nullptr);
}

TEST_F(cGameObjectTree, TransformPassFollowsParentsAndKeepsColoursAtTheirMinimum)
{
    cGameObject* parent = Add("parent");
    cGameObject* child = Add("child", parent);
    cGameObject* grandchild = Add("grandchild", child);
    parent->Transform().SetLocalColor({1.0f, 0.5f, 1.0f, 0.5f});
    child->Transform().SetLocalColor({0.2f, 1.0f, 1.0f, 1.0f});
    parent->Transform().SetLocalMatrix(Placement(0, 0, 0, 40));
    Root()->UpdateTransforms(false, false);
    // Each component is the smaller of the parent's and the child's: red 0.2 comes from the child,
    // green 0.5 and alpha 0.5 from the parent.
    EXPECT_EQ(child->Transform().GetWorldColor(), cColor(0.2f, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(grandchild->Transform().GetWorldZ(), 40.0f);

    // Only the parent is dirty; the descendants follow all the same.
    parent->Transform().SetLocalMatrix(Placement(0, 0, 0, 70));
    Root()->UpdateTransforms(false, false);
    EXPECT_EQ(grandchild->Transform().GetWorldZ(), 70.0f);
    EXPECT_TRUE(grandchild->Transform().MatrixChanged());

    // The world matrix asked for under a rotated parent is the one obtained.
    parent->Transform().SetLocalMatrix(Placement(0.7f, 3, -2, 9));
    Root()->UpdateTransforms(false, false);
    const cMatrix4 wanted = Placement(-0.4f, 11, 12, 13);
    child->Transform().SetWorldMatrix(wanted);
    Root()->UpdateTransforms(false, false);
    EXPECT_TRUE(MatrixNear(child->Transform().GetWorldMatrix(), wanted, 1e-4f));
    cMatrix4 product;
    // Repeats the product by hand to show that SetWorldMatrix also left a local matrix which leads
    // to the wanted world under this parent, not just a world value that the next parent change
    // would lose.
    child->Transform().GetLocalMatrix().MultiplyTo(product, parent->Transform().GetWorldMatrix());
    EXPECT_TRUE(MatrixNear(product, wanted, 1e-4f));
}

// Covers the case where only the translation row of a local matrix changes. A tolerance of zero
// demands exactly the values of the full product, for the child and for the grandchild below it,
// whether or not the parent moved as well.
TEST_F(cGameObjectTree, AMovedTranslationAloneGivesTheFullProductAndFollowsAParentThatMoved)
{
    cGameObject* parent = Add("parent");
    cGameObject* child = Add("child", parent);
    cGameObject* grandchild = Add("grandchild", child);
    parent->Transform().SetLocalMatrix(Placement(0.7f, 3, -2, 9));
    child->Transform().SetLocalMatrix(Placement(-0.4f, 5, 6, 7));
    grandchild->Transform().SetLocalMatrix(Placement(0.2f, 1, 2, 3));
    Root()->UpdateTransforms(false, false);

    struct sStep
    {
        const char* what;
        // Moves the parent before the child's translation moves; null leaves it.
        std::function<void()> moveParent;
        // The pass runs over the child's subtree alone, not from the root.
        bool childPassOnly;
    };
    const std::vector<sStep> steps = {
        {"translation alone", nullptr, false},
        {"parent moved in the same pass", [&] { parent->Transform().SetLocalMatrix(Placement(0.3f, 8, 1, -4)); },
         false},
        {"parent placed, pass over the child only",
         [&] { parent->Transform().SetWorldMatrix(Placement(-1.1f, -6, 4, 2)); }, true},
    };
    // Grows by 7.5 each step (10, 17.5, 25), so a result left over from the step before can't
    // match.
    float x = 10.0f;
    for (const sStep& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.moveParent)
            step.moveParent();
        const uint32_t version = child->Transform().GetWorldVersion();
        // Writing through this reference doesn't tell the node anything, so MarkTranslationDirty
        // has to follow. It fits here because the rotation part stays untouched.
        cMatrix4& local = child->Transform().LocalMatrix();
        local.m[3][0] = x;
        local.m[3][1] = -x;
        x += 7.5f;
        child->Transform().MarkTranslationDirty();
        (step.childPassOnly ? child : Root())->UpdateTransforms(false, false);

        cMatrix4 wanted, wantedBelow;
        child->Transform().GetLocalMatrix().MultiplyTo(wanted, parent->Transform().GetWorldMatrix());
        grandchild->Transform().GetLocalMatrix().MultiplyTo(wantedBelow, wanted);
        EXPECT_TRUE(MatrixNear(child->Transform().GetWorldMatrix(), wanted, 0.0f));
        EXPECT_TRUE(MatrixNear(grandchild->Transform().GetWorldMatrix(), wantedBelow, 0.0f));
        // The version must move with the matrix, so that whoever compares versions notices the
        // change.
        EXPECT_NE(child->Transform().GetWorldVersion(), version);
    }

    // Once the placed parent has had its own pass, a pass with nothing to do leaves the world as it is.
    Root()->UpdateTransforms(false, false);
    const uint32_t version = child->Transform().GetWorldVersion();
    Root()->UpdateTransforms(false, false);
    EXPECT_EQ(child->Transform().GetWorldVersion(), version);

    // Without a parent, the moved translation is the world's own.
    auto loose = std::make_unique<cGameObject>("loose", nullptr);
    loose->Transform().SetLocalMatrix(Placement(0.5f, 1, 2, 3));
    loose->UpdateTransforms(false, false);
    // Only y changes, from 2 to 42, so the expected world is the original placement with that one
    // value replaced.
    loose->Transform().LocalMatrix().m[3][1] = 42.0f;
    loose->Transform().MarkTranslationDirty();
    loose->UpdateTransforms(false, false);
    EXPECT_TRUE(MatrixNear(loose->Transform().GetWorldMatrix(), Placement(0.5f, 1, 42, 3), 0.0f));
}

namespace {

// The same small tree twice: a visible top with a shown leaf and a hidden branch, which
// holds a nested hidden branch of its own.
struct sPassTree
{
    // The branches are hidden after their children exist. Neither tree has had a pass when the
    // constructor returns, so the caller runs one before comparing.
    explicit sPassTree(cGameObject* root)
    {
        top = new cGameObject("top", root);
        shown = new cGameObject("shown", top);
        hidden = new cGameObject("hidden", top);
        mid = new cGameObject("mid", hidden);
        deep = new cGameObject("deep", mid);
        leaf = new cGameObject("leaf", deep);
        inner = new cGameObject("inner", mid);
        new cGameObject("inner_leaf", inner);
        side = new cGameObject("side", hidden);
        hidden->SetVisible(false);
        inner->SetVisible(false);
        mid->Transform().SetLocalMatrix(Placement(0.4f, 3, 4, 5));
        deep->Transform().SetLocalColor({0.5f, 1, 1, 0.75f});
    }
    // Plain pointers into the tree, whose nodes hang under the root given to the constructor. The
    // cases move nodes about but delete none, so the pointers stay valid throughout.
    cGameObject *top, *shown, *hidden, *mid, *deep, *leaf, *inner, *side;
};

// Asks for a pass on each node, hidden ones included, without changing any local value. The pass
// then has no settled branch to leave out.
void RaiseAll(cGameObject* object)
{
    object->Transform().RequestPass();
    for (cGameObject* child : object->GetChildren())
        RaiseAll(child);
}

// Walks both trees in step and compares with zero tolerance. Versions and change flags count too,
// so a node recomputed in one tree but not in the other shows up even if its matrix is equal. The
// fatal checks on name and child count keep the walk aligned and the index below in range. The
// nested traces give the path to a failing node.
void ExpectSamePassResults(cGameObject* a, cGameObject* b)
{
    SCOPED_TRACE(a->GetName());
    ASSERT_EQ(a->GetName(), b->GetName());
    cTransformNode& x = a->Transform();
    cTransformNode& y = b->Transform();
    EXPECT_TRUE(MatrixNear(x.GetWorldMatrix(), y.GetWorldMatrix(), 0.0f));
    EXPECT_EQ(x.GetWorldColor(), y.GetWorldColor());
    EXPECT_EQ(x.GetWorldVersion(), y.GetWorldVersion());
    EXPECT_EQ(x.MatrixChanged(), y.MatrixChanged());
    EXPECT_EQ(x.ColorChanged(), y.ColorChanged());
    EXPECT_EQ(x.IsWorldBoxDirty(), y.IsWorldBoxDirty());
    EXPECT_EQ(a->IsEffectivelyVisible(), b->IsEffectivelyVisible());
    EXPECT_EQ(a->IsEffectivelyEnabled(), b->IsEffectivelyEnabled());
    ASSERT_EQ(a->GetChildren().size(), b->GetChildren().size());
    for (size_t i = 0; i < a->GetChildren().size(); ++i)
        ExpectSamePassResults(a->GetChildren()[i], b->GetChildren()[i]);
}

} // namespace

TEST_F(cGameObjectTree, TransformPassGivesTheSameResultsWhenItLeavesOutSettledHiddenSubtrees)
{
    // One tree takes the pass as it runs; the other has every node asking for it, so the
    // pass visits all of it as a pass without the shortcut would.
    sPassTree quick(Root()), full(Root());
    Root()->UpdateTransforms(false, false);
    struct sCase
    {
        const char* what;
        std::function<void(sPassTree&)> change;
    };
    // The cases build on each other, so their order matters. "Enabled inside" undoes the case
    // before it, "moved in" picks up the leaf that "moved out" left under another parent, and
    // "attached screen shown" needs the object attached by an earlier case.
    const std::vector<sCase> cases = {
        {"nothing changed", [](sPassTree&) {}},
        {"local matrix inside", [](sPassTree& t) { t.deep->Transform().SetLocalMatrix(Placement(0.2f, 1, 2, 3)); }},
        {"translation alone inside",
         [](sPassTree& t) {
             t.deep->Transform().LocalMatrix().m[3][0] = 9;
             t.deep->Transform().MarkTranslationDirty();
         }},
        {"world matrix placed inside", [](sPassTree& t) { t.leaf->Transform().SetWorldMatrix(Placement(1, 7, 8, 9)); }},
        {"colour inside", [](sPassTree& t) { t.mid->Transform().SetLocalColor({1, 0.25f, 1, 0.5f}); }},
        {"disabled inside", [](sPassTree& t) { t.deep->SetEnabled(false); }},
        {"enabled inside", [](sPassTree& t) { t.deep->SetEnabled(true); }},
        {"parent disabled", [](sPassTree& t) { t.top->SetEnabled(false); }},
        {"parent enabled", [](sPassTree& t) { t.top->SetEnabled(true); }},
        {"parent moved", [](sPassTree& t) { t.top->Transform().SetLocalMatrix(Placement(-0.3f, 5, 6, 7)); }},
        {"parent tinted", [](sPassTree& t) { t.top->Transform().SetLocalColor({0.5f, 0.5f, 1, 1}); }},
        {"nested hidden shown", [](sPassTree& t) { t.inner->SetVisible(true); }},
        {"nested hidden hidden again", [](sPassTree& t) { t.inner->SetVisible(false); }},
        {"branch shown", [](sPassTree& t) { t.hidden->SetVisible(true); }},
        {"changed while shown", [](sPassTree& t) { t.leaf->Transform().SetLocalColor({1, 1, 0.5f, 1}); }},
        {"branch hidden again", [](sPassTree& t) { t.hidden->SetVisible(false); }},
        {"settled again", [](sPassTree&) {}},
        {"moved within", [](sPassTree& t) { t.side->SetParent(t.deep, false); }},
        {"moved out", [](sPassTree& t) { t.leaf->SetParent(t.shown, true); }},
        {"moved in", [](sPassTree& t) { t.leaf->SetParent(t.inner, false); }},
        {"built apart with a change of its own, attached",
         [](sPassTree& t) {
             // The colour change is made on a child while the pair is still apart from the tree.
             // Attaching it must carry that pending work along, or the hidden branch would look
             // settled and be skipped.
             auto* loose = new cGameObject("loose", nullptr);
             (new cGameObject("loose_child", loose))->Transform().SetLocalColor({0.5f, 1, 1, 1});
             loose->SetParent(t.deep, false);
         }},
        {"shown with its parent in one step",
         [](sPassTree& t) {
             // The outer branch is shown before the inner one, and the inner one by property text.
             // This covers both ways of setting visibility within a single step.
             t.hidden->SetVisible(true);
             t.inner->SetPropertyByName("visible", "true");
         }},
        {"hidden with its parent in one step",
         [](sPassTree& t) {
             // Here the inner branch goes first, while its parent is still shown; the case above
             // used the opposite order.
             t.inner->SetPropertyByName("visible", "false");
             t.hidden->SetVisible(false);
         }},
        // As the loading thread hands a screen over: built apart, hidden, brought up to date
        // on its own, then attached by the re-parent queue.
        {"built apart hidden and settled, attached",
         [](sPassTree& t) {
             auto* loose = new cGameObject("loose_hidden", nullptr);
             loose->SetVisible(false);
             (new cGameObject("loose_leaf", loose))->Transform().SetLocalMatrix(Placement(0.7f, 2, 0, 1));
             loose->UpdateTransforms(true, true);
             loose->SetParent(t.shown, false);
         }},
        {"attached screen shown", [](sPassTree& t) { t.shown->FindChild("loose_hidden")->SetVisible(true); }},
        {"pass over the subtree alone first",
         [](sPassTree& t) {
             // The change sits on mid, but the early pass covers only deep, which lies below it.
             // The pass from the root must still find mid and finish the rest of the branch.
             t.mid->Transform().SetLocalMatrix(Placement(0.9f, -1, -2, -3));
             cSceneManager::Get()->UpdateTransforms(t.deep);
         }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(quick);
        c.change(full);
        // Repeated for each case, because a pass settles what it visits and some cases add new
        // nodes.
        RaiseAll(full.top);
        // What a hit test reads before the next pass is the same too.
        ExpectSamePassResults(quick.top, full.top);
        Root()->UpdateTransforms(false, false);
        ExpectSamePassResults(quick.top, full.top);
        // The shortcut took part: a hidden branch is left settled for the next pass.
        if (!quick.hidden->IsVisible()) {
            // Applies while the branch is hidden. Without it, a pass that visited everything would
            // also satisfy the comparisons, and the test would not show that anything can be
            // skipped.
            EXPECT_FALSE(quick.hidden->Transform().IsPassPending());
        }
    }
}
