// Prefers a scene made for the display resolution: "mainmenu_1024x768" over "mainmenu".
// The suffix is made once, from the video mode when the singleton is first used, so a
// later change of resolution takes effect at the next start.
#pragma once

#include "core/Singleton.h"
#include "framework/SceneResource.h"

#include <cstdint>
#include <string>

class cResolutionSuffix : public SingletoneBase, public cSingleton<cResolutionSuffix>
{
public:
    // Reads the graphics device's current video mode.
    cResolutionSuffix();

    void Set(int32_t width, int32_t height);
    // name + suffix when the content has it, else name; empty when neither exists.
    cSceneResourceHandle LoadResource(const std::string& name) const;

    const std::string& GetSuffix() const { return m_suffix; }

private:
    std::string m_suffix;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
