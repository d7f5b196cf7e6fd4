/*
 * Drives the vertex, texture and skeletal animation controllers by hand-picked time steps and
 * checks the vertices, texture matrices and bone matrices they produce. A test binds a part of the
 * sample model, sometimes altered beforehand, plays a clip on a layer, advances it with Update and
 * compares the outcome with values worked out by hand. Vertex results are read through helpers
 * that call PrepareDraw first, so they show what a draw would use. Time adds up from one Update to
 * the next within a test, so the order of the steps decides the expected values.
 */
#include "ModelFixture.h"

#include "graphics/DirectXVertexBuffer.h"
#include "graphics/model/MeshInstance.h"
#include "graphics/model/SkeletalAnimationController.h"
#include "graphics/model/TextureAnimationController.h"
#include "graphics/model/VertexAnimationController.h"

#include <functional>

namespace {

// The two readers cast the locked vertices to different layouts: DrawnVertex is for parts with
// sSampleVertex, ArmPositions for the skinned arm. Using one on the other's part would misread the
// memory.
class AnimationControllerTest : public cModelTest
{
protected:
    // Binds "island.<part>" of the sample model after the change.
    cAnimationController* Bind(cMeshInstance& instance, const std::string& part,
                               const std::function<void(sGSceneContent&)>& change = {})
    {
        sGSceneContent model = MakeEveryChunkModel();
        // The change is made before AddModel and BindByName, so the controller is created for the
        // altered content.
        if (change)
            change(model);
        // Each call adds its model under the same name, so a test that binds a second model first
        // takes the earlier one out.
        AddModel("island", model);
        EXPECT_TRUE(instance.BindByName("island." + part));
        return instance.GetController();
    }

    // The defaults give full weight and no fades, so a clip takes full effect from its first
    // Update.
    static cAnimationPlayParams Request(const std::string& name, float weight = 1.0f, float fadeIn = 0.0f,
                                        float fadeOut = 0.0f)
    {
        cAnimationPlayParams request;
        request.name = name;
        request.weight = weight;
        request.fadeIn = fadeIn;
        request.fadeOut = fadeOut;
        return request;
    }

    // The first vertex's position and texture pair after the controller prepared a draw.
    static sSampleVertex DrawnVertex(cMeshInstance& instance, uint32_t index = 0)
    {
        instance.GetController()->PrepareDraw(nullptr);
        const auto* vertices = static_cast<const sSampleVertex*>(instance.LockVertices(cDeviceBuffer::LOCK_READONLY));
        EXPECT_NE(vertices, nullptr);
        // A failed lock yields a default vertex, so the test fails in its comparisons instead of
        // reading through null. The index is not checked; it must lie within the part.
        const sSampleVertex vertex = vertices ? vertices[index] : sSampleVertex();
        instance.UnlockVertices();
        return vertex;
    }

    // Positions of the arm's six vertices as drawn.
    static std::vector<cVector3> ArmPositions(cMeshInstance& instance)
    {
        instance.GetController()->PrepareDraw(nullptr);
        const auto* vertices = static_cast<const sSkinnedVertex*>(instance.LockVertices(cDeviceBuffer::LOCK_READONLY));
        // Stays empty when the lock fails, which a check for six entries catches before anything
        // is indexed.
        std::vector<cVector3> positions;
        for (int i = 0; vertices && i < 6; ++i)
            positions.push_back(vertices[i].position);
        instance.UnlockVertices();
        return positions;
    }
};

// Compares each component with a small tolerance, since the expected values pass through sines,
// cosines and matrix products.
void ExpectNear(const cVector3& actual, const cVector3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The "wave" clip runs over frames 0-2 in 2 s; its keys move the quad by z = key and its u by 0.5 per key.
TEST_F(AnimationControllerTest, VertexClipBlendsTheKeysAroundTheFrame)
{
    cMeshInstance instance;
    cAnimationController* controller = Bind(instance, "wave");
    ASSERT_NE(dynamic_cast<cVertexAnimationController*>(controller), nullptr);
    // This controller writes blended vertices, so the instance needs a copy of its own rather than
    // the model's shared buffer.
    EXPECT_TRUE(instance.HasPrivateVertices());
    ASSERT_TRUE(controller->Play(0, Request("wave")));
    // Cleared after Play so that the exact comparison after the loop sees just the flags raised by
    // the updates and draws.
    instance.SetChangeFlags(0);
    const struct
    {
        // dt is added to the running time, while z and u are the expected results. At 1.75 s the
        // frame is 1.75, so u is 1.75 x 0.5 = 0.875; at 2.5 s the clip has wrapped to 0.5 s.
        float dt, z, u;
    } steps[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.25f}, {0.5f, 1.0f, 0.5f}, {0.75f, 1.75f, 0.875f},
                 {0.75f, 0.5f, 0.25f}};  // the last step wraps the looping clip
    float time = 0.0f;
    for (const auto& step : steps) {
        controller->Update(step.dt);
        time += step.dt;
        const sSampleVertex vertex = DrawnVertex(instance);
        EXPECT_FLOAT_EQ(vertex.position.z, step.z) << time;
        EXPECT_FLOAT_EQ(vertex.u, step.u) << time;
        EXPECT_FLOAT_EQ(vertex.position.x, 2.0f) << time;
    }
    EXPECT_EQ(instance.GetChangeFlags(), cMeshInstance::CHANGED_POSITIONS | cMeshInstance::CHANGED_TEXTURE_COORDINATES);
    // Playing the looping clip again does not restart it.
    EXPECT_FALSE(controller->Play(0, Request("wave")));
    // 2.5 s less one cycle of 2 s; a restart would have put the time back to 0.
    EXPECT_FLOAT_EQ(controller->GetTime(), 0.5f);
}

TEST_F(AnimationControllerTest, VertexClipOptionsStepLengthAndEnd)
{
    {
        // The scope destroys this instance before its model is unregistered below.
        cMeshInstance instance;
        cAnimationController* controller =
            Bind(instance, "wave", [](sGSceneContent& c) { c.clips[0].flags |= GSCENE_CLIP_STEP; });
        controller->Play(0, Request("wave"));
        // Stepping shows the nearest key, not the last one passed: frame 0.45 gives key 0, and
        // frame 0.55 already gives key 1.
        controller->Update(0.45f);
        EXPECT_FLOAT_EQ(DrawnVertex(instance).position.z, 0.0f);
        controller->Update(0.1f);
        EXPECT_FLOAT_EQ(DrawnVertex(instance).position.z, 1.0f);
    }
    // Takes the stepping model out before Bind adds an unaltered one under the same name.
    m_models.back()->Unregister();
    m_models.clear();
    cMeshInstance instance;
    cAnimationController* controller = Bind(instance, "wave");
    // A length of 4 s for the 2 s clip plays its frames at half speed; without looping it
    // stops at its last frame.
    controller->SetLength("wave", 4.0f);
    controller->SetLoopOption("wave", false);
    controller->Play(0, Request("wave"));
    controller->Update(1.0f);
    // 1 s of 4 s is a quarter of the clip's two frames, hence 0.5.
    EXPECT_FLOAT_EQ(DrawnVertex(instance).position.z, 0.5f);
    // The total of 4.5 s passes the 4 s length, so the clip ends and holds frame 2 instead of
    // wrapping to 0.5 s.
    controller->Update(3.5f);
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_FLOAT_EQ(DrawnVertex(instance).position.z, 2.0f);
}

TEST_F(AnimationControllerTest, VertexClipIsAppliedAgainAfterContentLossWhileStopped)
{
    cMeshInstance instance;
    cAnimationController* controller = Bind(instance, "wave");
    controller->Play(0, Request("wave"));
    controller->Update(0.5f);
    EXPECT_FLOAT_EQ(DrawnVertex(instance).position.z, 0.5f);
    controller->Stop(0);
    cDirectXVertexBuffer* copy = instance.GetPrivateVertexBuffer();
    // Losing and resetting just this buffer discards what was blended into it. The stopped
    // controller must then write its last frame again, though its time no longer moves: z stays
    // 0.5 and does not become 0.75.
    copy->OnLostDevice();
    copy->OnResetDevice();
    controller->Update(0.25f);
    const sSampleVertex vertex = DrawnVertex(instance, 1);
    EXPECT_FLOAT_EQ(vertex.position.z, 0.5f);
    EXPECT_FLOAT_EQ(vertex.position.x, 3.0f);
    EXPECT_FLOAT_EQ(vertex.v, 1.0f);
    // What no channel animates comes back from the model.
    EXPECT_EQ(vertex.normal, cVector3(0.0f, 0.0f, -1.0f));
}

TEST_F(AnimationControllerTest, VertexKeysOfDifferentSizesBlendWhatBothHave)
{
    cMeshInstance instance;
    // Cutting the end of one key leaves vertex 1 with data in both keys, but vertex 3 without its
    // full data in the shorter one. Vertex 1 is blended to 0.5, while vertex 3 stays at 0 and
    // nothing is read past the key's end.
    cAnimationController* controller = Bind(instance, "wave", [](sGSceneContent& c) { c.keyData[1].data.end -= 2; });
    controller->Play(0, Request("wave"));
    controller->Update(0.5f);
    EXPECT_FLOAT_EQ(DrawnVertex(instance, 1).position.z, 0.5f);
    EXPECT_FLOAT_EQ(DrawnVertex(instance, 3).position.z, 0.0f);
}

TEST_F(AnimationControllerTest, VertexClipWithoutAStartingKeyDoesNotPlay)
{
    cMeshInstance instance;
    // The clip now starts at frame 5, where there is no key, so Play refuses it.
    cAnimationController* controller = Bind(instance, "wave", [](sGSceneContent& c) { c.clips[0].first = 5.0f; });
    EXPECT_FALSE(controller->Play(0, Request("wave")));
    EXPECT_FALSE(controller->IsPlaying());
    // A refused clip must leave nothing behind that Resume could start.
    controller->Resume(0);
    EXPECT_FALSE(controller->IsPlaying());
    controller->Update(1.0f);
    EXPECT_FLOAT_EQ(DrawnVertex(instance).position.z, 0.0f);
    EXPECT_FALSE(controller->Play(0, Request("missing")));
}

// "flow" shows frames 0-7 in 1 s from a texture of 4 x 2 frames (u step 0.25, v step 0.5).
TEST_F(AnimationControllerTest, FlipBookFramesForwardAndBackward)
{
    cMeshInstance instance;
    cAnimationController* controller = Bind(instance, "water");
    auto* flipBook = dynamic_cast<cTextureAnimationController*>(controller);
    ASSERT_NE(flipBook, nullptr);
    // A flip book moves the texture matrix and leaves the vertices alone, so the instance can go
    // on using the model's buffer.
    EXPECT_FALSE(instance.HasPrivateVertices());
    // Looks the matrix up again on each call; its fourth row holds the u and v offsets.
    const auto offset = [&] {
        const cMatrix4& matrix = instance.GetSlots()[0].GetPass()->Layers()[0].TextureMatrix();
        return std::pair{matrix.m[3][0], matrix.m[3][1]};
    };
    // The frame is the time x 7, rounded to the nearest: 0.0625 s gives 0.44 and stays at 0, 0.5 s
    // gives 3.5 and shows 4, 0.9375 s gives 6.56 and shows 7. Without looping, a backward clip
    // stops at once at frame 0 and a forward one at frame 7.
    const struct
    {
        bool forward;
        const char* clip;
        float dt;
        int32_t frame;
        bool playing;
    } steps[] = {
        {true, "flow", 0.0625f, 0, true},  {true, "flow", 0.0625f, 1, true},  {true, "flow", 0.375f, 4, true},
        {true, "flow", 0.4375f, 7, true},  {true, "flow", 0.1875f, 1, true},  // wrapped to 0.125
        {false, "flow", 0.25f, 5, true},  // from 0 back to 0.75: frame 5.25 + 0.5
        {false, "flow_once", 0.25f, 0, false}, {true, "flow_once", 2.0f, 7, false},
    };
    for (const auto& step : steps) {
        // A forward step of the clip already playing goes on from the time reached so far. Any
        // other step calls Play, which here restarts even a running loop at 0: going back 0.25 s
        // from 0.125 s would show frame 6, not the expected 5.
        if (controller->GetCurrentName() != step.clip || !controller->IsPlaying() || !step.forward) {
            ASSERT_TRUE(controller->Play(0, Request(step.clip)));
            flipBook->SetForward(step.forward);
        }
        controller->Update(step.dt);
        EXPECT_EQ(flipBook->GetFrame(), step.frame) << step.clip << " " << step.dt;
        EXPECT_EQ(controller->IsPlaying(), step.playing) << step.clip;
        // Frames fill the texture row by row: frame 5 is column 1 of row 1, so its offset is
        // (0.25, 0.5).
        EXPECT_FLOAT_EQ(offset().first, float(step.frame % 4) * 0.25f);
        EXPECT_FLOAT_EQ(offset().second, float(step.frame / 4) * 0.5f);
    }
    EXPECT_EQ(instance.GetChangeFlags() & cMeshInstance::CHANGED_TEXTURE_COORDINATES,
              cMeshInstance::CHANGED_TEXTURE_COORDINATES);
}

TEST_F(AnimationControllerTest, FlipBookWithoutFramesPerRowStaysStill)
{
    cMeshInstance instance;
    cAnimationController* controller =
        Bind(instance, "water", [](sGSceneContent& c) { c.flipBooks[0].framesPerRow = 0; });
    // An offset other than 0 shows that the update leaves the matrix alone. With 0 frames per row
    // there is no column or row to work out, and dividing by it must be avoided, yet Play still
    // succeeds.
    instance.SetTextureOffset(0.125f, 0.0f);
    ASSERT_TRUE(controller->Play(0, Request("flow")));
    controller->Update(0.5f);
    EXPECT_FLOAT_EQ(instance.GetSlots()[0].GetPass()->Layers()[0].TextureMatrix().m[3][0], 0.125f);
}

TEST_F(AnimationControllerTest, FlipBookClipFarBeyondItsFramesShowsTheLastOne)
{
    cMeshInstance instance;
    cAnimationController* controller = Bind(instance, "water", [](sGSceneContent& c) {
        for (sGSceneClip& clip : c.clips)
            clip.last = 1e30f;
    });
    // Half of 1e30 does not fit an int32_t, so the frame value has to be limited to the last
    // frame, 7, before it is converted.
    ASSERT_TRUE(controller->Play(0, Request("flow")));
    controller->Update(0.5f);
    EXPECT_EQ(static_cast<cTextureAnimationController*>(controller)->GetFrame(), 7);
}

// The arm: bone "lower" turns about z at the elbow (x = 1); vertices at x = 1 follow both bones.
TEST_F(AnimationControllerTest, SkeletonSkinsKnownPositionsOnTheProcessor)
{
    cMeshInstance instance;
    auto* skeleton = dynamic_cast<cSkeletalAnimationController*>(Bind(instance, "arm"));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(instance.HasPrivateVertices());
    // Without this device feature the skinning is done on the processor, which is what makes the
    // blended positions readable here.
    EXPECT_FALSE(DeviceHasIndexedVertexBlending());
    ASSERT_TRUE(skeleton->Play(0, Request("bend")));
    skeleton->Update(0.25f);  // frame 0.5: 45 degrees
    const float h = std::sqrt(0.5f);
    std::vector<cVector3> positions = ArmPositions(instance);
    ASSERT_EQ(positions.size(), 6u);
    ExpectNear(positions[4], {1.0f + h, h, 0.0f}, "45 degrees, tip");
    skeleton->Update(0.25f);  // frame 1: 90 degrees
    positions = ArmPositions(instance);
    // At 90 degrees the tip (2, 0, 0) turns about the elbow to (1, 1, 0). Vertex 3 at (1, 1, 0)
    // takes half from each bone: "upper" leaves it there and "lower" moves it to (0, 0, 0), which
    // averages to (0.5, 0.5, 0). Vertex 2 lies on the elbow and does not move.
    const cVector3 expected[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0.5f, 0.5f, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 6; ++i)
        ExpectNear(positions[i], expected[i], "vertex " + std::to_string(i));
    EXPECT_TRUE(skeleton->IsSoftwareSkinning());
    EXPECT_EQ(instance.GetChangeFlags(), cMeshInstance::CHANGED_POSITIONS);
    // The skin matrix of "lower" moves (2, 0, 0) to (1, 1, 0); unknown names give the identity.
    cVector3 tip;
    skeleton->GetBoneMatrix("lower").TransformPoint(tip, {2, 0, 0});
    ExpectNear(tip, {1, 1, 0}, "bone matrix");
    // Compares addresses: the result must be the shared identity itself, not an equal copy.
    EXPECT_EQ(&skeleton->GetBoneMatrix("nothing"), &cMatrix4::Identity);
}

TEST_F(AnimationControllerTest, SkeletonFadesAndBlendsLayersByWeight)
{
    cMeshInstance instance;
    auto* skeleton = dynamic_cast<cSkeletalAnimationController*>(Bind(instance, "arm"));
    ASSERT_NE(skeleton, nullptr);
    // Weight 1, fading in over 1 s and out over 0.5 s. After 0.25 s the weight is therefore 0.25,
    // and at exactly 1 s the fade is complete.
    skeleton->Play(0, Request("bend", 1.0f, 1.0f, 0.5f));
    skeleton->Update(0.25f);
    const cSkeletalTrack* bend = skeleton->FindTrack("bend");
    EXPECT_FLOAT_EQ(bend->GetCurrentWeight(), 0.25f);
    EXPECT_EQ(bend->GetState(), cSkeletalTrack::FADING_IN);
    skeleton->Update(0.75f);
    EXPECT_EQ(bend->GetState(), cSkeletalTrack::PLAYING);
    EXPECT_TRUE(skeleton->IsLayerPlaying(0));
    EXPECT_FLOAT_EQ(skeleton->GetLayerLength(0), 1.0f);

    // "lift" on layer 1 at three times the weight: bone 0 rises by 0.75 x 0.5 at frame 3.5,
    // "bend" adds nothing to it there.
    skeleton->SetLength("lift", 2.0f);
    ASSERT_TRUE(skeleton->Play(1, Request("lift", 3.0f)));
    // Refused because "lift" already plays on this layer; its weight must stay 3 and not fall to
    // the 1 of this request, as the check below shows.
    EXPECT_FALSE(skeleton->Play(1, Request("lift")));
    // A fade of no length ends at once, also in a step of no time.
    skeleton->Update(0.0f);
    EXPECT_FLOAT_EQ(skeleton->FindTrack("lift")->GetCurrentWeight(), 3.0f);
    // Half of the 2 s length brings "lift" to frame 3.5. Its share is 3 / (3 + 1) = 0.75, so the
    // root rises by 0.375.
    skeleton->Update(1.0f);
    EXPECT_FLOAT_EQ(skeleton->GetLayerLength(1), 2.0f);
    std::vector<cVector3> positions = ArmPositions(instance);
    ASSERT_EQ(positions.size(), 6u);
    ExpectNear(positions[0], {0.0f, 0.375f, 0.0f}, "blended root");

    // Stopping layer 0 fades "bend" out over 0.5 s; then only "lift" moves the root.
    skeleton->Stop(0);
    skeleton->Update(0.25f);
    EXPECT_FLOAT_EQ(bend->GetCurrentWeight(), 0.5f);
    // The fade-out is now complete, so the track leaves the active ones and "lift" alone remains.
    skeleton->Update(0.25f);
    EXPECT_FALSE(skeleton->IsLayerPlaying(0));
    EXPECT_EQ(skeleton->GetActiveTrackCount(), 1u);
    EXPECT_TRUE(skeleton->IsLayerPlaying(1));
    skeleton->Stop(1);
    // "lift" was requested without a fade-out, so even a step of no time ends it.
    skeleton->Update(0.0f);
    EXPECT_FALSE(skeleton->IsPlaying());
}

// After the time wraps, the keys around the frame value are blended, never extrapolated.
TEST_F(AnimationControllerTest, SkeletonWrapsToTheKeysAroundTheFrame)
{
    cMeshInstance instance;
    // "bend" turns to 90 degrees at key 1 and back to 0 at key 2; 4 s per cycle.
    auto* skeleton = dynamic_cast<cSkeletalAnimationController*>(
        Bind(instance, "arm", [](sGSceneContent& c) { c.rotationKeys[2] = cQuaternion(); }));
    ASSERT_NE(skeleton, nullptr);
    skeleton->SetLength("bend", 4.0f);
    skeleton->Play(0, Request("bend"));
    skeleton->Update(5.5f);  // 1.5 s into the second cycle: frame 0.75, 67.5 degrees
    const float angle = 67.5f * 3.14159265f / 180.0f;
    // Extending the line from key 1 to key 2 back to frame 0.75 would give 112.5 degrees, so the
    // expected 67.5 shows that keys 0 and 1 were used.
    ExpectNear(ArmPositions(instance)[4], {1.0f + std::cos(angle), std::sin(angle), 0.0f}, "wrapped");
}

TEST_F(AnimationControllerTest, ClonedSkeletonAnimatesOnItsOwn)
{
    cMeshInstance first;
    auto* original = dynamic_cast<cSkeletalAnimationController*>(Bind(first, "arm"));
    ASSERT_NE(original, nullptr);
    // Copying the instance also gives the copy a controller and a vertex buffer of its own, as the
    // checks below require.
    cMeshInstance second(first);
    auto* clone = dynamic_cast<cSkeletalAnimationController*>(second.GetController());
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, original);
    EXPECT_TRUE(second.HasPrivateVertices());
    EXPECT_NE(second.GetVertexBuffer(), first.GetVertexBuffer());

    clone->Play(0, Request("bend"));
    clone->Update(0.5f);
    ExpectNear(ArmPositions(second)[4], {1, 1, 0}, "clone");
    original->Play(0, Request("lift"));
    original->Update(0.5f);
    ExpectNear(ArmPositions(first)[4], {2, 0.5f, 0}, "original");
    // Read again after the original was animated and drawn, to show that its writes did not reach
    // the clone's buffer.
    ExpectNear(ArmPositions(second)[4], {1, 1, 0}, "clone unchanged");
    EXPECT_EQ(clone->GetActiveTrackCount(), 1u);
}

TEST_F(AnimationControllerTest, InfluencesOutsideThePartAreSkipped)
{
    cMeshInstance instance;
    // The arm has six vertices, so index 6000 lies far outside the part, and applying that
    // influence would write beyond its vertices. The weight left on vertex 3 is not scaled back up
    // to 1, or it would end at (1, 1, 0).
    auto* skeleton = dynamic_cast<cSkeletalAnimationController*>(
        Bind(instance, "arm", [](sGSceneContent& c) { c.influences[5].vertexIndex = 6000; }));
    ASSERT_NE(skeleton, nullptr);
    skeleton->Play(0, Request("bend"));
    skeleton->Update(0.5f);
    // Vertex 3 keeps only its half from "upper" (0.5 x (1, 1, 0)).
    ExpectNear(ArmPositions(instance)[3], {0.5f, 0.5f, 0}, "half influence");
}

}  // namespace
