// The merged geometry of a target object: the mergeable models of its sorted
// subtree copied into one vertex buffer and one index buffer in the target's own
// space, drawn in batches that split where the material changes or where an
// object has to draw itself. Each build rewrites only the items that changed:
// an item at a position that holds another object (or starts at another vertex)
// than in the last build, a moved or recoloured object, an animated mesh, and
// everything after the first changed position.
#pragma once

#include "framework/RenderItem.h"
#include "graphics/DirectXIndexBuffer.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/material/MaterialRef.h"
#include "graphics/TextureResource.h"
#include "math/Matrix4.h"
#include "resource/ResourceHandle.h"

#include <cstdint>
#include <string>
#include <vector>

class cDirectXTexture;
class cGameObject;
class cMeshInstance;

struct TargetBatch
{
    // Drawn by itself when set; the other fields are then unused.
    cGameObject* object = nullptr;
    cMaterialRef material;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
};

class cTargetGeometry
{
public:
    // Position, diffuse colour, one texture pair.
    static constexpr int32_t kVertexFormat = 322;
    static constexpr uint32_t kCapacity = 30000;

    cTargetGeometry();
    ~cTargetGeometry();
    cTargetGeometry(const cTargetGeometry&) = delete;
    cTargetGeometry& operator=(const cTargetGeometry&) = delete;

    // Sets the buffers' format and capacity; a texture name makes every merged item
    // share one own material showing that texture.
    void Init(int32_t vertexFormat, const std::string& textureName);
    // Merges the mergeable items of the sorted list; the others go to the scene's list
    // (with a texture) or become batches of their own (without).
    void Build(const cRenderList& items, cRenderList& sceneList);
    void Draw();

    void SetInverseWorld(const cMatrix4& m) { m_inverseWorld = m; }
    void SetDrawMatrix(const cMatrix4& m) { m_drawMatrix = m; }
    void SetTextureUpdate(bool on) { m_textureUpdate = on; }

    const std::vector<TargetBatch>& Batches() const { return m_batches; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    uint32_t GetIndexCount() const { return m_indexCount; }
    // Vertices written by the last build, and whether it uploaded the indices.
    uint32_t GetRewrittenVertices() const { return m_rewrittenVertices; }
    bool IndicesUploaded() const { return m_indicesUploaded; }
    cDirectXVertexBuffer& VertexBuffer() { return m_vertexBuffer; }
    bool HasTexture() const { return m_hasTexture; }

private:
    // What stood at one position of the sorted list in the last build.
    struct PreviousItem
    {
        uint64_t serial = 0;
        uint32_t firstVertex = 0;
        bool merged = false;
    };

    bool CanMerge(const RenderItem& item) const;
    bool StartsNewBatch(const cMaterial& material) const;
    void CloseBatch();
    void StartBatch(const cMaterial* source);
    // Writes the flagged components of the instance's vertices at the write position.
    void WriteVertices(cGameObject& object, cMeshInstance& instance, uint32_t count, uint8_t flags);
    // The rewritten vertex range, and the indices when anything was rewritten.
    void Upload(bool rewroteAny);
    void FinishBatches();
    void ReportLimit(uint32_t vertices, uint32_t indices);

    cMaterialRef m_material;
    cResourceHandleOf<cTextureResource> m_texture;
    std::vector<PreviousItem> m_previous;
    std::vector<uint16_t> m_indexShadow;
    // The merged vertices as uploaded; only the rewritten range goes to the device.
    std::vector<uint8_t> m_vertexShadow;
    std::vector<TargetBatch> m_batches;
    TargetBatch m_current;
    // The material the current batch was copied from, for comparing the next items.
    const cMaterial* m_currentSource = nullptr;
    cDirectXVertexBuffer m_vertexBuffer;
    cDirectXIndexBuffer m_indexBuffer;
    uint32_t m_vertexCount = 0;
    uint32_t m_indexCount = 0;
    uint32_t m_rewrittenVertices = 0;
    uint32_t m_dirtyBegin = 0;
    uint32_t m_dirtyEnd = 0;
    bool m_indicesUploaded = false;
    bool m_limitReported = false;
    cMatrix4 m_inverseWorld = cMatrix4::Identity;
    cMatrix4 m_drawMatrix = cMatrix4::Identity;
    bool m_textureUpdate = false;
    bool m_hasTexture = false;
};
