// The event query: a marker in the command stream that reports when the GPU has passed it.
#pragma once

#include "platform/gfx/GfxObject.h"
#include "platform/gfx/GfxTypes.h"

class cGfxQuery : public cGfxObject
{
public:
    explicit cGfxQuery(const GfxSharedRef& shared) : m_shared(shared) {}

    // Render thread. D3DISSUE_END places the marker.
    GfxResult Issue(uint32_t flags);
    // D3D_OK once the marker is passed (or none was placed), S_FALSE_RESULT before.
    GfxResult GetData(void* data, uint32_t size, uint32_t flags);

private:
    ~cGfxQuery() override;
    GfxSharedRef m_shared;
    void* m_fence = nullptr;
};
