// One entry of a render list: the object to draw, the camera that governs it,
// and its order key. The sort key and depth are copied in at collection, so the
// sort reads the list alone.
#pragma once

#include <cstdint>
#include <vector>

class cCamera;
class cGameObject;

struct RenderItem
{
    // Set on items of opaque objects at full world alpha: drawn first within their sort key.
    static constexpr uint32_t kOpaqueBit = 0x80000000u;

    cGameObject* object = nullptr;
    const cCamera* camera = nullptr;
    uint32_t key = 0;
    int32_t sortKey = 0;
    float worldZ = 0.0f;
};

using cRenderList = std::vector<RenderItem>;

// Render order: smaller sort key first, then the opaque bit first, then farther
// (greater world z) first; a stable sort keeps the collection order otherwise.
void SortRenderList(cRenderList& list);
