// A device switch (the depth test, the fixed-function lighting) set for the length of a
// scope and put back as it was at the scope's end.
#pragma once

#include "graphics/GraphicsBase.h"

template <bool (cGraphicsBase::*Get)() const, void (cGraphicsBase::*Set)(bool)>
class cGraphicsSwitchScope
{
public:
    cGraphicsSwitchScope(cGraphicsBase& graphics, bool on) : m_graphics(graphics), m_saved((graphics.*Get)())
    {
        (m_graphics.*Set)(on);
    }
    ~cGraphicsSwitchScope() { (m_graphics.*Set)(m_saved); }
    cGraphicsSwitchScope(const cGraphicsSwitchScope&) = delete;
    cGraphicsSwitchScope& operator=(const cGraphicsSwitchScope&) = delete;

private:
    cGraphicsBase& m_graphics;
    const bool m_saved;
};

using cDepthTestScope = cGraphicsSwitchScope<&cGraphicsBase::GetDepthTest, &cGraphicsBase::SetDepthTest>;
using cLightingScope = cGraphicsSwitchScope<&cGraphicsBase::GetLighting, &cGraphicsBase::SetLighting>;
