/*
 * Checks a Direct3D 9 style device by driving m_device directly and comparing pixels read back,
 * result codes and locked memory with fixed expectations. Many tests walk a table of cases on one
 * device, so a state set in one case stays in force for the next unless the loop sets it again.
 * The tests own the references they obtain and release them at the end, so an assertion that
 * leaves early skips those releases. SampleEveryFormat is shared by the two format tests, and
 * SolidTexture supplies filled textures to it and to the stage test. Two tests fill objects on a
 * second thread and draw them on the test's own thread, joining the loader before they finish.
 */
#include "GfxTestDevice.h"
#include "support/GfxTestColors.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The sampling routine is a member because it draws through the fixture's m_device, and two tests
// run it under different driver conditions.
class GfxDeviceTest : public cGfxTestDevice
{
protected:
    // Draws a texture of every format onto a target that keeps alpha and reads the colour back.
    void SampleEveryFormat();
};

TEST_F(GfxDeviceTest, ClearCoversOnlyTheViewport)
{
    // The black clear has to come before the viewport is narrowed, because it provides the
    // background that the red clear must leave untouched.
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0), D3D_OK);
    sGfxViewport viewport;
    viewport.X = 8;
    viewport.Y = 4;
    viewport.Width = 16;
    viewport.Height = 20;
    m_device->SetViewport(viewport);
    ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 1.0f, 0), D3D_OK);
    // The viewport spans x 8..23 (8 + 16 = 24 is outside) and y 4..23 (4 + 20 = 24 is outside).
    // The two red points are opposite inner corners. The next four lie one pixel beyond the left,
    // top, right and bottom edges, and the last two are the far corners of the target.
    struct
    {
        uint32_t x, y;
        GfxColor expected;
    } cases[] = {{8, 4, kRed},   {23, 23, kRed},  {7, 4, kBlack},  {8, 3, kBlack},
                 {24, 10, kBlack}, {10, 24, kBlack}, {0, 0, kBlack}, {63, 63, kBlack}};
    for (const auto& c : cases)
        EXPECT_TRUE(ColorNear(ReadPixel(c.x, c.y), c.expected)) << c.x << "," << c.y;
}

TEST_F(GfxDeviceTest, ScreenQuadCoversPixelCentresAsOnTheOriginal)
{
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    // Pixel centres sit on whole coordinates: [0, 10) covers pixels 0..9, row 0 is the top.
    DrawQuad(0, 0, 10, 10, kRed);
    // A quad one pixel wide is the strictest check of the coverage rule: [20, 21) by [30, 31) may
    // light pixel (20, 30) and nothing beside it. It differs from the first quad in position and
    // colour alone, so it must not cost a second program.
    DrawQuad(20.0f, 30.0f, 21.0f, 31.0f, kGreen);
    EXPECT_EQ(m_device->GetProgramCount(), 1u);  // one state, one generated program
    // For both quads the table pairs a last covered pixel with its first uncovered neighbour to
    // the right and below, so a shift of half a pixel or a flipped row order fails at least one
    // row.
    struct
    {
        uint32_t x, y;
        GfxColor expected;
    } cases[] = {{0, 0, kRed},      {9, 9, kRed},      {10, 9, kBlack}, {9, 10, kBlack},
                 {20, 30, kGreen}, {21, 30, kBlack}, {20, 31, kBlack}, {19, 30, kBlack}};
    for (const auto& c : cases)
        EXPECT_TRUE(ColorNear(ReadPixel(c.x, c.y), c.expected)) << c.x << "," << c.y;
}

TEST_F(GfxDeviceTest, CullModesFollowScreenWinding)
{
    // Clockwise on screen: (0,0) -> (40,0) -> (0,40); the same reversed is counter-clockwise.
    const sScreenVertex clockwise[3] = {{0, 0, 0.5f, 1, kRed, 0, 0}, {40, 0, 0.5f, 1, kRed, 0, 0},
                                        {0, 40, 0.5f, 1, kRed, 0, 0}};
    // Swapping the last two corners reverses the winding but keeps the covered area, so culling
    // alone decides whether pixel (5, 5) is red.
    const sScreenVertex counterClockwise[3] = {clockwise[0], clockwise[2], clockwise[1]};
    // The two rows with cull mode 0 must stay first. The loop leaves the state alone for them, so
    // after any other row they would test that row's mode instead of the default. The default is
    // expected to behave like D3DCULL_CCW, which drops counter-clockwise triangles.
    struct
    {
        uint32_t cullMode;  // 0: the device's default
        const sScreenVertex* triangle;
        bool drawn;
    } cases[] = {
        {0, clockwise, true},           {0, counterClockwise, false},          {D3DCULL_CCW, clockwise, true},
        {D3DCULL_CCW, counterClockwise, false}, {D3DCULL_CW, clockwise, false}, {D3DCULL_CW, counterClockwise, true},
        {D3DCULL_NONE, clockwise, true}, {D3DCULL_NONE, counterClockwise, true},
    };
    for (const auto& c : cases) {
        // Zero is not sent to the device; it only marks the rows that run with the mode the device
        // started with.
        if (c.cullMode)
            m_device->SetRenderState(D3DRS_CULLMODE, c.cullMode);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        m_device->SetFVF(kScreenVertexFvf);
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, c.triangle, sizeof(sScreenVertex)), D3D_OK);
        EXPECT_TRUE(ColorNear(ReadPixel(5, 5), c.drawn ? kRed : kBlack)) << "cull " << c.cullMode;
    }
}

TEST_F(GfxDeviceTest, AlphaBlending)
{
    // The source is red with alpha 0x80 (about 0.5) over opaque blue. Source alpha blending gives
    // half of each, 0x800080. A destination factor of one keeps the full blue, 0x8000FF. Reverse
    // subtract is destination minus source, so red clamps at 0 and blue stays 255. Zero with
    // source colour multiplies blue by the source's blue of 0 and leaves black.
    struct
    {
        bool enabled;
        uint32_t source, destination, op;
        GfxColor expected;
    } cases[] = {
        {false, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0xFFFF0000},
        {true, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0xFF800080},
        {true, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD, 0xFF8000FF},
        {true, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, 0xFF0000FF},
        {true, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD, 0xFF000000},
    };
    // Alpha from the vertex colour (an unbound stage texture reads opaque white).
    m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    for (const auto& c : cases) {
        // The background is drawn afresh because the result of one blend would otherwise be the
        // destination of the next.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlue, 1.0f, 0);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, c.enabled);
        m_device->SetRenderState(D3DRS_SRCBLEND, c.source);
        m_device->SetRenderState(D3DRS_DESTBLEND, c.destination);
        m_device->SetRenderState(D3DRS_BLENDOP, c.op);
        DrawQuad(0, 0, 16, 16, 0x80FF0000);
        EXPECT_TRUE(ColorNear(ReadPixel(4, 4), c.expected)) << c.source << "/" << c.destination;
    }
}

TEST_F(GfxDeviceTest, TargetsWithoutAlphaBlendAsOpaqueDestinations)
{
    // Cleared with alpha 0: only a target that keeps alpha may see it.
    struct
    {
        uint32_t format;  // 0: the back buffer (X8R8G8B8)
        bool keepsAlpha;
    } targets[] = {{0, false},
                   {D3DFMT_X8R8G8B8, false},
                   {D3DFMT_R5G6B5, false},
                   {D3DFMT_X1R5G5B5, false},
                   {D3DFMT_A8R8G8B8, true}};
    // For the red quad over blue, a destination alpha of 1 gives red * 1, and then twice red * 0 +
    // blue. With a destination alpha of 0 the same three give red * 0, and then twice red + blue,
    // which is magenta. The saturate factor is min(source alpha, 1 - destination alpha), so it is
    // 0 for an opaque destination and 1 for a transparent one.
    struct
    {
        uint32_t source, destination;
        GfxColor opaque, transparent;
    } blends[] = {{D3DBLEND_DESTALPHA, D3DBLEND_ZERO, kRed, kBlack},
                  {D3DBLEND_INVDESTALPHA, D3DBLEND_ONE, kBlue, 0xFFFF00FF},
                  {D3DBLEND_SRCALPHASAT, D3DBLEND_ONE, kBlue, 0xFFFF00FF}};
    // GetBackBuffer hands out a reference, which is kept until the end so that the back buffer can
    // be set as the target again after the texture targets.
    cGfxSurface* backBuffer = nullptr;
    m_device->GetBackBuffer(0, 0, &backBuffer);
    for (const auto& t : targets) {
        cGfxTexture* texture = nullptr;
        cGfxSurface* surface = backBuffer;
        if (t.format) {
            ASSERT_EQ(m_device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, t.format, D3DPOOL_DEFAULT, &texture),
                      D3D_OK);
            texture->GetSurfaceLevel(0, &surface);
        }
        m_device->SetRenderTarget(0, surface);
        for (const auto& b : blends) {
            // Blue with alpha 0. A format without alpha has nowhere to keep that zero and must
            // still blend as if it were 255.
            m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x000000FF, 1.0f, 0);
            m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
            m_device->SetRenderState(D3DRS_SRCBLEND, b.source);
            m_device->SetRenderState(D3DRS_DESTBLEND, b.destination);
            DrawQuad(0, 0, 16, 16, kRed);
            EXPECT_TRUE(ColorNear(ReadPixel(4, 4), t.keepsAlpha ? b.transparent : b.opaque, false, 9))
                << "format " << t.format << " blend " << b.source << "/" << b.destination;
        }
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        if (texture) {
            surface->Release();
            texture->Release();
        }
    }
    m_device->SetRenderTarget(0, backBuffer);
    backBuffer->Release();
}

TEST_F(GfxDeviceTest, RepeatedStatesStillHoldAfterAClearAndChangesStillArrive)
{
    // A clear writes every colour channel and depth whatever the states say; the
    // next draw must have them back even though nothing set in between differs.
    m_device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    // With the write mask at 0 this draw changes nothing, but it makes the device apply the mask
    // before the clear has to override it.
    DrawQuad(0, 0, 16, 16, kRed);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    // The same value as before the clear. A device that skips unchanged states must still notice
    // that the clear opened the mask, or the next quad would come out red.
    m_device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    DrawQuad(0, 0, 16, 16, kRed);
    EXPECT_TRUE(ColorNear(ReadPixel(4, 4), kBlack));
    // The opposite case: a value that really differs must not be skipped, so the green quad has to
    // appear.
    m_device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    DrawQuad(0, 0, 16, 16, kGreen);
    EXPECT_TRUE(ColorNear(ReadPixel(4, 4), kGreen));
}

TEST_F(GfxDeviceTest, AlphaTest)
{
    // Rows sit on the boundary of their comparison: 0x81 > 0x80 passes while 0x80 > 0x80 fails,
    // and 0x80 >= 0x80 passes. The first row uses D3DCMP_NEVER with the test disabled, so it shows
    // that the function is ignored then. The last shows that NEVER rejects even full alpha.
    struct
    {
        bool enabled;
        uint32_t func, ref, alpha;
        bool drawn;
    } cases[] = {
        {false, D3DCMP_NEVER, 0, 0x10, true},      {true, D3DCMP_GREATER, 0x80, 0x81, true},
        {true, D3DCMP_GREATER, 0x80, 0x80, false}, {true, D3DCMP_GREATEREQUAL, 0x80, 0x80, true},
        {true, D3DCMP_LESS, 0x80, 0x7F, true},     {true, D3DCMP_EQUAL, 0x40, 0x41, false},
        {true, D3DCMP_NEVER, 0, 0xFF, false},
    };
    // Takes alpha from the vertex colour. With the unbound texture as the source, alpha would be
    // 255 in each row and the comparisons would not see the values in the table.
    m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    for (const auto& c : cases) {
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        m_device->SetRenderState(D3DRS_ALPHATESTENABLE, c.enabled);
        m_device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
        m_device->SetRenderState(D3DRS_ALPHAREF, c.ref);
        // The alpha under test goes into the top byte over plain green, so 0x81 gives 0x8100FF00.
        // Blending is not switched on here, so a pixel that passes shows full green.
        DrawQuad(0, 0, 16, 16, (c.alpha << 24) | 0x00FF00);
        EXPECT_TRUE(ColorNear(ReadPixel(4, 4), c.drawn ? kGreen : kBlack)) << c.func << " " << c.alpha;
    }
}

TEST_F(GfxDeviceTest, DepthTest)
{
    // The second quad decides the result. Under LESSEQUAL 0.8 fails against a stored 0.2 and red
    // stays, while 0.2 passes against 0.8. Equal depths of 0.5 pass, so the later quad wins. With
    // depth testing off, the later quad wins whatever its depth.
    struct
    {
        bool enabled;
        uint32_t func;
        float firstZ, secondZ;
        GfxColor expected;  // first quad red, second green
    } cases[] = {
        {true, D3DCMP_LESSEQUAL, 0.2f, 0.8f, kRed},   {true, D3DCMP_LESSEQUAL, 0.8f, 0.2f, kGreen},
        {true, D3DCMP_GREATER, 0.2f, 0.8f, kGreen},  {false, D3DCMP_LESSEQUAL, 0.2f, 0.8f, kGreen},
        {true, D3DCMP_LESSEQUAL, 0.5f, 0.5f, kGreen},
    };
    for (const auto& c : cases) {
        m_device->SetRenderState(D3DRS_ZENABLE, c.enabled);
        m_device->SetRenderState(D3DRS_ZFUNC, c.func);
        // Depth is cleared to the value that lets the first quad through: 1.0 for the LESSEQUAL
        // rows and 0.0 for GREATER. With 1.0 under GREATER, neither 0.2 nor 0.8 would pass and the
        // target would stay black.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, c.func == D3DCMP_GREATER ? 0.0f : 1.0f,
                        0);
        DrawQuad(0, 0, 16, 16, kRed, c.firstZ);
        DrawQuad(0, 0, 16, 16, kGreen, c.secondZ);
        EXPECT_TRUE(ColorNear(ReadPixel(4, 4), c.expected)) << c.firstZ << " then " << c.secondZ;
    }
}

TEST_F(GfxDeviceTest, IndexedDrawsUseTheBaseVertexWithBothIndexSizes)
{
    // The field order has to match D3DFVF_XYZRHW | D3DFVF_DIFFUSE: four floats, then the colour.
    // The size of the struct is also the stride given to SetStreamSource.
    struct sVertex
    {
        float x, y, z, rhw;
        GfxColor color;
    };
    // Vertices 0..2 are green and cover pixel (5,5); 3..5 red; the draw must pick 3..5.
    const sVertex vertices[6] = {{0, 0, 0.5f, 1, kGreen},  {40, 0, 0.5f, 1, kGreen},  {0, 40, 0.5f, 1, kGreen},
                                 {0, 0, 0.5f, 1, kRed},    {40, 0, 0.5f, 1, kRed},    {0, 40, 0.5f, 1, kRed}};
    cGfxVertexBuffer* vb = nullptr;
    // The buffer is created with vertex format 0, so its layout at draw time comes from SetFVF.
    ASSERT_EQ(m_device->CreateVertexBuffer(sizeof(vertices), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &vb), D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, vertices, sizeof(vertices));
    vb->Unlock();
    for (uint32_t format : {uint32_t(D3DFMT_INDEX16), uint32_t(D3DFMT_INDEX32)}) {
        const uint32_t size = format == D3DFMT_INDEX16 ? 2 : 4;
        cGfxIndexBuffer* ib = nullptr;
        ASSERT_EQ(m_device->CreateIndexBuffer(4 * size, 0, format, D3DPOOL_MANAGED, &ib), D3D_OK);
        ASSERT_EQ(ib->Lock(0, 0, &data, 0), D3D_OK);
        // One unused leading index: the draw starts at index 1.
        if (size == 2) {
            // Index 7 lies beyond the six vertices and would give a wrong triangle if the start
            // index were ignored. The other three are relative to the base vertex.
            const uint16_t indices[4] = {7, 0, 1, 2};
            std::memcpy(data, indices, sizeof(indices));
        } else {
            // The same indices as 32-bit values. The element width must agree with the format the
            // buffer was created with, or the device would read different numbers from the same
            // bytes.
            const uint32_t indices[4] = {7, 0, 1, 2};
            std::memcpy(data, indices, sizeof(indices));
        }
        ib->Unlock();
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        m_device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
        m_device->SetStreamSource(0, vb, 0, sizeof(sVertex));
        m_device->SetIndices(ib);
        // Base vertex 3, lowest index 0, 3 vertices, start index 1, 1 triangle. Indices 0, 1, 2
        // plus the base give vertices 3, 4, 5, the red ones. Ignoring the base would draw 0, 1, 2
        // and show green.
        EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 3, 0, 3, 1, 1), D3D_OK);
        EXPECT_TRUE(ColorNear(ReadPixel(5, 5), kRed)) << "index size " << size;
        // Non-indexed from vertex 0 gives the green one.
        EXPECT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
        // Green also shows that the base vertex of the indexed draw is not carried over, since
        // vertices 3..5 would have painted red again.
        EXPECT_TRUE(ColorNear(ReadPixel(5, 5), kGreen));
        // The index buffer is unbound before its last reference here is given up, and the next
        // pass binds one of the other size.
        m_device->SetIndices(nullptr);
        ib->Release();
    }
    m_device->SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
}

TEST_F(GfxDeviceTest, LineListDrawsRowsAtPixelCentres)
{
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    // The line runs along y = 5, exactly through the centres of row 5. It should light that row
    // alone, so rows 4 and 6 are checked for an offset in either direction.
    const sScreenVertex line[2] = {{0, 5, 0.5f, 1, kRed, 0, 0}, {64, 5, 0.5f, 1, kRed, 0, 0}};
    m_device->SetFVF(kScreenVertexFvf);
    ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(sScreenVertex)), D3D_OK);
    EXPECT_TRUE(ColorNear(ReadPixel(10, 5), kRed));
    EXPECT_TRUE(ColorNear(ReadPixel(10, 4), kBlack));
    EXPECT_TRUE(ColorNear(ReadPixel(10, 6), kBlack));
}

TEST_F(GfxDeviceTest, RenderTargetTextureKeepsRowsTopFirst)
{
    cGfxTexture* target = nullptr;
    ASSERT_EQ(m_device->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
              D3D_OK);
    cGfxSurface* targetSurface = nullptr;
    target->GetSurfaceLevel(0, &targetSurface);
    cGfxSurface* backBuffer = nullptr;
    m_device->GetBackBuffer(0, 0, &backBuffer);

    ASSERT_EQ(m_device->SetRenderTarget(0, targetSurface), D3D_OK);
    sGfxViewport viewport;
    // Setting a render target also resets the viewport to the size of that target. The test never
    // sets a viewport itself, so a width of 32 can only come from the switch.
    m_device->GetViewport(viewport);
    EXPECT_EQ(viewport.Width, 32u);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kGreen, 1.0f, 0);
    DrawQuad(0, 0, 32, 8, kRed);  // the top quarter
    // Read while the texture is still the render target, so this checks the row order of drawing
    // and reading back before any sampling is involved.
    EXPECT_TRUE(ColorNear(ReadPixel(3, 2), kRed));
    EXPECT_TRUE(ColorNear(ReadPixel(3, 20), kGreen));

    // Drawn as a texture onto the back buffer, the top stays on top.
    m_device->SetRenderTarget(0, backBuffer);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    // The texture is bound for sampling only after the back buffer has become the target again,
    // because one image must not be read and rendered to in the same draw.
    m_device->SetTexture(0, target);
    DrawQuad(0, 0, 64, 64, 0xFFFFFFFF);
    m_device->SetTexture(0, nullptr);
    // The 32 rows are stretched over 64, so the red top quarter (rows 0..7) covers rows 0..15. Row
    // 4 must be red and row 50 green; a vertical flip would swap them.
    EXPECT_TRUE(ColorNear(ReadPixel(10, 4), kRed));
    EXPECT_TRUE(ColorNear(ReadPixel(10, 50), kGreen));

    targetSurface->Release();
    backBuffer->Release();
    target->Release();
}

// Fills a one-level texture of the given format with one repeated pixel or block.
cGfxTexture* SolidTexture(cGfxDevice* device, uint32_t format, const std::vector<uint8_t>& unit, uint32_t size = 4)
{
    // The caller owns the returned texture and must release it. A failed creation gives null,
    // which the callers assert on before using it.
    cGfxTexture* texture = nullptr;
    if (device->CreateTexture(size, size, 1, 0, format, D3DPOOL_MANAGED, &texture) != D3D_OK)
        return nullptr;
    sGfxLockedRect locked;
    texture->LockRect(0, locked, nullptr, 0);
    auto* bytes = static_cast<uint8_t*>(locked.pBits);
    // Compressed formats are stored as blocks of 4 x 4 texels, so rows and columns count blocks,
    // rounded up: size 4 gives one block and size 6 would give (6 + 3) / 4 = 2. The unit must be
    // exactly as long as one pixel or block of the format, since its length is used as the step.
    const bool block = format == D3DFMT_DXT1 || format == D3DFMT_DXT3 || format == D3DFMT_DXT5;
    const uint32_t rows = block ? (size + 3) / 4 : size;
    const uint32_t perRow = block ? (size + 3) / 4 : size;
    // Rows are stepped by the pitch the lock returned and not by the length of the pixels, because
    // a row may be padded. Four 3-byte pixels, for example, take only 12 bytes.
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t i = 0; i < perRow; ++i)
            std::memcpy(bytes + row * uint32_t(locked.Pitch) + i * unit.size(), unit.data(), unit.size());
    texture->UnlockRect(0);
    return texture;
}

// Fills a small texture in one format after another, draws it over the target unmodified and
// compares one pixel, alpha included. It leaves target 0 set to its own texture, so a test that
// wants to draw afterwards has to set a target first.
void GfxDeviceTest::SampleEveryFormat()
{
    const std::vector<uint8_t> dxtRed = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0};  // colour0 red, all texels colour0
    // The alpha half of the block comes first and holds one 4-bit value per texel. A value of 8
    // widens to 8 * 17 = 136, the 0x88 expected below. The colour half is appended after it.
    std::vector<uint8_t> dxt3 = {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88};
    dxt3.insert(dxt3.end(), dxtRed.begin(), dxtRed.end());
    // The first two bytes are the alpha endpoints and the zero bytes after them select the first
    // endpoint for the texels, so alpha reads 0x80.
    std::vector<uint8_t> dxt5 = {0x80, 0x80, 0, 0, 0, 0, 0, 0};
    dxt5.insert(dxt5.end(), dxtRed.begin(), dxtRed.end());
    // Pixels are listed in memory order, lowest byte first, so 30 20 10 80 is the value
    // 0x80102030. Formats without alpha must read as opaque even when the spare byte is 0, as in
    // the X8R8G8B8 row. The A1R5G5B5 row has its alpha bit clear and must read alpha 0 with its
    // red intact.
    struct
    {
        uint32_t format;
        std::vector<uint8_t> pixel;
        GfxColor expected;
    } cases[] = {
        {D3DFMT_A8R8G8B8, {0x30, 0x20, 0x10, 0x80}, 0x80102030},
        {D3DFMT_X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, 0xFF102030},
        {D3DFMT_R8G8B8, {0x30, 0x20, 0x10}, 0xFF102030},
        {D3DFMT_R5G6B5, {0x1F, 0xF8}, 0xFFFF00FF},
        {D3DFMT_A1R5G5B5, {0x00, 0x7C}, 0x00FF0000},
        {D3DFMT_A4R4G4B4, {0xF0, 0x8F}, 0x88FFFF00},
        {D3DFMT_DXT1, dxtRed, 0xFFFF0000},
        {D3DFMT_DXT3, dxt3, 0x88FF0000},
        {D3DFMT_DXT5, dxt5, 0x80FF0000},
    };
    // The render target keeps alpha, so the sampled alpha is checked as well.
    cGfxTexture* target = nullptr;
    ASSERT_EQ(m_device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
              D3D_OK);
    cGfxSurface* surface = nullptr;
    target->GetSurfaceLevel(0, &surface);
    m_device->SetRenderTarget(0, surface);
    for (const auto& c : cases) {
        cGfxTexture* texture = SolidTexture(m_device, c.format, c.pixel);
        ASSERT_TRUE(texture) << c.format;
        // Cleared to zero in colour and alpha. The expected values in the table have some colour,
        // so a draw that fails to arrive cannot pass.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        m_device->SetTexture(0, texture);
        // Selects the texture as the only source of colour, so neither the vertex colour nor a
        // modulation can hide a decoding error.
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
        EXPECT_TRUE(ColorNear(ReadPixel(5, 5), c.expected, true, 9)) << "format " << c.format;
        // Unbound before the release, so the stage does not go on referring to a texture the test
        // has given up.
        m_device->SetTexture(0, nullptr);
        texture->Release();
    }
    surface->Release();
    target->Release();
}

TEST_F(GfxDeviceTest, TextureFormatsSampleAsTheirColours)
{
    SampleEveryFormat();
}

TEST_F(GfxDeviceTest, CompressedTexturesAreDecodedWhenTheDriverLacksS3tc)
{
    // Has to come before the helper creates its textures, so that the DXT rows take the path
    // without driver support. The expected colours are the same as with S3TC.
    m_device->SimulateMissingS3tc();
    SampleEveryFormat();
}

TEST_F(GfxDeviceTest, TexelsMapOneToOneWithTheHalfPixelOffset)
{
    cGfxTexture* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    sGfxLockedRect locked;
    texture->LockRect(0, locked, nullptr, 0);
    // Gives the 16 texels different colours, for example texel (2, 1) red 120 and green 60, so a
    // shift, swap or flip shows up. Addressing by y * 4 + x relies on rows lying back to back,
    // which means a pitch of 16 bytes.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            static_cast<uint32_t*>(locked.pBits)[y * 4 + x] = GfxArgb(255, x * 60, y * 60, 0);
    texture->UnlockRect(0);
    m_device->SetTexture(0, texture);
    // The classic mapping: a quad shifted by half a pixel shows texel (x, y) at pixel (x, y).
    DrawQuad(-0.5f, -0.5f, 3.5f, 3.5f, 0xFFFFFFFF);
    // The quad is 4 pixels wide and starts at -0.5, so pixel x samples at (x + 0.5) / 4. Pixel 1
    // gives 0.375, the middle of texel 1. Without the shift, samples would fall on the border
    // between texels.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_TRUE(ColorNear(ReadPixel(x, y), GfxArgb(255, x * 60, y * 60, 0))) << x << "," << y;
    m_device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(GfxDeviceTest, TextureStagesCombineWithFactorDiffuseAndCurrent)
{
    cGfxTexture* texture = SolidTexture(m_device, D3DFMT_A8R8G8B8, {0x00, 0x80, 0xFF, 0xFF});  // (255, 128, 0)
    ASSERT_TRUE(texture);
    struct sStage
    {
        uint32_t colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
    };
    // The texture is (255, 128, 0). Times a factor of 0x80 it gives 0x804000, and times diffuse
    // (0, 255, 255) it gives 0x008000. In the two-stage row 0x404040 + 0x000040 = 0x404080, and
    // the texture then scales that to 0x402000. The complement of 0x00FF40 is 0xFF00BF.
    struct
    {
        const char* name;
        sStage stage0;
        sStage stage1;  // colorOp 0: stage 1 stays disabled
        GfxColor factor, diffuse, expected;
    } cases[] = {
        {"texture x factor",
         {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR},
         {},
         0xFF808080, 0xFFFFFFFF, 0xFF804000},
        {"factor only",
         {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR},
         {},
         0xFF00FF00, 0xFFFFFFFF, 0xFF00FF00},
        {"texture x diffuse",
         {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE},
         {},
         0xFFFFFFFF, 0xFF00FFFF, 0xFF008000},
        {"add then modulate current",
         {D3DTOP_ADD, D3DTA_DIFFUSE, D3DTA_TFACTOR, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TFACTOR},
         {D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_TEXTURE},
         0xFF000040, 0xFF404040, 0xFF402000},
        {"complement",
         {D3DTOP_SELECTARG1, D3DTA_TFACTOR | D3DTA_COMPLEMENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_TFACTOR,
          D3DTA_TEXTURE},
         {},
         0xFF00FF40, 0xFFFFFFFF, 0xFFFF00BF},
    };
    for (const auto& c : cases) {
        // Both stages are written in full for each case, so that a second stage used by one row
        // does not stay active in the next. An empty stage has colorOp 0 and becomes
        // D3DTOP_DISABLE with no texture.
        const sStage stages[2] = {c.stage0, c.stage1};
        for (uint32_t i = 0; i < 2; ++i) {
            const sStage& s = stages[i];
            m_device->SetTexture(i, s.colorOp ? texture : nullptr);
            m_device->SetTextureStageState(i, D3DTSS_COLOROP, s.colorOp ? s.colorOp : D3DTOP_DISABLE);
            m_device->SetTextureStageState(i, D3DTSS_COLORARG1, s.colorArg1);
            m_device->SetTextureStageState(i, D3DTSS_COLORARG2, s.colorArg2);
            m_device->SetTextureStageState(i, D3DTSS_ALPHAOP, s.alphaOp ? s.alphaOp : D3DTOP_DISABLE);
            m_device->SetTextureStageState(i, D3DTSS_ALPHAARG1, s.alphaArg1);
            m_device->SetTextureStageState(i, D3DTSS_ALPHAARG2, s.alphaArg2);
            // Both stages read coordinate set 0. Direct3D 9 gives stage 1 the second set by
            // default, which vertices with a single pair of coordinates do not have.
            m_device->SetTextureStageState(i, D3DTSS_TEXCOORDINDEX, 0);
        }
        m_device->SetRenderState(D3DRS_TEXTUREFACTOR, c.factor);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        DrawQuad(0, 0, 16, 16, c.diffuse);
        EXPECT_TRUE(ColorNear(ReadPixel(5, 5), c.expected)) << c.name;
    }
    m_device->SetTexture(0, nullptr);
    m_device->SetTexture(1, nullptr);
    texture->Release();
}

TEST_F(GfxDeviceTest, UntexturedStageReadsWhite)
{
    // Texture x factor with no texture bound shows the factor: untextured draws keep their colour.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    // The first argument is left at its default, the texture. Unbound it must read as white, so 1
    // * 0x2040C0 keeps the factor, while a texture read as black would turn the quad black.
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    m_device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF2040C0);
    DrawQuad(0, 0, 16, 16, 0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), 0xFF2040C0));
}

TEST_F(GfxDeviceTest, TransformedVerticesAreLitPerVertex)
{
    // Position and normal with no colour, as D3DFVF_XYZ | D3DFVF_NORMAL describes, so the diffuse
    // colour in the lighting sum has to come from the material.
    struct sVertex
    {
        float x, y, z, nx, ny, nz;
    };
    // A full-screen triangle pair at depth 0.5 facing the viewer (-z), identity transforms.
    const sVertex quad[4] = {{-1, 1, 0.5f, 0, 0, -1}, {1, 1, 0.5f, 0, 0, -1}, {-1, -1, 0.5f, 0, 0, -1},
                             {1, -1, 0.5f, 0, 0, -1}};
    sGfxMaterial material;
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {1, 1, 1, 1};
    m_device->SetMaterial(material);
    m_device->SetRenderState(D3DRS_LIGHTING, 1);
    // Shows the lit vertex colour alone, so the pixel is the direct result of the lighting sum.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);

    sGfxLight directional;
    directional.Type = D3DLIGHT_DIRECTIONAL;
    directional.Diffuse = {1, 0, 0, 1};
    // The light travels along +z and the normals point to -z, so it meets the surface head on and
    // gives full red.
    directional.Direction = {0, 0, 1};
    sGfxLight nearPoint;
    nearPoint.Type = D3DLIGHT_POINT;
    nearPoint.Diffuse = {0, 1, 0, 1};
    nearPoint.Position = {0, 0, -1};
    // The near light is about 2.06 units from the corners and so within range. The copy at z = -20
    // is more than 20 units away and must add nothing.
    nearPoint.Range = 10;
    nearPoint.Attenuation0 = 1;
    sGfxLight farPoint = nearPoint;
    farPoint.Position = {0, 0, -20};
    sGfxLight halfPoint = nearPoint;
    // Attenuation becomes 1 / distance. At the corners, where lighting is worked out, the distance
    // is sqrt(2 + 4), about 2.45, which is why the table uses 1 / sqrt(6) and not 1 / 2.
    halfPoint.Attenuation0 = 0;
    halfPoint.Attenuation1 = 1;
    halfPoint.Position = {0, 0, -1.5f};  // 2 units away at the centre
    sGfxLight backLight = directional;
    backLight.Direction = {0, 0, -1};
    // Lighting is per vertex: the four corners are lit alike and the centre takes
    // their value. A corner lies sqrt(2 + d*d) from a light d in front of the centre.
    auto pointGreen = [](float d, float attenuation) {
        const float distance = std::sqrt(2.0f + d * d);
        // The quotient d / distance is the cosine between the normal and the direction to the
        // light, and adding 0.5 rounds. For d = 1.5 it is 1.5 / 2.06 = 0.728, giving 186. For d =
        // 2 with attenuation 1 / sqrt(6) it is 2 / 6, giving 85.
        return GfxArgb(255, 0, uint32_t(255.0f * (d / distance) * attenuation + 0.5f), 0);
    };
    struct
    {
        const char* name;
        sGfxLight light;
        GfxColor ambient;
        GfxColor expected;
    } cases[] = {
        {"directional", directional, 0, 0xFFFF0000},
        {"point in range", nearPoint, 0, pointGreen(1.5f, 1.0f)},
        {"point out of range", farPoint, 0, 0xFF000000},
        {"linear attenuation", halfPoint, 0, pointGreen(2.0f, 1.0f / std::sqrt(6.0f))},
        {"from behind, ambient only", backLight, 0xFF202020, 0xFF202020},
    };
    for (const auto& c : cases) {
        // Light 0 is overwritten for each case and no other index is used, so the lights of
        // earlier cases do not add up.
        m_device->SetLight(0, c.light);
        m_device->LightEnable(0, true);
        m_device->SetRenderState(D3DRS_AMBIENT, c.ambient);
        // The background is blue because black is a valid result for the light out of range; a
        // missing draw would otherwise pass there. Clearing depth as well keeps the quad of the
        // previous case from affecting this one.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlue, 1.0f, 0);
        m_device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(sVertex)), D3D_OK);
        EXPECT_TRUE(ColorNear(ReadPixel(32, 32), c.expected, false, 4)) << c.name;
    }
}

TEST_F(GfxDeviceTest, WorldViewProjectionAndFog)
{
    struct sVertex
    {
        float x, y, z;
        GfxColor color;
    };
    // A small red square around the origin at depth 0.5.
    const sVertex square[4] = {{-0.1f, 0.1f, 0.5f, kRed}, {0.1f, 0.1f, 0.5f, kRed}, {-0.1f, -0.1f, 0.5f, kRed},
                               {0.1f, -0.1f, 0.5f, kRed}};
    // Only the translation is set here, and {} stands for an unused transform in the table, so
    // both rely on a new matrix being the identity.
    sGfxMatrix right;  // world: half the screen to the right (row-vector translation)
    right.m[3][0] = 0.5f;
    sGfxMatrix up;  // view: a quarter of the screen up
    up.m[3][1] = 0.5f;
    sGfxMatrix scaled;  // projection: twice as large
    scaled.m[0][0] = scaled.m[1][1] = 2.0f;
    // One unit spans 32 pixels, so moving by 0.5 shifts the centre by 16: to x = 48, or up to y =
    // 16. The square reaches 3.2 pixels from its centre and 6.4 when scaled, so 5 pixels off is
    // red only with the projection applied. Fog at depth 0.5 between 0 and 1 is (1 - 0.5) / 1 =
    // half red, half blue.
    struct
    {
        const char* name;
        sGfxMatrix world, view, projection;
        bool fog;
        uint32_t x, y;
        GfxColor expected;
    } cases[] = {
        {"identity", {}, {}, {}, false, 32, 32, kRed},
        {"world moves right", right, {}, {}, false, 48, 32, kRed},
        {"world moves right, centre empty", right, {}, {}, false, 32, 32, kBlack},
        {"view moves up", {}, up, {}, false, 32, 16, kRed},
        {"projection scales", {}, {}, scaled, false, 32 + 5, 32, kRed},
        {"linear fog halfway", {}, {}, {}, true, 32, 32, 0xFF800080},
    };
    for (const auto& c : cases) {
        m_device->SetTransform(D3DTS_WORLD, c.world);
        m_device->SetTransform(D3DTS_VIEW, c.view);
        m_device->SetTransform(D3DTS_PROJECTION, c.projection);
        m_device->SetRenderState(D3DRS_FOGENABLE, c.fog);
        m_device->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
        const float start = 0.0f, end = 1.0f;
        // Render states are 32-bit integers, so the float is passed as its bit pattern. A plain
        // conversion would send the integer 1 for 1.0f, which read back as a float is almost zero.
        m_device->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(start));
        m_device->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(end));
        m_device->SetRenderState(D3DRS_FOGCOLOR, kBlue);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
        m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof(sVertex)), D3D_OK);
        EXPECT_TRUE(ColorNear(ReadPixel(c.x, c.y), c.expected)) << c.name;
    }
}

TEST_F(GfxDeviceTest, ContentsFilledOnAnotherThreadAreUploadedAtFirstUse)
{
    cGfxTexture* texture = nullptr;
    cGfxVertexBuffer* buffer = nullptr;
    std::thread loader([&] {
        // Zero levels asks for the full chain: 8, 4, 2 and 1 texels wide, the four levels checked
        // below. Only level 0 is filled, which is enough because 8 texels are enlarged to 16
        // pixels.
        m_device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
        sGfxLockedRect locked;
        texture->LockRect(0, locked, nullptr, 0);
        for (int i = 0; i < 64; ++i)
            static_cast<uint32_t*>(locked.pBits)[i] = 0xFF30C060;
        texture->UnlockRect(0);
        const sScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                       {16, 0, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                                       {0, 16, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                                       {16, 16, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
        m_device->CreateVertexBuffer(sizeof(quad), D3DUSAGE_WRITEONLY, kScreenVertexFvf, D3DPOOL_MANAGED, &buffer);
        void* data = nullptr;
        buffer->Lock(0, 0, &data, 0);
        std::memcpy(data, quad, sizeof(quad));
        buffer->Unlock();
    });
    // The two pointers are plain variables written by the loader, so they may be read only after
    // the join. The join also means that the locks and copies have finished before the first draw.
    loader.join();
    ASSERT_TRUE(texture && buffer);
    EXPECT_EQ(texture->GetLevelCount(), 4u);
    m_device->SetTexture(0, texture);
    m_device->SetFVF(kScreenVertexFvf);
    m_device->SetStreamSource(0, buffer, 0, sizeof(sScreenVertex));
    ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), 0xFF30C060));

    // Released on the loading thread, deleted on the render thread at the next scene.
    m_device->SetTexture(0, nullptr);
    // Both objects are unbound first, so that no stage or stream still refers to them when the
    // other thread gives up the references.
    m_device->SetStreamSource(0, nullptr, 0, 0);
    std::thread([&] {
        texture->Release();
        buffer->Release();
    }).join();
    EXPECT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->EndScene(), D3D_OK);
}

TEST_F(GfxDeviceTest, LoaderFillsNewContentsWhileTheRenderThreadDraws)
{
    // Sixteen 16 x 16 cells, each a texture and a vertex buffer made by the loading
    // thread; the render thread draws every cell loaded so far until all are in.
    struct sCell
    {
        // Plain pointers without ownership of their own: copying a cell into the vector adds no
        // reference, and the loop at the end releases each object once.
        cGfxTexture* texture = nullptr;
        cGfxVertexBuffer* buffer = nullptr;
    };
    constexpr int kCells = 16;
    // The cell number goes into the red channel, so cell 3 is 0xFF304080. The largest, 15 * 16 =
    // 240, still fits in the byte.
    const auto cellColor = [](int cell) { return GfxColor(0xFF000000u | uint32_t(cell * 16) << 16 | 0x4080u); };
    // Guards the vector while the loader appends and the render thread reads its size.
    std::mutex mutex;
    std::vector<sCell> loaded;
    // Never reallocated: the render thread reads the cells it was told of outside the lock.
    loaded.reserve(kCells);
    std::thread loader([&] {
        for (int cell = 0; cell < kCells; ++cell) {
            sCell made;
            m_device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made.texture);
            sGfxLockedRect locked;
            made.texture->LockRect(0, locked, nullptr, 0);
            for (int row = 0; row < 4; ++row)
                std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + row * locked.Pitch), 4,
                            cellColor(cell));
            made.texture->UnlockRect(0);
            // Four cells to a row: cell 6 is column 2, row 1, so left is 32 and top is 16.
            const float left = float(cell % 4 * 16), top = float(cell / 4 * 16);
            const sScreenVertex quad[4] = {{left, top, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                           {left + 16, top, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                                           {left, top + 16, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                                           {left + 16, top + 16, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
            m_device->CreateVertexBuffer(sizeof(quad), D3DUSAGE_WRITEONLY, kScreenVertexFvf, D3DPOOL_MANAGED,
                                         &made.buffer);
            void* data = nullptr;
            made.buffer->Lock(0, 0, &data, 0);
            std::memcpy(data, quad, sizeof(quad));
            made.buffer->Unlock();
            // Taken only once the cell is complete. A cell becomes visible to the render thread
            // through push_back, and the loader does not touch it afterwards, so its objects can
            // be drawn without the lock.
            std::lock_guard<std::mutex> lock(mutex);
            loaded.push_back(made);
        }
    });
    m_device->SetFVF(kScreenVertexFvf);
    // Checked once the loader is joined: a test that left with it running would end the run.
    GfxResult drawn = D3D_OK;
    // The count is read before drawing and tested after it, so the pass that first sees 16 still
    // draws the full set before the loop ends. After a failed draw the loop stops drawing but
    // keeps waiting for the loader.
    for (size_t count = 0; count < size_t(kCells);) {
        {
            // The lock covers reading the size and nothing more, so the loader can add cells while
            // this thread is drawing.
            std::lock_guard<std::mutex> lock(mutex);
            count = loaded.size();
        }
        m_device->BeginScene();
        for (size_t cell = 0; cell < count && drawn == D3D_OK; ++cell) {
            m_device->SetTexture(0, loaded[cell].texture);
            m_device->SetStreamSource(0, loaded[cell].buffer, 0, sizeof(sScreenVertex));
            drawn = m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        }
        m_device->EndScene();
    }
    loader.join();
    EXPECT_EQ(drawn, D3D_OK);
    // Samples the middle of each cell, 8 pixels in from its left and top, so a texture or buffer
    // mixed up between cells shows as the wrong red value.
    for (int cell = 0; cell < kCells; ++cell)
        EXPECT_TRUE(ColorNear(ReadPixel(uint32_t(cell % 4 * 16 + 8), uint32_t(cell / 4 * 16 + 8)), cellColor(cell)))
            << cell;
    m_device->SetTexture(0, nullptr);
    m_device->SetStreamSource(0, nullptr, 0, 0);
    for (sCell& cell : loaded) {
        cell.texture->Release();
        cell.buffer->Release();
    }
}

TEST_F(GfxDeviceTest, LockedBufferRangesReachTheNextDraw)
{
    // A dynamic buffer refilled through discard and no-overwrite locks between draws.
    cGfxVertexBuffer* buffer = nullptr;
    // Room for two quads of four vertices, so that the second fill can go behind the first without
    // overwriting it.
    ASSERT_EQ(m_device->CreateVertexBuffer(8 * sizeof(sScreenVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                           kScreenVertexFvf, D3DPOOL_DEFAULT, &buffer),
              D3D_OK);
    m_device->SetFVF(kScreenVertexFvf);
    m_device->SetStreamSource(0, buffer, 0, sizeof(sScreenVertex));
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    // The first vertex serves both as the byte offset of the lock and as the start of the draw.
    // The no-overwrite fill writes vertices 4..7 while 0..3 may still be in use. The last fill
    // discards and starts at 0 again. The quads are 20 pixels apart and do not overlap.
    struct
    {
        uint32_t first, flags;
        float left;
        GfxColor color;
    } fills[] = {{0, D3DLOCK_DISCARD, 0, kRed}, {4, D3DLOCK_NOOVERWRITE, 20, kGreen}, {0, D3DLOCK_DISCARD, 40, kBlue}};
    for (const auto& fill : fills) {
        const sScreenVertex quad[4] = {{fill.left, 0, 0.5f, 1, fill.color, 0, 0},
                                       {fill.left + 10, 0, 0.5f, 1, fill.color, 0, 0},
                                       {fill.left, 10, 0.5f, 1, fill.color, 0, 0},
                                       {fill.left + 10, 10, 0.5f, 1, fill.color, 0, 0}};
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(fill.first * sizeof(sScreenVertex), sizeof(quad), &data, fill.flags), D3D_OK);
        std::memcpy(data, quad, sizeof(quad));
        buffer->Unlock();
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, fill.first, 2), D3D_OK);
    }
    // The three pixels are read only after the last draw, so a discard that damaged vertices still
    // needed by an earlier draw would show here.
    EXPECT_TRUE(ColorNear(ReadPixel(5, 5), kRed));
    EXPECT_TRUE(ColorNear(ReadPixel(25, 5), kGreen));
    EXPECT_TRUE(ColorNear(ReadPixel(45, 5), kBlue));
    m_device->SetStreamSource(0, nullptr, 0, 0);
    buffer->Release();
}

TEST_F(GfxDeviceTest, StaticBufferRewrittenAfterDrawingDrawsTheNewContentsWithoutDriverWarnings)
{
    // A text's buffer: made once, written again whenever its words change.
    cGfxVertexBuffer* buffer = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(4 * sizeof(sScreenVertex), D3DUSAGE_WRITEONLY, kScreenVertexFvf,
                                           D3DPOOL_MANAGED, &buffer),
              D3D_OK);
    m_device->SetFVF(kScreenVertexFvf);
    m_device->SetStreamSource(0, buffer, 0, sizeof(sScreenVertex));
    // Declared ahead of the loop so that it is in place for each rewrite and draw whose messages
    // are counted below.
    cLogCapture log;
    // Neighbouring passes use different colours, so a draw that still used the old contents would
    // show the previous colour. Six passes write the buffer again five times after it has been
    // drawn.
    for (const GfxColor color : {kRed, kGreen, kBlue, kRed, kGreen, kBlue}) {
        const sScreenVertex quad[4] = {{0, 0, 0.5f, 1, color, 0, 0},
                                       {10, 0, 0.5f, 1, color, 0, 0},
                                       {0, 10, 0.5f, 1, color, 0, 0},
                                       {10, 10, 0.5f, 1, color, 0, 0}};
        void* data = nullptr;
        // A plain lock with neither discard nor no-overwrite, although the buffer has just been
        // drawn from. The device has to cope with that without provoking a message from the
        // driver.
        ASSERT_EQ(buffer->Lock(0, sizeof(quad), &data, 0), D3D_OK);
        std::memcpy(data, quad, sizeof(quad));
        buffer->Unlock();
        ASSERT_EQ(m_device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        EXPECT_TRUE(ColorNear(ReadPixel(5, 5), color));
    }
    EXPECT_EQ(log.Count("GL: "), 0);
    m_device->SetStreamSource(0, nullptr, 0, 0);
    buffer->Release();
}

TEST_F(GfxDeviceTest, ResetRecoversALostDeviceOnceDefaultPoolObjectsAreGone)
{
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);
    // One buffer in each pool: the default pool one must be released before a reset can succeed,
    // while the managed one is held right through it and released at the end.
    cGfxVertexBuffer* dynamic = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &dynamic), D3D_OK);
    cGfxVertexBuffer* managed = nullptr;
    ASSERT_EQ(m_device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &managed), D3D_OK);
    cGfxSurface* backBuffer = nullptr;
    m_device->GetBackBuffer(0, 0, &backBuffer);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

    // Starts from the current parameters and changes only the size, so the viewport and the far
    // corner can show later that the new back buffer is in use.
    sGfxPresentParameters present = m_device->GetPresentParameters();
    present.BackBufferWidth = 48;
    present.BackBufferHeight = 40;
    // Lost, and not resettable yet.
    m_device->SimulateDeviceLoss(false);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_device->Reset(present), D3DERR_DEVICELOST);

    // Now the device is lost but can be reset. TestCooperativeLevel reports that as
    // D3DERR_DEVICENOTRESET, while Present goes on returning D3DERR_DEVICELOST until a reset
    // succeeds.
    m_device->SimulateDeviceLoss();
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_device->Present(), D3DERR_DEVICELOST);

    // A refused reset must leave the device ready for another try, since the same call is repeated
    // below after each release until nothing stands in its way.
    EXPECT_EQ(m_device->Reset(present), D3DERR_INVALIDCALL);  // the dynamic buffer is still alive
    dynamic->Release();
    EXPECT_EQ(m_device->Reset(present), D3DERR_INVALIDCALL);  // the back buffer is still held
    backBuffer->Release();
    ASSERT_EQ(m_device->Reset(present), D3D_OK);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);

    // The reset puts render states back to their defaults, so the D3DCULL_NONE set above must be
    // gone.
    uint32_t cull = 0;
    m_device->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, uint32_t(D3DCULL_CCW));
    sGfxViewport viewport;
    m_device->GetViewport(viewport);
    EXPECT_EQ(viewport.Width, 48u);
    EXPECT_EQ(viewport.Height, 40u);
    m_device->SetRenderState(D3DRS_LIGHTING, 0);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
    // The quad ends at the corner of the new 48 x 40 back buffer, so (47, 39) is its last pixel
    // and shows that the new size is really being drawn to.
    DrawQuad(40, 30, 48, 40, kRed);
    EXPECT_TRUE(ColorNear(ReadPixel(47, 39), kRed));
    EXPECT_EQ(m_device->Present(), D3D_OK);
    managed->Release();
}

TEST_F(GfxDeviceTest, EventQueryReportsThePassedMarker)
{
    cGfxQuery* query = nullptr;
    ASSERT_EQ(m_device->CreateQuery(D3DQUERYTYPE_EVENT, &query), D3D_OK);
    EXPECT_EQ(query->GetData(nullptr, 0, D3DGETDATA_FLUSH), D3D_OK);  // nothing issued yet
    m_device->BeginScene();
    DrawQuad(0, 0, 64, 64, kRed);
    m_device->EndScene();
    query->Issue(D3DISSUE_END);
    // Starts as pending so that the loop below runs at least once.
    GfxResult result = S_FALSE_RESULT;
    // The renderer's threads may be busy: allow them plenty of time.
    for (int i = 0; i < 10000 && result == S_FALSE_RESULT; ++i) {
        // The flush flag pushes queued commands to the driver; without it the marker could sit in
        // a queue while this loop waits. Any result other than pending ends the loop, so an error
        // is reported at once. With 1 ms between polls the limit is at least ten seconds.
        result = query->GetData(nullptr, 0, D3DGETDATA_FLUSH);
        if (result == S_FALSE_RESULT)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(result, D3D_OK);
    query->Release();
}

TEST_F(GfxDeviceTest, TexturesLargerThanTheDriverTakesAreRefused)
{
    sGfxCaps caps;
    m_device->GetDeviceCaps(caps);
    // The limit itself is accepted and one more is refused, in width and in height. In the last
    // row the byte size, 2^30 * 2^30 * 4 = 2^62, wraps to 0 in 32 bits, so the request has to be
    // refused on its dimensions.
    struct
    {
        uint32_t width, height, usage;
        bool created;
    } cases[] = {{caps.MaxTextureWidth, 1, 0, true},
                 {caps.MaxTextureWidth + 1, 1, 0, false},
                 {1, caps.MaxTextureHeight + 1, 0, false},
                 {0x40000000, 0x40000000, D3DUSAGE_RENDERTARGET, false}};
    for (const auto& c : cases) {
        cGfxTexture* texture = nullptr;
        // Render targets have to live in the default pool, so the row with a usage flag cannot use
        // the managed one.
        const uint32_t pool = c.usage ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
        EXPECT_EQ(m_device->CreateTexture(c.width, c.height, 1, c.usage, D3DFMT_A8R8G8B8, pool, &texture),
                  c.created ? D3D_OK : D3DERR_INVALIDCALL)
            << c.width << "x" << c.height;
        // A refused creation must leave the caller's pointer null, which is also what the release
        // below depends on.
        EXPECT_EQ(texture != nullptr, c.created);
        if (texture)
            texture->Release();
    }
}

TEST_F(GfxDeviceTest, LockableContentsStartAtZeroInEveryLevel)
{
    cGfxTexture* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(16, 8, 0, 0, D3DFMT_DXT5, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(texture->GetLevelCount(), 5u);
    // Sizes halve down to a minimum of 1, so 16 x 8 has five levels. A DXT5 block covers 4 texels
    // and takes 16 bytes, so a width of 16 gives 4 * 16 = 64. Levels narrower than 4 texels still
    // need one whole block, which keeps their pitch at 16.
    struct
    {
        uint32_t level, width, height, pitch;
    } levels[] = {{0, 16, 8, 64}, {1, 8, 4, 32}, {2, 4, 2, 16}, {3, 2, 1, 16}, {4, 1, 1, 16}};
    for (const auto& l : levels) {
        sGfxSurfaceDesc desc;
        texture->GetLevelDesc(l.level, desc);
        EXPECT_EQ(desc.Width, l.width);
        EXPECT_EQ(desc.Height, l.height);
        sGfxLockedRect locked;
        ASSERT_EQ(texture->LockRect(l.level, locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(uint32_t(locked.Pitch), l.pitch);
        const auto* bytes = static_cast<const uint8_t*>(locked.pBits);
        // The pitch is the length of one row of blocks, so this looks at the first row of the
        // level, which nothing has written to.
        EXPECT_TRUE(std::all_of(bytes, bytes + l.pitch, [](uint8_t b) { return b == 0; }));
        // The refused second lock must not disturb the first, which stays in force until the
        // single unlock below.
        EXPECT_EQ(texture->LockRect(l.level, locked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
        texture->UnlockRect(l.level);
    }
    texture->Release();
}

}  // namespace
