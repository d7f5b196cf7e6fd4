// Text: a 60-glyph line laid out once and drawn 5,000 times through DrawTextBuffer,
// against drawing the same quads from one pre-built vertex buffer with the same
// material and states (the floor of any text drawer), both into a viewport of a few
// pixels so that the drawers' own work, not the software rasteriser's, is measured
// (the full-size pictures are compared once); laying out two 1,000-glyph texts by
// turns against copying their finished quads into the buffer (the floor of any
// layout); and a screen's texts (a level HUD's counters and a dialog line): what
// laying them out costs beside drawing them, and a frame that sets them again
// unchanged against drawing their laid-out quads. All use the demo body font, run
// interleaved in the same process, and must agree on what they produce.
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
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Even a viewport of a few pixels leaves the rasteriser each glyph's triangles to set up:
// a line of a dialog, not a page, keeps that below the drawers' own work.
const int kDrawsPerRound = BenchWork(5000);
const int kLayoutsPerRound = BenchWork(400);
const int kDrawRounds = BenchRounds(9);
const int kLayoutRounds = BenchRounds(9);
const int kScreenFramesPerRound = BenchWork(200);
const int kScreenRounds = BenchRounds(15);
constexpr uint32_t kBlockGlyphs = 60;
constexpr uint32_t kLayoutGlyphs = 1000;
const sGfxRect kRect{0, 0, 1000, 760};
// The timed draws' viewport, in pixels a side; their digest is its picture.
constexpr uint32_t kTinyViewport = 4;

// Words of 3 to 9 letters from the Latin-1 range, blanks between them, until the
// text holds the given number of glyphs.
std::u16string MakeText(uint32_t glyphs, uint32_t variant = 0)
{
    std::u16string text;
    uint32_t placed = 0, word = 0;
    while (placed < glyphs) {
        const uint32_t length = std::min(3 + (word * 7) % 7, glyphs - placed);
        for (uint32_t i = 0; i < length; ++i)
            text += char16_t((word * 31 + i * 17) % 3 == 0 ? u'\u00E0' + (i + word) % 30
                                                             : u'a' + (i * 5 + word + variant) % 26);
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

// The texts of a level screen: the HUD's counters in their boxes, right-aligned, and a
// dialog's line wrapped in its box. Each has a second value, as the next frame may show.
struct sScreenText
{
    const char16_t* value;
    const char16_t* next;
    float x, y;
    sGfxRect box;
    int32_t flags;
};
constexpr sGfxRect kCounterBox{0, 0, 90, 28};
constexpr int32_t kCounter = TEXT_ALIGN_RIGHT | TEXT_ALIGN_MIDDLE;
constexpr sScreenText kScreenTexts[] = {
    {u"12 480", u"12 495", 40, 730, {0, 0, 140, 32}, kCounter},  // money
    {u"3", u"4", 200, 730, kCounterBox, kCounter},                // free workers
    {u"8", u"9", 300, 730, kCounterBox, kCounter},                // workers in all
    {u"25", u"24", 400, 730, kCounterBox, kCounter},              // materials
    {u"25", u"24", 500, 730, kCounterBox, kCounter},              // materials, page
    {u"+340", u"+355", 600, 730, kCounterBox, kCounter},          // income
    {u"17", u"18", 700, 730, kCounterBox, kCounter},              // housed tourists
    {u"17", u"18", 800, 730, kCounterBox, kCounter},              // housed tourists, page
    {u"6", u"5", 900, 730, kCounterBox, kCounter},                // people without a bed
    {u"6", u"5", 900, 690, kCounterBox, kCounter},                // people without a bed, page
    {u"02:15", u"02:16", 40, 20, kCounterBox, kCounter},          // elapsed time
    {u"05:00", u"04:00", 140, 20, kCounterBox, kCounter},         // the medal's limit
    {u"\u2212120", u"\u2212125", 240, 20, kCounterBox, kCounter}, // lost income
    {u"The guests of the beach hotel would like a snack bar nearby. Build one before the end of "
     u"the week, and they will stay two more nights.",
     u"The guests of the beach hotel would like a snack bar nearby. Build one before the end of "
     u"the month, and they will stay two more nights.",
     300, 100, {0, 0, 420, 120}, TEXT_ALIGN_CENTER | TEXT_ALIGN_MIDDLE},  // a dialog's line
};
constexpr size_t kScreenTextCount = sizeof kScreenTexts / sizeof kScreenTexts[0];

class cScreenTexts
{
public:
    void Init(cFontResource* font)
    {
        for (size_t t = 0; t < kScreenTextCount; ++t) {
            m_buffers[t].SetFont(font);
            m_buffers[t].SetFlags(kScreenTexts[t].flags);
        }
    }

    void Release()
    {
        for (cTextBuffer& buffer : m_buffers)
            buffer.SetFont(nullptr);
    }

    // Lays every text out in its box with its first or its second value.
    void Layout(cDirectXGraphicsText& drawer, bool second)
    {
        for (size_t t = 0; t < kScreenTextCount; ++t) {
            const sScreenText& text = kScreenTexts[t];
            drawer.LayoutText(text.box, m_buffers[t], second ? text.next : text.value, 0);
        }
    }

    // Draws every text at its place, aligned in its box, as the text visuals do.
    void Draw(cDirectXGraphics& graphics, cDirectXGraphicsText& drawer)
    {
        const sGfxRect saved = drawer.GetLayoutRect();
        for (size_t t = 0; t < kScreenTextCount; ++t) {
            const sScreenText& text = kScreenTexts[t];
            cMatrix4 at = cMatrix4::Identity;
            at.SetTranslation({text.x, text.y, 0});
            graphics.SetWorldTransform(at);
            drawer.SetLayoutRect(text.box);
            drawer.DrawTextBuffer(m_buffers[t], {1, 1, 1, 1});
        }
        drawer.SetLayoutRect(saved);
        graphics.SetWorldTransform(cMatrix4::Identity);
    }

    static uint32_t Glyphs()
    {
        uint32_t glyphs = 0;
        for (const sScreenText& text : kScreenTexts)
            glyphs += uint32_t(std::u16string_view(text.value).size());
        return glyphs;
    }

private:
    cTextBuffer m_buffers[kScreenTextCount];
};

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

        // The layout floor copies the finished quads of two 1,000-glyph texts by turns: a
        // buffer laid out again with the text it holds would keep its quads.
        m_layoutBuffer.SetFont(m_font.get());
        for (uint32_t t = 0; t < 2; ++t) {
            m_layoutTexts[t] = MakeText(kLayoutGlyphs, t);
            m_text->LayoutText(kRect, m_layoutBuffer, m_layoutTexts[t], 0);
            cDirectXVertexBuffer& laidOut = m_layoutBuffer.Vertices();
            const auto* quads = static_cast<const sTextVertex*>(laidOut.Lock(0, 0, cDeviceBuffer::LOCK_READONLY));
            if (!quads)
                return false;
            m_finished[t].quads.assign(quads, quads + laidOut.GetCount());
            laidOut.Unlock();
            m_finished[t].ranges = m_layoutBuffer.Ranges();
        }
        m_screen.Init(m_font.get());
        return m_graphics->GetDevice()->CreateQuery(D3DQUERYTYPE_EVENT, &m_query) == D3D_OK;
    }

    void Release()
    {
        m_block.SetFont(nullptr);
        m_layoutBuffer.SetFont(nullptr);
        m_screen.Release();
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

    // Both sides end with the quads of the last text in the buffer: the digest.
    BenchResult Layout()
    {
        for (int i = 0; i < kLayoutsPerRound; ++i)
            m_text->LayoutText(kRect, m_layoutBuffer, m_layoutTexts[i % 2], 0);
        return DigestLaidOut(m_finished[(kLayoutsPerRound - 1) % 2].ranges);
    }

    BenchResult CopyQuads()
    {
        cDirectXVertexBuffer& vertices = m_layoutBuffer.Vertices();
        for (int i = 0; i < kLayoutsPerRound; ++i) {
            const std::vector<sTextVertex>& quads = m_finished[i % 2].quads;
            vertices.SetCount(uint32_t(quads.size()));
            void* locked = vertices.Lock(0, 0, 0);
            if (!locked)
                return std::nullopt;
            std::memcpy(locked, quads.data(), quads.size() * sizeof(sTextVertex));
            vertices.Unlock();
        }
        return DigestLaidOut(m_finished[(kLayoutsPerRound - 1) % 2].ranges);
    }

    // Frames of the screen's texts in one scene: laid out again unchanged and drawn (ours)
    // or drawn only (the yardstick), into the tiny viewport.
    BenchResult ScreenFrames(bool layout)
    {
        BeginFrame();
        UseTinyViewport();
        for (int frame = 0; frame < kScreenFramesPerRound; ++frame) {
            if (layout)
                m_screen.Layout(*m_text, false);
            m_screen.Draw(*m_graphics, *m_text);
        }
        return EndFrame();
    }

    // Seconds per full-size frame of the screen's texts: each frame another value of every
    // counter and of the line (nothing can be kept), laid out and drawn; and drawn only. The
    // first of the two alternates from round to round.
    // Laying out rewrites vertices that the frame before may still be drawing from.
    std::pair<double, double> ScreenCosts(int round)
    {
        const auto changing = [&] {
            return Seconds([&] {
                BeginFrame();
                for (int frame = 0; frame < kScreenFramesPerRound; ++frame) {
                    m_screen.Layout(*m_text, frame % 2 == 0);
                    m_screen.Draw(*m_graphics, *m_text);
                }
                EndFrame();
            });
        };
        const auto drawn = [&] {
            m_screen.Layout(*m_text, false);
            return Seconds([&] {
                BeginFrame();
                for (int frame = 0; frame < kScreenFramesPerRound; ++frame)
                    m_screen.Draw(*m_graphics, *m_text);
                EndFrame();
            });
        };
        double changingTime = 0, drawTime = 0;
        if (round % 2 == 0) {
            changingTime = changing();
            drawTime = drawn();
        } else {
            drawTime = drawn();
            changingTime = changing();
        }
        m_screen.Layout(*m_text, false);
        return {changingTime / kScreenFramesPerRound, drawTime / kScreenFramesPerRound};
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

    // The quads of the laid-out ranges in the layout buffer.
    BenchResult DigestLaidOut(const std::vector<cTextBuffer::sRange>& ranges)
    {
        cDirectXVertexBuffer& vertices = m_layoutBuffer.Vertices();
        const auto* quads = static_cast<const sTextVertex*>(vertices.Lock(0, 0, cDeviceBuffer::LOCK_READONLY));
        if (!quads)
            return std::nullopt;
        uint64_t digest = kBenchDigestStart;
        for (const cTextBuffer::sRange& range : ranges) {
            const uint32_t first = uint32_t(range.startIndex) / 6 * 4, count = uint32_t(range.primitiveCount) * 2;
            for (uint32_t v = first; v < first + count && v < vertices.GetCount(); ++v) {
                uint32_t bits[5];
                std::memcpy(bits, &quads[v], sizeof bits);
                for (uint32_t word : bits)
                    digest = BenchDigest(digest, word);
            }
        }
        vertices.Unlock();
        return digest;
    }

    std::unique_ptr<cTextureResource> m_texture;
    std::unique_ptr<cFontResource> m_font;
    cDirectXGraphics* m_graphics = nullptr;
    cDirectXGraphicsText* m_text = nullptr;
    cTextBuffer m_block;
    cDirectXVertexBuffer m_floorVertices{cTextBuffer::kFvf};
    cMaterial m_floorMaterial;
    std::u16string m_layoutTexts[2];
    cTextBuffer m_layoutBuffer;
    struct sFinished
    {
        std::vector<sTextVertex> quads;
        std::vector<cTextBuffer::sRange> ranges;
    } m_finished[2];
    cScreenTexts m_screen;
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
        for (int round = 0; draw.WantsRound(kDrawRounds); ++round)
            draw.Round([&] { return bench.DrawText(); }, [&] { return bench.DrawFloor(); });
        std::printf("%u glyphs drawn %d times per round\n", kBlockGlyphs, kDrawsPerRound);
        if (!draw.Report())
            status = 1;

        cBenchComparison layout("text_layout");
        for (int round = 0; layout.WantsRound(kLayoutRounds); ++round)
            layout.Round([&] { return bench.Layout(); }, [&] { return bench.CopyQuads(); });
        std::printf("%u glyphs laid out %d times per round\n", kLayoutGlyphs, kLayoutsPerRound);
        if (!layout.Report())
            status = 1;

        // What laying a screen's texts out costs in its frames when every one of them changes
        // every frame.
        std::vector<double> changingTimes, drawTimes;
        for (int round = 0; round < kScreenRounds; ++round) {
            const auto [changingTime, drawTime] = bench.ScreenCosts(round);
            changingTimes.push_back(changingTime);
            drawTimes.push_back(drawTime);
        }
        const double changingTime = Median(changingTimes), drawTime = Median(drawTimes);
        std::printf("text_screen: a HUD and a dialog line, %u glyphs, all changing every frame: %.1f us a frame "
                    "laid out and drawn, %.1f us drawn only: layout is %.1f%% of their frame\n",
                    cScreenTexts::Glyphs(), changingTime * 1e6, drawTime * 1e6,
                    100.0 * (changingTime - drawTime) / changingTime);

        cBenchComparison relayout("text_relayout");
        for (int round = 0; relayout.WantsRound(kScreenRounds); ++round)
            relayout.Round([&] { return bench.ScreenFrames(true); }, [&] { return bench.ScreenFrames(false); });
        std::printf("%d frames of the screen's texts per round, set again unchanged (ours) or drawn only "
                    "(yardstick)\n", kScreenFramesPerRound);
        if (!relayout.Report())
            status = 1;
    }
    bench.Release();
    return status;
}
