/*
 * Implements the event query with a GL fence that Issue places and GetData polls and then deletes;
 * a fence still pending at destruction goes to the garbage queue.
 */
#include "platform/gfx/GfxQuery.h"

#include "platform/gfx/GfxGl.h"

cGfxQuery::~cGfxQuery()
{
    m_shared->garbage.Add(cGfxGarbage::Sync, reinterpret_cast<uintptr_t>(m_fence));
}

GfxResult cGfxQuery::Issue(uint32_t flags)
{
    if (!(flags & D3DISSUE_END))
        return D3D_OK;
    // A new marker replaces one still pending.
    if (m_fence)
        glDeleteSync(static_cast<GLsync>(m_fence));
    m_fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return D3D_OK;
}

GfxResult cGfxQuery::GetData(void* data, uint32_t size, uint32_t flags)
{
    if (!m_fence)
        return D3D_OK;
    // The zero timeout makes this a poll. Without the flush bit, a fence still sitting in the
    // client's command buffer may not signal.
    GLenum state = glClientWaitSync(static_cast<GLsync>(m_fence),
                                    (flags & D3DGETDATA_FLUSH) ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
    if (state == GL_TIMEOUT_EXPIRED)
        return S_FALSE_RESULT;
    glDeleteSync(static_cast<GLsync>(m_fence));
    m_fence = nullptr;
    return D3D_OK;
}
