/*
 * Builds a suffix such as "_1280x720" from a width and height and looks for resources under the
 * suffixed name first.
 */
#include "menu/ResolutionSuffix.h"

#include "core/StringHelpers.h"
#include "graphics/DirectXGraphics.h"

cResolutionSuffix::cResolutionSuffix()
{
    const VideoMode& mode = cDirectXGraphics::Instance()->GetCurrentMode();
    Set(mode.width, mode.height);
}

void cResolutionSuffix::Set(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
    m_suffix = std::string("_").append(IntToText(width)).append("x").append(IntToText(height));
}

cSceneResourceHandle cResolutionSuffix::LoadResource(const std::string& name) const
{
    cSceneResourceHandle handle;
    // The second result is not checked here, so a caller has to test the handle it gets.
    if (!handle.SetByName(name + m_suffix))
        handle.SetByName(name);
    return handle;
}
