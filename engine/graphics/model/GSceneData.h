// One "gscene" model in memory: its records, the vertex and index buffers made
// from its raw data, and the part, motion and collision-shape name indexes.
#pragma once

#include "core/NameIndex.h"
#include "graphics/material/MaterialRecord.h"
#include "graphics/model/GSceneRecords.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class cDirectXIndexBuffer;
class cDirectXVertexBuffer;
class cStream;

class cGSceneData
{
public:
    cGSceneData();
    ~cGSceneData();
    cGSceneData(const cGSceneData&) = delete;
    cGSceneData& operator=(const cGSceneData&) = delete;

    // Builds the model from a stream positioned at the start of a gscene file. A file that
    // fails a check is logged and refused (false); the model then stays empty.
    bool Read(cStream& stream);

    // Null when there is none; of equal names the record read last wins.
    const sGScenePart* FindPart(std::string_view name) const;
    const sGSceneMotion* FindMotion(std::string_view name) const;
    const sGSceneCollisionShape* FindCollisionShape(std::string_view name) const;

    // The material's record with its layer names and address modes resolved: views of
    // tables the model keeps, so a mesh that binds it allocates nothing for them. The layer
    // textures come with it while the texture registry is as the model found them.
    sMaterialRecord MaterialRecord(uint32_t materialIndex) const;

    // The records; the raw vertex and index data are in the buffers, not here.
    const sGSceneContent& Content() const { return m_content; }
    const char* Name(uint32_t nameIndex) const { return m_content.Name(nameIndex); }
    // Null for an index past the buffers.
    cDirectXVertexBuffer* GetVertexBuffer(uint32_t index) const;
    cDirectXIndexBuffer* GetIndexBuffer(uint32_t index) const;

private:
    bool ReadBuffers(cStream& stream);
    void IndexNames();
    void ResolveLayers();

    sGSceneContent m_content;
    std::vector<std::unique_ptr<cDirectXVertexBuffer>> m_vertexBuffers;
    std::vector<std::unique_ptr<cDirectXIndexBuffer>> m_indexBuffers;
    // Built once at the read; a part is looked up at every mesh bind.
    cNameIndex<sGScenePart> m_parts;
    cNameIndex<sGSceneMotion> m_motions;
    cNameIndex<sGSceneCollisionShape> m_collisionShapes;
    // Parallel to the content's address modes and texture names.
    std::vector<sLayerAddressMode> m_layerModes;
    std::vector<std::string_view> m_layerNames;
    // The textures the layer names found, once for every mesh bound to the model, and the
    // texture registry's generation then.
    std::vector<cTextureResource*> m_layerTextures;
    uint32_t m_layerTexturesGeneration = 0;
};
