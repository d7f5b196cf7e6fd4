// One drawable use of one mesh part of a "gscene" model: bound by the name
// "object.part", it holds the model, the part's buffers and ranges, one
// material slot per material record and, for an animated part, the animation
// controller of its kind with a private copy of the vertices when the
// controller rewrites them.
#pragma once

#include "core/CountedRef.h"
#include "core/InlineVector.h"
#include "graphics/DeviceResource.h"
#include "graphics/material/Material.h"
#include "graphics/material/MaterialController.h"
#include "graphics/model/AnimationController.h"
#include "graphics/model/GSceneResource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class cDirectXIndexBuffer;
class cDirectXShaderEffect;
class cDirectXVertexBuffer;
class cGSceneData;
class cResource;
struct sGScenePart;

class cMeshInstance : public cDeviceResource
{
public:
    // What the change flags mean to the scene framework.
    enum : uint8_t
    {
        CHANGED_POSITIONS = 1,
        CHANGED_NORMALS = 2,
        CHANGED_TEXTURE_COORDINATES = 4,
        CHANGED_ALL = 0xFF,
    };

    // Parts mostly draw one material: its slot is kept inside the instance.
    using cSlots = cInlineVector<cMaterialController, 1>;

    cMeshInstance();
    cMeshInstance(const cMeshInstance& other);
    ~cMeshInstance() override;
    cMeshInstance& operator=(const cMeshInstance&) = delete;

    // "object.part" (split at the first dot) or "object" for its part "dummy". An empty
    // name, an unknown model or part leaves the instance unbound: no part, no buffer, no
    // controller (the material slots of an earlier binding stay). With texturesLoaded false
    // the layer textures wait for BuildMaterials. True when bound.
    bool Bind(const std::string& name, bool texturesLoaded);
    bool BindByName(const std::string& name) { return Bind(name, true); }
    // Loads the slots' missing layer textures, once.
    void BuildMaterials();
    // Takes the other's binding, slots (sharing their materials) and a clone of its controller.
    void CopyFrom(const cMeshInstance& other);

    // The instance's own copy of the part's vertices, made on the first call; the instance
    // then draws from it. Null when unbound.
    cDirectXVertexBuffer* GetPrivateVertexBuffer();
    bool HasPrivateVertices() const { return bool(m_privateVertices); }
    // When the private copy lost its contents (device reset) it is filled from the part again;
    // true then, so that controllers re-apply their animation.
    bool RestoreLostVertices();
    void SetVertexCount(int32_t count);
    // Draws from indices of its own instead of the part's range (a mesh its owner generates
    // over the part's materials): every slot draws the whole list. False when unbound.
    bool SetOwnIndices(const uint16_t* indices, uint32_t count);
    bool HasOwnIndices() const { return bool(m_ownIndices); }
    // Back to the model's buffer and the part's range.
    void RefreshFromPart();
    // Draws from the private copy (made when missing); false when unbound.
    bool UsePrivateVertices();

    // The private copy whole, else the part's vertex range; null when unbound.
    void* LockVertices(uint32_t flags);
    void UnlockVertices();
    // The part's index range (the own list when there is one); null when unbound.
    uint16_t* LockIndices(uint32_t flags);
    void UnlockIndices();

    // Every slot's material takes the effect (an "fx" resource, or null for none).
    template <class Effect>
    void SetEffect(Effect* effectResource)
    {
        for (cMaterialController& slot : m_slots)
            slot.GetPass()->SetEffect(effectResource);
    }
    // The loaded effect of the first slot's material; null without one.
    cDirectXShaderEffect* GetEffectParameters() const;
    // The effect when a draw now runs it (shaders on, its passes compile); null otherwise.
    cDirectXShaderEffect* DrawingEffect() const;
    void SetTextureOffset(float u, float v);
    void DeleteController() { m_controller.reset(); }
    // Draws every slot tinted by the colour.
    void Draw(float r, float g, float b, float a);

    const sGScenePart* GetPart() const { return m_part; }
    const cGSceneData* GetModel() const;
    cAnimationController* GetController() const { return m_controller.get(); }
    const cSlots& GetSlots() const { return m_slots; }
    cDirectXVertexBuffer* GetVertexBuffer() const { return m_vertexBuffer; }
    cDirectXIndexBuffer* GetIndexBuffer() const { return m_indexBuffer; }
    int32_t GetFirstVertex() const { return m_firstVertex; }
    int32_t GetEndVertex() const { return m_endVertex; }
    uint8_t GetChangeFlags() const { return m_changeFlags; }
    void SetChangeFlags(uint8_t flags) { m_changeFlags = flags; }
    bool AreTexturesLoaded() const { return m_texturesLoaded; }

private:
    void Unbind();
    // The private copy is made when the controller needs one, and dropped otherwise.
    void MatchPrivateVertices();
    // Fills the buffer with the part's vertices from the model buffer.
    bool CopyPartVertices(cDirectXVertexBuffer& target) const;

    cGSceneHandle m_model;
    const sGScenePart* m_part = nullptr;
    cCountedRef<cDirectXVertexBuffer> m_privateVertices;
    cCountedRef<cDirectXIndexBuffer> m_ownIndices;
    int32_t m_firstVertex = 0;
    int32_t m_endVertex = 0;
    cDirectXVertexBuffer* m_vertexBuffer = nullptr;
    cDirectXIndexBuffer* m_indexBuffer = nullptr;
    bool m_lockedPrivate = false;
    cSlots m_slots;
    std::unique_ptr<cAnimationController> m_controller;
    uint8_t m_changeFlags = CHANGED_ALL;
    bool m_texturesLoaded = true;
};
