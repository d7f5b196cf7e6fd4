// Vertex and index buffers: contents kept on the CPU, uploaded to a GL buffer
// when the render thread first draws with them after a change.
#pragma once

#include "platform/gfx/GfxObject.h"
#include "platform/gfx/GfxTypes.h"

class cGfxBuffer : public cGfxObject
{
public:
    // size 0 locks from offset to the end; DISCARD and NOOVERWRITE are accepted
    // on any buffer (contents always stay valid on the CPU side).
    GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    GfxResult Unlock();
    uint32_t GetSize() const { return uint32_t(m_data.size()); }
    uint32_t GetUsage() const { return m_usage; }
    uint32_t GetPool() const { return m_pool; }

    // Render thread: the GL buffer name, with every change uploaded.
    unsigned int Prepare();

protected:
    cGfxBuffer(const GfxSharedRef& shared, uint32_t size, uint32_t usage, uint32_t pool);
    ~cGfxBuffer() override;

private:
    GfxSharedRef m_shared;
    uint32_t m_usage;
    uint32_t m_pool;
    std::mutex m_mutex;
    std::vector<uint8_t> m_data;
    uint32_t m_dirtyBegin = 0;
    uint32_t m_dirtyEnd = 0;
    uint32_t m_lockBegin = 0;
    uint32_t m_lockEnd = 0;
    bool m_locked = false;
    bool m_readOnlyLock = false;
    unsigned int m_name = 0;
    // Whether the GL store was last specified as one that changes.
    bool m_storeDynamic = false;
};

class cGfxVertexBuffer : public cGfxBuffer
{
public:
    cGfxVertexBuffer(const GfxSharedRef& shared, uint32_t size, uint32_t usage, uint32_t fvf, uint32_t pool)
        : cGfxBuffer(shared, size, usage, pool), m_fvf(fvf)
    {
    }
    uint32_t GetFvf() const { return m_fvf; }

private:
    uint32_t m_fvf;
};

class cGfxIndexBuffer : public cGfxBuffer
{
public:
    cGfxIndexBuffer(const GfxSharedRef& shared, uint32_t size, uint32_t usage, uint32_t format, uint32_t pool)
        : cGfxBuffer(shared, size, usage, pool), m_format(format)
    {
    }
    uint32_t GetFormat() const { return m_format; }
    uint32_t GetIndexSize() const { return m_format == D3DFMT_INDEX32 ? 4 : 2; }

private:
    uint32_t m_format;
};
