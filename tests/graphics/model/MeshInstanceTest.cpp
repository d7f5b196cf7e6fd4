/*
 * Tests how a mesh instance binds to a part of a registered model and what it shares with it.
 * Binding by name takes a reference on the model and sets up material slots; drawing and locking
 * then go to the model's buffers until the instance gets a private vertex copy or its own indices,
 * which the next bind drops again. Other tests cover layer textures, copies of an instance, models
 * that fail to load, and writing a resource in swapped byte order.
 */
#include "ModelFixture.h"
#include "graphics/TestTexture.h"
#include "support/LogCapture.h"

#include "graphics/DirectXIndexBuffer.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/model/GSceneByteOrder.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/model/GSceneWriter.h"
#include "graphics/model/MeshInstance.h"
#include "resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

class MeshInstanceTest : public cModelTest
{
protected:
    void SetUp() override
    {
        // The base goes first, so the device stands before a model is added.
        cModelTest::SetUp();
        // A part whose name holds a dot.
        cGSceneBuilder builder;
        builder.content = MakeEveryChunkModel();
        // Six indices make the two triangles of the material. The part lets the tests tell a split
        // at the first dot from one at the last.
        builder.AddPart("a.b", 0, {0, 4}, 0, {0, 6}, builder.AddMaterial(0, 2, {}));
        m_file = GSceneFileOf(builder.content);
        m_model = AddModel("island", m_file);
    }

    // The exact bytes behind m_model, kept for comparing with what it writes and for making
    // damaged copies.
    Bytes m_file;
    // Not owned: the fixture's m_models holds the resource, and the pointer is good until
    // TearDown.
    cGSceneResource* m_model = nullptr;
};

TEST_F(MeshInstanceTest, BindSplitsAtTheFirstDotAndTakesDummyWithoutOne)
{
    const struct
    {
        const char* name;
        const char* part;  // null: unbound
    } cases[] = {
        {"island.static", "static"}, {"island", "dummy"},  {"island.a.b", "a.b"},
        {"island.missing", nullptr}, {"nowhere.static", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        cMeshInstance instance;
        // Starts from a valid binding, so a failed bind is seen to clear the old part instead of
        // leaving it in place.
        instance.BindByName("island.static");
        const bool bound = instance.BindByName(c.name);
        EXPECT_EQ(bound, c.part != nullptr) << c.name;
        if (!c.part) {
            EXPECT_EQ(instance.GetPart(), nullptr) << c.name;
            EXPECT_EQ(instance.GetVertexBuffer(), nullptr) << c.name;
            EXPECT_EQ(instance.LockVertices(0), nullptr) << c.name;
            continue;
        }
        ASSERT_NE(instance.GetPart(), nullptr) << c.name;
        EXPECT_STREQ(instance.GetModel()->Name(instance.GetPart()->nameIndex), c.part);
    }
    // All instances are gone by now, and the binds, rebinds and failed binds have given back every
    // reference they took.
    EXPECT_EQ(m_model->RefCount(), 0);
}

TEST_F(MeshInstanceTest, StaticPartDrawsEachMaterialFromTheModelBuffer)
{
    cMeshInstance instance;
    ASSERT_TRUE(instance.BindByName("island.static"));
    const cGSceneData* model = instance.GetModel();
    EXPECT_EQ(instance.GetController(), nullptr);
    EXPECT_FALSE(instance.HasPrivateVertices());
    EXPECT_EQ(instance.GetVertexBuffer(), model->GetVertexBuffer(0));
    ASSERT_EQ(instance.GetSlots().size(), 3u);
    // Slot 0 draws one triangle, so slot 1 starts at index 3.
    EXPECT_EQ(instance.GetSlots()[1].GetFirstIndex(), 3u);
    EXPECT_EQ(instance.GetSlots()[0].GetPass()->Layers().size(), 2u);
    EXPECT_EQ(instance.GetChangeFlags(), cMeshInstance::CHANGED_ALL);

    cGraphicsBase::ClearCounters();
    instance.Draw(1, 1, 1, 1);
    // One draw call for each of the three slots, four triangles together.
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 3u);
    EXPECT_EQ(cGraphicsBase::GetTriangleCount(), 4u);
}

// A layer reports the texture it shows: its named texture, or one put there by whoever
// draws into it.
TEST_F(MeshInstanceTest, SlotsReportTheTexturesTheirLayersShow)
{
    cTestTexture sand("sand");
    sand.Register();
    cDirectXTexture target(4, 4, ENGINE_FORMAT_A8R8G8B8, D3DPOOL_MANAGED);
    cMeshInstance instance;
    ASSERT_TRUE(instance.BindByName("island.static"));
    const cMaterialController& slot = instance.GetSlots()[0];
    ASSERT_NE(sand.GetTexture(), nullptr);
    EXPECT_EQ(slot.GetLayerTexture(0), sand.GetTexture());
    EXPECT_EQ(slot.GetLayerTexture(1), nullptr);  // "mask" is not there
    slot.GetPass()->SetLayerTexture(1, &target);
    EXPECT_EQ(slot.GetLayerTexture(1), &target);
    // The pass has two layers; asking past the last one gives null.
    EXPECT_EQ(slot.GetLayerTexture(2), nullptr);
    // The pass is shared and target is a local of this test, so the pointer is taken out before
    // the texture goes.
    slot.GetPass()->SetLayerTexture(1, nullptr);
}

// The model finds its layer textures once when it loads; a texture entered, shadowed or
// removed while it stays loaded is still found as the names find it now.
TEST_F(MeshInstanceTest, LayersFollowTheTextureRegistryAfterTheModelLoaded)
{
    cTestTexture sand("sand");
    sand.Register();
    // Stays bound for the whole test, so the model isn't released and loaded anew between the
    // lookups; a reload would find the new textures anyway and prove nothing.
    cMeshInstance holder;
    ASSERT_TRUE(holder.BindByName("island.static"));
    EXPECT_EQ(holder.GetSlots()[0].GetLayerTexture(1), nullptr);
    // Binds a new instance per call, so the result shows what the names find at that moment.
    const auto layerTextures = [] {
        cMeshInstance instance;
        EXPECT_TRUE(instance.BindByName("island.static"));
        const cMaterialController& slot = instance.GetSlots()[0];
        return std::make_pair(slot.GetLayerTexture(0), slot.GetLayerTexture(1));
    };
    // The cast gives the pair a texture pointer type; a bare nullptr would make it a pair of
    // another type.
    EXPECT_EQ(layerTextures(), std::make_pair(sand.GetTexture(), (cDirectXTexture*)nullptr));

    cTestTexture mask("mask");
    mask.Register();
    auto laterSand = std::make_unique<cTestTexture>("sand", 8, 8);
    laterSand->Register();
    // The references taken here are given back through cResourceManager::Release before the
    // textures are destroyed.
    laterSand->AddRef();
    mask.AddRef();
    // Of two textures entered as "sand", the later one is found.
    EXPECT_EQ(layerTextures(), std::make_pair(laterSand->GetTexture(), mask.GetTexture()));

    // The later one goes with its entry: the name finds nothing any more.
    cResourceManager::Release(laterSand.get());
    laterSand.reset();
    cLogCapture log;
    EXPECT_EQ(layerTextures(), std::make_pair((cDirectXTexture*)nullptr, mask.GetTexture()));
    // The capture began just before one call of the lambda, so one bind reports the missing
    // texture once.
    EXPECT_EQ(log.Count("texture missing: sand"), 1);
    cResourceManager::Release(&mask);
}

TEST_F(MeshInstanceTest, LocksReachThePartsRangeAndThePrivateCopy)
{
    cMeshInstance instance;
    ASSERT_TRUE(instance.BindByName("island.water"));
    const auto* vertices = static_cast<const sSampleVertex*>(instance.LockVertices(cDeviceBuffer::LOCK_READONLY));
    ASSERT_NE(vertices, nullptr);
    // Index 0 is the part's first vertex, number 12 in the model's buffer, not the start of that
    // buffer.
    EXPECT_EQ(vertices[0].position, cVector3(3, 0, 0));
    instance.UnlockVertices();
    const uint16_t* indices = instance.LockIndices(cDeviceBuffer::LOCK_READONLY);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices[1], 2);
    instance.UnlockIndices();

    // Asking for the private buffer creates it. The copy holds just the part's four vertices, so
    // the range changes from starting at 12 to 0 up to 4.
    cDirectXVertexBuffer* copy = instance.GetPrivateVertexBuffer();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(instance.GetVertexBuffer(), copy);
    EXPECT_EQ(instance.GetFirstVertex(), 0);
    EXPECT_EQ(instance.GetEndVertex(), 4);
    auto* own = static_cast<sSampleVertex*>(instance.LockVertices(0));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own[1].position, cVector3(4, 0, 0));
    // A change to the copy alone, there to be lost: after the refill below the vertex is back at
    // (4, 0, 0).
    own[1].position.z = 5.0f;
    instance.UnlockVertices();

    // A lost copy is filled from the part again.
    copy->OnLostDevice();
    copy->OnResetDevice();
    EXPECT_TRUE(instance.RestoreLostVertices());
    // The first call refilled the copy, so the second has nothing to do and says so.
    EXPECT_FALSE(instance.RestoreLostVertices());
    own = static_cast<sSampleVertex*>(instance.LockVertices(cDeviceBuffer::LOCK_READONLY));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own[1].position, cVector3(4, 0, 0));
    instance.UnlockVertices();

    // Binding again drops the copy: a flip-book needs none.
    ASSERT_TRUE(instance.BindByName("island.water"));
    EXPECT_FALSE(instance.HasPrivateVertices());
    EXPECT_EQ(instance.GetFirstVertex(), 12);
}

TEST_F(MeshInstanceTest, OwnIndicesReplaceThePartsRangeForEverySlotUntilTheNextBind)
{
    cMeshInstance instance;
    const uint16_t quads[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    // Without a bound part there are no slots to redirect, and the call is refused.
    EXPECT_FALSE(instance.SetOwnIndices(quads, 12));
    ASSERT_TRUE(instance.BindByName("island.static"));
    cDirectXIndexBuffer* modelIndices = instance.GetIndexBuffer();
    ASSERT_TRUE(instance.SetOwnIndices(quads, 12));
    EXPECT_NE(instance.GetIndexBuffer(), modelIndices);
    for (const cMaterialController& slot : instance.GetSlots()) {
        EXPECT_EQ(slot.GetFirstIndex(), 0u);
        // Twelve indices make four triangles, and every slot draws the whole of them.
        EXPECT_EQ(slot.GetPrimitiveCount(), 4u);
    }
    const uint16_t* indices = instance.LockIndices(cDeviceBuffer::LOCK_READONLY);
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices[6], 4);
    instance.UnlockIndices();
    {
        // The copy shares the index buffer; when it goes at the end of the block, the original
        // must keep its own hold on it.
        cMeshInstance copy(instance);
        EXPECT_EQ(copy.GetIndexBuffer(), instance.GetIndexBuffer());
    }
    EXPECT_TRUE(instance.HasOwnIndices());
    cGraphicsBase::ClearCounters();
    instance.Draw(1, 1, 1, 1);
    // Three slots with four triangles each.
    EXPECT_EQ(cGraphicsBase::GetTriangleCount(), 12u);

    ASSERT_TRUE(instance.BindByName("island.static"));
    EXPECT_FALSE(instance.HasOwnIndices());
    EXPECT_EQ(instance.GetIndexBuffer(), modelIndices);
}

TEST_F(MeshInstanceTest, CopySharesMaterialsAndHoldsItsOwnReference)
{
    cMeshInstance first;
    ASSERT_TRUE(first.BindByName("island.static"));
    {
        cMeshInstance second(first);
        EXPECT_EQ(second.GetPart(), first.GetPart());
        EXPECT_EQ(m_model->RefCount(), 2);
        EXPECT_EQ(second.GetSlots()[0].GetPass().get(), first.GetSlots()[0].GetPass().get());
        second.SetTextureOffset(0.25f, 0.5f);
        // The offset was set through the second instance but shows in the first, because both use
        // the same pass. The v offset lies in m[3][1].
        EXPECT_EQ(first.GetSlots()[0].GetPass()->Layers()[0].TextureMatrix().m[3][1], 0.5f);
    }
    EXPECT_EQ(m_model->RefCount(), 1);
    // Binding raised every flag, so they are cleared to show which one the next call sets.
    first.SetChangeFlags(0);
    first.SetTextureOffset(0.0f, 0.0f);
    EXPECT_EQ(first.GetChangeFlags(), cMeshInstance::CHANGED_TEXTURE_COORDINATES);
}

TEST_F(MeshInstanceTest, ModelWithoutDataOrWithRefusedBytesLeavesInstancesUnbound)
{
    cLogCapture log;
    Bytes damaged = m_file;
    // Half the file cuts off data the header still counts on, so the reader refuses it.
    damaged.resize(damaged.size() / 2);
    AddModel("broken", damaged);
    // A resource with no source at all is registered under its name, yet binding to it must fail
    // too.
    m_models.push_back(std::make_unique<cGSceneResource>("empty", cResourceSource()));
    m_models.back()->Register();
    cMeshInstance instance;
    EXPECT_FALSE(instance.BindByName("broken.static"));
    EXPECT_FALSE(instance.BindByName("empty"));
    EXPECT_EQ(log.Count("gscene broken not loaded"), 1);
}

TEST_F(MeshInstanceTest, ResourceWritesTheSwappedFormUnderReorder)
{
    cMemoryStream plain;
    ASSERT_TRUE(m_model->WriteData(plain));
    EXPECT_EQ(BytesOf(plain), m_file);

    // Stays in force to the end of the test, so the plain form had to be written before it.
    cByteSwapScope swap(true);
    cMemoryStream swapped, expected;
    ASSERT_TRUE(m_model->WriteData(swapped));
    cMemoryStream input = StreamOf(m_file);
    ASSERT_TRUE(ConvertGSceneByteOrder(input, expected));
    EXPECT_EQ(BytesOf(swapped), BytesOf(expected));
    EXPECT_NE(BytesOf(swapped), m_file);
}

}  // namespace
