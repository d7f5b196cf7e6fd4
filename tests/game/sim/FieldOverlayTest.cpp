/*
 * Builds an overlay on the mesh of a loaded model, uploads it and reads both device buffers back
 * to check their contents. Build lays out one quad per cell, SetTile picks the picture of one of
 * them, and Upload has to come before the reads. The buffers checked are the instance's own.
 */
#include "graphics/model/ModelFixture.h"

#include "graphics/DirectXIndexBuffer.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/model/MeshInstance.h"
#include "sim/FieldOverlay.h"

namespace {

using FieldOverlayTest = cModelTest;

TEST_F(FieldOverlayTest, QuadsAndTheirIndicesGoIntoTheModelsOwnBuffers)
{
    AddModel("field", MakeEveryChunkModel());
    cMeshInstance mesh;
    ASSERT_TRUE(mesh.BindByName("field.static"));
    cFieldOverlay overlay;
    // Three columns, two rows of 10 x 10.
    overlay.Build(&mesh, 3, 2, cBoundingBox({0, 0, 0}, {30, 20, 0}));
    overlay.SetTile(1, cFieldOverlay::TileBlocked);
    overlay.Upload();

    ASSERT_TRUE(mesh.HasOwnIndices());
    // Six cells of two triangles each make 12 primitives.
    for (const cMaterialController& slot : mesh.GetSlots())
        EXPECT_EQ(slot.GetPrimitiveCount(), 12u);
    const uint16_t* indices = mesh.LockIndices(cDeviceBuffer::LOCK_READONLY);
    ASSERT_NE(indices, nullptr);
    // The second quad's six indices: its vertices start at 4, and its two triangles share corners
    // 4 and 6.
    EXPECT_EQ(std::vector<uint16_t>(indices + 6, indices + 12), (std::vector<uint16_t>{4, 5, 6, 6, 7, 4}));
    mesh.UnlockIndices();

    cDirectXVertexBuffer* buffer = mesh.GetVertexBuffer();
    ASSERT_EQ(buffer, mesh.GetPrivateVertexBuffer());
    EXPECT_EQ(buffer->GetStride(), sizeof(sOverlayVertex));
    // Four vertices for each of the six cells.
    EXPECT_EQ(mesh.GetEndVertex(), 24);
    const auto* vertices = static_cast<const sOverlayVertex*>(buffer->Lock(0, 0, cDeviceBuffer::LOCK_READONLY));
    ASSERT_NE(vertices, nullptr);
    // Cell 1 (column 1, row 0) reaches 2 units right and 1 down; it shows the last quarter tile.
    const sOverlayVertex expected[4] = {
        {10, 9, 0, 0.5f, 0.5f}, {10, 20, 0, 0.5f, 0.75f}, {22, 20, 0, 0.75f, 0.75f}, {22, 9, 0, 0.75f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        // Cell 1 starts at vertex 4, after the four corners of cell 0.
        const sOverlayVertex& v = vertices[4 + i];
        EXPECT_EQ((std::vector<float>{v.x, v.y, v.z, v.u, v.v}),
                  (std::vector<float>{expected[i].x, expected[i].y, expected[i].z, expected[i].u, expected[i].v}))
            << "corner " << i;
    }
    buffer->Unlock();
}

} // namespace
