/*
 * Deletes the queued GL names, each with the call that fits its kind.
 */
#include "platform/gfx/GfxObject.h"

#include "platform/gfx/GfxGl.h"

void cGfxGarbage::Flush()
{
    std::vector<sItem> items;
    {
        // The lock covers only the swap, so a thread adding a name never waits for the GL calls
        // below.
        std::lock_guard<std::mutex> lock(m_mutex);
        items.swap(m_items);
    }
    for (const sItem& item : items) {
        GLuint name = GLuint(item.name);
        switch (item.kind) {
        case Buffer:
            glDeleteBuffers(1, &name);
            break;
        case Texture:
            glDeleteTextures(1, &name);
            break;
        case Renderbuffer:
            glDeleteRenderbuffers(1, &name);
            break;
        case Sync:
            // A sync object is a pointer, so the full-width value is used here, not the narrowed
            // one.
            glDeleteSync(reinterpret_cast<GLsync>(item.name));
            break;
        }
    }
}
