/*
 * Checks which objects a render pass draws, in what order and with which camera. Objects are
 * placed with a sort key, opacity, alpha and depth; updating the transforms works out their world
 * values; collecting then turns the tree into a list of items that is sorted and drawn. Some tests
 * read the log of actual draws, others inspect the list before drawing. The last test covers the
 * factory that makes objects by type name.
 */
#include "SceneFixture.h"

#include "../graphics/ScopedGraphics.h"
#include "framework/GameClearZ.h"
#include "graphics/camera/Camera.h"

namespace {

using cSceneRendering = cSceneFixture;

// Sets everything the draw order depends on and returns the object, so a call can wrap the
// construction. The depth goes into the translation row, and the colour stays white so that only
// alpha varies.
cGameObject* Placed(cGameObject* object, int32_t sortKey, bool opaque, float alpha, float z)
{
    object->SetSortKey(sortKey);
    object->SetOpaque(opaque);
    object->Transform().SetLocalColor({1, 1, 1, alpha});
    cMatrix4 m = cMatrix4::Identity;
    m.m[3][2] = z;
    object->Transform().SetLocalMatrix(m);
    return object;
}

// Notes the camera current when it is drawn, then forgets it on the device, so a
// camera applied again for the next item would show.
class cCameraProbe : public cVisual
{
public:
    explicit cCameraProbe(std::vector<const cCamera*>& seen) : m_seen(seen) {}
    void Render() override
    {
        m_seen.push_back(GetGraphics()->GetCurrentCamera());
        GetGraphics()->SetCurrentCamera(nullptr);
    }

private:
    std::vector<const cCamera*>& m_seen;
};

// Hands its own camera to the objects collected after it, as camera objects do.
class cCameraObject : public cGameObject
{
public:
    using cGameObject::cGameObject;
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override
    {
        // Set before the base collects, so this object's subtree goes out with the new camera.
        // Being a reference, it also stays in force for whatever the walk reaches afterwards.
        camera = &m_camera;
        cGameObject::CollectRenderItems(list, camera);
    }
    cCamera m_camera;
};

} // namespace

TEST_F(cSceneRendering, ItemsAreDrawnBySortKeyOpacityAndDepth)
{
    std::vector<std::string> log;
    // Keys run -1, 0, 5. Within key 0 the opaque "solid" comes first, then the others by falling
    // z: 30, 20, 10. "seethrough" is flagged opaque, but an alpha of 0.99 puts it among the
    // transparent ones. "late" and "late2" tie and keep their tree order, and "gone" is too faint
    // to be drawn at all.
    struct
    {
        const char* name;
        int32_t sortKey;
        bool opaque;
        float alpha;
        float z;
    } objects[] = {
        {"late", 5, false, 1.0f, 0},       {"early", -1, false, 1.0f, 0},  {"late2", 5, false, 1.0f, 0},
        {"near", 0, false, 1.0f, 10},      {"far", 0, false, 1.0f, 20},    {"seethrough", 0, true, 0.99f, 30},
        {"solid", 0, true, 1.0f, 5},       {"gone", 0, true, 0.0001f, 99},
    };
    for (const auto& o : objects)
        Placed(new cLoggingObject(o.name, Root(), log), o.sortKey, o.opaque, o.alpha, o.z);
    // The world values must be current before rendering. The log is cleared afterwards because the
    // visuals log their updates too, and only draws are compared.
    Manager()->Update(0);
    log.clear();
    Manager()->Render();
    EXPECT_EQ(log, (std::vector<std::string>{"render:early", "render:solid", "render:seethrough", "render:far",
                                             "render:near", "render:late", "render:late2"}));
}

TEST_F(cSceneRendering, CollectingDrawsNothingUntilTheCollectedListIsDrawn)
{
    std::vector<std::string> log;
    // Added in the reverse of their sort keys, so the expected order cannot come from the tree
    // alone.
    Placed(new cLoggingObject("second", Root(), log), 1, false, 1.0f, 0);
    Placed(new cLoggingObject("first", Root(), log), 0, false, 1.0f, 0);
    Manager()->Update(0);
    log.clear();
    // A second collection replaces the first list rather than adding to it.
    for (int pass = 0; pass < 2; ++pass)
        Manager()->Renderer().Collect(Root());
    EXPECT_TRUE(log.empty());
    std::vector<std::string> collected;
    for (const RenderItem& item : Manager()->Renderer().Items())
        collected.push_back(item.object->GetName());
    // Two passes over two objects still give two items, already in sorted order before anything is
    // drawn.
    EXPECT_EQ(collected, (std::vector<std::string>{"first", "second"}));
    Manager()->Renderer().DrawCollected();
    EXPECT_EQ(log, (std::vector<std::string>{"render:first", "render:second"}));
}

TEST_F(cSceneRendering, CollectionKeysFollowTheWorldAlphaOfTheSubtree)
{
    std::vector<std::string> log;
    // The child is opaque in itself, but its world alpha is 0.5 through this parent, so its key
    // lacks the opaque bit.
    cGameObject* half = Placed(new cLoggingObject("half", Root(), log), 0, false, 0.5f, 0);
    Placed(new cLoggingObject("opaqueChild", half, log), 0, true, 1.0f, 0);
    // An alpha this small drops the object and everything below it, even a child whose own alpha
    // is 1.
    cGameObject* invisible = Placed(new cLoggingObject("invisible", Root(), log), 0, false, 0.00005f, 0);
    Placed(new cLoggingObject("underInvisible", invisible, log), 0, false, 1.0f, 0);
    cGameObject* solid = Placed(new cLoggingObject("solid", Root(), log), 0, true, 1.0f, 0);
    cGameObject* hidden = Placed(new cLoggingObject("hidden", solid, log), 0, false, 1.0f, 0);
    hidden->SetVisible(false);
    // Has no visual and would have nothing to draw; the flag alone brings it into the list.
    cGameObject* marker = Add("marker");
    marker->SetFlag(CollectWithoutVisual, true);
    Root()->UpdateTransforms(false, false);

    cRenderList list;
    const cCamera* camera = nullptr;
    Root()->CollectRenderItems(list, camera);
    std::vector<std::pair<std::string, uint32_t>> items;
    for (const RenderItem& item : list)
        items.emplace_back(item.object->GetName(), item.key);
    // The items stand in tree order, parents before children, since CollectRenderItems does not
    // sort.
    EXPECT_EQ(items, (std::vector<std::pair<std::string, uint32_t>>{
                         {"half", 0}, {"opaqueChild", 0}, {"solid", RenderItem::kOpaqueBit}, {"marker", 0}}));
}

TEST_F(cSceneRendering, CamerasAreAppliedOnlyWhenTheyChange)
{
    cGraphicsBase graphics;
    // Makes the local graphics object the one GetGraphics returns to the probe, for as long as
    // this scope lasts.
    cScopedGraphics registration(&graphics);
    std::vector<const cCamera*> seen;
    cCameraProbe probe(seen);
    cGameObject* before = Add("before");
    auto* first = new cCameraObject("first", Root());
    cGameObject* a = Add("a", first);
    cGameObject* b = Add("b", first);
    auto* second = new cCameraObject("second", Root());
    cGameObject* c = Add("c", second);
    for (cGameObject* object : {before, a, b, c})
        object->SetVisual(&probe);
    Root()->UpdateTransforms(false, false);

    // The probe clears the device's camera after each draw. So b, which shares a's camera, sees
    // null: the pass did not apply it again. The change to second's camera is applied before c.
    Manager()->Render();
    // "before" draws with the default camera, the root's first child; b shares a's camera.
    EXPECT_EQ(seen, (std::vector<const cCamera*>{&Manager()->GetDefaultCamera()->Camera(), &first->m_camera, nullptr,
                                                 &second->m_camera}));
    // The probe is a local and is gone before the fixture destroys the objects, so they must let
    // go of it here.
    for (cGameObject* object : {before, a, b, c})
        object->SetVisual(nullptr);
}

TEST_F(cSceneRendering, ClearZObjectsClearDepthBetweenTheirNeighbours)
{
    std::vector<std::string> log;
    Placed(new cLoggingObject("above", Root(), log), 2, false, 1.0f, 0);
    Placed(new cLoggingObject("below", Root(), log), 0, false, 1.0f, 0);
    cGameObject* clear = Manager()->Factory().Create(Manager()->Factory().FindType("clear_z"), "clear", Root());
    ASSERT_NE(clear, nullptr);
    EXPECT_STREQ(clear->TypeName(), "clear_z");
    // The tree order is above, below, clear; keys 2, 0 and 1 put the clearing object between the
    // other two.
    clear->SetSortKey(1);
    Root()->UpdateTransforms(false, false);

    cRenderList list;
    const cCamera* camera = nullptr;
    Root()->CollectRenderItems(list, camera);
    // A list collected by hand is still in tree order and has to be sorted before it shows the
    // draw order.
    SortRenderList(list);
    std::vector<std::string> order;
    for (const RenderItem& item : list)
        order.push_back(item.object->GetName());
    EXPECT_EQ(order, (std::vector<std::string>{"below", "clear", "above"}));
}

TEST_F(cSceneRendering, FactoryCreatesRegisteredTypesOnly)
{
    cObjectFactory& factory = Manager()->Factory();
    // Types are found by index, with -1 for an unknown name. Create answers null for an index out
    // of range at either end, -1 or Count().
    EXPECT_EQ(factory.FindType("object"), 0);
    EXPECT_EQ(factory.FindType("posteffect"), -1);
    EXPECT_EQ(factory.FindType("nothing_like_it"), -1);
    EXPECT_EQ(factory.Create(-1, "x", Root()), nullptr);
    EXPECT_EQ(factory.Create(int32_t(factory.Count()), "x", Root()), nullptr);
    cGameObject* object = factory.Create(factory.FindType("object"), "made", Root());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetParent(), Root());
    EXPECT_EQ(object->GetName(), "made");

    // A later registration of a name replaces its creator.
    factory.Register("object", &CreateObjectOf<cGameClearZ>);
    // The name is looked up again after registering, and "object" now yields the clearing type.
    // Objects made earlier are not affected.
    cGameObject* replaced = factory.Create(factory.FindType("object"), "again", Root());
    EXPECT_STREQ(replaced->TypeName(), "clear_z");
}
