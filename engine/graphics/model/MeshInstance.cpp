/*
 * Binds a named part of a gscene model to its buffers, material slots and animation controller,
 * and draws it slot by slot. The buffer pointer and vertex range say what is drawn from, and they
 * move together between the model's shared buffer and a private copy. A draw first lets the
 * controller prepare, which may change both, and then binds the buffers and issues one call per
 * slot. The controller and the part pointer depend on the model handle, so they are dropped before
 * the handle changes.
 */
#include "graphics/model/MeshInstance.h"

#include "graphics/DirectXIndexBuffer.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/GraphicsBase.h"
#include "graphics/effect/DirectXShaderEffect.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/material/Material.h"
#include "graphics/model/GSceneData.h"

#include <cstring>

cMeshInstance::cMeshInstance() = default;

// The change flags are not taken over: the new instance starts with CHANGED_ALL, whatever the
// other's flags are.
cMeshInstance::cMeshInstance(const cMeshInstance& other) : cDeviceResource()
{
    CopyFrom(other);
}

cMeshInstance::~cMeshInstance()
{
    // The controller refers to the part, which the model handle keeps alive.
    m_controller.reset();
}

const cGSceneData* cMeshInstance::GetModel() const
{
    return m_model.Get() ? m_model->GetData() : nullptr;
}

void cMeshInstance::Unbind()
{
    // The model handle, the slots and the vertex range are left as they were; a null part is what
    // marks the instance as unbound.
    m_controller.reset();
    m_privateVertices.Release();
    m_ownIndices.Release();
    m_part = nullptr;
    m_vertexBuffer = nullptr;
    m_indexBuffer = nullptr;
}

bool cMeshInstance::Bind(const std::string& name, bool texturesLoaded)
{
    if (name.empty()) {
        Unbind();
        return false;
    }
    // "car.wheel.left" gives object "car" and part "wheel.left"; plain "car" gives part "dummy",
    // as substr with npos takes the whole string.
    const size_t dot = name.find('.');
    const std::string_view whole = name;
    const std::string_view object = whole.substr(0, dot);
    const std::string_view partName = dot == std::string::npos ? std::string_view("dummy") : whole.substr(dot + 1);
    // The old part belongs to the model the handle is about to let go.
    Unbind();
    m_model.SetByName(object);
    const cGSceneData* model = GetModel();
    const sGScenePart* part = model ? model->FindPart(partName) : nullptr;
    if (!part)
        return false;

    m_part = part;
    m_vertexBuffer = model->GetVertexBuffer(part->vertexBuffer);
    m_indexBuffer = model->GetIndexBuffer(part->indexBuffer);
    m_firstVertex = int32_t(part->vertices.first);
    m_endVertex = int32_t(part->vertices.end);

    m_slots.clear();
    m_slots.reserve(part->materials.end - part->materials.first);
    for (uint32_t i = part->materials.first; i < part->materials.end; ++i)
        m_slots.emplace_back(model->MaterialRecord(i), texturesLoaded);
    m_texturesLoaded = texturesLoaded;

    // The controller gets just this instance and the kind, so the part, buffers and ranges have to
    // be set before it is created.
    m_controller = CreateAnimationController(*this, part->animationKind);
    MatchPrivateVertices();
    return true;
}

void cMeshInstance::BuildMaterials()
{
    if (m_texturesLoaded)
        return;
    // Set even when nothing is bound, so later calls return at once until Bind or CopyFrom sets
    // the flag anew.
    m_texturesLoaded = true;
    const cGSceneData* model = GetModel();
    if (!m_part || !model)
        return;
    // Slots count from 0 while records count from the part's first: with materials 5 to 7, records
    // 5 and 6 go to slots 0 and 1.
    size_t slot = 0;
    for (uint32_t i = m_part->materials.first; i < m_part->materials.end && slot < m_slots.size(); ++i, ++slot)
        m_slots[slot].LoadTextures(model->MaterialRecord(i));
}

void cMeshInstance::CopyFrom(const cMeshInstance& other)
{
    if (&other == this)
        return;
    // Goes before the handle is replaced, since the old controller still refers to the old model's
    // part.
    m_controller.reset();
    m_model.Set(other.m_model.Get());
    m_part = other.m_part;
    m_firstVertex = other.m_firstVertex;
    m_endVertex = other.m_endVertex;
    m_vertexBuffer = other.m_vertexBuffer;
    m_indexBuffer = other.m_indexBuffer;
    // Shared, like the slots whose ranges point into it.
    m_ownIndices = other.m_ownIndices;
    m_slots = other.m_slots;
    m_texturesLoaded = other.m_texturesLoaded;
    // Remembered before the release, so an instance that had a private copy gets a new one filled
    // from the new part.
    const bool hadPrivate = HasPrivateVertices();
    m_privateVertices.Release();
    if (other.HasPrivateVertices() && m_part) {
        // The other's range is its copy's; this instance makes its own from the part.
        m_vertexBuffer = GetModel()->GetVertexBuffer(m_part->vertexBuffer);
        m_firstVertex = int32_t(m_part->vertices.first);
        m_endVertex = int32_t(m_part->vertices.end);
    }
    // Cloned after the part and ranges are in place, because the clone is built on this instance,
    // not on the other.
    if (other.m_controller && m_part)
        m_controller = other.m_controller->Clone(*this);
    if (m_part && (hadPrivate || (m_controller && m_controller->NeedsPrivateVertices())))
        GetPrivateVertexBuffer();
}

void cMeshInstance::MatchPrivateVertices()
{
    // Released first, otherwise GetPrivateVertexBuffer would hand back the copy it already has.
    m_privateVertices.Release();
    if (m_controller && m_controller->NeedsPrivateVertices())
        GetPrivateVertexBuffer();
}

bool cMeshInstance::CopyPartVertices(cDirectXVertexBuffer& target) const
{
    cDirectXVertexBuffer* source = GetModel()->GetVertexBuffer(m_part->vertexBuffer);
    const uint32_t count = m_part->vertices.Count();
    const void* vertices = count ? source->Lock(m_part->vertices.first, count, cDeviceBuffer::LOCK_READONLY) : nullptr;
    if (!vertices) {
        // An empty part or a failed lock still gives the target its vertex count, but no contents
        // are copied.
        target.SetCount(count);
        return false;
    }
    target.Assign(vertices, count);
    source->Unlock();
    return true;
}

cDirectXVertexBuffer* cMeshInstance::GetPrivateVertexBuffer()
{
    if (!m_part)
        return nullptr;
    // The buffer and range are switched just when the copy is made; with an existing copy this
    // returns it and leaves what is drawn alone.
    if (!m_privateVertices) {
        cDirectXVertexBuffer* copy = new cDirectXVertexBuffer();
        m_privateVertices = cCountedRef<cDirectXVertexBuffer>(copy);
        // The format comes first, as the vertices are then assigned as a bare pointer and count.
        copy->CopyFormat(*GetModel()->GetVertexBuffer(m_part->vertexBuffer));
        // Rewritten every frame the animation moves.
        copy->SetDynamic(true);
        CopyPartVertices(*copy);
        m_firstVertex = 0;
        m_endVertex = int32_t(m_part->vertices.Count());
        m_vertexBuffer = copy;
    }
    return m_privateVertices.get();
}

bool cMeshInstance::RestoreLostVertices()
{
    if (!m_privateVertices || !m_privateVertices->IsContentsLost() || !m_part)
        return false;
    CopyPartVertices(*m_privateVertices);
    return true;
}

void cMeshInstance::SetVertexCount(int32_t count)
{
    // Counted from 0, where a private copy begins, and not from the part's first vertex in the
    // model buffer.
    m_firstVertex = 0;
    m_endVertex = count;
}

bool cMeshInstance::UsePrivateVertices()
{
    cDirectXVertexBuffer* copy = GetPrivateVertexBuffer();
    if (!copy)
        return false;
    // Repeated here because RefreshFromPart may have pointed the instance back at the model buffer
    // while the private copy stayed alive.
    m_vertexBuffer = copy;
    m_firstVertex = 0;
    m_endVertex = int32_t(m_part->vertices.Count());
    return true;
}

bool cMeshInstance::SetOwnIndices(const uint16_t* indices, uint32_t count)
{
    if (!m_part)
        return false;
    if (!m_ownIndices)
        m_ownIndices = cCountedRef<cDirectXIndexBuffer>(new cDirectXIndexBuffer());
    m_ownIndices->Assign(indices, count);
    m_indexBuffer = m_ownIndices.get();
    // The slots' old ranges refer to the part's indices and do not fit the new list. 36 indices
    // give 12 triangles; the division drops an incomplete one.
    for (cMaterialController& slot : m_slots)
        slot.SetRange(0, count / 3);
    return true;
}

void cMeshInstance::RefreshFromPart()
{
    if (!m_part)
        return;
    // The private copy is kept, so UsePrivateVertices can switch back without making it again.
    m_vertexBuffer = GetModel()->GetVertexBuffer(m_part->vertexBuffer);
    m_firstVertex = int32_t(m_part->vertices.first);
    m_endVertex = int32_t(m_part->vertices.end);
}

void* cMeshInstance::LockVertices(uint32_t flags)
{
    if (!m_part)
        return nullptr;
    // Remembered for UnlockVertices, which must unlock the same buffer even if a private copy is
    // made while the lock is held.
    m_lockedPrivate = HasPrivateVertices();
    if (m_lockedPrivate)
        return m_privateVertices->Lock(0, 0, flags);
    return GetModel()->GetVertexBuffer(m_part->vertexBuffer)->Lock(m_part->vertices.first, m_part->vertices.Count(),
                                                                    flags);
}

void cMeshInstance::UnlockVertices()
{
    if (!m_part)
        return;
    if (m_lockedPrivate && m_privateVertices)
        m_privateVertices->Unlock();
    else
        GetModel()->GetVertexBuffer(m_part->vertexBuffer)->Unlock();
}

uint16_t* cMeshInstance::LockIndices(uint32_t flags)
{
    if (!m_part || !m_indexBuffer)
        return nullptr;
    // The part's index range means nothing in an own list, so that list is locked from its start.
    if (m_ownIndices)
        return m_ownIndices->Lock(0, 0, flags);
    return m_indexBuffer->Lock(m_part->indices.first, m_part->indices.Count(), flags);
}

void cMeshInstance::UnlockIndices()
{
    if (m_part && m_indexBuffer)
        m_indexBuffer->Unlock();
}

cDirectXShaderEffect* cMeshInstance::GetEffectParameters() const
{
    if (m_slots.empty())
        return nullptr;
    // The cast gives null for no resource as well as for one of another type, so both end as no
    // effect.
    auto* resource = dynamic_cast<cShaderEffectResource*>(m_slots.front().GetPass()->GetEffectResource());
    cDirectXShaderEffect* effect = resource ? resource->GetEffect() : nullptr;
    return effect && effect->HasEffect() ? effect : nullptr;
}

cDirectXShaderEffect* cMeshInstance::DrawingEffect() const
{
    // Stricter than GetEffectParameters: an effect can have its parameters set while shaders are
    // off, yet must not be chosen for drawing then.
    cDirectXShaderEffect* effect = GetEffectParameters();
    const cGraphicsBase* graphics = GetGraphics();
    return effect && graphics && graphics->AreShadersAvailable() && effect->CanDraw() ? effect : nullptr;
}

void cMeshInstance::SetTextureOffset(float u, float v)
{
    for (cMaterialController& slot : m_slots)
        slot.SetTextureOffset(u, v);
    m_changeFlags |= CHANGED_TEXTURE_COORDINATES;
}

void cMeshInstance::Draw(float r, float g, float b, float a)
{
    cGraphicsBase* graphics = GetGraphics();
    if (!m_vertexBuffer || !m_indexBuffer || m_slots.empty() || !graphics)
        return;
    graphics->SetCurrentColor(r, g, b, a);
    cDirectXShaderEffect* effect = DrawingEffect();
    // Preparing may switch between the private copy and the part's own vertices.
    if (m_controller)
        m_controller->PrepareDraw(effect);
    m_vertexBuffer->Bind();
    m_indexBuffer->Bind();
    // Taken after the controller has prepared. A part at 200 to 260 draws 60 vertices from base
    // 200, its private copy 60 from base 0; the same indices serve both because the base is passed
    // separately.
    const uint32_t vertexCount = uint32_t(m_endVertex - m_firstVertex);
    for (const cMaterialController& slot : m_slots) {
        const cMaterialRef material = slot.GetPass();
        material->Apply();
        graphics->DrawIndexedPrimitive(vertexCount, slot.GetPrimitiveCount(), slot.GetFirstIndex(), m_firstVertex);
        material->Unapply();
    }
    // The controller may have switched blending on while preparing; left on, it would affect
    // whatever is drawn next.
    if (!effect && graphics->GetVertexBlending())
        graphics->SetVertexBlending(false);
}
