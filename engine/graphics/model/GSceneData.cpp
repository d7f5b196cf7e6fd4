/*
 * Loads a gscene model and serves its records, buffers and names. Read decodes the layout, streams
 * vertices and indices into buffers, validates the whole, then sets owner pointers and builds the
 * name indexes and layer tables. Those indexes and tables point into m_content, so its record
 * vectors and name pool must stay unchanged afterwards. MaterialRecord hands out views of the
 * layer tables, which live no longer than the model's data.
 */
#include "graphics/model/GSceneData.h"

#include "core/Logger.h"
#include "graphics/DirectXIndexBuffer.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/TextureResource.h"
#include "graphics/model/GSceneDecoder.h"
#include "graphics/model/GSceneValidation.h"
#include "graphics/model/GSceneVertexLayout.h"
#include "io/Stream.h"
#include "resource/ResourceRegistry.h"

#include <bit>

// Raw vertices and indices go to the buffers as the file stores them.
static_assert(std::endian::native == std::endian::little);

const char* sGSceneContent::Name(uint32_t nameIndex) const
{
    // An index past the table gives the empty string, which the layer code treats as a layer
    // without a texture.
    return nameIndex < nameOffsets.size() ? namePool.data() + nameOffsets[nameIndex] : "";
}

namespace {

template <class Record>
void IndexByName(const sGSceneContent& content, const std::vector<Record>& records, cNameIndex<Record>& index)
{
    // The index receives the address of the vector's own element, so the vector must not grow or
    // move its records afterwards.
    for (const Record& record : records)
        index.Add(content.Name(record.nameIndex), &record);
}

std::unique_ptr<cDirectXVertexBuffer> MakeVertexBuffer(const sGSceneContent& content,
                                                       const sGSceneVertexBufferDesc& desc)
{
    auto buffer = std::make_unique<cDirectXVertexBuffer>();
    if (desc.IsDeclared()) {
        const sGfxVertexElement* elements = content.vertexElements.data() + desc.elements.first;
        // The -1 stands in place of an FVF code when the format comes from a list of vertex
        // elements.
        buffer->SetFormat(-1, elements, desc.elements.Count());
    } else {
        buffer->SetFormat(int32_t(desc.fvf));
    }
    buffer->SetCapacity(desc.vertexCount);
    buffer->SetCount(desc.vertexCount);
    return buffer;
}

}  // namespace

cGSceneData::cGSceneData() = default;
// Defined here because destroying the unique_ptr members needs the complete buffer types, which
// the header only declares.
cGSceneData::~cGSceneData() = default;

bool cGSceneData::Read(cStream& stream)
{
    std::string error;
    // The order matters: the layout gives the sizes ReadBuffers needs, and validation runs last
    // because it also checks the index data read there. The first failure skips the rest.
    if (!DecodeGSceneLayout(stream, m_content, error) || !ReadBuffers(stream) ||
        !ValidateGScene(m_content, error)) {
        // ReadBuffers reports failure without a text, so an empty error here means the data ran
        // short.
        if (error.empty())
            error = "the buffer data cannot be read";
        LOG_ERROR("gscene refused: %s", error.c_str());
        m_content = sGSceneContent();
        m_vertexBuffers.clear();
        m_indexBuffers.clear();
        // The layer names are views into the name pool just discarded, so the tables are rebuilt
        // from the empty content.
        ResolveLayers();
        return false;
    }
    // The indices were kept for the checks only; the buffers hold them now.
    m_content.indexData.clear();
    // Clearing alone keeps the capacity; this asks for the memory to be given back.
    m_content.indexData.shrink_to_fit();
    // Parts, motions and shapes lead back to their model through this pointer, one reason the
    // class cannot be copied.
    for (sGScenePart& part : m_content.parts)
        part.owner = this;
    for (sGSceneMotion& motion : m_content.motions)
        motion.owner = this;
    for (sGSceneCollisionShape& shape : m_content.collisionShapes)
        shape.owner = this;
    IndexNames();
    ResolveLayers();
    return true;
}

bool cGSceneData::ReadBuffers(cStream& stream)
{
    // One size per vertex buffer, in file order, since the raw data of the buffers follows one
    // after another.
    const std::vector<uint64_t> sizes = GSceneVertexDataSizes(m_content);
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::unique_ptr<cDirectXVertexBuffer> buffer = MakeVertexBuffer(m_content, m_content.vertexBuffers[i]);
        const uint32_t bytes = uint32_t(sizes[i]);
        // Without a device there is nothing to hold the vertices: the records stay usable.
        void* target = bytes && GetGraphicsDevice() ? buffer->Lock(0, 0, 0) : nullptr;
        if (target) {
            const bool read = stream.Read(target, bytes) == bytes;
            buffer->Unlock();
            if (!read)
                return false;
        } else {
            // Skipping exactly the bytes not read keeps the stream at the start of the next
            // buffer's data.
            stream.Seek(int32_t(bytes), STREAM_SEEK_CURRENT);
        }
        // Added even when it holds no vertices, so positions in the vector keep matching the
        // buffer indexes in the records.
        m_vertexBuffers.push_back(std::move(buffer));
    }
    for (uint32_t count : m_content.indexBufferSizes) {
        std::vector<uint16_t>& indices = m_content.indexData.emplace_back(count);
        // Indices are 16 bits wide: 300 of them take 600 bytes, and a shorter read refuses the
        // model.
        if (stream.Read(indices.data(), count * 2) != count * 2)
            return false;
        auto buffer = std::make_unique<cDirectXIndexBuffer>();
        // The copy in indexData is filled with or without a device, so validation sees the same
        // indices either way.
        if (GetGraphicsDevice())
            buffer->Assign(indices.data(), count);
        m_indexBuffers.push_back(std::move(buffer));
    }
    return true;
}

void cGSceneData::ResolveLayers()
{
    m_layerModes.clear();
    for (const sGSceneAddressMode& mode : m_content.addressModes)
        m_layerModes.push_back({mode.u, mode.v});
    m_layerNames.clear();
    for (uint32_t nameIndex : m_content.textureNames)
        m_layerNames.emplace_back(m_content.Name(nameIndex));
    // Read before the lookups: an entry made meanwhile makes the table stale, never wrong.
    const cResourceRegistry& textures = cTextureResource::TypeRegistry();
    m_layerTexturesGeneration = textures.Generation();
    m_layerTextures.clear();
    // An unnamed layer gets a null entry too, which keeps this table parallel to m_layerNames.
    for (std::string_view name : m_layerNames)
        m_layerTextures.push_back(name.empty() ? nullptr : static_cast<cTextureResource*>(textures.Find(name)));
}

// The index must be below the number of materials, as it is not checked here. Ranges are
// half-open: texture names from 4 to 6 give two layers, taken from m_layerNames[4] and [5].
sMaterialRecord cGSceneData::MaterialRecord(uint32_t materialIndex) const
{
    const sGSceneMaterial& material = m_content.materials[materialIndex];
    sMaterialRecord record;
    record.firstIndex = material.firstIndex;
    record.primitiveCount = material.primitiveCount;
    record.addressModes = std::span<const sLayerAddressMode>(m_layerModes).subspan(
        material.addressModes.first, material.addressModes.end - material.addressModes.first);
    record.textureNames = std::span<const std::string_view>(m_layerNames).subspan(
        material.textureNames.first, material.textureNames.end - material.textureNames.first);
    // A changed generation means the stored pointers may no longer match the registry. The span
    // then stays empty, which makes the material controller look each texture up by name.
    if (cTextureResource::TypeRegistry().Generation() == m_layerTexturesGeneration)
        record.textures = std::span<cTextureResource* const>(m_layerTextures)
                              .subspan(material.textureNames.first, record.textureNames.size());
    return record;
}

void cGSceneData::IndexNames()
{
    IndexByName(m_content, m_content.parts, m_parts);
    IndexByName(m_content, m_content.motions, m_motions);
    IndexByName(m_content, m_content.collisionShapes, m_collisionShapes);
}

const sGScenePart* cGSceneData::FindPart(std::string_view name) const
{
    return m_parts.Find(name);
}

const sGSceneMotion* cGSceneData::FindMotion(std::string_view name) const
{
    return m_motions.Find(name);
}

const sGSceneCollisionShape* cGSceneData::FindCollisionShape(std::string_view name) const
{
    return m_collisionShapes.Find(name);
}

cDirectXVertexBuffer* cGSceneData::GetVertexBuffer(uint32_t index) const
{
    return index < m_vertexBuffers.size() ? m_vertexBuffers[index].get() : nullptr;
}

cDirectXIndexBuffer* cGSceneData::GetIndexBuffer(uint32_t index) const
{
    return index < m_indexBuffers.size() ? m_indexBuffers[index].get() : nullptr;
}
