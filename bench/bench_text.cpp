// Text: a 2,000-glyph multi-line block laid out once and drawn 1,000 times through
// DrawTextBuffer, against drawing the same quads from one pre-built vertex buffer
// with the same material and states (the floor of any text drawer), both into a
// viewport of a few pixels so that the drawers' own work, not the software
// rasteriser's, is measured (the full-size pictures are compared once); and laying out
// 1,000 glyphs against copying their finished quads into the buffer (the floor of
// any layout). Both use the demo body font, run interleaved in the same process, and
// must agree on what they produce.
#include "BenchImages.h"
#include "BenchTiming.h"
#include "app/Win32Application.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/font/FontResource.h"
#include "graphics/material/Material.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "graphics/texture/TextureResourceTypes.h"
#include "platform/gfx/GfxDevice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDrawsPerRound = 1000;
constexpr int kLayoutsPerRound = 400;
// Drawing is the rasterizer's work on both sides, a few seconds a round.
constexpr int kDrawRounds = 3;
constexpr int kLayoutRounds = 9;
constexpr uint32_t kBlockGlyphs = 2000;
constexpr uint32_t kLayoutGlyphs = 1000;
const sGfxRect kRect{0, 0, 1000, 760};
// The timed draws' viewport, in pixels a side; their digest is its picture.
constexpr uint32_t kTinyViewport = 4;

// Words of 3 to 9 letters from the Latin-1 range, blanks between them, until the
// text holds the given number of glyphs.
std::u16string MakeText(uint32_t glyphs)
{
    std::u16string text;
    uint32_t placed = 0, word = 0;
    while (placed < glyphs) {
        const uint32_t length = std::min(3 + (word * 7) % 7, glyphs - placed);
        for (uint32_t i = 0; i < length; ++i)
            text += char16_t((word * 31 + i * 17) % 3 == 0 ? u'\u00E0' + (i + word) % 30 : u'a' + (i * 5 + word) % 26);
        placed += length;
        text += (++word % 12 == 0) ? u'\n' : u' ';
    }
    return text;
}

cResourceSource FileSource(const std::string& path, bool described)
{
    return cResourceSource(cCountedRef<cStream>(), path, "", described);
}

uint64_t Triangles()
{
    return cGraphicsBase::GetTriangleCount();
}

class cTextBench
{
public:
    bool Init()
    {
        const std::string folder = RESORT_SOURCE_DIR "/content/data/fonts/";
        m_texture = std::make_unique<cResourceTexture>("font_body_glyphs", FileSource(folder + "font_body_glyphs.png", false));
        m_font = std::make_unique<cFontResource>("font_body", FileSource(folder + "font_body.resource", true));
        m_texture->Register();
        m_font->Register();
        m_graphics = cDirectXGraphics::Instance();
        m_text = cDirectXGraphicsText::Instance();
        m_text->SetLayoutRect(kRect);
        m_block.SetFont(m_font.get());
        m_text->LayoutText(kRect, m_block, MakeText(kBlockGlyphs), 0);
        if (m_block.Ranges().size() != 1 || m_block.Ranges()[0].primitiveCount != int32_t(kBlockGlyphs * 2))
            return false;

        // The floor's buffer: the block's quads, copied once.
        cDirectXVertexBuffer& source = m_block.Vertices();
        const auto* vertices = static_cast<const sTextVertex*>(source.Lock(0, 0, cDeviceBuffer::LOCK_READONLY));
        if (!vertices)
            return false;
        m_floorVertices.Assign(vertices, source.GetCount());
        source.Unlock();
        m_floorMaterial.CreateFromTexture(m_texture.get());
        m_floorMaterial.SetBlendMode(1);
        m_floorMaterial.SetFilter(cSamplerDesc::FILTER_ANISOTROPIC);

        // The layout floor copies the finished quads of a 1,000-glyph text.
        m_layoutText = MakeText(kLayoutGlyphs);
        m_layoutBuffer.SetFont(m_font.get());
        m_text->LayoutText(kRect, m_layoutBuffer, m_layoutText, 0);
        const uint32_t count = m_layoutBuffer.Vertices().GetCount();
        const auto* laidOut = static_cast<const sTextVertex*>(m_layoutBuffer.Vertices().Lock(0, 0, cDeviceBuffer::LOCK_READONLY));
        if (!laidOut)
            return false;
        m_finishedQuads.assign(laidOut, laidOut + count);
        m_layoutBuffer.Vertices().Unlock();
        return m_graphics->GetDevice()->CreateQuery(D3DQUERYTYPE_EVENT, &m_query) == D3D_OK;
    }

    void Release()
    {
        m_block.SetFont(nullptr);
        m_layoutBuffer.SetFont(nullptr);
        m_floorMaterial.SetLayerTextureResource(0, nullptr);
        m_font->Unregister();
        m_texture->Unregister();
        if (m_query)
            m_query->Release();
    }

    // Each side draws its frames and waits until the device has drawn them.
    BenchResult DrawText()
    {
        BeginFrame();
        UseTinyViewport();
        for (int i = 0; i < kDrawsPerRound; ++i)
            m_text->DrawTextBuffer(m_block, {1, 1, 1, 1});
        return EndFrame();
    }

    BenchResult DrawFloor()
    {
        BeginFrame();
        UseTinyViewport();
        const cTextBuffer::sRange& range = m_block.Ranges()[0];
        for (int i = 0; i < kDrawsPerRound; ++i) {
            m_floorVertices.Bind();
            m_graphics->GetQuadIndexBuffer().Bind();
            m_graphics->SetCurrentColor(1, 1, 1, 1);
            m_floorMaterial.Apply();
            m_graphics->DrawIndexedPrimitive(uint32_t(range.primitiveCount) * 2, uint32_t(range.primitiveCount), 0);
            m_floorMaterial.Unapply();
        }
        return EndFrame();
    }

    BenchResult Layout()
    {
        uint64_t digest = kBenchDigestStart;
        for (int i = 0; i < kLayoutsPerRound; ++i) {
            m_text->LayoutText(kRect, m_layoutBuffer, m_layoutText, 0);
            digest = BenchDigest(digest, m_layoutBuffer.Vertices().GetCount());
        }
        return digest;
    }

    BenchResult CopyQuads()
    {
        uint64_t digest = kBenchDigestStart;
        cDirectXVertexBuffer& vertices = m_layoutBuffer.Vertices();
        for (int i = 0; i < kLayoutsPerRound; ++i) {
            vertices.SetCount(uint32_t(m_finishedQuads.size()));
            void* locked = vertices.Lock(0, 0, 0);
            if (!locked)
                return std::nullopt;
            std::memcpy(locked, m_finishedQuads.data(), m_finishedQuads.size() * sizeof(sTextVertex));
            vertices.Unlock();
            digest = BenchDigest(digest, vertices.GetCount());
        }
        return digest;
    }

    std::vector<uint32_t> DrawOnce(bool floor)
    {
        if (floor)
            DrawFloorOnce();
        else
            DrawTextOnce();
        return ReadDeviceImage(m_graphics->GetDevice());
    }

private:
    void BeginFrame()
    {
        m_graphics->BeginFrame();
        cMatrix4 projection;
        projection.SetOrthoOffCenter(0, 1024, 0, 768, -1, 1);
        m_graphics->SetProjectionMatrix(projection);
        m_graphics->SetViewTransform(cMatrix4::Identity);
        m_graphics->SetWorldTransform(cMatrix4::Identity);
        m_graphics->SetDepthTest(false);
        m_trianglesBefore = Triangles();
    }

    void UseTinyViewport()
    {
        sGfxViewport tiny;
        tiny.Width = tiny.Height = kTinyViewport;
        m_graphics->SetViewport(tiny);
    }

    // The triangles drawn and the tiny viewport's picture.
    BenchResult EndFrame()
    {
        uint64_t digest = BenchDigest(kBenchDigestStart, Triangles() - m_trianglesBefore);
        m_query->Issue(D3DISSUE_END);
        while (m_query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE_RESULT) {
        }
        for (uint32_t pixel : ReadDeviceImage(m_graphics->GetDevice(), kTinyViewport))
            digest = BenchDigest(digest, pixel);
        m_graphics->EndFrame();
        return digest;
    }

    void DrawTextOnce()
    {
        BeginFrame();
        m_text->DrawTextBuffer(m_block, {1, 1, 1, 1});
        m_graphics->GetDevice()->EndScene();
    }

    void DrawFloorOnce()
    {
        BeginFrame();
        m_floorVertices.Bind();
        m_graphics->GetQuadIndexBuffer().Bind();
        m_graphics->SetCurrentColor(1, 1, 1, 1);
        m_floorMaterial.Apply();
        const uint32_t primitives = uint32_t(m_block.Ranges()[0].primitiveCount);
        m_graphics->DrawIndexedPrimitive(primitives * 2, primitives, 0);
        m_floorMaterial.Unapply();
        m_graphics->GetDevice()->EndScene();
    }

    std::unique_ptr<cTextureResource> m_texture;
    std::unique_ptr<cFontResource> m_font;
    cDirectXGraphics* m_graphics = nullptr;
    cDirectXGraphicsText* m_text = nullptr;
    cTextBuffer m_block;
    cDirectXVertexBuffer m_floorVertices{cTextBuffer::kFvf};
    cMaterial m_floorMaterial;
    std::u16string m_layoutText;
    cTextBuffer m_layoutBuffer;
    std::vector<sTextVertex> m_finishedQuads;
    cGfxQuery* m_query = nullptr;
    uint64_t m_trianglesBefore = 0;
};

bool CreateGraphics()
{
    cLaunchParams params;
    params.singleInstance = false;
    if (!cWin32Application::Instance()->CreateMainWindow(params, "resort-bench", "text benchmark", "/nonexistent"))
        return false;
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    graphics->SetDesignRect(0, 0, 1024, 768);
    return graphics->CreateDevice(VideoMode{0, 0, 1024, 768, 32, true});
}

}  // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!CreateGraphics()) {
        std::fprintf(stderr, "no graphics device\n");
        return 1;
    }
    int status = 0;
    cTextBench bench;
    if (!bench.Init()) {
        std::fprintf(stderr, "set-up failed\n");
        status = 1;
    } else {
        cBenchComparison draw("text_draw");
        const std::vector<uint32_t> ours = bench.DrawOnce(false);
        const size_t differing = DifferingPixels(ours, bench.DrawOnce(true));
        std::printf("pixels differing between the two pictures: %zu of %zu\n", differing, ours.size());
        // The rasterizer may round a pixel differently from one frame to the next.
        if (differing * 1000 > ours.size())
            draw.Disagree("the two sides do not draw the same picture");
        for (int round = 0; round < kDrawRounds; ++round)
            draw.Round([&] { return bench.DrawText(); }, [&] { return bench.DrawFloor(); });
        std::printf("%u glyphs drawn %d times per round\n", kBlockGlyphs, kDrawsPerRound);
        if (!draw.Report())
            status = 1;

        cBenchComparison layout("text_layout");
        for (int round = 0; round < kLayoutRounds; ++round)
            layout.Round([&] { return bench.Layout(); }, [&] { return bench.CopyQuads(); });
        std::printf("%u glyphs laid out %d times per round\n", kLayoutGlyphs, kLayoutsPerRound);
        if (!layout.Report())
            status = 1;
    }
    bench.Release();
    return status;
}
