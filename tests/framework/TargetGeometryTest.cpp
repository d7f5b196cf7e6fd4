/*
 * Checks how a target object merges the meshes of its children into one vertex and index buffer,
 * and how little of it is written again when something changes. The fixture puts tiles under
 * m_target, Frame runs the manager's update and then its render, and the tests read the geometry's
 * counters, batches and vertices afterwards. What they read therefore describes the last rendered
 * frame, so a change to a tile shows only after another Frame. A plain tile adds 4 vertices and 6
 * indices, which is where the expected numbers come from.
 */
#include "TileScene.h"
#include "support/LogCapture.h"

#include "framework/GameTargetObject.h"
#include "graphics/material/Material.h"
#include "math/Color.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class TargetGeometryTest : public cTileScene
{
public:
    // Tiles ordered by their sort keys 0, 10, 20, ...
    cTileObject* AddTile(int position, const std::string& part = "plain")
    {
        // The tile is handed to the target as its parent and stays reachable through GetChildren,
        // so the caller needs the returned pointer only to change or delete it.
        auto* tile = new cTileObject("tile" + std::to_string(position), m_target, part);
        tile->SetSortKey(position * 10);
        return tile;
    }

protected:
    void SetUp() override
    {
        cTileScene::SetUp();
        m_target = new cGameTargetObject("target", Root());
    }
    // The update has to come first: it brings the transforms up to date that the render then
    // merges.
    void Frame()
    {
        m_manager->Update(0);
        m_manager->Render();
    }
    // "M<indices>" for a merged batch, "O" for an object drawn by itself.
    std::string BatchPattern()
    {
        std::string pattern;
        for (const TargetBatch& batch : m_target->Geometry().Batches())
            pattern += (pattern.empty() ? "" : " ") +
                       (batch.object ? std::string("O") : "M" + std::to_string(batch.indexCount));
        return pattern;
    }
    // Must match the layout of the merged buffer byte for byte, since Vertex copies 24 raw bytes
    // into it: 12 for the position, 4 for the packed colour and 8 for the texture coordinates.
    struct sMergedVertex
    {
        float x, y, z;
        uint32_t diffuse;
        float u, v;
    };
    sMergedVertex Vertex(uint32_t index)
    {
        sMergedVertex vertex{};
        cDirectXVertexBuffer& buffer = m_target->Geometry().VertexBuffer();
        // If the lock fails, the vertex stays all zero, so a test expecting other values fails
        // instead of reading through a null pointer.
        if (const void* data = buffer.Lock(index, 1, cDeviceBuffer::LOCK_READONLY)) {
            std::memcpy(&vertex, data, sizeof(vertex));
            buffer.Unlock();
        }
        return vertex;
    }

    cGameTargetObject* m_target = nullptr;
};

TEST_F(TargetGeometryTest, OnlyItemsFromTheFirstChangedPositionAreRewritten)
{
    // With 4 vertices a tile, an insertion at position 1 writes the new tile and the three behind
    // it, 16, and a removal there writes the two that move up, 8. A tile changed in place costs
    // its own 4 only, as those behind it keep their place in the buffer. Removing the last tile
    // moves nothing, so neither vertices nor indices are written.
    const struct
    {
        const char* change;
        std::function<void(std::vector<cTileObject*>&, TargetGeometryTest&)> apply;
        uint32_t rewritten;
        bool indicesUploaded;
    } cases[] = {
        {"nothing", [](auto&, auto&) {}, 0, false},
        {"insert at position 1", [](auto&, auto& t) { t.AddTile(0)->SetSortKey(5); }, 16, true},
        {"remove position 1", [](auto& tiles, auto&) { delete tiles[1]; }, 8, true},
        {"move position 2", [](auto& tiles, auto&) { tiles[2]->MoveTo(3, 0, 0); }, 4, true},
        {"recolour position 3", [](auto& tiles, auto&) { tiles[3]->Transform().SetLocalColor({1, 0, 0, 1}); }, 4,
         true},
        {"remove the last", [](auto& tiles, auto&) { delete tiles[3]; }, 0, false},
        {"stop merging position 0", [](auto& tiles, auto&) { tiles[0]->SetFlag(NoMerge, true); }, 12, true},
        {"animate position 1's mesh",
         [](auto& tiles, auto&) { tiles[1]->Mesh().SetChangeFlags(cMeshInstance::CHANGED_POSITIONS); }, 4, true},
        {"change position 1's normals only",
         [](auto& tiles, auto&) { tiles[1]->Mesh().SetChangeFlags(cMeshInstance::CHANGED_NORMALS); }, 0, true},
    };
    for (const auto& c : cases) {
        // Deleting a child takes it out of the list, which is what ends this loop; each case then
        // starts from four new tiles.
        while (!m_target->GetChildren().empty())
            delete m_target->GetChildren().back();
        std::vector<cTileObject*> tiles;
        for (int i = 0; i < 4; ++i)
            tiles.push_back(AddTile(i));
        Frame();
        EXPECT_EQ(m_target->Geometry().GetRewrittenVertices(), 16u) << c.change;
        // A second frame without changes must write nothing; otherwise the counts after the change
        // could include leftovers of the first build.
        Frame();
        EXPECT_EQ(m_target->Geometry().GetRewrittenVertices(), 0u) << c.change;
        EXPECT_FALSE(m_target->Geometry().IndicesUploaded()) << c.change;

        c.apply(tiles, *this);
        Frame();
        EXPECT_EQ(m_target->Geometry().GetRewrittenVertices(), c.rewritten) << c.change;
        EXPECT_EQ(m_target->Geometry().IndicesUploaded(), c.indicesUploaded) << c.change;
    }
}

TEST_F(TargetGeometryTest, MergedVerticesLieInTheTargetsSpaceWithTheirColours)
{
    cMatrix4 m = cMatrix4::Identity;
    m.SetTranslation({100, 0, 0});
    m_target->Transform().SetLocalMatrix(m);
    m_target->SetPropertyByName("texture_update", "true");
    cTileObject* plain = AddTile(0);
    plain->MoveTo(5, 2, 0);
    plain->Transform().SetLocalColor({1, 1, 0.5f, 0.25f});
    plain->Mesh().SetTextureOffset(0.25f, 0.5f);
    cTileObject* coloured = AddTile(1, "coloured");
    coloured->Transform().SetLocalColor({0, 1, 0, 1});
    Frame();

    ASSERT_EQ(m_target->Geometry().GetVertexCount(), 8u);
    const sMergedVertex first = Vertex(0);
    // The tile's own 5 and not 105: the target's shift by 100 is left out of the merged vertices.
    EXPECT_FLOAT_EQ(first.x, 5.0f);
    EXPECT_FLOAT_EQ(first.y, 2.0f);
    // The tile's colour is given as red, green, blue, alpha, while PackArgb takes alpha first.
    EXPECT_EQ(first.diffuse, PackArgb(0.25f, 1, 1, 0.5f));
    // The quad's first vertex has (0, 1); the material's offset is added.
    EXPECT_FLOAT_EQ(first.u, 0.25f);
    EXPECT_FLOAT_EQ(first.v, 1.5f);
    const sMergedVertex third = Vertex(2);
    EXPECT_FLOAT_EQ(third.x, 6.0f);
    EXPECT_FLOAT_EQ(third.y, 3.0f);
    // Vertex colours win over the world colour.
    EXPECT_EQ(Vertex(4).diffuse, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(Vertex(4).x, 0.0f);
}

TEST_F(TargetGeometryTest, ANewObjectAtTheAddressOfADeletedOneIsWrittenAnew)
{
    // Placement new in one buffer guarantees the equal address, which two ordinary allocations
    // would not.
    alignas(cTileObject) unsigned char storage[sizeof(cTileObject)];
    auto* first = new (storage) cTileObject("first", m_target);
    Frame();
    first->~cTileObject();
    auto* second = new (storage) cTileObject("second", m_target);
    second->MoveTo(5, 0, 0);
    // Nothing else differs: the same address, position in the list and vertex count.
    second->Transform().MatrixChanged() = false;
    second->Transform().ColorChanged() = false;
    second->Mesh().SetChangeFlags(0);
    m_manager->Update(0);
    // The update may mark the matrix as changed again, so the flag is cleared once more between
    // update and render. That is why Frame is not used here.
    second->Transform().MatrixChanged() = false;
    m_manager->Render();
    EXPECT_EQ(m_target->Geometry().GetRewrittenVertices(), 4u);
    EXPECT_FLOAT_EQ(Vertex(0).x, 5.0f);
    // The object lives in a local buffer, so it is ended by hand before the buffer goes and before
    // the fixture takes down the tree.
    second->~cTileObject();
}

TEST_F(TargetGeometryTest, BatchesSplitAtMaterialChangesAndKeepTheSortedOrder)
{
    AddTile(0);
    AddTile(1)->SetFlag(NoMerge, true);
    AddTile(2);
    AddTile(3, "layered");
    AddTile(4)->Mesh().GetSlots()[0].GetPass()->SetBlendMode(2);
    AddTile(5);
    AddTile(6)->SetOpaque(true);
    Frame();
    // Tile 1 may not merge and tile 3 has the layered part, so both are drawn alone and split
    // their neighbours. Tiles 4 and 5 both merge but differ in blend mode, so they form two
    // batches. Tile 6 is opaque and does not appear here at all.
    EXPECT_EQ(BatchPattern(), "M6 O M6 O M6 M6");
    // The target itself and the opaque tile go to the scene's list.
    EXPECT_EQ(m_manager->Renderer().Items().size(), 2u);

    // One draw per merged batch, one per object drawn by itself.
    cGraphicsBase::ClearCounters();
    const bool lighting = m_graphics.GetLighting();
    m_manager->Render();
    // Six for the batches in the pattern and one for the opaque tile in the scene's list.
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 6u + 1u);
    EXPECT_EQ(m_graphics.GetLighting(), lighting);
}

TEST_F(TargetGeometryTest, WithATextureOnlyItemsShowingItAreMergedInOneDraw)
{
    cTestTexture other("other");
    other.Register();
    m_target->SetTexture(cTargetGeometry::kVertexFormat, "tile");
    AddTile(0);
    AddTile(1, "layered");
    AddTile(2)->Mesh().GetSlots()[0].GetPass()->Layers()[0].SetTextureResource(&other);
    AddTile(3);
    Frame();
    // Tiles 0 and 3 merge into 2 x 6 = 12 indices although two others lie between them. Those two
    // join the target in the scene's list, which makes three items.
    EXPECT_EQ(m_target->Geometry().GetIndexCount(), 12u);
    EXPECT_EQ(m_manager->Renderer().Items().size(), 3u);

    cGraphicsBase::ClearCounters();
    m_manager->Render();
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 1u + 2u);
    // The tiles must go before the local texture does, because one layer still points to it.
    while (!m_target->GetChildren().empty())
        delete m_target->GetChildren().back();
}

TEST_F(TargetGeometryTest, MergingStopsAtEitherLimitAndTheRestDrawsByItself)
{
    // A dense tile has 1000 vertices and 6 indices, so 30 of them reach 30000 vertices and 180
    // indices. A wide tile has 4 vertices and 1200 indices, so 25 of them reach 30000 indices with
    // 100 vertices. Each case adds one tile more than fits.
    const struct
    {
        const char* part;
        int count;
        uint32_t vertices;
        uint32_t indices;
    } cases[] = {
        {"dense", 31, 30000, 180},
        {"wide", 26, 100, 30000},
    };
    for (const auto& c : cases) {
        // A new target for each case keeps the merged items of the one before out of the counts.
        delete m_target;
        m_target = new cGameTargetObject("target", Root());
        for (int i = 0; i < c.count; ++i)
            AddTile(i, c.part);
        cLogCapture log;
        Frame();
        // The second frame is just as full as the first, yet the message must be logged once and
        // not in every frame.
        Frame();
        EXPECT_EQ(m_target->Geometry().GetVertexCount(), c.vertices) << c.part;
        EXPECT_EQ(m_target->Geometry().GetIndexCount(), c.indices) << c.part;
        ASSERT_FALSE(m_target->Geometry().Batches().empty()) << c.part;
        EXPECT_NE(m_target->Geometry().Batches().back().object, nullptr) << c.part;
        EXPECT_EQ(log.Count("targetgeometry full"), 1) << c.part;
    }
}

} // namespace
