// The material slot of one model part range: its shared material and the index
// range it draws, built from the model's material record.
#pragma once

#include "graphics/material/MaterialRecord.h"
#include "graphics/material/MaterialRef.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class cDirectXTexture;

class cMaterialController
{
public:
    // One layer per texture name; with loadTextures the named textures are looked up now.
    cMaterialController(const sMaterialRecord& record, bool loadTextures);
    ~cMaterialController();

    // Looks up the named textures of layers that have none yet.
    void LoadTextures(const sMaterialRecord& record);
    cMaterialRef GetPass() const { return m_material; }
    // The texture layer n shows now (a render target's when one was put there); null
    // when there is no layer n or it shows nothing.
    cDirectXTexture* GetLayerTexture(size_t n) const;
    void SetTextureOffset(float u, float v);
    uint32_t GetFirstIndex() const { return m_firstIndex; }
    uint32_t GetPrimitiveCount() const { return m_primitiveCount; }
    // For a mesh drawn from indices of its own rather than the model's range.
    void SetRange(uint32_t firstIndex, uint32_t primitiveCount)
    {
        m_firstIndex = firstIndex;
        m_primitiveCount = primitiveCount;
    }

private:
    cMaterialRef m_material;
    uint32_t m_firstIndex = 0;
    uint32_t m_primitiveCount = 0;
};
