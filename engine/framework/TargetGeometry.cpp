/*
 * Copies the models of a sorted render list into two CPU-side shadows, vertices and indices, and
 * draws the result in a few calls. Init sizes the buffers once. Build then walks the list in
 * order, appends each mergeable item at the running vertex and index counts, records batches and
 * ends by uploading what changed. Draw replays the result of the last Build and computes nothing
 * itself. The inverse world matrix has to be set before Build, because it is baked into the
 * positions, while the draw matrix is read at Draw.
 */
#include "framework/TargetGeometry.h"

#include "core/Logger.h"
#include "framework/GameObject.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsSwitchScope.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/material/Material.h"
#include "graphics/model/GSceneRecords.h"
#include "graphics/model/MeshInstance.h"
#include "math/Color.h"
#include "platform/gfx/GfxTypes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float kInvisibleAlpha = 0.0001f;
// Three position floats take 12 bytes, the packed colour 4 and the texture pair 8, which makes 24.
// Upload copies shadow bytes straight into the vertex buffer, so these offsets and the format
// given to Init must describe the same layout.
constexpr uint32_t kStride = 24;
constexpr uint32_t kPositionOffset = 0;
constexpr uint32_t kDiffuseOffset = 12;
constexpr uint32_t kTexCoordOffset = 16;

// The components of a merged vertex that a build rewrites.
enum : uint8_t
{
    WRITE_POSITIONS = 1,
    WRITE_COLORS = 2,
    WRITE_TEXTURE_COORDINATES = 4,
};

// Texture times vertex colour, for colour and alpha.
cTextureStageDesc TextureTimesDiffuse()
{
    cTextureStageDesc stage;
    stage.colorOp = stage.alphaOp = D3DTOP_MODULATE;
    stage.colorArg1 = stage.alphaArg1 = D3DTA_TEXTURE;
    stage.colorArg2 = stage.alphaArg2 = D3DTA_DIFFUSE;
    return stage;
}

cMeshInstance* MeshOf(const cGameObject* object)
{
    const cVisual* visual = object->GetVisual();
    return visual ? visual->GetMeshInstance() : nullptr;
}

const cTextureResource* FirstTextureOf(const cMaterial& material)
{
    return material.Layers().empty() ? nullptr : material.Layers()[0].GetTextureResource();
}

// The affine part of the row-vector transform.
void TransformAffine(const float* in, const cMatrix4& m, float* out)
{
    for (int c = 0; c < 3; ++c)
        out[c] = in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + m.m[3][c];
}

} // namespace

cTargetGeometry::cTargetGeometry() = default;

cTargetGeometry::~cTargetGeometry() = default;

void cTargetGeometry::Init(int32_t vertexFormat, const std::string& textureName)
{
    // With a texture name one material serves everything that is merged, so Draw needs a single
    // call. Without one, m_material stays unset and the batches carry their own materials.
    if (!textureName.empty()) {
        m_hasTexture = true;
        m_texture.SetByName(textureName);
        m_material = cMaterialRef(new cMaterial);
        m_material->CreateFromTexture(m_texture.Get());
        cEffectHandle effect;
        effect.SetByName("default_color");
        m_material->SetEffect(effect.Get());
        m_material->Stages().assign(1, TextureTimesDiffuse());
        m_material->SetFilter(1);
    }
    // Rewritten while the game runs: dynamic buffers, refilled from the shadows after a device reset.
    m_vertexBuffer.SetDynamic(true);
    m_indexBuffer.SetDynamic(true);
    m_vertexBuffer.SetFormat(vertexFormat);
    m_vertexBuffer.SetCapacity(kCapacity);
    // The count is the full capacity from the start, so Upload can lock any range inside it. The
    // vertex shadow has the same extent: 30000 vertices of 24 bytes are 720000 bytes.
    m_vertexBuffer.SetCount(kCapacity);
    m_indexBuffer.SetCapacity(kCapacity);
    m_indexBuffer.SetCount(kCapacity);
    m_indexShadow.resize(kCapacity);
    m_vertexShadow.resize(size_t(kCapacity) * kStride);
}

// Build, StartsNewBatch and WriteVertices index the first slot and its first layer without
// checking, so they depend on this test: true means a part, a slot with a material and exactly one
// layer. One layer is the limit because a merged vertex holds one texture pair.
bool cTargetGeometry::CanMerge(const RenderItem& item) const
{
    if ((item.key & RenderItem::kOpaqueBit) || item.object->HasFlag(NoMerge))
        return false;
    const cMeshInstance* instance = MeshOf(item.object);
    if (!instance || !instance->GetPart() || instance->GetSlots().empty())
        return false;
    const cMaterialRef material = instance->GetSlots()[0].GetPass();
    if (!material || material->Layers().size() != 1)
        return false;
    // The shared material shows one texture, so an item with a different one cannot join it.
    return !m_hasTexture || FirstTextureOf(*material) == m_texture.Get();
}

// Needs an open batch, which Build checks first by testing m_current.material. The same material
// pointer is the quick answer; different materials can still share a batch when blend, effect and
// first texture agree.
bool cTargetGeometry::StartsNewBatch(const cMaterial& material) const
{
    if (&material == m_currentSource)
        return false;
    const cMaterial& batch = *m_current.material;
    return material.GetBlend() != batch.GetBlend() ||
           material.GetEffectResource() != m_currentSource->GetEffectResource() || FirstTextureOf(material) != FirstTextureOf(batch) ||
           material.Layers()[0].GetTexture() != batch.Layers()[0].GetTexture();
}

void cTargetGeometry::CloseBatch()
{
    // A batch without indices is dropped. The next one starts where the indices end now: after a
    // first item of 36 indices, firstIndex becomes 36.
    if (m_current.indexCount > 0)
        m_batches.push_back(m_current);
    m_current = TargetBatch{};
    m_current.firstIndex = m_indexCount;
    m_currentSource = nullptr;
}

void cTargetGeometry::StartBatch(const cMaterial* source)
{
    CloseBatch();
    // The batch works on a clone because FinishBatches replaces effect, stages and address modes,
    // which must not reach the object's own material. The clone's offset is cleared since
    // WriteVertices adds a moving offset to the coordinates themselves, and keeping both would
    // shift the texture twice.
    m_current.material = source->Clone();
    m_current.material->SetTextureOffset(0.0f, 0.0f);
    m_currentSource = source;
}

void cTargetGeometry::Build(const cRenderList& items, cRenderList& sceneList)
{
    m_vertexCount = m_indexCount = 0;
    m_rewrittenVertices = 0;
    // An inverted range means nothing is dirty. WriteVertices widens it with min and max, and
    // Upload sends vertices only once the end has passed the beginning.
    m_dirtyBegin = kCapacity;
    m_dirtyEnd = 0;
    m_indicesUploaded = false;
    m_batches.clear();
    m_current = TargetBatch{};
    m_currentSource = nullptr;
    if (m_previous.size() < items.size())
        m_previous.resize(items.size());
    // Once set, this stays set for the rest of the walk, so every later merged item is rewritten
    // in full.
    bool changedSoFar = false;
    bool limitReached = false;
    bool rewroteAny = false;

    for (size_t i = 0; i < items.size(); ++i) {
        const RenderItem& item = items[i];
        cGameObject* object = item.object;
        if (object->Transform().GetWorldColor().a < kInvisibleAlpha)
            continue;
        PreviousItem& previous = m_previous[i];
        const bool changed = changedSoFar || previous.serial != object->GetSerial();
        previous.serial = object->GetSerial();
        changedSoFar = changed;

        // Opaque items leave for the scene's list whether or not the target has a texture.
        if (item.key & RenderItem::kOpaqueBit) {
            sceneList.push_back(item);
            continue;
        }
        cMeshInstance* instance = CanMerge(item) ? MeshOf(object) : nullptr;
        const sGScenePart* part = instance ? instance->GetPart() : nullptr;
        const uint32_t vertices = part ? part->vertices.Count() : 0;
        const uint32_t indices = part ? part->indices.Count() : 0;
        // The running total decides: with 29990 vertices merged, an item of 24 would reach 30014
        // and is refused. The capacity also keeps vertex numbers well inside the 16 bits of an
        // index.
        if (part && (m_vertexCount + vertices > kCapacity || m_indexCount + indices > kCapacity)) {
            // Past a limit nothing more is merged: every later item draws as usual.
            limitReached = true;
        }
        if (!part || limitReached) {
            // A position that stops or starts merging moves the vertices after it.
            changedSoFar = changedSoFar || previous.merged;
            previous.merged = false;
            if (m_hasTexture) {
                sceneList.push_back(item);
            } else {
                // The running batch is closed before the object's own is added, so what was merged
                // earlier draws before this object and what follows draws after it.
                CloseBatch();
                TargetBatch own;
                own.object = object;
                m_batches.push_back(own);
                CloseBatch();
            }
            continue;
        }
        // If an earlier item grew from 4 to 8 vertices, this one starts at 8 instead of 4. Its old
        // bytes in the shadow then belong to another place, so all components are written again.
        const bool moved = !previous.merged || previous.firstVertex != m_vertexCount;
        changedSoFar = changedSoFar || moved;
        previous.merged = true;
        previous.firstVertex = m_vertexCount;
        const bool rewrite = changed || moved;

        const cMaterial* material = instance->GetSlots()[0].GetPass().get();
        if (!m_current.material || StartsNewBatch(*material))
            StartBatch(material);
        m_current.vertexCount += vertices;
        m_current.indexCount += indices;

        const uint8_t meshFlags = instance->GetChangeFlags();
        // An item that kept its place gets only the components that changed: a recoloured object
        // has its colours written while its positions and texture coordinates stay in the shadow.
        uint8_t flags = 0;
        if (rewrite || object->Transform().MatrixChanged() || (meshFlags & cMeshInstance::CHANGED_POSITIONS))
            flags |= WRITE_POSITIONS;
        if (rewrite || object->Transform().ColorChanged())
            flags |= WRITE_COLORS;
        if (rewrite || (meshFlags & cMeshInstance::CHANGED_TEXTURE_COORDINATES))
            flags |= WRITE_TEXTURE_COORDINATES;
        // Changed normals are not merged (the format has none) but still count as a change.
        if (flags || (meshFlags & cMeshInstance::CHANGED_NORMALS)) {
            // The change marks are consumed here, so the next Build reacts only to changes made
            // after this one.
            object->Transform().MatrixChanged() = false;
            object->Transform().ColorChanged() = false;
            instance->SetChangeFlags(0);
            rewroteAny = true;
            if (flags)
                WriteVertices(*object, *instance, vertices, flags);
        }

        // Indices are made absolute by adding the item's first vertex: index 2 of an item starting
        // at vertex 100 becomes 102. The batches can then share one buffer without a base vertex.
        // This runs for unchanged items too, but the upload waits for a rewrite.
        const uint16_t* source = instance->LockIndices(cDeviceBuffer::LOCK_READONLY);
        if (source) {
            const uint16_t base = uint16_t(m_vertexCount);
            for (uint32_t k = 0; k < indices; ++k)
                m_indexShadow[m_indexCount + k] = uint16_t(source[k] + base);
            instance->UnlockIndices();
        } else {
            // Without readable indices every entry names the same vertex. Such triangles have no
            // area and draw nothing, while the counts and the batch ranges stay in step.
            std::fill_n(m_indexShadow.begin() + m_indexCount, indices, uint16_t(m_vertexCount));
        }
        // The counts advance last because WriteVertices and the index loop use them as the write
        // position of the current item.
        m_vertexCount += vertices;
        m_indexCount += indices;
    }
    CloseBatch();
    FinishBatches();
    // A build that fits rearms the message, so a target that stays full logs once and a later
    // overflow is logged again.
    if (limitReached)
        ReportLimit(m_vertexCount, m_indexCount);
    else
        m_limitReported = false;
    Upload(rewroteAny);
}

// Writes at m_vertexCount, so it must run before Build advances that count. Components whose flag
// is missing keep their bytes from an earlier build.
void cTargetGeometry::WriteVertices(cGameObject& object, cMeshInstance& instance, uint32_t count, uint8_t flags)
{
    const cDirectXVertexBuffer* sourceBuffer = instance.GetVertexBuffer();
    const auto* source = static_cast<const uint8_t*>(instance.LockVertices(cDeviceBuffer::LOCK_READONLY));
    if (!source || !sourceBuffer)
        return;
    const uint32_t stride = sourceBuffer->GetStride();
    const uint32_t position = sourceBuffer->GetElementOffset(D3DFVF_XYZ);
    const uint32_t diffuse = sourceBuffer->GetElementOffset(D3DFVF_DIFFUSE);
    const uint32_t texCoords = sourceBuffer->GetElementOffset(D3DFVF_TEX1);
    uint8_t* target = m_vertexShadow.data() + size_t(m_vertexCount) * kStride;

    cMatrix4 toLocal;
    // Object space goes to world space and from there into the target's space: an object at x 110
    // under a target at x 100 ends up at x 10. Moving the target as a whole is then a matter of
    // the draw matrix.
    object.Transform().GetWorldMatrix().MultiplyTo(toLocal, m_inverseWorld);
    const cColor& color = object.Transform().GetWorldColor();
    const uint32_t packed = PackArgb(color.a, color.r, color.g, color.b);
    float offset[2] = {0.0f, 0.0f};
    if (flags & WRITE_TEXTURE_COORDINATES) {
        cAnimationController* controller = instance.GetController();
        // The controller prepares its state before the texture matrix is read, so the offset taken
        // below belongs to the current animation state.
        if (controller)
            controller->PrepareDraw(instance.GetEffectParameters());
        if (m_textureUpdate || (controller && controller->AnimatesTexture())) {
            const cMatrix4& matrix = instance.GetSlots()[0].GetPass()->Layers()[0].TextureMatrix();
            offset[0] = matrix.m[3][0];
            offset[1] = matrix.m[3][1];
        }
    }

    for (uint32_t v = 0; v < count; ++v, source += stride, target += kStride) {
        if ((flags & WRITE_POSITIONS) && position != cDirectXVertexBuffer::kNoElement) {
            float in[3];
            std::memcpy(in, source + position, sizeof(in));
            float out[3];
            TransformAffine(in, toLocal, out);
            std::memcpy(target + kPositionOffset, out, sizeof(out));
        }
        if (flags & WRITE_COLORS) {
            // Colours stored in the mesh are copied unchanged; the object's world colour is used
            // only when the mesh has none.
            if (diffuse != cDirectXVertexBuffer::kNoElement)
                std::memcpy(target + kDiffuseOffset, source + diffuse, 4);
            else
                std::memcpy(target + kDiffuseOffset, &packed, 4);
        }
        if (flags & WRITE_TEXTURE_COORDINATES) {
            float uv[2] = {0.0f, 0.0f};
            if (texCoords != cDirectXVertexBuffer::kNoElement) {
                std::memcpy(uv, source + texCoords, sizeof(uv));
                uv[0] += offset[0];
                uv[1] += offset[1];
            }
            std::memcpy(target + kTexCoordOffset, uv, sizeof(uv));
        }
    }
    instance.UnlockVertices();
    m_rewrittenVertices += count;
    // One range covers all writes, including untouched vertices in between: rewriting 0 to 4 and
    // 100 to 104 uploads 0 to 104.
    m_dirtyBegin = std::min(m_dirtyBegin, m_vertexCount);
    m_dirtyEnd = std::max(m_dirtyEnd, m_vertexCount + count);
}

void cTargetGeometry::FinishBatches()
{
    cEffectHandle effect;
    effect.SetByName("default_color");
    for (TargetBatch& batch : m_batches) {
        // Batches without a material are objects that draw themselves and keep their own state.
        if (!batch.material)
            continue;
        batch.material->SetEffect(effect.Get());
        batch.material->Stages().assign(1, TextureTimesDiffuse());
        // Wrapping lets coordinates leave the range 0 to 1 once an offset is added: 1.3 samples
        // like 0.3.
        for (cMaterialLayer& layer : batch.material->Layers())
            layer.SetAddressMode(D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
    }
}

void cTargetGeometry::Upload(bool rewroteAny)
{
    // After a loss the whole shadow goes back, since it also holds the vertices this build did not
    // touch. Forcing rewroteAny sends the indices along with them.
    if (m_vertexBuffer.IsContentsLost()) {
        m_vertexBuffer.Assign(m_vertexShadow.data(), kCapacity);
        rewroteAny = true;
    } else if (m_dirtyEnd > m_dirtyBegin) {
        const uint32_t count = m_dirtyEnd - m_dirtyBegin;
        if (void* target = m_vertexBuffer.Lock(m_dirtyBegin, count, 0)) {
            std::memcpy(target, m_vertexShadow.data() + size_t(m_dirtyBegin) * kStride, size_t(count) * kStride);
            m_vertexBuffer.Unlock();
        }
    }
    if (!rewroteAny || m_indexCount == 0)
        return;
    if (uint16_t* target = m_indexBuffer.Lock(0, m_indexCount, 0)) {
        std::memcpy(target, m_indexShadow.data(), size_t(m_indexCount) * sizeof(uint16_t));
        m_indexBuffer.Unlock();
        m_indicesUploaded = true;
    }
}

void cTargetGeometry::ReportLimit(uint32_t vertices, uint32_t indices)
{
    if (m_limitReported)
        return;
    m_limitReported = true;
    LOG_ERROR("targetgeometry full at %u vertices / %u indices of %u; the rest draws unmerged", vertices, indices,
           kCapacity);
}

void cTargetGeometry::Draw()
{
    cGraphicsBase* graphics = GetGraphics();
    // An empty index count ends the draw only with a texture; without one there may still be
    // objects to draw by themselves.
    if (!graphics || (m_hasTexture && m_indexCount == 0))
        return;
    // The merged vertices carry no normals, so lighting has nothing to work with and is off while
    // Draw runs.
    const cLightingScope noLighting(*graphics, false);
    bool bound = false;
    const auto bind = [&] {
        m_indexBuffer.Bind();
        m_vertexBuffer.Bind();
        graphics->SetWorldTransform(m_drawMatrix);
        bound = true;
    };
    if (m_hasTexture) {
        bind();
        m_material->Apply();
        // The whole vertex count is passed because indices are absolute in the merged buffer.
        // Three indices make a triangle, so 36 give 12.
        graphics->DrawIndexedPrimitive(m_vertexCount, m_indexCount / 3, 0);
        m_material->Unapply();
    } else {
        for (const TargetBatch& batch : m_batches) {
            if (batch.object) {
                batch.object->Render();
                // The object's own drawing may leave other buffers and another world matrix set,
                // so the next merged batch binds again. Neighbouring merged batches share one
                // binding.
                bound = false;
                continue;
            }
            if (!bound)
                bind();
            batch.material->Apply();
            graphics->DrawIndexedPrimitive(m_vertexCount, batch.indexCount / 3, batch.firstIndex);
            batch.material->Unapply();
        }
    }
}
