#include "graphics/TextureFormatMode.h"

#include <atomic>

namespace {
// Read by texture loaders on the loading thread.
std::atomic<int32_t> g_textureFormatMode{TEXTURE_FORMAT_TRUE_COLOR};
}

int32_t GetTextureFormatMode()
{
    return g_textureFormatMode.load();
}

void SetTextureFormatMode(int32_t mode)
{
    g_textureFormatMode.store(mode);
}
