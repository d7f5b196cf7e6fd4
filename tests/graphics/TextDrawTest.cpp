/*
 * Lays out and draws text on the graphics singleton, then checks the back buffer, the draw
 * counters and the laid-out vertices. A text goes from LayoutText, which fills a cTextBuffer with
 * quads grouped into ranges, to DrawTextBuffer, which draws those ranges between BeginFrame and
 * EndFrame; pixels are read after EndFrame. Further tests check that a layout is kept while its
 * inputs stay the same and made again when one changes. The singletons outlive each test, so
 * whatever a test changes on them has to be put back.
 */
#include "FontTestSupport.h"
#include "GraphicsSingleton.h"
#include "graphics/StatisticsOverlay.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "graphics/texture/TextureResourceTypes.h"
#include "support/GoldenImage.h"
#include "support/ImageFixtures.h"
#include "support/TempFolder.h"
#include "support/TestVideoMode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The source has a path and no stream. The flag is true for the fonts' .resource descriptions and
// false for the plain glyph images.
cResourceSource FileSource(const std::string& path, bool described)
{
    return cResourceSource(cCountedRef<cStream>(), path, "", described);
}

// A registered texture and font for the test's lifetime.
struct sRegisteredFont
{
    // The texture is registered before the font, since a font description refers to its glyph
    // texture by name. The destructor goes the other way round.
    sRegisteredFont(std::unique_ptr<cTextureResource> glyphs, std::unique_ptr<cFontResource> described)
        : texture(std::move(glyphs)), font(std::move(described))
    {
        texture->Register();
        font->Register();
    }
    ~sRegisteredFont()
    {
        font->Unregister();
        texture->Unregister();
    }
    std::unique_ptr<cTextureResource> texture;
    std::unique_ptr<cFontResource> font;
};

// Both parts share the base name: font_body uses font_body.resource and font_body_glyphs.png. Keep
// the result alive for as long as any buffer uses the font.
std::unique_ptr<sRegisteredFont> DemoFont(const std::string& name)
{
    const std::string folder = RESORT_SOURCE_DIR "/content/data/fonts/";
    return std::make_unique<sRegisteredFont>(
        std::make_unique<cResourceTexture>(name + "_glyphs", FileSource(folder + name + "_glyphs.png", false)),
        std::make_unique<cFontResource>(name, FileSource(folder + name + ".resource", true)));
}

// The graphics and text objects are shared by all these tests. SetUp therefore resets the device
// to the same windowed mode each time, and TearDown restores the layout rectangle that the test
// found.
class TextDrawTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed)); }

    void SetUp() override
    {
        m_graphics = cDirectXGraphics::Instance();
        // Another test may have made its own device current, so the singleton's device is selected
        // again before anything is drawn.
        m_graphics->GetDevice()->MakeCurrent();
        SetGraphicsDevice(m_graphics->GetDevice());
        m_graphics->SetDesktop(TestDesktop(1920, 1080));
        ASSERT_TRUE(m_graphics->Reset(kWindowed));
        m_text = cDirectXGraphicsText::Instance();
        m_savedRect = m_text->GetLayoutRect();
    }
    void TearDown() override { m_text->SetLayoutRect(m_savedRect); }

    // The frame's projection: the design screen, y up.
    void BeginScreenFrame()
    {
        m_graphics->BeginFrame();
        cMatrix4 projection;
        // With y up, a layout box from y 0 to 96 lands in the bottom rows of the back buffer,
        // which counts rows from the top. That is why tests read from row 768 - 96 = 672.
        projection.SetOrthoOffCenter(0, 1024, 0, 768, -1, 1);
        m_graphics->SetProjectionMatrix(projection);
        m_graphics->SetViewTransform(cMatrix4::Identity);
        m_graphics->SetWorldTransform(cMatrix4::Identity);
        m_graphics->SetDepthTest(false);
    }

    TestImage ReadBackBuffer(uint32_t left, uint32_t top, uint32_t width, uint32_t height)
    {
        return ::ReadBackBuffer(m_graphics->GetDevice(), left, top, width, height);
    }

    cDirectXGraphics* m_graphics = nullptr;
    cDirectXGraphicsText* m_text = nullptr;
    sGfxRect m_savedRect;
};

TEST_F(TextDrawTest, DemoFontsDrawLikeTheirGoldenImages)
{
    auto body = DemoFont("font_body");
    auto heading = DemoFont("font_heading");
    // The two cases cover different paths: one wraps and centres a text with a line break and
    // characters beyond ASCII, the other truncates a single heading and aligns it right, in a
    // tinted colour.
    struct
    {
        const char* golden;
        cFontResource* font;
        const char16_t* text;
        uint32_t layoutFlags;
        int32_t bufferFlags;
        cColor colour;
    } cases[] = {
        {"text_body_wrapped_centred", body->font.get(),
         u"Welcome to \u201CPalm Cove\u201D \u2013 a caf\u00E9 by the sea\u2026\nRooms from 120 \u20AC \u2022 "
         u"\u00C7a va? \u00DCber \u00E5 \u00F1 \u00BF\u00A1 \u2018ok\u2019 \u2014 fin",
         0, TEXT_ALIGN_CENTER | TEXT_ALIGN_MIDDLE, {1, 1, 1, 1}},
        {"text_heading_truncated_right", heading->font.get(), u"Island Resort Grand Opening Tonight",
         TEXT_LAYOUT_TRUNCATE, TEXT_ALIGN_RIGHT, {1.0f, 0.8f, 0.2f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        cTextBuffer buffer;
        buffer.SetFont(c.font);
        buffer.SetFlags(c.bufferFlags);
        const sGfxRect rect{0, 0, 256, 96};
        m_text->SetLayoutRect(rect);
        BeginScreenFrame();
        m_text->LayoutText(rect, buffer, c.text, c.layoutFlags);
        // Stops here if the layout is empty or split, since range 0 is read below.
        ASSERT_EQ(buffer.Ranges().size(), 1u);
        m_text->DrawTextBuffer(buffer, c.colour);
        // One draw for the font's one glyph texture.
        EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 1u);
        EXPECT_EQ(cGraphicsBase::GetTriangleCount(), uint32_t(buffer.Ranges()[0].primitiveCount));
        m_graphics->EndFrame();
        EXPECT_TRUE(MatchesGoldenImage(ReadBackBuffer(0, 768 - 96, 256, 96), c.golden));
    }
}

TEST_F(TextDrawTest, LongTextsDrawInSeveralDrawsAndBuffersWithoutFontDrawNothing)
{
    // 'a' is an empty glyph, 'B' an 8 x 8 white square: the square is the first quad past
    // what one draw with 16-bit indices reaches.
    const Bytes png = EncodePng(SolidImage(16, 16, 0xFFFFFFFF));
    sRegisteredFont square(std::make_unique<cResourceTexture>("square_glyphs", BytesSource(png)),
                           FontFromXml(R"(<resource><texture name="square_glyphs"/>
                                            <symbol char="97" rect="0 0 0 8"/><symbol char="66" rect="0 0 8 8"/>
                                          </resource>)",
                                       "square"));
    cTextBuffer buffer;
    buffer.SetFont(square.font.get());
    // This makes kQuadsPerDraw + 1 quads, one more than a single draw takes, so the square needs a
    // second draw.
    const std::u16string text = std::u16string(cDirectXGraphicsText::kQuadsPerDraw, u'a') + u"B";
    BeginScreenFrame();
    m_text->LayoutText({0, 0, 1024, 768}, buffer, text, TEXT_LAYOUT_SINGLE_LINE);
    m_text->DrawTextBuffer(buffer, {1, 1, 1, 1});
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 2u);
    // Two triangles for each character, so the empty glyphs have quads as well.
    EXPECT_EQ(cGraphicsBase::GetTriangleCount(), uint32_t(text.size() * 2));

    // No font was set, so the layout has nothing to draw and the draw count must stay at 2.
    cTextBuffer empty;
    m_text->LayoutText({0, 0, 1024, 768}, empty, u"B", 0);
    m_text->DrawTextBuffer(empty, {1, 1, 1, 1});
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 2u);
    m_graphics->EndFrame();
    // The empty glyphs have no width, so the square starts at x = 0 and covers 8 pixels. Column 4
    // is inside it and column 12 is beside it. A missing second draw would leave both black.
    EXPECT_EQ(ReadBackBuffer(4, 768 - 4, 1, 1).pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(ReadBackBuffer(12, 768 - 4, 1, 1).pixels[0], 0xFF000000u);
}

TEST_F(TextDrawTest, StatisticsOverlayPrintsItsCountersInFontZero)
{
    auto body = DemoFont("font_body");
    // The overlay below is expected to print in the font of slot 0.
    m_text->AddFont(0, "font_body");
    cStatisticsOverlay overlay(1024, 768, 1, 2000, 0, 0, 0);
    // Frames as the application runs them (update, then draw) until a second is over,
    // so the line shows measured rates.
    for (float dt : {0.25f, 0.5f, 0.125f}) {
        overlay.Update(dt);
        BeginScreenFrame();
        overlay.Draw();
        m_graphics->EndFrame();
    }
    // The times add up to 0.25 + 0.5 + 0.125 + 0.125 = 1 second with three draws in it. The
    // slowest frame gives 1 / 0.5 = 2.00 and the fastest 1 / 0.125 = 8.00. The comparison stops
    // after these 22 characters, before the triangle and draw counters.
    overlay.Update(0.125f);
    EXPECT_EQ(overlay.GetText().substr(0, 22), "FPS=3.00 (2.00 - 8.00)");
    BeginScreenFrame();
    // Both states are turned on first so that the checks after Draw can tell whether the overlay
    // left them as they were.
    m_graphics->SetDepthTest(true);
    m_graphics->SetLighting(true);
    overlay.Draw();
    EXPECT_TRUE(m_graphics->GetDepthTest());
    EXPECT_TRUE(m_graphics->GetLighting());
    EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 1u);
    m_graphics->SetLighting(false);
    m_graphics->EndFrame();
    // The text singleton's own buffer outlives the font, which is destroyed at the end of this
    // test, so it must not keep pointing to it.
    m_text->GetOwnBuffer().SetFont(nullptr);
    // The line sits at the top of the screen.
    const TestImage top = ReadBackBuffer(0, 0, 200, 24);
    // Alpha is masked off and the rest compared as one number, so the red byte mostly decides.
    // More than 50 bright pixels are required, so an empty strip fails even before the golden
    // image is compared.
    size_t lit = 0;
    for (uint32_t pixel : top.pixels)
        lit += (pixel & 0xFFFFFF) > 0x808080 ? 1 : 0;
    EXPECT_GT(lit, 50u);
    EXPECT_TRUE(MatchesGoldenImage(ReadBackBuffer(0, 0, 256, 24), "text_statistics_overlay"));
}

// What a layout made: per range its first index, then the bits of its quads' vertices;
// then the bounds.
std::vector<uint32_t> LaidOut(cTextBuffer& buffer)
{
    std::vector<uint32_t> words;
    cDirectXVertexBuffer& vertices = buffer.Vertices();
    // The vertices are read as whole words, not floats. Scribbled bytes of 0xFF form a NaN, which
    // never equals itself as a float but compares equal as bits. If the lock fails, only the start
    // indices and bounds are recorded.
    const auto* quads = static_cast<const uint32_t*>(vertices.Lock(0, 0, cDeviceBuffer::LOCK_READONLY));
    for (const cTextBuffer::sRange& range : buffer.Ranges()) {
        words.push_back(uint32_t(range.startIndex));
        // A quad has 6 indices and 4 vertices of 5 words each. A range starting at index 12 with 4
        // triangles begins at word 12 / 6 * 4 * 5 = 40 and spans 4 * 2 * 5 = 40 words, which is
        // two quads.
        const uint32_t first = uint32_t(range.startIndex) / 6 * 4 * 5, count = uint32_t(range.primitiveCount) * 2 * 5;
        if (quads)
            words.insert(words.end(), quads + first, quads + first + count);
    }
    if (quads)
        vertices.Unlock();
    const cBoundingBox& bounds = buffer.Bounds();
    for (float value : {bounds.min.x, bounds.min.y, bounds.min.z, bounds.max.x, bounds.max.y, bounds.max.z}) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        words.push_back(bits);
    }
    return words;
}

// The demo font's description read again: new glyph data, the same glyphs.
void ImportAgain(cFontResource& font)
{
    const std::string xml = ReadFileText(RESORT_SOURCE_DIR "/content/data/fonts/" + font.Name() + ".resource");
    XmlDocument document;
    ASSERT_TRUE(document.Parse(xml.data(), xml.size()));
    XmlNode* description = document.GetRoot().GetFirstChild();
    ASSERT_NE(description, nullptr);
    // The glyphs come out equal, so only the generation number tells a kept layout that the font's
    // data was replaced. It has to change on every import.
    const uint32_t generation = font.GetGeneration();
    font.LoadFromXml(description);
    EXPECT_NE(font.GetGeneration(), generation);
}

// Every byte of the vertices becomes 0xFF: quads that a layout did not write again show.
void Scribble(cTextBuffer& buffer)
{
    cDirectXVertexBuffer& vertices = buffer.Vertices();
    void* quads = vertices.Lock(0, 0, 0);
    ASSERT_NE(quads, nullptr);
    // Covers the whole vertex buffer, including any part beyond the quads in use.
    std::memset(quads, 0xFF, size_t(vertices.GetCount()) * vertices.GetStride());
    vertices.Unlock();
}

// Each case lays out a text, overwrites its vertices, makes one change and lays out again. If the
// overwritten bytes are still there, the layout was kept; if they match a new buffer's vertices,
// it was made again.
TEST_F(TextDrawTest, LayoutIsKeptUntilOneOfItsInputsChanges)
{
    auto body = DemoFont("font_body");
    auto heading = DemoFont("font_heading");
    struct sInputs
    {
        std::u16string text = u"Palm Cove: 120 rooms by the sea";
        cFontResource* font = nullptr;
        sGfxRect box{0, 0, 256, 96};
        uint32_t layoutFlags = 0;
        int32_t bufferFlags = 0;
    };
    // Font and flags are set again before every layout, as for a text refreshed each frame.
    // Setting the same values must not discard the layout, which the case named nothing checks.
    const auto layout = [this](cTextBuffer& buffer, const sInputs& inputs) {
        buffer.SetFont(inputs.font);
        buffer.SetFlags(inputs.bufferFlags);
        m_text->LayoutText(inputs.box, buffer, inputs.text, inputs.layoutFlags);
    };
    // Some changes are easy to miss. Replacing text[12] turns 120 into 110, so the length stays
    // the same. Another font and back ends with equal inputs, yet the layout must be made again
    // because the buffer's font was changed in between.
    struct
    {
        const char* change;
        std::function<void(sInputs&, cTextBuffer&)> make;
        bool laidOutAgain;
        // Needed where a change reaches beyond the case's own inputs and buffer, such as an
        // unloaded glyph texture or a switch on the text singleton. Empty where nothing has to be
        // put back.
        std::function<void()> undo;
    } cases[] = {
        {"nothing", [](sInputs&, cTextBuffer&) {}, false, {}},
        {"the box's height, which only alignment uses", [](sInputs& in, cTextBuffer&) { in.box.bottom = 40; },
         false, {}},
        {"the text", [](sInputs& in, cTextBuffer&) { in.text[12] = u'1'; }, true, {}},
        {"the font", [&](sInputs& in, cTextBuffer&) { in.font = heading->font.get(); }, true, {}},
        {"another font and back", [&](sInputs&, cTextBuffer& buffer) { buffer.SetFont(heading->font.get()); },
         true, {}},
        {"the font's glyphs, imported again", [&](sInputs&, cTextBuffer&) { ImportAgain(*body->font); }, true, {}},
        {"a glyph texture", [&](sInputs&, cTextBuffer&) { body->texture->Unload(); }, true,
         [&] { body->texture->Load(); }},
        {"the box's width", [](sInputs& in, cTextBuffer&) { in.box.right = 120; }, true, {}},
        {"single line", [](sInputs& in, cTextBuffer&) { in.layoutFlags = TEXT_LAYOUT_SINGLE_LINE; }, true, {}},
        {"truncation", [](sInputs& in, cTextBuffer&) { in.layoutFlags = TEXT_LAYOUT_TRUNCATE; }, true, {}},
        {"the alignment", [](sInputs& in, cTextBuffer&) { in.bufferFlags = TEXT_ALIGN_CENTER; }, true, {}},
        {"replacing missing characters", [](sInputs& in, cTextBuffer&) { in.bufferFlags = TEXT_REPLACE_MISSING; },
         true, {}},
        {"invert horizontal", [&](sInputs&, cTextBuffer&) { m_text->SetInvertHorizontal(true); }, true,
         [&] { m_text->SetInvertHorizontal(false); }},
        {"skip wrap", [&](sInputs&, cTextBuffer&) { m_text->SetSkipWrap(true); }, true,
         [&] { m_text->SetSkipWrap(false); }},
        {"the vertices lost with the device",
         [](sInputs&, cTextBuffer& buffer) {
             // Only this buffer goes through loss and reset. Its contents are gone although no
             // input changed, so comparing inputs alone would not be enough.
             buffer.Vertices().OnLostDevice();
             buffer.Vertices().OnResetDevice();
         },
         true, {}},
        {"a device reset that the vertices survive",
         [&](sInputs&, cTextBuffer&) { ASSERT_TRUE(m_graphics->Reset(kWindowed)); }, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        sInputs inputs;
        inputs.font = body->font.get();
        cTextBuffer buffer;
        layout(buffer, inputs);
        ASSERT_FALSE(buffer.Ranges().empty());
        Scribble(buffer);
        // Taken after the overwrite, so it holds the real start indices and bounds together with
        // vertices of 0xFF bytes.
        const std::vector<uint32_t> scribbled = LaidOut(buffer);
        c.make(inputs, buffer);
        layout(buffer, inputs);
        // A new buffer has no layout to keep, so it shows what the changed inputs should give. It
        // is laid out while the change is still in force.
        cTextBuffer fresh;
        layout(fresh, inputs);
        if (c.laidOutAgain)
            EXPECT_EQ(LaidOut(buffer), LaidOut(fresh));
        else
            EXPECT_EQ(LaidOut(buffer), scribbled);
        // Comes after the comparisons and before the next case, which would otherwise start with
        // the change still in place.
        if (c.undo)
            c.undo();
    }
}

// One buffer is given the same text in three frames, so the later frames can draw from the layout
// made in the first. They must match it pixel for pixel.
TEST_F(TextDrawTest, TextsSetAgainUnchangedDrawTheSameFrames)
{
    auto body = DemoFont("font_body");
    cTextBuffer buffer;
    buffer.SetFont(body->font.get());
    buffer.SetFlags(TEXT_ALIGN_CENTER | TEXT_ALIGN_MIDDLE);
    const sGfxRect rect{0, 0, 256, 96};
    m_text->SetLayoutRect(rect);
    std::vector<TestImage> frames;
    for (int frame = 0; frame < 3; ++frame) {
        BeginScreenFrame();
        m_text->LayoutText(rect, buffer, u"Guests: 48 \u2022 Income: +340", 0);
        m_text->DrawTextBuffer(buffer, {1, 1, 1, 1});
        m_graphics->EndFrame();
        frames.push_back(ReadBackBuffer(0, 768 - 96, 256, 96));
    }
    // Three blank frames would also be equal, so the first has to show bright pixels.
    size_t lit = 0;
    for (uint32_t pixel : frames[0].pixels)
        lit += (pixel & 0xFFFFFF) > 0x808080 ? 1 : 0;
    EXPECT_GT(lit, 50u);
    EXPECT_EQ(frames[1].pixels, frames[0].pixels);
    EXPECT_EQ(frames[2].pixels, frames[0].pixels);
}

} // namespace
