/*
 * Keeps a buffer's bytes in memory and copies changes to a GL buffer on demand. Lock hands out a
 * pointer into the bytes, Unlock merges the locked range into one dirty range, and Prepare, which
 * needs the GL context current, uploads what changed and empties that range. A mutex guards the
 * bookkeeping of these three methods, and one lock can be open at a time. Construction and
 * destruction keep the shared count of default-pool objects that the device's Reset checks.
 */
#include "platform/gfx/GfxBuffer.h"

#include "platform/gfx/GfxGl.h"

#include <algorithm>

cGfxBuffer::cGfxBuffer(const GfxSharedRef& shared, uint32_t size, uint32_t usage, uint32_t pool)
    : m_shared(shared), m_usage(usage), m_pool(pool), m_data(size, 0), m_dirtyEnd(size)
{
    if (m_pool == D3DPOOL_DEFAULT)
        ++m_shared->defaultPoolObjects;
}

cGfxBuffer::~cGfxBuffer()
{
    if (m_pool == D3DPOOL_DEFAULT)
        --m_shared->defaultPoolObjects;
    // The GL name is queued rather than deleted here, as the last reference may go where no
    // context is current.
    m_shared->garbage.Add(cGfxGarbage::Buffer, m_name);
}

GfxResult cGfxBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    if (!data)
        return D3DERR_INVALIDCALL;
    *data = nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    const uint32_t total = uint32_t(m_data.size());
    if (m_locked || offset > total)
        return D3DERR_INVALIDCALL;
    if (size == 0)
        size = total - offset;
    // Compared this way round because offset + size could wrap in 32 bits; offset is already known
    // not to exceed total.
    if (size > total - offset)
        return D3DERR_INVALIDCALL;
    m_locked = true;
    m_readOnlyLock = (flags & D3DLOCK_READONLY) != 0;
    m_lockBegin = offset;
    m_lockEnd = offset + size;
    *data = m_data.data() + offset;
    return D3D_OK;
}

GfxResult cGfxBuffer::Unlock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    if (!m_readOnlyLock && m_lockEnd > m_lockBegin) {
        // A single range covers all changes: 0..16 and then 64..80 become 0..80, with the
        // unchanged gap uploaded too.
        if (m_dirtyEnd > m_dirtyBegin) {
            m_dirtyBegin = std::min(m_dirtyBegin, m_lockBegin);
            m_dirtyEnd = std::max(m_dirtyEnd, m_lockEnd);
        } else {
            m_dirtyBegin = m_lockBegin;
            m_dirtyEnd = m_lockEnd;
        }
    }
    return D3D_OK;
}

unsigned int cGfxBuffer::Prepare()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_name == 0) {
        glGenBuffers(1, &m_name);
        glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(m_data.size()), m_data.data(),
                     (m_usage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        m_storeDynamic = (m_usage & D3DUSAGE_DYNAMIC) != 0;
        m_dirtyBegin = m_dirtyEnd = 0;
    } else if (m_dirtyEnd > m_dirtyBegin && !m_storeDynamic) {
        // Rewritten after its first upload (a text whose words change): the store is
        // specified again once as one that changes, which drivers place and warn about.
        glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(m_data.size()), m_data.data(), GL_DYNAMIC_DRAW);
        m_storeDynamic = true;
        m_dirtyBegin = m_dirtyEnd = 0;
    } else if (m_dirtyEnd > m_dirtyBegin) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
        glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(m_dirtyBegin), GLsizeiptr(m_dirtyEnd - m_dirtyBegin),
                        m_data.data() + m_dirtyBegin);
        m_dirtyBegin = m_dirtyEnd = 0;
    }
    return m_name;
}
