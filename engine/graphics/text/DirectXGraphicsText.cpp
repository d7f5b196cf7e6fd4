/*
 * Draws a laid-out text buffer, one range of quads after another. Alignment goes into the world
 * transform as a translation, so the vertices need not be rewritten for it. Ranges are spans of
 * the shared quad index buffer, with six indices and four vertices to a quad, and the material is
 * applied once for each range that has primitives.
 */
#include "graphics/text/DirectXGraphicsText.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/material/Material.h"
#include "graphics/SamplerDesc.h"

#include <algorithm>

void cDirectXGraphicsText::DrawTextBuffer(cTextBuffer& buffer, const cColor& colour)
{
    const cFontResource* font = buffer.GetFont();
    cDirectXGraphics* graphics = cDirectXGraphics::Exists() ? cDirectXGraphics::Instance() : nullptr;
    if (!font || !graphics || !graphics->GetDevice())
        return;
    cMaterial& material = TextMaterial();
    material.SetFilter(font->HasFiltering() ? cSamplerDesc::FILTER_ANISOTROPIC : cSamplerDesc::FILTER_POINT);
    buffer.Vertices().Bind();
    graphics->GetQuadIndexBuffer().Bind();
    if (buffer.GetFlags() & (TEXT_ALIGN_HORIZONTAL | TEXT_ALIGN_VERTICAL)) {
        cMatrix4 translation = cMatrix4::Identity;
        translation.SetTranslation(TextAlignmentOffset(buffer.GetFlags(), GetLayoutRect(), buffer.Bounds(),
                                                   GetInvertHorizontal()));
        cMatrix4 world;
        translation.MultiplyTo(world, cGraphicsBase::GetWorld());
        graphics->SetWorldTransform(world);
    }
    graphics->SetCurrentColor(colour.r, colour.g, colour.b, colour.a);
    for (const cTextBuffer::sRange& range : buffer.Ranges()) {
        if (range.primitiveCount <= 0)
            continue;
        material.SetLayerTextureResource(0, range.texture.Get());
        material.Apply();
        // Quads past what 16-bit indices reach are drawn from a later base vertex.
        const uint32_t firstQuad = uint32_t(range.startIndex) / 6;
        const uint32_t quads = uint32_t(range.primitiveCount) / 2;
        // Each draw starts at index 0 and moves the base vertex instead. A range with startIndex
        // 6000 and 40000 primitives begins at quad 1000 and has 20000 quads: the first draw takes
        // 16384 from base vertex 4000, the second 3616 from base vertex 69536.
        for (uint32_t done = 0; done < quads; done += kQuadsPerDraw) {
            const uint32_t chunk = std::min(kQuadsPerDraw, quads - done);
            graphics->DrawIndexedPrimitive(chunk * 4, chunk * 2, 0, int32_t((firstQuad + done) * 4));
        }
        material.Unapply();
    }
    // The material keeps no glyph texture past the draw.
    material.SetLayerTextureResource(0, nullptr);
}
