/*
 * Plays particle systems and emitters inside a scene on a real Direct3D device and checks where
 * they launch, how they pause and resume, and what they draw. The fixture writes the two effect
 * descriptions into memory streams and registers them as "sparks" and "puff"; objects pick them up
 * by property, Update moves their runtime on and Render draws it. The first update of a particle
 * system only places it, so tests need a second one before particles appear. One device frame
 * stays open from SetUp to TearDown, and the scene is torn down before the resources its objects
 * refer to.
 */
#include "SceneFixture.h"
#include "framework/EmbeddedVisual.h"
#include "framework/GameEmitter.h"
#include "framework/GameLight.h"
#include "framework/GameParticleSystem.h"
#include "framework/SceneEffects.h"
#include "graphics/GraphicsSingleton.h"
#include "graphics/SurfacePixels.h"
#include "graphics/camera/Camera.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/model/GSceneWriter.h"
#include "graphics/model/MeshInstance.h"
#include "graphics/particles/EmitterResource.h"
#include "graphics/particles/EmitterWriter.h"
#include "graphics/particles/ParticleResource.h"
#include "io/MemoryStream.h"
#include "resource/ResourceManager.h"
#include "SampleModels.h"
#include "support/TestVideoMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

cMatrix4 Translation(float x, float y, float z)
{
    cMatrix4 m = cMatrix4::Identity;
    m.SetTranslation({x, y, z});
    return m;
}

// A resource of type T over the bytes the writer puts into a stream, in its registry.
template <class T, class Write>
std::unique_ptr<T> RegisteredResource(const std::string& name, Write write)
{
    cCountedRef<cStream> stream(new cMemoryStream());
    write(*stream);
    // Writing leaves the position at the end of the stream; the resource has to read from the
    // first byte.
    stream->Seek(0, STREAM_SEEK_BEGIN);
    auto resource = std::make_unique<T>(name, cResourceSource(stream, "", "", false));
    // Registering does not hand over ownership: the caller keeps the pointer and calls Unregister
    // itself once no object uses the resource.
    resource->Register();
    return resource;
}

// Particles and emitters in a scene on the real device, seen through an ortho camera;
// "sparks" launches one still particle every 0.5 s, "puff" spawns 4 a second for 2 s.
class ParticleObjectsTest : public cSceneFixture
{
protected:
    void SetUp() override
    {
        cSceneFixture::SetUp();
        ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed));
        m_graphics = cDirectXGraphics::Instance();
        // The frame stays open for the whole test and is closed in TearDown, so a test may render
        // several times and read the back buffer in between.
        ASSERT_TRUE(m_graphics->BeginFrame());
        // One unit is one pixel of a 1024 by 768 view, with y growing upwards from the lower edge.
        // An object at (500, 400) therefore shows in column 500, 400 rows above the bottom.
        m_camera.SetOrthoOffCenter(0, 0, 1024, 768, -10, 10);
        m_camera.Apply();
        m_sparks = RegisteredResource<cParticleResource>("sparks", [](cStream& stream) {
            cParticleDesc desc = StillParticles();
            desc.sequences.push_back({"once", 1, false});
            EXPECT_TRUE(WriteParticleDesc(stream, desc));
        });
        m_puff = RegisteredResource<cEmitterResource>("puff", [](cStream& stream) {
            sEmitterFile file;
            auto desc = std::make_unique<cEmitterDesc>();
            // The rate is 4 at time 0 and still 4 at time 2, hence constant. The last key also
            // gives the emitter its length of 2 s, which the tests stretch later.
            desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{0, 4}, {2, 4}}));
            desc->particleModifiers.push_back(MakeModifier(6, PARTICLE_SIZE, std::vector<ScalarKey>{{0, 10}}));
            file.descriptions.push_back(std::move(desc));
            // Emitters answer to this name in PlayAnimation and the other calls that take one; the
            // tests rely on it being "puff".
            file.sequenceName = "puff";
            file.loop = true;
            EXPECT_TRUE(WriteEmitterFile(stream, file));
        });
    }

    void TearDown() override
    {
        // The scene goes first, so its objects let go of the effects before these leave the
        // registry. The device must also forget m_camera, a member that dies with the fixture.
        cSceneFixture::TearDown();
        m_sparks->Unregister();
        m_puff->Unregister();
        m_graphics->SetCurrentCamera(nullptr);
        m_graphics->EndFrame();
    }

    // One still particle every 0.5 s, living long, under the looping sequence "loop".
    static cParticleDesc StillParticles()
    {
        cParticleDesc desc;
        desc.count = 1;
        desc.interval = 0.5f;
        desc.windowLength = 100;
        // Far longer than the few updates after which tests look at the particles, so those
        // launched are still there to be counted.
        desc.lifetime = 50;
        desc.size = 10;
        desc.sequences = {{"loop", 20, true}};
        return desc;
    }

    // Moves the object and brings the world matrices up to date.
    void Place(cGameObject* object, float x, float y, float z)
    {
        // Replaces the whole local matrix, so any earlier rotation or scale is lost. The update
        // starts at the root because moving a parent must also carry its children.
        object->Transform().SetLocalMatrix(Translation(x, y, z));
        Root()->UpdateTransforms(false, false);
    }

    cDirectXGraphics* m_graphics = nullptr;
    cCamera m_camera;
    std::unique_ptr<cParticleResource> m_sparks;
    std::unique_ptr<cEmitterResource> m_puff;
};

TEST_F(ParticleObjectsTest, FindersReferenceKnownNamesAndHandlesReleaseWhatTheyHeld)
{
    EXPECT_EQ(FindParticleSystem(""), nullptr);
    EXPECT_EQ(FindParticleSystem("nope"), nullptr);
    // "sparks" is registered, but as a particle system; the two finders do not see each other's
    // resources.
    EXPECT_EQ(FindEmitter("sparks"), nullptr);
    EXPECT_EQ(FindParticleSystem("sparks"), m_sparks.get());
    // A successful find takes a reference that the caller must give back, as the next line does.
    // The lookups that failed took none.
    EXPECT_EQ(m_sparks->RefCount(), 1);
    cResourceManager::Release(m_sparks.get());

    cEmitterHandle handle;
    EXPECT_TRUE(handle.SetByName("puff"));
    EXPECT_EQ(m_puff->RefCount(), 1);
    // A failed lookup still drops what the handle held: the count of "puff" goes from 1 to 0 and
    // the handle is empty.
    EXPECT_FALSE(handle.SetByName("nope"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(m_puff->RefCount(), 0);
}

TEST_F(ParticleObjectsTest, FactoryMakesBothTypesAndPsystemsSortOverTheScene)
{
    cObjectFactory& factory = Manager()->Factory();
    // Created without a parent, so no scene object owns them and the test has to delete them
    // itself.
    std::unique_ptr<cGameObject> psystem(factory.Create(factory.FindType("psystem"), "p", nullptr));
    std::unique_ptr<cGameObject> emitter(factory.Create(factory.FindType("emitter"), "e", nullptr));
    ASSERT_TRUE(psystem && emitter);
    EXPECT_STREQ(psystem->TypeName(), "psystem");
    EXPECT_EQ(psystem->GetSortKey(), 100);
    EXPECT_STREQ(emitter->TypeName(), "emitter");
}

TEST_F(ParticleObjectsTest, ParticlesLaunchWhereTheMovingParentCarriesThem)
{
    cGameObject* boat = Add("boat");
    auto* wake = new cGameParticleSystem("wake", boat);
    // The wake sits at x = 1 relative to the boat. With the boat at x = 10 that makes 11 in the
    // world, and after the move to (20, 5) it makes (21, 5).
    Place(wake, 1, 0, 0);
    Place(boat, 10, 0, 0);
    wake->SetPropertyByName("particles", "sparks");
    cVisual* visual = wake->GetVisual();
    visual->PlayAnimation("loop");

    // The first update only places the effect.
    Manager()->Update(0.5f);
    EXPECT_TRUE(wake->Particles().GetParticleSystem()->particles.empty());
    Manager()->Update(0.5f);
    Place(boat, 20, 5, 0);
    Manager()->Update(0.5f);
    const auto& particles = wake->Particles().GetParticleSystem()->particles;
    ASSERT_EQ(particles.size(), 2u);
    // The order of particles in the container is not assumed, so both positions are searched for.
    // Exact comparison works because the coordinates are small whole numbers.
    std::vector<cVector3> launched{particles[0].launchPosition, particles[1].launchPosition};
    EXPECT_NE(std::find(launched.begin(), launched.end(), cVector3{11, 0, 0}), launched.end());
    EXPECT_NE(std::find(launched.begin(), launched.end(), cVector3{21, 5, 0}), launched.end());

    // The counter runs on across draws, so the test compares with the value before instead of
    // expecting a fixed count.
    const uint32_t draws = cGraphicsBase::GetDrawCallCount();
    const bool depthTest = m_graphics->GetDepthTest();
    Manager()->Render();
    EXPECT_GT(cGraphicsBase::GetDrawCallCount(), draws);
    EXPECT_EQ(m_graphics->GetDepthTest(), depthTest);
}

TEST_F(ParticleObjectsTest, ParticlesKeepTheirOwnColoursInALitScene)
{
    auto blue = RegisteredResource<cParticleResource>("blue", [](cStream& stream) {
        cParticleDesc desc = StillParticles();
        // Time first, then red, green, blue and alpha: opaque blue at both ends, so the age of the
        // particle cannot change the expected pixel.
        desc.colourKeys = {{0, 0, 0, 1, 1}, {1, 0, 0, 1, 1}};
        EXPECT_TRUE(WriteParticleDesc(stream, desc));
    });
    // The fixture's camera draws the scene, not the scene's own default one.
    Manager()->GetDefaultCamera()->SetVisible(false);
    // With a light in the scene, particles drawn with lighting on would be tinted or darkened, and
    // the pixel would no longer be pure blue.
    new cGameLight("lamp", Root());
    auto* glow = new cGameParticleSystem("glow", Root());
    Place(glow, 500, 400, 0);
    glow->SetPropertyByName("particles", "blue");
    glow->GetVisual()->PlayAnimation("loop");
    Manager()->Update(0.5f);
    Manager()->Update(0.5f);
    ASSERT_EQ(glow->Particles().GetParticleSystem()->particles.size(), 1u);

    // Clears to opaque black so that a pixel left from earlier drawing cannot pass for the
    // particle.
    m_graphics->Clear(D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    m_camera.Apply();
    Manager()->Render();
    cGfxSurface* surface = nullptr;
    m_graphics->GetDevice()->GetBackBuffer(0, 0, &surface);
    const std::vector<GfxColor> pixels = SurfacePixels(m_graphics->GetDevice(), surface);
    // GetBackBuffer returned the surface with a reference added; it is given back once the pixels
    // are copied.
    surface->Release();
    // Rows count from the top while the camera counts from the bottom: y = 400 is row 768 - 400 =
    // 368. The row length comes from the back buffer, and the particle's size of 10 covers the
    // pixel with room to spare.
    EXPECT_EQ(pixels[(768 - 400) * m_graphics->GetBackBufferWidth() + 500], 0xFF0000FFu);
    // "blue" belongs to this test and dies before TearDown, so the object using it must go first.
    delete glow;
    blue->Unregister();
}

TEST_F(ParticleObjectsTest, PausingALoopingEffectPlaysOneMoreCycleAndStops)
{
    auto* fire = new cGameParticleSystem("fire", Root());
    fire->SetPropertyByName("particles", "sparks");
    cVisual* visual = fire->GetVisual();
    visual->PlayAnimation("loop");
    // A particle system ignores the name here: "any" is no sequence of "sparks", yet the length
    // becomes 2 s.
    visual->SetAnimSpeed("any", 2.0f);
    EXPECT_EQ(visual->GetAnimationLength(), 2.0f);
    EXPECT_TRUE(visual->IsLooping());
    Manager()->Update(0.5f);
    Manager()->Update(1.5f);

    // The pause comes at time 2 with a cycle of 2 s. Two updates of 1 s use up the extra cycle
    // with the effect still playing, and the next 0.1 s carries it past the end.
    visual->PauseAnimation();
    EXPECT_FALSE(visual->IsLooping());
    EXPECT_EQ(visual->GetAnimationTime(), 2.0f);
    Manager()->Update(1.0f);
    Manager()->Update(1.0f);
    EXPECT_TRUE(visual->IsPlaying());
    Manager()->Update(0.1f);
    EXPECT_FALSE(visual->IsPlaying());

    // The name is ignored here as well; the option alone turns looping back on.
    visual->SetAnimationOption("ignored", 1);
    EXPECT_TRUE(visual->IsLooping());
}

TEST_F(ParticleObjectsTest, UnknownEffectNamesLeaveObjectsWithoutRuntime)
{
    auto* psystem = new cGameParticleSystem("p", Root());
    auto* emitter = new cGameEmitter("e", Root());
    psystem->SetPropertyByName("particles", "sparks");
    // The second, unknown name must release the reference that the first one took, which is why
    // the count below is 0.
    psystem->SetPropertyByName("particles", "nope");
    // A known name of the wrong kind counts as unknown for an emitter, and no reference is taken.
    emitter->SetPropertyByName("emitter", "sparks");
    EXPECT_EQ(m_sparks->RefCount(), 0);
    // Both kinds must accept every call without a runtime behind them and answer with resting
    // values. The casts give the list one common element type.
    for (cGameObject* object : {static_cast<cGameObject*>(psystem), static_cast<cGameObject*>(emitter)}) {
        cVisual* visual = object->GetVisual();
        visual->PlayAnimation("loop");
        visual->PauseAnimation();
        visual->SetAnimSpeed("loop", 3);
        EXPECT_EQ(visual->GetAnimationLength(), 0.0f);
        EXPECT_EQ(visual->GetAnimationTime(), 0.0f);
        EXPECT_FALSE(visual->IsPlaying());
        EXPECT_FALSE(visual->IsLooping());
        EXPECT_EQ(visual->GetAnimationName(), "");
    }
    EXPECT_EQ(psystem->GetVisual()->GetParticleSystem(), nullptr);
    EXPECT_EQ(emitter->GetVisual()->GetEmitter(), nullptr);
    Manager()->Update(0.1f);
    Manager()->Update(0.1f);
    Manager()->Render();
}

TEST_F(ParticleObjectsTest, EmitterPlaysPausesAndStretchesOnlyUnderItsResourceName)
{
    auto* emitter = new cGameEmitter("e", Root());
    emitter->SetPropertyByName("emitter", "puff");
    cVisual* visual = emitter->GetVisual();
    EXPECT_EQ(visual->GetAnimationName(), "puff");
    EXPECT_TRUE(visual->IsLooping());
    EXPECT_TRUE(visual->IsCurrentAnimation("puff"));
    EXPECT_FALSE(visual->IsCurrentAnimation("other"));

    // Three calls under a foreign name, none of which may have an effect: nothing starts, looping
    // stays on although the option is 0, and the length stays 2 s instead of 8.
    visual->PlayAnimation("other");
    visual->SetAnimationOption("other", 0);
    visual->SetAnimSpeed("other", 8);
    EXPECT_FALSE(visual->IsPlaying());
    EXPECT_TRUE(visual->IsLooping());
    EXPECT_EQ(visual->GetAnimationLength(), 2.0f);

    // Stretching works through the time scale: 4 s wanted over a duration of 2 s gives 2, the
    // value checked again at the end of the test.
    visual->SetAnimSpeed("puff", 4);
    EXPECT_EQ(visual->GetAnimationLength(), 4.0f);
    visual->PlayAnimation("puff");
    EXPECT_TRUE(visual->IsAnimationPlaying("puff"));
    for (int frame = 0; frame < 4; ++frame)
        Manager()->Update(0.25f);
    EXPECT_GT(visual->GetEmitter()->aliveCount, 0);
    EXPECT_GT(visual->GetAnimationTime(), 0.0f);

    uint32_t draws = cGraphicsBase::GetDrawCallCount();
    Manager()->Render();
    EXPECT_GT(cGraphicsBase::GetDrawCallCount(), draws);
    // Pausing stops the drawing at once, particles alive or not.
    visual->PauseAnimation();
    EXPECT_FALSE(visual->IsAnimationPlaying("puff"));
    draws = cGraphicsBase::GetDrawCallCount();
    Manager()->Render();
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), draws);

    // An emitter without duration keeps its time scale rather than dividing by 0.
    visual->GetEmitter()->maxDuration = 0;
    visual->SetAnimSpeed("puff", 3);
    EXPECT_EQ(visual->GetEmitter()->timeScale, 2.0f);
    EXPECT_FALSE(std::isnan(visual->GetAnimationLength()));
}

TEST_F(ParticleObjectsTest, SimulationOverAParentFollowsTheChosenAncestor)
{
    // Each row gives the simulated position before and after the ship moves from x = 100 to x =
    // 200, and the object whose world matrix is used for drawing. The jet's world position is (100
    // + 0 + 1, 0 + 50 + 2, 3) = (101, 52, 3). Relative to the jet itself it is zero, to the boat
    // (1, 2, 3) and to the ship (1, 52, 3), so these three do not notice the move.
    const struct
    {
        const char* levels;
        cVector3 position, positionAfterMove;
        const char* drawnWith;
    } cases[] = {
        {"", {101, 52, 3}, {201, 52, 3}, ""},
        {"0", {0, 0, 0}, {0, 0, 0}, "jet"},
        {"1", {1, 2, 3}, {1, 2, 3}, "boat"},
        {"2", {1, 52, 3}, {1, 52, 3}, "ship"},
        // Beyond the topmost ancestor it stops there.
        {"9", {101, 52, 3}, {201, 52, 3}, "root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        cGameObject* ship = Add("ship");
        cGameObject* boat = Add("boat", ship);
        auto* jet = new cGameEmitter("jet", boat);
        jet->SetPropertyByName("emitter", "puff");
        if (*c.levels)
            jet->SetPropertyByName("sim_over_parent", c.levels);
        // Called by hand because the jet is built in code, and after the property so that the
        // chosen level is already known.
        jet->OnLoaded();
        Place(jet, 1, 2, 3);
        Place(boat, 0, 50, 0);
        Place(ship, 100, 0, 0);
        jet->GetVisual()->PlayAnimation("puff");
        const cEmitterInstance* runtime = jet->GetVisual()->GetEmitter();

        Manager()->Update(0.1f);
        Manager()->Update(0.1f);
        EXPECT_LT((runtime->position - c.position).Length(), 1e-4f);
        Place(ship, 200, 0, 0);
        Manager()->Update(0.1f);
        EXPECT_LT((runtime->position - c.positionAfterMove).Length(), 1e-4f);

        // The ship is not among its own descendants, so it and the root are named directly; boat
        // and jet are looked up below the ship.
        const std::string drawnWith = c.drawnWith;
        const cGameObject* reference = drawnWith == "root"   ? Root()
                                       : drawnWith == "ship" ? ship
                                       : drawnWith.empty()   ? nullptr
                                                             : ship->FindDescendant(drawnWith);
        // Renders this visual alone, so the world matrix left on the device is the one it set.
        jet->GetVisual()->Render();
        const cMatrix4 expected = reference ? reference->Transform().GetWorldMatrix() : cMatrix4::Identity;
        EXPECT_EQ(std::memcmp(&cGraphicsBase::GetWorld(), &expected, sizeof(expected)), 0);
        // Takes the boat and the jet along, so the next row can build the same names afresh.
        delete ship;
    }
}

// A visual showing one part of a model.
class cMeshVisual : public cVisual
{
public:
    cMeshInstance* GetMeshInstance() const override { return &mesh; }
    // Mutable because the getter is const but has to return a pointer through which the mesh can
    // be changed.
    mutable cMeshInstance mesh;
};

class cMeshObject : public cGameObject
{
public:
    cMeshObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}
    cMeshInstance& Mesh() { return m_shows.Visual().mesh; }

private:
    cEmbeddedVisual<cMeshVisual> m_shows{*this};
};

TEST_F(ParticleObjectsTest, ParentModeLaunchesFromInsideWhatTheParentShowsAtEveryPlay)
{
    cMemoryStream file;
    ASSERT_TRUE(WriteGScene(MakeEveryChunkModel(), file));
    auto model = RegisteredResource<cGSceneResource>("island", [&](cStream& stream) {
        stream.Write(file.Data(), uint32_t(file.Size()));
    });
    auto* hut = new cMeshObject("hut", Root());
    // The name is resolved through the registry, so the model has to be registered before this.
    ASSERT_TRUE(hut->Mesh().BindByName("island.static"));
    cGameObject* plain = Add("plain");
    // Only the hut shows a mesh. A plain object and the root have none to offer, so parent mode
    // must fall back to launching without a shape.
    const struct
    {
        cGameObject* parent;
        const char* mode;
        bool launchesFromShape;
    } cases[] = {
        {hut, "parent", true},
        {hut, "normal", false},
        {plain, "parent", false},
        {Root(), "parent", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto* smoke = new cGameParticleSystem("smoke", c.parent);
        smoke->SetPropertyByName("particles", "sparks");
        // Plays once in parent mode first, then switches to the mode of the row and plays again.
        // For the hut this shows that a shape taken at the first play is dropped in normal mode.
        smoke->SetPropertyByName("mode", "parent");
        smoke->GetVisual()->PlayAnimation("loop");
        smoke->SetPropertyByName("mode", c.mode);
        smoke->GetVisual()->PlayAnimation("loop");
        const cParticleLaunchShape* shape = smoke->Particles().GetParticleSystem()->shape;
        EXPECT_EQ(shape != nullptr, c.launchesFromShape);
        if (shape) {
            const cBoundingBox bounds = shape->GetBounds();
            // The launch bounds must equal those of the part byte for byte.
            EXPECT_EQ(std::memcmp(&bounds, &hut->Mesh().GetPart()->bounds, sizeof(bounds)), 0);
        }
        delete smoke;
    }
    // The mesh goes before its model.
    delete hut;
    model->Unregister();
}

} // namespace

namespace {

// A pause (a busy screen over a running process) and its resume: both kinds play on what the
// pause stopped, a particle system even after its last cycle ran out, and start nothing
// that was not playing.
TEST_F(ParticleObjectsTest, ResumingAfterAPausePlaysOnOnlyWhatThePauseStopped)
{
    auto* psystem = new cGameParticleSystem("p", Root());
    psystem->SetPropertyByName("particles", "sparks");
    auto* emitter = new cGameEmitter("e", Root());
    emitter->SetPropertyByName("emitter", "puff");
    cVisual* system = psystem->GetVisual();
    cVisual* puff = emitter->GetVisual();
    // The row with 30 s lets the particle system run through its remaining cycle and stop by
    // itself before it is resumed; the short rows resume it, or the emitter, soon after the pause.
    const struct
    {
        cVisual* visual;
        const char* sequence;
        float pausedFor;
    } cases[] = {{system, "loop", 0.5f}, {system, "loop", 30.0f}, {puff, "puff", 0.5f}};
    for (const auto& c : cases) {
        c.visual->PlayAnimation(c.sequence);
        Manager()->Update(0.5f);
        c.visual->PauseAnimation();
        // Steps of 0.5 add up exactly in floating point, so 30 s is 60 updates and 0.5 s is one.
        for (float time = 0; time < c.pausedFor; time += 0.5f)
            Manager()->Update(0.5f);
        c.visual->ResumeAnimation();
        // Resuming has to bring back looping as well as play, because pausing a particle system
        // switches its looping off.
        EXPECT_TRUE(c.visual->IsPlaying()) << c.sequence << " " << c.pausedFor;
        EXPECT_TRUE(c.visual->IsLooping()) << c.sequence << " " << c.pausedFor;
        // A second resume after no pause changes nothing.
        c.visual->SetAnimationOption(c.sequence, 0);
        c.visual->ResumeAnimation();
        EXPECT_FALSE(c.visual->IsLooping()) << c.sequence;
    }

    // Neither object was ever played, so the pause has nothing to remember and the resume must not
    // start them.
    auto* idle = new cGameEmitter("idle", Root());
    idle->SetPropertyByName("emitter", "puff");
    auto* idleSystem = new cGameParticleSystem("idle_p", Root());
    idleSystem->SetPropertyByName("particles", "sparks");
    for (cGameObject* object : {static_cast<cGameObject*>(idle), static_cast<cGameObject*>(idleSystem)}) {
        object->GetVisual()->PauseAnimation();
        object->GetVisual()->ResumeAnimation();
        EXPECT_FALSE(object->GetVisual()->IsPlaying()) << object->GetName();
    }
}

// The effects switch hides emitters and particle systems at any depth and nothing else;
// hidden, they take no update.
TEST_F(ParticleObjectsTest, SceneEffectsSwitchHidesEveryEffectAndNothingElse)
{
    auto* holder = new cGameObject("holder", Root());
    auto* emitter = new cGameEmitter("e", holder);
    emitter->SetPropertyByName("emitter", "puff");
    auto* psystem = new cGameParticleSystem("p", Root());
    psystem->SetPropertyByName("particles", "sparks");
    auto* light = new cGameLight("light", Root());
    emitter->GetVisual()->PlayAnimation("puff");

    // The count covers the emitter below the holder and the particle system at the root; the
    // holder and the light are neither counted nor hidden.
    EXPECT_EQ(ShowSceneEffects(*Root(), false), 2u);
    EXPECT_FALSE(emitter->IsVisible());
    EXPECT_FALSE(psystem->IsVisible());
    EXPECT_TRUE(holder->IsVisible());
    EXPECT_TRUE(light->IsVisible());
    for (int frame = 0; frame < 4; ++frame)
        Manager()->Update(0.25f);
    // One second passes in four steps, yet the time is still 0 although the emitter was told to
    // play before it was hidden.
    EXPECT_EQ(emitter->Emitter().GetAnimationTime(), 0.0f);

    // Works on the subtree it is given: the emitter comes back, while the particle system outside
    // the holder stays hidden.
    EXPECT_EQ(ShowSceneEffects(*holder, true), 1u);
    EXPECT_TRUE(emitter->IsVisible());
    EXPECT_FALSE(psystem->IsVisible());
    for (int frame = 0; frame < 4; ++frame)
        Manager()->Update(0.25f);
    // The play request made before hiding is still in force, so time moves again without a second
    // call to PlayAnimation.
    EXPECT_GT(emitter->Emitter().GetAnimationTime(), 0.0f);
}

} // namespace
