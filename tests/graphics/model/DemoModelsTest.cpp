/*
 * Loads the demo models through the same path as the game's "gscene" resources and exercises them.
 * One test reads the model files from disk, binds every part by "model.part" name and plays its
 * clips; the other writes the in-memory models out, plays the walker's clip and measures where its
 * feet end up. Both rely on the fixture to register the models and remove them afterwards.
 */
#include "DemoModels.h"
#include "ModelFixture.h"

#include "graphics/model/GSceneData.h"
#include "graphics/model/MeshInstance.h"
#include "graphics/model/SkeletalAnimationController.h"

#include <fstream>
#include <iterator>

namespace {

class DemoModelsTest : public cModelTest
{
};

// Every part of every demo model binds from the file the content (or the tests) hold, and
// every clip plays.
TEST_F(DemoModelsTest, ContentModelsBindAndPlayEveryClip)
{
    for (const sDemoModel& demo : MakeDemoModels()) {
        const std::string folder = demo.testFixture ? RESORT_SOURCE_DIR "/tests/game/data/demo_scenes/models/"
                                                    : RESORT_SOURCE_DIR "/content/data/models/";
        std::ifstream file(folder + demo.fileName, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string name = demo.fileName.substr(0, demo.fileName.find('.'));
        const cGSceneData* model = AddModel(name, bytes)->GetData();
        // The holder stays bound to the model's first part, so the model keeps a reference while
        // the per-part instances below come and go.
        cMeshInstance holder;
        ASSERT_TRUE(holder.BindByName(name + "." + demo.content.Name(demo.content.parts[0].nameIndex))) << name;
        model = holder.GetModel();
        ASSERT_NE(model, nullptr) << name;
        for (const sGScenePart& part : model->Content().parts) {
            const std::string partName = model->Name(part.nameIndex);
            cMeshInstance instance;
            ASSERT_TRUE(instance.BindByName(name + "." + partName)) << name << "." << partName;
            EXPECT_FALSE(part.bounds.IsEmpty()) << partName;
            for (uint32_t c = part.clips.first; c < part.clips.end; ++c) {
                cAnimationPlayParams request;
                request.name = model->Name(model->Content().clips[c].nameIndex);
                EXPECT_TRUE(instance.GetController()->Play(0, request)) << name << " " << request.name;
                instance.GetController()->Update(0.3f);
                instance.Draw(1, 1, 1, 1);
            }
        }
    }
    EXPECT_NE(GetGSceneRegistry().Find("buildings"), nullptr);
}

TEST_F(DemoModelsTest, WalkerSwingsItsLegsWhileWalking)
{
    for (const sDemoModel& demo : MakeDemoModels())
        AddModel(demo.fileName.substr(0, demo.fileName.find('.')), demo.content);
    cMeshInstance walker;
    // A name without a dot binds the part "dummy".
    ASSERT_TRUE(walker.BindByName("walker"));
    auto* skeleton = dynamic_cast<cSkeletalAnimationController*>(walker.GetController());
    ASSERT_NE(skeleton, nullptr);
    cAnimationPlayParams walk;
    walk.name = "walk";
    skeleton->Play(0, walk);
    skeleton->Update(0.25f);  // key 1: the left leg forward by 30 degrees
    cVector3 foot;
    skeleton->GetBoneMatrix("left_leg").TransformPoint(foot, {-0.11f, 0.0f, 0.0f});
    // A point one unit below the hinge, turned by 30 degrees, rises by 1 - cos 30 = 0.134 and
    // moves sin 30 = 0.5 along z.
    EXPECT_NEAR(foot.y, 1.0f - std::cos(3.14159265f / 6.0f), 1e-4f);
    EXPECT_NEAR(std::fabs(foot.z), 0.5f, 1e-4f);
    cVector3 other;
    skeleton->GetBoneMatrix("right_leg").TransformPoint(other, {0.11f, 0.0f, 0.0f});
    // The legs swing in opposition, so the right foot's z mirrors the left one's.
    EXPECT_NEAR(other.z, -foot.z, 1e-4f);
}

}  // namespace
