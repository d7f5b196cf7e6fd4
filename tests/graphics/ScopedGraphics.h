// Makes a state layer the process's one for the holder's lifetime, then puts
// back whatever was registered before (the graphics singleton may outlive tests).
#pragma once

#include "graphics/GraphicsBase.h"

class cScopedGraphics
{
public:
    explicit cScopedGraphics(cGraphicsBase* graphics) : m_previous(GetGraphics()) { SetGraphics(graphics); }
    ~cScopedGraphics() { SetGraphics(m_previous); }
    cScopedGraphics(const cScopedGraphics&) = delete;
    cScopedGraphics& operator=(const cScopedGraphics&) = delete;

private:
    cGraphicsBase* m_previous;
};
