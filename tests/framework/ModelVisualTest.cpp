/*
 * Runs a model visual embedded in a game object through its string properties, animation clips,
 * drawing and picking, and uses the same sample model for motion sets and particle launch shapes.
 * SetUp writes the model to memory and registers it as "island", then creates the scene manager;
 * names such as "island.static" are later resolved against that registration. Most tests add an
 * object under the scene's root, change it by property and read the result back from its mesh
 * instance, its transform or the draw counters. The scene must be destroyed before the model is
 * unregistered, so TearDown reverses SetUp.
 */
#include "GSceneBuilder.h"
#include "SampleModels.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/ScopedGraphics.h"
#include "support/ByteStreams.h"
#include "support/SceneFixtures.h"

#include "core/Singleton.h"
#include "framework/EmbeddedVisual.h"
#include "framework/ModelVisual.h"
#include "framework/SceneManager.h"
#include "framework/SpriteVisual.h"
#include "graphics/BlendDesc.h"
#include "graphics/material/Material.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/model/GSceneWriter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// An object drawing a model, as the geometry objects do.
class cModelObject : public cGameObject
{
public:
    cModelObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}
    cModelVisual& Model() { return m_model.Visual(); }

private:
    cEmbeddedVisual<cModelVisual> m_model{*this, false};
};

// The sample model registered as "island", a scene, and a device to draw on.
class cModelScene : public cGraphicsTestDevice
{
protected:
    void SetUp() override
    {
        cGraphicsTestDevice::SetUp();
        cMemoryStream file;
        ASSERT_TRUE(WriteGScene(MakeEveryChunkModel(), file));
        // Allocated with new because it is handed to a counted reference on the next line; nothing
        // here deletes it.
        auto* stream = new cMemoryStream(StreamOf(BytesOf(file)));
        m_model = std::make_unique<cGSceneResource>("island",
                                                    cResourceSource(cCountedRef<cStream>(stream), "", "", false));
        m_model->Register();
        m_manager = new cSceneManager(sSceneSetup{false});
    }
    void TearDown() override
    {
        // The manager goes first, while the model its objects were bound to is still registered.
        DestroySingleton(m_manager);
        m_model->Unregister();
        cGraphicsTestDevice::TearDown();
    }

    cModelObject* AddModel(const std::string& model)
    {
        auto* object = new cModelObject("model", m_manager->GetRoot());
        object->SetPropertyByName("model", model);
        // Brings the world matrices up to date at once, so that a test can pick the object without
        // running a frame first.
        m_manager->UpdateTransforms(object);
        return object;
    }
    // Is the object under a mouse ray straight down the z axis at (x, y)?
    bool UnderMouseAt(cGameObject* object, float x, float y)
    {
        // The direction carries a length: the ray runs from z = -10 by 20 units to z = 10 and
        // meets the plane z = 0 halfway, at t = 0.5.
        m_manager->SetMouseRay({x, y, -10}, {0, 0, 20});
        return object->IsUnderMouse();
    }

    cGraphicsBase m_graphics;
    // Keeps the address of m_graphics, so it must be declared after it: members are destroyed in
    // reverse order and the registration ends first.
    cScopedGraphics m_registration{&m_graphics};
    std::unique_ptr<cGSceneResource> m_model;
    cSceneManager* m_manager = nullptr;
};

// Walks from the visual to the blend of the first slot on each call, so a test sees the state
// after its latest property change. The object must have a part bound with at least one slot.
const cBlendDesc* FirstBlend(cModelObject* object)
{
    return object->Model().GetMeshInstance()->GetSlots()[0].GetPass()->GetBlend();
}

TEST_F(cModelScene, ModelPropertyBindsThePartAndItsBounds)
{
    cModelObject* object = AddModel("island.static");
    EXPECT_EQ(object->Transform().GetLocalBounds().max, cVector3(2, 1, 0));
    EXPECT_EQ(object->GetPropertyByName("model"), "");

    // A part that cannot be found also undoes the earlier binding: the bounds of "island.static"
    // must not linger on an object that shows nothing.
    object->SetPropertyByName("model", "island.nothing");
    EXPECT_TRUE(object->Transform().GetLocalBounds().IsEmpty());
    EXPECT_EQ(object->Model().GetMeshInstance()->GetPart(), nullptr);
}

TEST_F(cModelScene, BlendAndFilterFollowTheirProperties)
{
    cModelObject* object = AddModel("island.static");
    EXPECT_TRUE(FirstBlend(object)->enabled);
    // Switches the destination factor to one, so the drawn colour is added to what lies behind it.
    object->SetPropertyByName("intensive", "true");
    EXPECT_EQ(FirstBlend(object)->dst, uint32_t(D3DBLEND_ONE));
    object->SetPropertyByName("alpha_blend", "false");
    EXPECT_FALSE(FirstBlend(object)->enabled);
    object->SetPropertyByName("alpha_blend", "1");
    EXPECT_TRUE(FirstBlend(object)->enabled);

    // Mode 1 has two spellings, "true" and "linear". Names are matched with their case: "Linear"
    // gives 0 where "linear" gives 1.
    struct
    {
        const char* text;
        int32_t mode;
    } filters[] = {{"Linear", 0}, {"true", 1}, {"linear", 1}, {"anisotropic", 2}, {"", 0}};
    for (const auto& f : filters) {
        object->SetPropertyByName("filter", f.text);
        EXPECT_EQ(object->Model().GetFilterMode(), f.mode) << f.text;
    }

    object->SetPropertyByName("opaque", "true");
    for (const cMaterialController& slot : object->Model().GetMeshInstance()->GetSlots())
        EXPECT_TRUE(slot.GetPass()->GetFlags() & cMaterial::FLAG_OPAQUE_SKIPS_BLEND);
    // The direct setter clears the flag that the property set above, and the pass still has its
    // blend description afterwards.
    object->SetOpaque(false);
    EXPECT_FALSE(FirstBlend(object) == nullptr);
    EXPECT_FALSE(object->Model().GetMeshInstance()->GetSlots()[0].GetPass()->GetFlags() &
                 cMaterial::FLAG_OPAQUE_SKIPS_BLEND);
}

TEST_F(cModelScene, WithoutControllerNothingAnimates)
{
    // This part has no animation controller, so playing a clip must be harmless and the queries
    // must answer with resting values; the direction of play then counts as forward.
    cModelObject* object = AddModel("island.static");
    cModelVisual& visual = object->Model();
    visual.PlayAnimation("walk");
    EXPECT_EQ(visual.GetAnimationLength(), 0.0f);
    EXPECT_FALSE(visual.IsPlaying());
    EXPECT_EQ(visual.GetAnimationName(), "");
    EXPECT_TRUE(visual.IsPlayingForward());
    EXPECT_FALSE(visual.IsLooping());
}

// The speed of a clip is its length: from a description's animation pair, or set later
// over a subtree; a clip with none keeps its own duration (2 s for "wave"), a skeleton
// cycles once a second.
TEST_F(cModelScene, AnimationSpeedsSetTheLengthsOfTheirClips)
{
    auto scene = CompileSceneXml(R"(<resource name="bars">
        <geometry name="model" model="island.wave"><animation name="wave" speed="4"/></geometry>
        <render_target name="sprite" model="island.wave"><animation name="wave" speed="5"/></render_target>
        <render_target name="plain" model="island.wave"/>
        <geometry name="arm" model="island.arm"><animation name="lift" speed="3"/></geometry>
    </resource>)");
    cGameObject* bars = m_manager->CreateObject(scene->Root(), m_manager->GetRoot());
    ASSERT_TRUE(bars);
    // Plays the clip before asking, because the length reported is that of the clip being played.
    const auto lengthPlayed = [&](const char* name, const char* clip) {
        cVisual* visual = bars->FindChild(name)->GetVisual();
        visual->PlayAnimation(clip);
        return visual->GetAnimationLength();
    };
    cVisual* arm = bars->FindChild("arm")->GetVisual();
    // Reads the length from layer 0 of the controller. The update of one second matters: while the
    // previous clip is still fading, layer 0 need not belong to the new one.
    const auto armCycle = [&](const char* clip) {
        arm->PlayAnimation(clip);
        arm->Update(1.0f); // the clip played before has faded out
        return arm->GetMeshInstance()->GetController()->GetLayerLength(0);
    };
    EXPECT_EQ(lengthPlayed("model", "wave"), 4.0f);
    EXPECT_EQ(lengthPlayed("sprite", "wave"), 5.0f);
    EXPECT_EQ(lengthPlayed("plain", "wave"), 2.0f);
    EXPECT_EQ(armCycle("lift"), 3.0f);
    EXPECT_EQ(armCycle("bend"), 1.0f);

    // The broadcast goes by clip name and replaces lengths set earlier: "wave" becomes 6 s on all
    // three objects that had 4, 5 and 2, while "lift" keeps its 3 s.
    bars->VisualTree().SetAnimationSpeed("wave", 6.0f);
    bars->VisualTree().SetAnimationSpeed("bend", 2.0f);
    for (const char* name : {"model", "sprite", "plain"})
        EXPECT_EQ(lengthPlayed(name, "wave"), 6.0f) << name;
    EXPECT_EQ(armCycle("lift"), 3.0f);
    EXPECT_EQ(armCycle("bend"), 2.0f);
}

TEST_F(cModelScene, RenderDrawsEverySlotAtTheOwnersPlace)
{
    cModelObject* object = AddModel("island.static");
    cMatrix4 placement = cMatrix4::Identity;
    placement.m[3][0] = 30.0f;
    object->Transform().SetLocalMatrix(placement);
    // A step of zero seconds carries the local matrix into the world matrix without moving any
    // animation on.
    m_manager->Update(0);
    // The counters are static and shared, so they are cleared right before Render to count its
    // calls alone.
    cGraphicsBase::ClearCounters();
    m_manager->Render();
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 3u);
    // The world matrix of the last draw stays set, which lets the test read the x offset of 30
    // back.
    EXPECT_EQ(cGraphicsBase::GetWorld().m[3][0], 30.0f);
}

// Picking follows the drawn mesh, a named collision shape replaces it.
TEST_F(cModelScene, PickingUsesTheMeshOrTheNamedShape)
{
    cModelObject* object = AddModel("island.static");
    // The part reaches to x = 2, so 1.5 lies on it and 2.5 beside it.
    EXPECT_TRUE(UnderMouseAt(object, 1.5f, 0.5f));
    EXPECT_FALSE(UnderMouseAt(object, 2.5f, 0.5f));

    struct
    {
        const char* shape;
        bool taken;
        float x, y;
        bool hit;
    } cases[] = {
        {"island.floor", true, 3.5f, 3.5f, true},   // the polygon
        {"island.floor", true, 4.5f, 3.5f, false},  //
        {"island.box", true, 0.9f, 0.1f, true},     // the first triangle
        {"island.box", true, 0.1f, 0.95f, true},    // the second, which rises to z = 1
        {"island.box", true, 1.5f, 0.5f, false},    //
        {"island", false, 0.9f, 0.1f, false},       // no shape "dummy"
        {"elsewhere.box", false, 0.9f, 0.1f, false},
    };
    for (const auto& c : cases) {
        cModelObject* picked = AddModel("island.static");
        // Empties the bounds that came with the model. Bounds found after SetCollision can then
        // only come from the collision shape.
        picked->Transform().SetLocalBounds({});
        // The property counts as handled even when the shape is unknown; whether the shape was
        // found is told by the result of SetCollision.
        EXPECT_TRUE(picked->SetPropertyByName("collision", c.shape));
        EXPECT_EQ(picked->SetCollision(c.shape), c.taken) << c.shape;
        EXPECT_EQ(picked->Transform().GetLocalBounds().IsEmpty(), !c.taken) << c.shape;
        EXPECT_EQ(UnderMouseAt(picked, c.x, c.y), c.hit) << c.shape << " at " << c.x << ", " << c.y;
        delete picked;
    }
}

TEST_F(cModelScene, MotionSetsComeFromTheModelsTracks)
{
    cGameObject* door = new cGameObject("door", m_manager->GetRoot());
    door->Motion().SetMotionSet("island.door");
    ASSERT_NE(door->Motion().GetPlayer(), nullptr);
    // Frames 0 to 10 in one second, without looping. The update of 2 s below overshoots the end,
    // so the checks see the pose of the last frame.
    door->Motion().GetPlayer()->AddMotion("open", {0, 10, 1.0f, false});
    door->Motion().PlayMotion("open");
    m_manager->Update(2.0f);
    const cMatrix4& local = door->Transform().GetLocalMatrix();
    EXPECT_NEAR(local.m[3][2], 2.0f, 1e-5f);
    // A quarter turn about z: the x axis now points along y.
    EXPECT_NEAR(local.m[0][1], 1.0f, 1e-5f);
    EXPECT_NEAR(door->Transform().GetWorldColor().g, 0.5f, 1e-5f);
    EXPECT_FALSE(door->Motion().IsAnyMotionPlaying());

    // An unknown set makes a player that never moves anything.
    cGameObject* still = new cGameObject("still", m_manager->GetRoot());
    still->Motion().SetMotionSet("island.nothing");
    still->Motion().GetPlayer()->AddMotion("open", {0, 10, 1.0f, false});
    still->Motion().PlayMotion("open");
    EXPECT_FALSE(still->Motion().IsAnyMotionPlaying());
}

// Particle systems launch through the shape's nearest hit: the point lies on the ray
// as given (origin + t * direction), whatever the direction's length.
TEST_F(cModelScene, CollisionShapeServesAsParticleLaunchShape)
{
    cCollisionShape shape;
    shape.SetFromName("island.box");
    // A view of the same object through the interface that particle systems use, so a later change
    // to the shape shows here too.
    const cParticleLaunchShape& launch = shape;
    EXPECT_EQ(launch.GetBounds().max, cVector3(1, 1, 1));
    cVector3 point{9, 9, 9};
    // From z = -2 with a direction of length 4 the hit is at t = 0.5: -2 + 0.5 * 4 = 0. The start
    // value of 9 proves that the point was written.
    ASSERT_TRUE(launch.Intersect({0.9f, 0.1f, -2}, {0, 0, 4}, point));
    EXPECT_NEAR(point.z, 0.0f, 1e-5f);
    // A miss leaves the output point alone, so x still holds 0.9 from the hit before.
    EXPECT_FALSE(launch.Intersect({3, 3, -2}, {0, 0, 4}, point));
    EXPECT_NEAR(point.x, 0.9f, 1e-5f);

    shape.SetFromName("");
    EXPECT_FALSE(launch.Intersect({0.9f, 0.1f, -2}, {0, 0, 4}, point));
}

} // namespace
