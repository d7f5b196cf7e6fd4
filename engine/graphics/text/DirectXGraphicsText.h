// The engine's one text drawer: text buffers drawn with the shared quad index buffer,
// one draw per glyph texture, through the text material.
#pragma once

#include "core/Singleton.h"
#include "graphics/DeviceResource.h"
#include "graphics/text/GraphicsTextBase.h"

class cDirectXGraphicsText : public SingletoneBase,
                             public cDeviceResource,
                             public cGraphicsTextBase,
                             public cSingleton<cDirectXGraphicsText>
{
public:
    // One draw reaches this many quads of the shared 16-bit quad index buffer.
    static constexpr uint32_t kQuadsPerDraw = 16384;

    static cDirectXGraphicsText* CreateInstance() { return Instance(); }

    // Aligns the buffer in the layout rectangle (by its flags) through the world transform,
    // then draws each glyph texture's quads in the colour; longer ranges in several draws.
    void DrawTextBuffer(cTextBuffer& buffer, const cColor& colour) override;
};
