/*
 * Keeps the process's render context in an atomic pointer, without owning it.
 */
#include "graphics/RenderContext.h"

#include <atomic>

namespace {
std::atomic<cRenderContext*> g_context{nullptr};
}

cRenderContext* GetRenderContext()
{
    return g_context.load();
}

void SetRenderContext(cRenderContext* context)
{
    g_context.store(context);
}
