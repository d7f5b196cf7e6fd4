/*
 * Implements a Direct3D 9 style device on OpenGL 3.3: setters record state in members, and a draw
 * translates it into GL calls. Two dirty flags cover the framebuffer attachments and the fixed
 * states, which are applied again only when their flag is up; vertex attributes are set up on each
 * draw. The draw calls first check that the buffers hold the vertices, then run PrepareDraw and
 * issue the GL draw. Code that alters GL state behind the recorded members, such as Clear,
 * StretchRect and Present, has to raise the matching flag. The GL work needs the device's context
 * current on the calling thread.
 */
#include "platform/gfx/GfxDevice.h"

#include "platform/PictureFit.h"
#include "platform/PlatformLog.h"
#include "platform/Window.h"
#include "platform/gfx/GfxEffectPrograms.h"
#include "platform/gfx/GfxFormat.h"
#include "platform/gfx/GfxGl.h"
#include "platform/gfx/GfxProgramCache.h"
#include "platform/gfx/GfxStateValues.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// A fixed 512 MiB (536,870,912 bytes) reported by GetAvailableTextureMem; nothing is measured, and
// nothing is subtracted as textures are made.
constexpr uint32_t kTextureMemory = 512u * 1024u * 1024u;

// D3DCMP_ALWAYS has no case of its own: it comes out of the default, together with any value not
// listed.
GLenum CompareFunction(uint32_t func)
{
    switch (func) {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_LESS:
        return GL_LESS;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
        return GL_LEQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    case D3DCMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

// D3DBLEND_ONE comes out of the default, together with any value not listed.
GLenum BlendFactor(uint32_t blend)
{
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR:
        return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

// A target without alpha reads as alpha 1 when blended onto, as it does when sampled.
uint32_t WithOpaqueDestination(uint32_t blend, bool colour)
{
    // Just the factors that read the destination alpha are replaced. With that alpha taken as 1,
    // DESTALPHA is 1 and INVDESTALPHA is 1 - 1 = 0; the others pass through.
    switch (blend) {
    case D3DBLEND_DESTALPHA:
        return D3DBLEND_ONE;
    case D3DBLEND_INVDESTALPHA:
        return D3DBLEND_ZERO;
    case D3DBLEND_SRCALPHASAT:
        // min(source alpha, 1 - 1) for colour; always 1 for alpha.
        return colour ? D3DBLEND_ZERO : D3DBLEND_ONE;
    default:
        return blend;
    }
}

// Decides in ApplyFixedStates whether blending may read the target's stored alpha.
// D3DFMT_X8R8G8B8, which the back buffer gets when no format is asked for, is not listed and so
// counts as opaque.
bool FormatHasAlpha(uint32_t format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A1R5G5B5 || format == D3DFMT_A4R4G4B4 ||
           format == D3DFMT_A8;
}

GLenum BlendEquation(uint32_t op)
{
    switch (op) {
    case D3DBLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
        return GL_MIN;
    case D3DBLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

GLenum StencilOperation(uint32_t op)
{
    // Direct3D's INCRSAT and DECRSAT stop at the ends of the range, which GL calls plain INCR and
    // DECR; Direct3D's plain INCR and DECR wrap round and need the _WRAP forms.
    switch (op) {
    case D3DSTENCILOP_ZERO:
        return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
        return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
        return GL_INCR;
    case D3DSTENCILOP_DECRSAT:
        return GL_DECR;
    case D3DSTENCILOP_INVERT:
        return GL_INVERT;
    case D3DSTENCILOP_INCR:
        return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

GLint AddressMode(uint32_t mode)
{
    // Clamping uses the edge form, so that filtering at the rim does not mix in the border colour;
    // D3DTADDRESS_BORDER is the mode that does. Wrapping comes out of the default.
    switch (mode) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE:
        return GL_MIRROR_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

GLenum PrimitiveMode(uint32_t type)
{
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// Vertices (or indices) a draw reads; 64 bits so that no primitive count wraps.
uint64_t VertexCount(uint32_t type, uint32_t primitives)
{
    // Ten primitives read 10 vertices as points, 20 as a line list, 11 as a line strip, 12 as a
    // triangle strip or fan and 30 as a triangle list.
    switch (type) {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return uint64_t(primitives) * 2;
    case D3DPT_LINESTRIP:
        return uint64_t(primitives) + 1;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return uint64_t(primitives) + 2;
    default:
        return uint64_t(primitives) * 3;
    }
}

// More than GL can draw at once, and more than any buffer holds.
constexpr uint64_t kMaxDrawCount = 0x7FFFFFFF;

// Attribute location of an element in the generated programs; -1 when unused.
int AttributeLocation(const sGfxVertexElement& element)
{
    // Positions go to 0, the normal to 1, the two colours to 2 and 3, and texture coordinates from
    // 4 on, so that TEXCOORD2 lands at 6. The numbers must agree with the attribute locations in
    // the programs and stay below GFX_ATTRIBUTE_COUNT, since PrepareDraw walks that many switches.
    switch (element.Usage) {
    case D3DDECLUSAGE_POSITION:
    case D3DDECLUSAGE_POSITIONT:
        return element.UsageIndex == 0 ? 0 : -1;
    case D3DDECLUSAGE_NORMAL:
        return element.UsageIndex == 0 ? 1 : -1;
    case D3DDECLUSAGE_COLOR:
        return element.UsageIndex < 2 ? 2 + element.UsageIndex : -1;
    case D3DDECLUSAGE_TEXCOORD:
        return element.UsageIndex < GFX_MAX_STAGES ? 4 + element.UsageIndex : -1;
    // Read by effect programs only.
    case D3DDECLUSAGE_BLENDWEIGHT:
        return element.UsageIndex == 0 ? GFX_ATTRIBUTE_BLEND_WEIGHT : -1;
    case D3DDECLUSAGE_BLENDINDICES:
        return element.UsageIndex == 0 ? GFX_ATTRIBUTE_BLEND_INDICES : -1;
    default:
        return -1;
    }
}

// False for a type the pipeline cannot read (the attribute then stays off).
bool AttributePointer(GLuint location, uint8_t type, GLsizei stride, uintptr_t offset)
{
    // GL takes the byte offset into the buffer bound to GL_ARRAY_BUFFER in the guise of a pointer,
    // so the right buffer must be bound before this is called.
    const void* pointer = reinterpret_cast<const void*>(offset);
    switch (type) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_FLOAT3:
    case D3DDECLTYPE_FLOAT4:
        // The four float types are numbered in a row, so FLOAT3 gives 2 + 1 = 3 components.
        glVertexAttribPointer(location, GLint(type - D3DDECLTYPE_FLOAT1 + 1), GL_FLOAT, GL_FALSE, stride, pointer);
        break;
    case D3DDECLTYPE_D3DCOLOR:
        // A D3DCOLOR lies in memory as blue, green, red and alpha bytes. GL_BGRA in place of the
        // component count puts them in order, and GL accepts it only for normalised values.
        glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, pointer);
        break;
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_UBYTE4N:
        // The N type is scaled to 0..1, while the plain one keeps its numbers: a byte of 255
        // arrives as 1.0 or as 255.0.
        glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, type == D3DDECLTYPE_UBYTE4N, stride, pointer);
        break;
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_SHORT2N:
        glVertexAttribPointer(location, 2, GL_SHORT, type == D3DDECLTYPE_SHORT2N, stride, pointer);
        break;
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
        glVertexAttribPointer(location, 4, GL_SHORT, type == D3DDECLTYPE_SHORT4N, stride, pointer);
        break;
    case D3DDECLTYPE_USHORT2N:
        glVertexAttribPointer(location, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride, pointer);
        break;
    case D3DDECLTYPE_USHORT4N:
        glVertexAttribPointer(location, 4, GL_UNSIGNED_SHORT, GL_TRUE, stride, pointer);
        break;
    case D3DDECLTYPE_FLOAT16_2:
        glVertexAttribPointer(location, 2, GL_HALF_FLOAT, GL_FALSE, stride, pointer);
        break;
    case D3DDECLTYPE_FLOAT16_4:
        glVertexAttribPointer(location, 4, GL_HALF_FLOAT, GL_FALSE, stride, pointer);
        break;
    default:
        return false;
    }
    return true;
}

void GLAPIENTRY LogDebugMessage(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                const GLchar* message, const void* user)
{
    // Whoever compiles a program logs its failure once, with what it was compiling.
    if (source == GL_DEBUG_SOURCE_SHADER_COMPILER)
        return;
    const int level = severity == GL_DEBUG_SEVERITY_HIGH ? PLATFORM_LOG_LEVEL_ERROR
                      : type == GL_DEBUG_TYPE_ERROR     ? PLATFORM_LOG_LEVEL_ERROR
                                                        : PLATFORM_LOG_LEVEL_WARNING;
    PLATFORM_LOG_AT(level, __FILE__, __LINE__, "GL: %.*s", int(length < 0 ? std::strlen(message) : size_t(length)), message);
}

// Debug builds hear of every GL error and warning in the log, on the calling thread.
#ifdef NDEBUG
constexpr bool kDebugOutput = false;
#else
constexpr bool kDebugOutput = true;
#endif

void RouteDebugOutputToLog()
{
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the GL call that caused the message, so a stack
    // trace taken there leads to the culprit. Notifications are switched off below to keep the log
    // readable.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(LogDebugMessage, nullptr);
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DEBUG_SEVERITY_NOTIFICATION, 0, nullptr, GL_FALSE);
}

}  // namespace

cGfxDevice::cGfxDevice() : m_shared(std::make_shared<sGfxShared>()) {}

// Builds the device in stages: context, version check, object, capabilities, GL helper objects,
// own surfaces, default states. Until the object exists a failure leaves just the context to
// delete; after that the device is released and its destructor deletes the context. Once the
// arguments are accepted the out pointer is null, and it is filled in only when all stages
// succeeded.
GfxResult cGfxDevice::Create(const sGfxPresentParameters& present, cGfxDevice** device)
{
    if (!device || !present.hDeviceWindow)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    auto* window = static_cast<SDL_Window*>(present.hDeviceWindow->NativeHandle());
    // Has to precede SDL_GL_CreateContext, which takes the flags from this attribute.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, kDebugOutput ? SDL_GL_CONTEXT_DEBUG_FLAG : 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        PLATFORM_LOG_ERROR("GL context creation failed: %s", SDL_GetError());
        return D3DERR_NOTAVAILABLE;
    }
    SDL_GL_MakeCurrent(window, context);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Major and minor become one number: 3.2 gives 32 and is refused, 4.0 gives 40 and passes.
    if (major * 10 + minor < 33) {
        PLATFORM_LOG_ERROR("OpenGL 3.3 is needed, the context offers %d.%d", int(major), int(minor));
        SDL_GL_DeleteContext(context);
        return D3DERR_NOTAVAILABLE;
    }
    auto* created = new cGfxDevice();
    created->m_window = window;
    created->m_context = context;
    created->m_present = present;
    created->ApplySwapInterval();
    created->m_programs = std::make_unique<cGfxProgramCache>();
    created->m_effectPrograms = std::make_unique<cGfxEffectPrograms>();
    created->m_shared->device = created;

    GLint extensions = 0;
    bool debugOutput = false;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    // Extensions are asked for one by one, the form that also works in core contexts, where the
    // single long extension string no longer exists.
    for (GLint i = 0; i < extensions; ++i) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (!name)
            continue;
        if (std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0 ||
            std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0)
            created->m_anisotropic = true;
        else if (std::strcmp(name, "GL_EXT_texture_compression_s3tc") == 0)
            created->m_shared->compressedTextures = true;
        else if (std::strcmp(name, "GL_KHR_debug") == 0)
            debugOutput = true;
    }
    // Debug output belongs to GL itself from 4.3 (43) on; below that the extension has to be
    // there.
    if (kDebugOutput && (debugOutput || major * 10 + minor >= 43))
        RouteDebugOutputToLog();
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    sGfxCaps& caps = created->m_caps;
    caps.VertexShaderVersion = 0xFFFE0200;
    caps.PixelShaderVersion = 0xFFFF0200;
    caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                             D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    caps.MaxAnisotropy = 1;
    // The limit can be queried only when the extension exists. Without it the value stays at 1,
    // which means no anisotropic filtering.
    if (created->m_anisotropic) {
        GLfloat maxAnisotropy = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
        caps.MaxAnisotropy = uint32_t(maxAnisotropy);
        caps.TextureFilterCaps |= D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MAGFANISOTROPIC;
    }
    caps.MaxTextureWidth = caps.MaxTextureHeight = uint32_t(maxTexture);
    caps.MaxSimultaneousTextures = GFX_MAX_STAGES;
    caps.MaxTextureBlendStages = GFX_MAX_STAGES;
    caps.MaxActiveLights = GFX_MAX_LIGHTS;
    caps.MaxPrimitiveCount = 0xFFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = GFX_MAX_STREAMS;

    glGenFramebuffers(1, &created->m_framebuffer);
    glGenFramebuffers(2, created->m_copyFramebuffers);
    glGenVertexArrays(1, &created->m_vertexArray);
    // Core contexts refuse to draw without a vertex array. This one serves the device's draws, and
    // m_enabledAttributes mirrors its attribute switches.
    glBindVertexArray(created->m_vertexArray);
    glGenSamplers(GFX_MAX_STAGES, created->m_samplers);
    glGenBuffers(1, &created->m_clientVertexBuffer);
    glGenBuffers(1, &created->m_clientIndexBuffer);
    // Rows are taken as tightly packed. With GL's default of 4, a row of five two-byte texels, 10
    // bytes, would be read as 12 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!created->CreateOwnSurfaces()) {
        created->Release();
        return D3DERR_NOTAVAILABLE;
    }
    // Comes after the surfaces, because the defaults bind the back buffer and size the viewport
    // from it.
    created->SetDefaultStates();
    *device = created;
    return D3D_OK;
}

// The order matters. References are dropped first, so that objects freed by this can still queue
// their GL names; the shared block then forgets the device; last, the queue is flushed with the
// context current and the context is deleted. Buffers that outlive the device still hold the
// shared block, whose device pointer is then null.
cGfxDevice::~cGfxDevice()
{
    m_backBuffer.Reset(nullptr);
    m_backBufferTexture.Reset(nullptr);
    m_autoDepthStencil.Reset(nullptr);
    m_renderTarget.Reset(nullptr);
    m_depthStencil.Reset(nullptr);
    for (auto& texture : m_textures)
        texture.Reset(nullptr);
    for (auto& stream : m_streams)
        stream.buffer.Reset(nullptr);
    m_indices.Reset(nullptr);
    m_declaration.Reset(nullptr);
    m_fvfDeclarations.clear();
    m_programs.reset();
    m_effectPrograms.reset();
    m_shared->device = nullptr;
    if (m_context) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), static_cast<SDL_GLContext>(m_context));
        m_shared->garbage.Flush();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
}

void cGfxDevice::MakeCurrent()
{
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), static_cast<SDL_GLContext>(m_context));
}

bool cGfxDevice::CreateOwnSurfaces()
{
    // A zero in either dimension takes both from the window's drawable area, raised to at least 1
    // x 1 so that the texture does not get a zero size. The result is stored in m_present, from
    // where Reset copies it back to its caller.
    if (m_present.BackBufferWidth == 0 || m_present.BackBufferHeight == 0) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &width, &height);
        m_present.BackBufferWidth = uint32_t(std::max(width, 1));
        m_present.BackBufferHeight = uint32_t(std::max(height, 1));
    }
    // The window reports mouse positions in back buffer pixels, so it has to learn the size each
    // time the surfaces are made.
    if (m_present.hDeviceWindow)
        m_present.hDeviceWindow->SetPictureSize(int(m_present.BackBufferWidth), int(m_present.BackBufferHeight));
    uint32_t format = m_present.BackBufferFormat;
    if (format == D3DFMT_UNKNOWN)
        format = D3DFMT_X8R8G8B8;
    auto* texture = new cGfxTexture(m_shared, m_present.BackBufferWidth, m_present.BackBufferHeight, 1,
                                    D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT);
    // Taken over before the validity check, so that an unusable texture is still released through
    // the member.
    m_backBufferTexture.Adopt(texture);
    if (!texture->IsValid())
        return false;
    cGfxSurface* surface = nullptr;
    texture->GetSurfaceLevel(0, &surface);
    m_backBuffer.Adopt(surface);
    if (m_present.EnableAutoDepthStencil)
        m_autoDepthStencil.Adopt(new cGfxSurface(m_shared, m_present.BackBufferWidth, m_present.BackBufferHeight,
                                                 m_present.AutoDepthStencilFormat, 0, 0));
    return true;
}

// Puts the recorded state back to its defaults, for a new device and after a Reset. Nothing is
// sent to GL here: both dirty flags are raised and later calls apply the values. CreateOwnSurfaces
// must have run, since the targets, the viewport and the scissor rectangle come from the back
// buffer.
void cGfxDevice::SetDefaultStates()
{
    m_programPass = nullptr;
    std::fill(std::begin(m_renderStates), std::end(m_renderStates), 0u);
    uint32_t* rs = m_renderStates;
    // Depth testing starts switched on only when the device made a depth buffer of its own.
    rs[D3DRS_ZENABLE] = m_autoDepthStencil ? 1 : 0;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = 2;
    rs[D3DRS_ZWRITEENABLE] = 1;
    rs[D3DRS_LASTPIXEL] = 1;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    // Float states are kept in the uint32_t array as bit patterns, so they are stored through
    // GfxFloatBits and read back through GfxAsFloat; a plain conversion would store 1 instead of
    // the bits of 1.0.
    rs[D3DRS_FOGEND] = GfxFloatBits(1.0f);
    rs[D3DRS_FOGDENSITY] = GfxFloatBits(1.0f);
    rs[D3DRS_STENCILFAIL] = rs[D3DRS_STENCILZFAIL] = rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
    rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_STENCILMASK] = rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFF;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
    rs[D3DRS_CLIPPING] = 1;
    rs[D3DRS_LIGHTING] = 1;
    rs[D3DRS_COLORVERTEX] = 1;
    rs[D3DRS_LOCALVIEWER] = 1;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRS_POINTSIZE] = GfxFloatBits(1.0f);
    rs[D3DRS_MULTISAMPLEANTIALIAS] = 1;
    rs[D3DRS_COLORWRITEENABLE] = 0xF;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    rs[D3DRS_BLENDFACTOR] = 0xFFFFFFFF;
    rs[D3DRS_SRCBLENDALPHA] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLENDALPHA] = D3DBLEND_ZERO;
    rs[D3DRS_BLENDOPALPHA] = D3DBLENDOP_ADD;

    for (auto& sampler : m_samplerStates) {
        std::fill(std::begin(sampler), std::end(sampler), 0u);
        sampler[D3DSAMP_ADDRESSU] = sampler[D3DSAMP_ADDRESSV] = sampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        sampler[D3DSAMP_MAGFILTER] = sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
        sampler[D3DSAMP_MAXANISOTROPY] = 1;
    }
    for (uint32_t stage = 0; stage < GFX_MAX_STAGES; ++stage) {
        uint32_t* ts = m_stageStates[stage];
        std::fill(ts, ts + GFX_STAGE_STATE_COUNT, 0u);
        // Stage 0 multiplies the texture with the incoming colour and takes alpha from the
        // texture; the later stages start disabled.
        ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        ts[D3DTSS_COLORARG0] = ts[D3DTSS_ALPHAARG0] = ts[D3DTSS_RESULTARG] = D3DTA_CURRENT;
        ts[D3DTSS_TEXCOORDINDEX] = stage;
        ts[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
    }
    for (auto& texture : m_textures)
        texture.Reset(nullptr);
    m_world = m_view = m_projection = sGfxMatrix();
    for (auto& matrix : m_textureMatrices)
        matrix = sGfxMatrix();
    m_material = sGfxMaterial();
    m_lights.clear();
    for (auto& stream : m_streams)
        stream = sStream();
    m_indices.Reset(nullptr);
    m_declaration.Reset(nullptr);
    m_renderTarget = m_backBuffer;
    m_depthStencil = m_autoDepthStencil;
    m_viewport = sGfxViewport();
    m_viewport.Width = m_present.BackBufferWidth;
    m_viewport.Height = m_present.BackBufferHeight;
    m_scissor = {0, 0, int32_t(m_present.BackBufferWidth), int32_t(m_present.BackBufferHeight)};
    m_framebufferDirty = m_fixedStatesDirty = true;
}

void cGfxDevice::ApplySwapInterval()
{
    // Waits for the screen unless immediate presentation was asked for. SDL returns 0 on success,
    // so a refusal is what goes on to the log line and to interval 0.
    const bool vsync = m_present.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
    if (vsync && SDL_GL_SetSwapInterval(1) == 0)
        return;
    if (vsync)
        PLATFORM_LOG_MESSAGE("No vsync from the driver (%s): frames are shown at once", SDL_GetError());
    SDL_GL_SetSwapInterval(0);
}

// Tells three conditions apart: usable, lost for now, and lost but ready for Reset. In the last
// one the caller is expected to release its default-pool objects and call Reset.
GfxResult cGfxDevice::TestCooperativeLevel() const
{
    if (!m_lost)
        return D3D_OK;
    return m_resettable ? D3DERR_DEVICENOTRESET : D3DERR_DEVICELOST;
}

// Recreates the back buffer with new parameters, provided no default-pool object is left outside
// the device. It drops the device's own bindings, counts what remains, replaces the surfaces and
// restores the default states, so callers must set textures, streams, matrices and the rest again.
// A refusal over remaining objects or failed surfaces marks the device lost, and Present and draws
// then fail until a later Reset succeeds. On success the sizes actually used are written back into
// present.
GfxResult cGfxDevice::Reset(sGfxPresentParameters& present)
{
    if (m_lost && !m_resettable)
        return D3DERR_DEVICELOST;
    // Whatever the device holds goes first; then nothing else may remain.
    m_renderTarget.Reset(nullptr);
    m_depthStencil.Reset(nullptr);
    for (auto& texture : m_textures)
        texture.Reset(nullptr);
    for (auto& stream : m_streams)
        stream = sStream();
    m_indices.Reset(nullptr);
    // The back buffer texture and the device's depth surface are in the count too. With both
    // present own is 2, so a total of 3 means that one other object survives.
    const int own = (m_backBufferTexture ? 1 : 0) + (m_autoDepthStencil ? 1 : 0);
    // Someone holding one of these same surfaces does not push the count above own, so references
    // are looked at separately: the device keeps one, and a second belongs to somebody else. This
    // works because the render target and depth bindings were dropped above.
    const bool ownStillHeld = (m_backBuffer && m_backBuffer->References() > 1) ||
                              (m_autoDepthStencil && m_autoDepthStencil->References() > 1);
    if (m_shared->defaultPoolObjects > own || ownStillHeld) {
        PLATFORM_LOG_WARNING("device reset refused: %d default-pool objects still alive", int(m_shared->defaultPoolObjects) - own);
        m_lost = true;
        return D3DERR_INVALIDCALL;
    }
    m_backBuffer.Reset(nullptr);
    m_backBufferTexture.Reset(nullptr);
    m_autoDepthStencil.Reset(nullptr);
    // Parameters without a window keep the old one. It has to be picked out before m_present is
    // overwritten.
    cPlatformWindow* window = present.hDeviceWindow ? present.hDeviceWindow : m_present.hDeviceWindow;
    m_present = present;
    m_present.hDeviceWindow = window;
    ApplySwapInterval();
    if (!CreateOwnSurfaces()) {
        m_lost = true;
        return D3DERR_INVALIDCALL;
    }
    present.BackBufferWidth = m_present.BackBufferWidth;
    present.BackBufferHeight = m_present.BackBufferHeight;
    SetDefaultStates();
    m_lost = false;
    return D3D_OK;
}

GfxResult cGfxDevice::GetDeviceCaps(sGfxCaps& caps) const
{
    caps = m_caps;
    return D3D_OK;
}

uint32_t cGfxDevice::GetAvailableTextureMem() const
{
    return kTextureMemory;
}

size_t cGfxDevice::GetProgramCount() const
{
    return m_programs->Size();
}

GfxResult cGfxDevice::BeginScene()
{
    // Scenes do not nest: a second BeginScene without an EndScene is refused.
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    // Destructors only queue GL names; the names are deleted here and in Present, where the
    // context is in use.
    m_shared->garbage.Flush();
    return D3D_OK;
}

GfxResult cGfxDevice::EndScene()
{
    if (!m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    // Hands the scene's commands to the driver without waiting for them to finish.
    glFlush();
    return D3D_OK;
}

// Copies the back buffer into the window's own framebuffer, scaled to fit, and swaps. The drawable
// size is asked for each time, so resizing the window changes the fit and leaves the back buffer
// as it is.
GfxResult cGfxDevice::Present()
{
    if (m_lost)
        return D3DERR_DEVICELOST;
    m_shared->garbage.Flush();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &width, &height);
    AttachSurface(m_copyFramebuffers[0], m_backBuffer.Get());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_copyFramebuffers[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both the clear and the blit below obey the scissor rectangle a draw may have left on.
    glDisable(GL_SCISSOR_TEST);
    // If a 1920 x 1080 window gets a fit of 1440 x 1080 at (240, 0), the blit goes to x from 240
    // to 1680 and to y from 1080 down to 0; the reversed y turns the rows over.
    const sPictureFit fit = FitPicture(int(m_present.BackBufferWidth), int(m_present.BackBufferHeight), width, height);
    // When the picture does not fill the window, the bars beside it are cleared to black. The
    // colour mask is opened first because glClear obeys it.
    if (fit.width != width || fit.height != height) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Rows are stored top first; the window shows them bottom first.
    glBlitFramebuffer(0, 0, GLint(m_present.BackBufferWidth), GLint(m_present.BackBufferHeight), fit.x,
                      height - fit.y, fit.x + fit.width, height - fit.y - fit.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
    // Bindings, scissor test and possibly the colour mask were changed without touching the
    // recorded states, so the next draw has to apply both groups again.
    m_framebufferDirty = m_fixedStatesDirty = true;
    return D3D_OK;
}

void cGfxDevice::TargetSize(uint32_t& width, uint32_t& height) const
{
    // The size stays 0 x 0 when no target is set or it cannot be described.
    width = height = 0;
    sGfxSurfaceDesc desc;
    if (m_renderTarget && GfxSucceeded(m_renderTarget->GetDesc(desc))) {
        width = desc.Width;
        height = desc.Height;
    }
}

// GL clears by scissor rectangle and ignores the viewport, so the area is worked out here and set
// as the scissor. Viewport, scissor rectangle and each given rectangle are intersected: a viewport
// of 0..800, a scissor of 100..900 and a rectangle of 50..300 leave columns 100 to 300. An
// incomplete framebuffer refuses the call.
GfxResult cGfxDevice::Clear(uint32_t count, const sGfxRect* rects, uint32_t flags, GfxColor color, float z,
                            uint32_t stencil)
{
    ApplyFramebuffer();
    if (!m_framebufferComplete)
        return D3DERR_INVALIDCALL;
    // The clear covers the viewport (and the scissor rectangle while the test is on).
    int32_t left = int32_t(m_viewport.X), top = int32_t(m_viewport.Y);
    int32_t right = left + int32_t(m_viewport.Width), bottom = top + int32_t(m_viewport.Height);
    if (m_renderStates[D3DRS_SCISSORTESTENABLE]) {
        left = std::max(left, m_scissor.left);
        top = std::max(top, m_scissor.top);
        right = std::min(right, m_scissor.right);
        bottom = std::min(bottom, m_scissor.bottom);
    }
    float colour[4];
    GfxUnpackColor(color, colour);
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the write masks, so all of them are opened; after a draw with depth writes
    // off, the old depth would otherwise survive the clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFFFFFFFF);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClearDepth(z);
    glClearStencil(GLint(stencil));
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET)
        mask |= GL_COLOR_BUFFER_BIT;
    // Depth and stencil are cleared only while a depth surface is bound. Without one these flags
    // are ignored and the call still succeeds.
    if ((flags & D3DCLEAR_ZBUFFER) && m_depthStencil)
        mask |= GL_DEPTH_BUFFER_BIT;
    if ((flags & D3DCLEAR_STENCIL) && m_depthStencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    auto clearArea = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
        // An empty intersection is skipped, which also keeps negative sizes away from glScissor.
        if (r > l && b > t) {
            glScissor(l, t, r - l, b - t);
            glClear(mask);
        }
    };
    if (count == 0 || !rects) {
        clearArea(left, top, right, bottom);
    } else {
        for (uint32_t i = 0; i < count; ++i)
            clearArea(std::max(left, rects[i].left), std::max(top, rects[i].top), std::min(right, rects[i].right),
                      std::min(bottom, rects[i].bottom));
    }
    // Masks and scissor now differ from the recorded states. The framebuffer is still the device's
    // own, so its flag stays down.
    m_fixedStatesDirty = true;
    return D3D_OK;
}

GfxResult cGfxDevice::CreateQuery(uint32_t type, cGfxQuery** query)
{
    if (!query)
        return D3DERR_INVALIDCALL;
    *query = nullptr;
    // Event queries are the one kind offered; for another type the caller gets a null pointer and
    // can go on without it.
    if (type != D3DQUERYTYPE_EVENT)
        return D3DERR_NOTAVAILABLE;
    *query = new cGfxQuery(m_shared);
    return D3D_OK;
}

// The caller owns the reference to the new buffer. The GL buffer is made later, by Prepare at the
// first draw that uses it, so nothing is uploaded here.
GfxResult cGfxDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                         cGfxVertexBuffer** buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0)
        return D3DERR_INVALIDCALL;
    *buffer = new cGfxVertexBuffer(m_shared, length, usage, fvf, pool);
    return D3D_OK;
}

GfxResult cGfxDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool,
                                        cGfxIndexBuffer** buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    *buffer = new cGfxIndexBuffer(m_shared, length, usage, format, pool);
    return D3D_OK;
}

GfxResult cGfxDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                    uint32_t format, uint32_t pool, cGfxTexture** texture)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // Larger than the driver takes: refused before any memory is set aside for it.
    if (width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    // The texture itself judges the combination of size, levels, usage, format and pool: it is
    // built, asked, and released again when unusable, and the caller's pointer stays null.
    auto* created = new cGfxTexture(m_shared, width, height, levels, usage, format, pool);
    if (!created->IsValid()) {
        created->Release();
        return D3DERR_INVALIDCALL;
    }
    *texture = created;
    return D3D_OK;
}

GfxResult cGfxDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format,
                                                uint32_t multiSample, uint32_t multiSampleQuality, bool discard,
                                                cGfxSurface** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // Two depth formats are taken; ApplyFramebuffer later tells from the format whether there is a
    // stencil part to attach.
    if (width == 0 || height == 0 || (format != D3DFMT_D24S8 && format != D3DFMT_D16))
        return D3DERR_INVALIDCALL;
    *surface = new cGfxSurface(m_shared, width, height, format, multiSample, multiSampleQuality);
    return D3D_OK;
}

GfxResult cGfxDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t pool,
                                                  cGfxSurface** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // A plain surface is level 0 of a one-level texture made for it, so the size, format and pool
    // are checked by CreateTexture.
    cGfxTexture* texture = nullptr;
    GfxResult result = CreateTexture(width, height, 1, 0, format, pool, &texture);
    if (!GfxSucceeded(result))
        return result;
    result = texture->GetSurfaceLevel(0, surface);
    // The texture was only the way to the surface. This gives up the reference from CreateTexture,
    // also when no surface could be had.
    texture->Release();
    return result;
}

GfxResult cGfxDevice::CreateVertexDeclaration(const sGfxVertexElement* elements, cGfxVertexDeclaration** declaration)
{
    if (!elements || !declaration)
        return D3DERR_INVALIDCALL;
    *declaration = new cGfxVertexDeclaration(elements);
    return D3D_OK;
}

GfxResult cGfxDevice::GetBackBuffer(uint32_t swapChain, uint32_t index, cGfxSurface** surface)
{
    // There is one swap chain with one back buffer, so both indices must be 0. The reference added
    // below is the caller's to release.
    if (!surface || swapChain != 0 || index != 0 || !m_backBuffer)
        return D3DERR_INVALIDCALL;
    *surface = m_backBuffer.Get();
    (*surface)->AddRef();
    return D3D_OK;
}

GfxResult cGfxDevice::GetRenderTarget(uint32_t index, cGfxSurface** surface)
{
    if (!surface || index != 0)
        return D3DERR_INVALIDCALL;
    *surface = m_renderTarget.Get();
    if (!*surface)
        return D3DERR_NOTAVAILABLE;
    (*surface)->AddRef();
    return D3D_OK;
}

// Binds a new colour target and, as Direct3D does, resets the viewport and the scissor rectangle
// to its full size, so a caller wanting a smaller viewport must set it afterwards. Null is
// refused: a target can be replaced here but not removed.
GfxResult cGfxDevice::SetRenderTarget(uint32_t index, cGfxSurface* surface)
{
    if (index != 0 || !surface || surface->IsDepthStencil() || !surface->GetTexture()->IsRenderTarget())
        return D3DERR_INVALIDCALL;
    m_renderTarget.Reset(surface);
    uint32_t width, height;
    TargetSize(width, height);
    m_viewport = sGfxViewport();
    m_viewport.Width = width;
    m_viewport.Height = height;
    m_scissor = {0, 0, int32_t(width), int32_t(height)};
    m_framebufferDirty = m_fixedStatesDirty = true;
    return D3D_OK;
}

GfxResult cGfxDevice::GetDepthStencilSurface(cGfxSurface** surface)
{
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = m_depthStencil.Get();
    if (!*surface)
        return D3DERR_NOTAVAILABLE;
    (*surface)->AddRef();
    return D3D_OK;
}

// Null is allowed and unbinds the depth buffer; ApplyFixedStates then keeps the depth test off
// whatever D3DRS_ZENABLE says. Raising the framebuffer flag is enough for that, because
// ApplyFramebuffer raises the other one.
GfxResult cGfxDevice::SetDepthStencilSurface(cGfxSurface* surface)
{
    if (surface && !surface->IsDepthStencil())
        return D3DERR_INVALIDCALL;
    m_depthStencil.Reset(surface);
    m_framebufferDirty = true;
    return D3D_OK;
}

// Leaves the framebuffer bound for drawing, whatever it is wanted for; callers that mean to read
// from it bind it again as GL_READ_FRAMEBUFFER. A null or depth surface detaches the colour
// texture. The framebuffer used for draws is no longer bound after a call with another one, so
// m_framebufferDirty has to be raised.
void cGfxDevice::AttachSurface(unsigned int framebuffer, cGfxSurface* surface)
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    GLuint texture = surface && !surface->IsDepthStencil() ? surface->GetTexture()->Prepare() : 0;
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture,
                           texture ? GLint(surface->GetLevel()) : 0);
}

GfxResult cGfxDevice::GetRenderTargetData(cGfxSurface* renderTarget, cGfxSurface* destination)
{
    if (!renderTarget || !destination || renderTarget->IsDepthStencil() || destination->IsDepthStencil())
        return D3DERR_INVALIDCALL;
    sGfxSurfaceDesc from, to;
    renderTarget->GetDesc(from);
    destination->GetDesc(to);
    // The copy goes from a render target to system memory, texel for texel, so the two sizes must
    // agree.
    if (!renderTarget->GetTexture()->IsRenderTarget() || to.Pool != D3DPOOL_SYSTEMMEM || from.Width != to.Width ||
        from.Height != to.Height)
        return D3DERR_INVALIDCALL;
    AttachSurface(m_copyFramebuffers[0], renderTarget);
    // ReadFramebuffer is not told its source, so the framebuffer to read is bound beforehand.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_copyFramebuffers[0]);
    GfxResult result = destination->GetTexture()->ReadFramebuffer(destination->GetLevel());
    m_framebufferDirty = true;
    return result;
}

// Copies between two surfaces on the GPU, scaling when the rectangles differ in size; a null
// rectangle means the whole surface. The source must be in the default pool and the destination
// must be a render target. Two helper framebuffers are used, so the attachments of the drawing
// framebuffer stay as they are.
GfxResult cGfxDevice::StretchRect(cGfxSurface* source, const sGfxRect* sourceRect, cGfxSurface* destination,
                                  const sGfxRect* destinationRect, uint32_t filter)
{
    if (!source || !destination || source->IsDepthStencil() || destination->IsDepthStencil() ||
        !destination->GetTexture()->IsRenderTarget() || source->GetTexture()->GetPool() != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    sGfxSurfaceDesc from, to;
    source->GetDesc(from);
    destination->GetDesc(to);
    sGfxRect s = sourceRect ? *sourceRect : sGfxRect{0, 0, int32_t(from.Width), int32_t(from.Height)};
    sGfxRect d = destinationRect ? *destinationRect : sGfxRect{0, 0, int32_t(to.Width), int32_t(to.Height)};
    AttachSurface(m_copyFramebuffers[0], source);
    AttachSurface(m_copyFramebuffers[1], destination);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_copyFramebuffers[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_copyFramebuffers[1]);
    // A blit obeys the scissor test, which would cut it to the rectangle of some earlier draw.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom, GL_COLOR_BUFFER_BIT,
                      filter == D3DTEXF_POINT || filter == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
    m_framebufferDirty = m_fixedStatesDirty = true;
    return D3D_OK;
}

GfxResult cGfxDevice::SetViewport(const sGfxViewport& viewport)
{
    ++m_stateCalls;
    m_viewport = viewport;
    m_fixedStatesDirty = true;
    return D3D_OK;
}

GfxResult cGfxDevice::GetViewport(sGfxViewport& viewport) const
{
    viewport = m_viewport;
    return D3D_OK;
}

GfxResult cGfxDevice::SetScissorRect(const sGfxRect& rect)
{
    ++m_stateCalls;
    m_scissor = rect;
    m_fixedStatesDirty = true;
    return D3D_OK;
}

GfxResult cGfxDevice::GetScissorRect(sGfxRect& rect) const
{
    rect = m_scissor;
    return D3D_OK;
}

GfxResult cGfxDevice::SetRenderState(uint32_t state, uint32_t value)
{
    // Counted before the checks, so refused and repeated calls are included, here and in the other
    // setters that count.
    ++m_stateCalls;
    if (state >= GFX_RENDER_STATE_COUNT)
        return D3DERR_INVALIDCALL;
    // Callers repeat states freely (the engine sets one before every draw); only a
    // change makes the next draw apply the fixed states again.
    if (m_renderStates[state] != value) {
        m_renderStates[state] = value;
        m_fixedStatesDirty = true;
    }
    return D3D_OK;
}

GfxResult cGfxDevice::GetRenderState(uint32_t state, uint32_t* value) const
{
    if (state >= GFX_RENDER_STATE_COUNT || !value)
        return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return D3D_OK;
}

// No dirty flag is needed: BindTexture sends a sampler's states to GL each time it binds a
// texture.
GfxResult cGfxDevice::SetSamplerState(uint32_t sampler, uint32_t state, uint32_t value)
{
    ++m_stateCalls;
    if (sampler >= GFX_MAX_SAMPLERS || state >= GFX_SAMPLER_STATE_COUNT)
        return D3DERR_INVALIDCALL;
    m_samplerStates[sampler][state] = value;
    return D3D_OK;
}

GfxResult cGfxDevice::GetSamplerState(uint32_t sampler, uint32_t state, uint32_t* value) const
{
    if (sampler >= GFX_MAX_SAMPLERS || state >= GFX_SAMPLER_STATE_COUNT || !value)
        return D3DERR_INVALIDCALL;
    *value = m_samplerStates[sampler][state];
    return D3D_OK;
}

GfxResult cGfxDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value)
{
    ++m_stateCalls;
    if (stage >= GFX_MAX_STAGES || state >= GFX_STAGE_STATE_COUNT)
        return D3DERR_INVALIDCALL;
    m_stageStates[stage][state] = value;
    return D3D_OK;
}

GfxResult cGfxDevice::GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) const
{
    if (stage >= GFX_MAX_STAGES || state >= GFX_STAGE_STATE_COUNT || !value)
        return D3DERR_INVALIDCALL;
    *value = m_stageStates[stage][state];
    return D3D_OK;
}

GfxResult cGfxDevice::SetTexture(uint32_t stage, cGfxTexture* texture)
{
    ++m_stateCalls;
    if (stage >= GFX_MAX_SAMPLERS)
        return D3DERR_INVALIDCALL;
    // As in Direct3D, textures in system or scratch memory cannot be drawn from. Null passes and
    // empties the stage.
    if (texture && (texture->GetPool() == D3DPOOL_SYSTEMMEM || texture->GetPool() == D3DPOOL_SCRATCH))
        return D3DERR_INVALIDCALL;
    m_textures[stage].Reset(texture);
    return D3D_OK;
}

// An empty stage succeeds with null, unlike GetRenderTarget, which answers an empty binding with
// D3DERR_NOTAVAILABLE. A texture handed out carries a reference the caller must release.
GfxResult cGfxDevice::GetTexture(uint32_t stage, cGfxTexture** texture) const
{
    if (stage >= GFX_MAX_SAMPLERS || !texture)
        return D3DERR_INVALIDCALL;
    *texture = m_textures[stage].Get();
    if (*texture)
        (*texture)->AddRef();
    return D3D_OK;
}

// World, view and projection are single matrices, while the texture matrices are numbered in a
// row: D3DTS_TEXTURE0 + 2 goes to m_textureMatrices[2]. Blend matrices are accepted but not
// stored, so GetTransform refuses them.
GfxResult cGfxDevice::SetTransform(uint32_t state, const sGfxMatrix& matrix)
{
    ++m_stateCalls;
    if (state == D3DTS_WORLD)
        m_world = matrix;
    else if (state == D3DTS_VIEW)
        m_view = matrix;
    else if (state == D3DTS_PROJECTION)
        m_projection = matrix;
    else if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + GFX_MAX_STAGES)
        m_textureMatrices[state - D3DTS_TEXTURE0] = matrix;
    else if (state <= D3DTS_WORLDMATRIX(255))
        return D3D_OK;  // blend matrices: skinning runs on the CPU (no blend matrices are offered)
    else
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

GfxResult cGfxDevice::GetTransform(uint32_t state, sGfxMatrix& matrix) const
{
    if (state == D3DTS_WORLD)
        matrix = m_world;
    else if (state == D3DTS_VIEW)
        matrix = m_view;
    else if (state == D3DTS_PROJECTION)
        matrix = m_projection;
    else if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + GFX_MAX_STAGES)
        matrix = m_textureMatrices[state - D3DTS_TEXTURE0];
    else
        return D3DERR_INVALIDCALL;
    return D3D_OK;
}

GfxResult cGfxDevice::SetMaterial(const sGfxMaterial& material)
{
    ++m_stateCalls;
    m_material = material;
    return D3D_OK;
}

GfxResult cGfxDevice::GetMaterial(sGfxMaterial& material) const
{
    material = m_material;
    return D3D_OK;
}

// Replaces the light's values and not its enabled flag: a light that is on stays on with the new
// values. A type outside point to directional is refused before a slot is made.
GfxResult cGfxDevice::SetLight(uint32_t index, const sGfxLight& light)
{
    ++m_stateCalls;
    if (light.Type < D3DLIGHT_POINT || light.Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    m_lights[index].light = light;
    return D3D_OK;
}

GfxResult cGfxDevice::GetLight(uint32_t index, sGfxLight& light) const
{
    auto found = m_lights.find(index);
    if (found == m_lights.end())
        return D3DERR_INVALIDCALL;
    light = found->second.light;
    return D3D_OK;
}

GfxResult cGfxDevice::LightEnable(uint32_t index, bool enable)
{
    ++m_stateCalls;
    auto found = m_lights.find(index);
    if (found == m_lights.end()) {
        // Enabling a light never set gives the default white directional light.
        sLight slot;
        slot.light.Type = D3DLIGHT_DIRECTIONAL;
        slot.light.Diffuse = {1, 1, 1, 0};
        slot.light.Direction = {0, 0, 1};
        found = m_lights.emplace(index, slot).first;
    }
    // Reached for a new slot too, so disabling a light that was not set also creates one, and
    // GetLight finds it from then on.
    found->second.enabled = enable;
    return D3D_OK;
}

GfxResult cGfxDevice::GetLightEnable(uint32_t index, bool* enabled) const
{
    auto found = m_lights.find(index);
    if (found == m_lights.end() || !enabled)
        return D3DERR_INVALIDCALL;
    *enabled = found->second.enabled;
    return D3D_OK;
}

// Null is the one value accepted; a program reaches a draw through m_programPass instead.
GfxResult cGfxDevice::SetVertexShader(const void* shader)
{
    return shader ? D3DERR_INVALIDCALL : D3D_OK;
}

GfxResult cGfxDevice::SetPixelShader(const void* shader)
{
    return shader ? D3DERR_INVALIDCALL : D3D_OK;
}

// A vertex format code is turned into a declaration once and kept under that code, so setting it
// again costs a lookup. The lookup leaves an empty entry for a new code, which is then filled.
// m_declaration shares the kept object, and SetVertexDeclaration replaces the same member, so the
// later of the two calls decides.
GfxResult cGfxDevice::SetFVF(uint32_t fvf)
{
    ++m_stateCalls;
    cGfxRef<cGfxVertexDeclaration>& declaration = m_fvfDeclarations[fvf];
    if (!declaration)
        declaration.Adopt(new cGfxVertexDeclaration(GfxFvfElements(fvf)));
    m_declaration = declaration;
    return D3D_OK;
}

GfxResult cGfxDevice::SetVertexDeclaration(cGfxVertexDeclaration* declaration)
{
    ++m_stateCalls;
    m_declaration.Reset(declaration);
    return D3D_OK;
}

// The offset is in bytes and is added to each element's own offset when the attributes are set up.
// A null buffer empties the stream, and a draw then skips the elements that read from it.
GfxResult cGfxDevice::SetStreamSource(uint32_t stream, cGfxVertexBuffer* buffer, uint32_t offset, uint32_t stride)
{
    ++m_stateCalls;
    if (stream >= GFX_MAX_STREAMS)
        return D3DERR_INVALIDCALL;
    m_streams[stream].buffer.Reset(buffer);
    m_streams[stream].offset = offset;
    m_streams[stream].stride = stride;
    return D3D_OK;
}

GfxResult cGfxDevice::SetIndices(cGfxIndexBuffer* buffer)
{
    ++m_stateCalls;
    m_indices.Reset(buffer);
    return D3D_OK;
}

// Attaches the current target and depth surface to the device's framebuffer and records whether it
// can be drawn into. The flag is lowered before that check, so an unusable target is logged once
// per change and not at each draw. The fixed states are marked afterwards because blending and the
// depth test depend on which surfaces are bound.
void cGfxDevice::ApplyFramebuffer()
{
    if (!m_framebufferDirty)
        return;
    m_framebufferDirty = false;
    AttachSurface(m_framebuffer, m_renderTarget.Get());
    GLuint depth = m_depthStencil ? m_depthStencil->PrepareDepth() : 0;
    sGfxSurfaceDesc desc;
    const bool stencil = m_depthStencil && GfxSucceeded(m_depthStencil->GetDesc(desc)) && desc.Format == D3DFMT_D24S8;
    // Depth and stencil are both detached first. Going from D24S8 to D16 sets just the depth
    // attachment, and the old stencil would otherwise stay attached beside it.
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth);
    // A target or depth buffer the driver could not make leaves nothing to draw into.
    const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    m_framebufferComplete = status == GL_FRAMEBUFFER_COMPLETE;
    if (!m_framebufferComplete)
        PLATFORM_LOG_ERROR("the render target cannot be drawn into (framebuffer status %#x): draws and clears are refused",
                  unsigned(status));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    m_fixedStatesDirty = true;
}

// Sends the whole group of recorded states, whichever one changed. A setter for a state handled
// here must raise m_fixedStatesDirty, or the value waits until something else does.
void cGfxDevice::ApplyFixedStates()
{
    if (!m_fixedStatesDirty)
        return;
    m_fixedStatesDirty = false;
    const uint32_t* rs = m_renderStates;
    glViewport(GLint(m_viewport.X), GLint(m_viewport.Y), GLsizei(m_viewport.Width), GLsizei(m_viewport.Height));
    glDepthRange(m_viewport.MinZ, m_viewport.MaxZ);
    if (rs[D3DRS_SCISSORTESTENABLE]) {
        glEnable(GL_SCISSOR_TEST);
        // An inverted rectangle becomes an empty one; GL would reject a negative size and keep the
        // previous scissor.
        glScissor(m_scissor.left, m_scissor.top, std::max(0, m_scissor.right - m_scissor.left),
                  std::max(0, m_scissor.bottom - m_scissor.top));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Switching the GL depth test off also stops depth writes, so the mask set below has no effect
    // then.
    const bool depth = rs[D3DRS_ZENABLE] != 0 && m_depthStencil;
    if (depth)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    glDepthFunc(CompareFunction(rs[D3DRS_ZFUNC]));

    if (rs[D3DRS_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        const bool separate = rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0;
        // Formats without alpha are stored with an alpha channel that blending must not see.
        sGfxSurfaceDesc target;
        const bool opaque = m_renderTarget && GfxSucceeded(m_renderTarget->GetDesc(target)) &&
                            !FormatHasAlpha(target.Format);
        auto blendFactor = [opaque](uint32_t blend, bool colour) {
            return BlendFactor(opaque ? WithOpaqueDestination(blend, colour) : blend);
        };
        // Without separate alpha blending the alpha channel reuses the colour factors, still
        // marked as alpha so that D3DBLEND_SRCALPHASAT gets its alpha meaning. On an opaque target
        // a source factor of DESTALPHA becomes GL_ONE.
        glBlendFuncSeparate(blendFactor(rs[D3DRS_SRCBLEND], true), blendFactor(rs[D3DRS_DESTBLEND], true),
                            blendFactor(separate ? rs[D3DRS_SRCBLENDALPHA] : rs[D3DRS_SRCBLEND], false),
                            blendFactor(separate ? rs[D3DRS_DESTBLENDALPHA] : rs[D3DRS_DESTBLEND], false));
        glBlendEquationSeparate(BlendEquation(rs[D3DRS_BLENDOP]),
                                BlendEquation(separate ? rs[D3DRS_BLENDOPALPHA] : rs[D3DRS_BLENDOP]));
        float factor[4];
        GfxUnpackColor(rs[D3DRS_BLENDFACTOR], factor);
        glBlendColor(factor[0], factor[1], factor[2], factor[3]);
    } else {
        glDisable(GL_BLEND);
    }
    // Rows are stored as the original addresses them, so its clockwise is GL's counter-clockwise.
    glFrontFace(GL_CCW);
    if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // With counter-clockwise as front, D3DCULL_CW removes GL's front faces and D3DCULL_CCW,
        // the default, its back faces.
        glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_FRONT : GL_BACK);
    }
    const uint32_t mask = rs[D3DRS_COLORWRITEENABLE];
    // Bits 0 to 3 stand for red, green, blue and alpha: a mask of 7 writes the colour and leaves
    // alpha alone.
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    if (rs[D3DRS_STENCILENABLE]) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(CompareFunction(rs[D3DRS_STENCILFUNC]), GLint(rs[D3DRS_STENCILREF]), rs[D3DRS_STENCILMASK]);
        glStencilOp(StencilOperation(rs[D3DRS_STENCILFAIL]), StencilOperation(rs[D3DRS_STENCILZFAIL]),
                    StencilOperation(rs[D3DRS_STENCILPASS]));
        glStencilMask(rs[D3DRS_STENCILWRITEMASK]);
    } else {
        glDisable(GL_STENCIL_TEST);
    }
    glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                     : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                               : GL_FILL);
    const float bias = GfxAsFloat(rs[D3DRS_DEPTHBIAS]);
    const float slope = GfxAsFloat(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    if (bias != 0.0f || slope != 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Direct3D gives the bias as a depth value, GL wants it in smallest steps of the depth
        // buffer. 16777216 is 2^24, the steps of a 24-bit buffer, so a bias of 0.0001 becomes
        // about 1678 units.
        glPolygonOffset(slope, bias * 16777216.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Binds the texture of stage i and writes the recorded sampler states into that unit's sampler
// object, which overrides the filtering set on the texture itself. The stage must hold a texture,
// and i must be below GFX_MAX_STAGES, the number of sampler objects made in Create.
void cGfxDevice::BindTexture(int i)
{
    // Selected before Prepare, so that whatever it binds lands on unit i.
    glActiveTexture(GLenum(GL_TEXTURE0 + i));
    m_textures[i]->Prepare();
    const uint32_t* ss = m_samplerStates[i];
    GLuint sampler = m_samplers[i];
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressMode(ss[D3DSAMP_ADDRESSU]));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressMode(ss[D3DSAMP_ADDRESSV]));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, AddressMode(ss[D3DSAMP_ADDRESSW]));
    // Anisotropic ranks above linear, so it counts as linear here and gets its extra samples from
    // the anisotropy set further down.
    const bool minLinear = ss[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    // GL folds two filters into one value: linear within a level and point between levels gives
    // GL_LINEAR_MIPMAP_NEAREST. With D3DTEXF_NONE between levels the plain filter stays and no
    // smaller level is read.
    GLint minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
    if (ss[D3DSAMP_MIPFILTER] == D3DTEXF_POINT)
        minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else if (ss[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR)
        minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        ss[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    if (m_anisotropic) {
        const bool anisotropic =
            ss[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC || ss[D3DSAMP_MAGFILTER] == D3DTEXF_ANISOTROPIC;
        // Setting 1 switches the effect off again for a sampler that no longer asks for it. A
        // recorded 0 is raised to 1, as GL rejects smaller values.
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            anisotropic ? float(std::max(1u, ss[D3DSAMP_MAXANISOTROPY])) : 1.0f);
    }
    float border[4];
    GfxUnpackColor(ss[D3DSAMP_BORDERCOLOR], border);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, GfxAsFloat(ss[D3DSAMP_MIPMAPLODBIAS]));
    // Direct3D's largest level allowed is GL's lower limit on the level of detail: 2 keeps levels
    // 0 and 1 from being used.
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, float(ss[D3DSAMP_MAXMIPLEVEL]));
    glBindSampler(GLuint(i), sampler);
}

// Readies a draw that uses m_programPass instead of the fixed functions: the pass is given the
// viewport size, raised to at least 1 x 1 so that it does not receive a zero, and then the
// textures it samples are bound. False, when the pass cannot be used, makes PrepareDraw refuse the
// draw.
bool cGfxDevice::UseProgramPass()
{
    if (!m_programPass->Use(float(std::max(1u, m_viewport.Width)), float(std::max(1u, m_viewport.Height))))
        return false;
    // Stages the program samples without a texture read nothing, as on the original.
    const uint32_t stages = m_programPass->SamplerStages();
    for (int i = 0; i < GFX_MAX_STAGES; ++i) {
        // The stages come as bits: a value of 5 means stages 0 and 2.
        if (!(stages & (1u << i)))
            continue;
        if (m_textures[i]) {
            BindTexture(i);
        } else {
            glActiveTexture(GLenum(GL_TEXTURE0 + i));
            glBindTexture(GL_TEXTURE_2D, 0);
        }
    }
    // Unit 0 is selected again, so that texture work done later does not replace the binding of
    // the last stage.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// Brings GL to the state a draw needs: framebuffer, fixed states, program and textures, then
// vertex attributes. False means that nothing may be drawn. With clientVertices, clientSize bytes
// are copied into a GL buffer and the elements of stream 0 read from it; otherwise the bound
// vertex buffers are used. The framebuffer goes before the fixed states because attaching a new
// target raises their flag. An index buffer is left to the caller, who must bind it afterwards.
bool cGfxDevice::PrepareDraw(const uint8_t* clientVertices, uint32_t clientStride, uint64_t clientSize)
{
    if (m_lost || !m_declaration || !m_renderTarget)
        return false;
    ApplyFramebuffer();
    if (!m_framebufferComplete)
        return false;
    // ApplyFramebuffer returns early while its flag is down, so the binding is made sure of here
    // for each draw.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    ApplyFixedStates();
    if (m_programPass) {
        if (!UseProgramPass())
            return false;
    } else if (!UseFixedFunction()) {
        return false;
    }

    glBindVertexArray(m_vertexArray);
    if (clientVertices) {
        glBindBuffer(GL_ARRAY_BUFFER, m_clientVertexBuffer);
        // GL copies the vertices during this call, so the caller may reuse its memory as soon as
        // the draw returns.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(clientSize), clientVertices, GL_STREAM_DRAW);
    }
    // No stream has this number, so the first element binds its buffer; neighbouring elements of
    // the same stream then share one bind.
    GLuint boundStream = GLuint(-1);
    uint32_t read = 0;
    for (const sGfxVertexElement& element : m_declaration->GetElements()) {
        const int location = AttributeLocation(element);
        if (location < 0 || element.Stream >= GFX_MAX_STREAMS)
            continue;
        uint32_t stride = clientStride;
        uintptr_t offset = element.Offset;
        if (!clientVertices) {
            const sStream& stream = m_streams[element.Stream];
            // An element whose stream is empty stays out of read, so its attribute is switched off
            // and the draw goes on without it.
            if (!stream.buffer)
                continue;
            if (boundStream != element.Stream) {
                glBindBuffer(GL_ARRAY_BUFFER, stream.buffer->Prepare());
                boundStream = element.Stream;
            }
            stride = stream.stride;
            // A stream offset of 64 and an element at 12 give byte 76 of the buffer.
            offset += stream.offset;
        } else if (element.Stream != 0) {
            continue;
        }
        if (AttributePointer(GLuint(location), element.Type, GLsizei(stride), offset))
            read |= 1u << location;
    }
    // Only the vertex array's switches that change are thrown.
    for (GLuint location = 0; location < GFX_ATTRIBUTE_COUNT; ++location) {
        const uint32_t bit = 1u << location;
        // With 0101 enabled and 0011 read the difference is 0110: location 1 is switched on and
        // location 2 off. This holds as long as m_enabledAttributes matches the vertex array, so
        // its switches must not be thrown elsewhere.
        if ((read ^ m_enabledAttributes) & bit)
            (read & bit) ? glEnableVertexAttribArray(location) : glDisableVertexAttribArray(location);
    }
    m_enabledAttributes = read;
    return true;
}

// An index size of 0 means a draw without indices that starts at firstVertex. Otherwise
// indexOffset is a byte offset into the bound index buffer, and GL adds baseVertex to each index.
// The count is narrowed to a signed 32-bit number here, so callers have to keep it within
// kMaxDrawCount first.
void cGfxDevice::Draw(uint32_t type, uint32_t primitiveCount, const void* indexOffset, uint32_t indexSize,
                      int32_t baseVertex, uint32_t firstVertex)
{
    const GLsizei count = GLsizei(VertexCount(type, primitiveCount));
    if (indexSize)
        glDrawElementsBaseVertex(PrimitiveMode(type), count, indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                 indexOffset, baseVertex);
    else
        glDrawArrays(PrimitiveMode(type), GLint(firstVertex), count);
}

// Gives the end of the bytes a draw reads from a stream, or 0 when the declaration reads nothing
// from it. The last vertex counts up to its furthest used element: 3 vertices of stride 24 with a
// 4-byte element at 12 need 2 * 24 + 16 = 64 bytes, not 72. The count must be at least 1, which
// both callers see to.
uint64_t cGfxDevice::BytesRead(uint32_t stream, uint64_t first, uint64_t count, uint32_t stride) const
{
    // Callers keep first + count within 2^32, so the product stays within 64 bits.
    uint64_t end = 0;
    for (const sGfxVertexElement& element : m_declaration->GetElements())
        if (element.Stream == stream && AttributeLocation(element) >= 0)
            end = std::max(end, (first + count - 1) * stride + element.Offset + GfxDeclTypeSize(element.Type));
    return end;
}

// Checks the bound streams before a draw, since reading past the end of a GL buffer has no defined
// result. An empty stream passes, as PrepareDraw skips its elements. The draw's name is there for
// the log line.
bool cGfxDevice::StreamsHold(const char* draw, int64_t first, uint64_t count) const
{
    if (!m_declaration)
        return false;
    // Vertex numbers beyond 32 bits are outside every buffer (and would overflow below).
    if (first < 0 || count == 0 || count > kMaxDrawCount || uint64_t(first) + count > 0x100000000u) {
        PLATFORM_LOG_ERROR("%s refused: no buffer holds vertices %lld + %llu", draw, static_cast<long long>(first),
                  static_cast<unsigned long long>(count));
        return false;
    }
    for (uint32_t index = 0; index < GFX_MAX_STREAMS; ++index) {
        const sStream& stream = m_streams[index];
        if (!stream.buffer)
            continue;
        const uint64_t end = BytesRead(index, uint64_t(first), count, stream.stride);
        // An end of 0 marks a stream the declaration does not read, which passes however small its
        // buffer is. The sum is made in 64 bits, so a large offset cannot wrap past the check.
        if (end > 0 && stream.offset + end > stream.buffer->GetSize()) {
            PLATFORM_LOG_ERROR("%s refused: vertices %lld + %llu need %llu bytes of stream %u, which holds %u", draw,
                      static_cast<long long>(first), static_cast<unsigned long long>(count),
                      static_cast<unsigned long long>(stream.offset + end), unsigned(index),
                      unsigned(stream.buffer->GetSize()));
            return false;
        }
    }
    return true;
}

// Checks that the vertex format fits the stride the caller gave. A 12-byte position with a stride
// of 8 makes 3 vertices need 2 * 8 + 12 = 28 bytes where the array has 24, so the draw is refused.
bool cGfxDevice::ClientVerticesHold(const char* draw, uint64_t count, uint32_t stride) const
{
    if (!m_declaration)
        return false;
    // The largest value stands for a count of 0 or one beyond kMaxDrawCount: the comparison below
    // then refuses it, and BytesRead is not called with a count it cannot take.
    const uint64_t end = count > 0 && count <= kMaxDrawCount ? BytesRead(0, 0, count, stride) : UINT64_MAX;
    if (end > count * stride) {
        PLATFORM_LOG_ERROR("%s refused: %llu vertices of %u bytes do not hold the vertex format", draw,
                  static_cast<unsigned long long>(count), unsigned(stride));
        return false;
    }
    return true;
}

GfxResult cGfxDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount)
{
    // Zero primitives succeed without drawing, whereas the two UP draws refuse them.
    if (primitiveCount == 0)
        return D3D_OK;
    // The range check runs first, so a draw that would leave its buffers causes no GL work.
    if (!StreamsHold("DrawPrimitive", startVertex, VertexCount(type, primitiveCount)) || !PrepareDraw(nullptr, 0, 0))
        return D3DERR_INVALIDCALL;
    Draw(type, primitiveCount, nullptr, 0, 0, startVertex);
    return D3D_OK;
}

// Draws from the bound index and vertex buffers after checking both. With baseVertex 100, minIndex
// 4 and vertexCount 20 the streams must hold vertices 104 to 123. That sum is made in signed 64
// bits, so a base vertex that leads below 0 is refused instead of wrapping.
GfxResult cGfxDevice::DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t vertexCount,
                                           uint32_t startIndex, uint32_t primitiveCount)
{
    if (primitiveCount == 0)
        return D3D_OK;
    if (!m_indices)
        return D3DERR_INVALIDCALL;
    const uint32_t indexSize = m_indices->GetIndexSize();
    const uint64_t indexCount = VertexCount(type, primitiveCount);
    // A buffer size fits 32 bits and an index takes at least 2 bytes, so a count that passes is at
    // most 0x7FFFFFFF. That is kMaxDrawCount, and no separate test is needed before Draw.
    if ((uint64_t(startIndex) + indexCount) * indexSize > m_indices->GetSize()) {
        PLATFORM_LOG_ERROR("DrawIndexedPrimitive refused: indices %u + %llu are outside the index buffer of %u bytes",
                  unsigned(startIndex), static_cast<unsigned long long>(indexCount), unsigned(m_indices->GetSize()));
        return D3DERR_INVALIDCALL;
    }
    // The indices promise to stay within [minIndex, minIndex + vertexCount) from the base vertex.
    if (!StreamsHold("DrawIndexedPrimitive", int64_t(baseVertex) + minIndex, vertexCount) ||
        !PrepareDraw(nullptr, 0, 0))
        return D3DERR_INVALIDCALL;
    // The index binding belongs to the vertex array, so it is made after PrepareDraw has bound
    // that. Prepare uploads through GL_COPY_WRITE_BUFFER and leaves this binding alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices->Prepare());
    // startIndex counts indices while GL wants bytes: 30 with two-byte indices becomes 60.
    Draw(type, primitiveCount, reinterpret_cast<const void*>(uintptr_t(startIndex) * indexSize), indexSize, baseVertex,
         0);
    return D3D_OK;
}

GfxResult cGfxDevice::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride)
{
    if (!vertices || primitiveCount == 0)
        return D3DERR_INVALIDCALL;
    const uint64_t count = VertexCount(type, primitiveCount);
    const bool ready = ClientVerticesHold("DrawPrimitiveUP", count, stride) &&
                       PrepareDraw(static_cast<const uint8_t*>(vertices), stride, count * stride);
    // Stream 0 and the indices are emptied whether or not the draw is ready, so a caller must set
    // them again before its next draw from buffers. The vertices are in their own GL buffer by now
    // and are not affected.
    m_streams[0] = sStream();
    m_indices.Reset(nullptr);
    if (!ready)
        return D3DERR_INVALIDCALL;
    Draw(type, primitiveCount, nullptr, 0, 0, 0);
    return D3D_OK;
}

GfxResult cGfxDevice::DrawIndexedPrimitiveUP(uint32_t type, uint32_t minIndex, uint32_t vertexCount,
                                             uint32_t primitiveCount, const void* indices, uint32_t indexFormat,
                                             const void* vertices, uint32_t stride)
{
    if (!vertices || !indices || primitiveCount == 0)
        return D3DERR_INVALIDCALL;
    const uint32_t indexSize = indexFormat == D3DFMT_INDEX32 ? 4 : 2;
    const uint64_t indexCount = VertexCount(type, primitiveCount);
    // The vertex array starts at vertex 0, so everything up to the last usable index is checked
    // and copied: minIndex 4 and vertexCount 20 give 24 vertices.
    const uint64_t vertexEnd = uint64_t(minIndex) + vertexCount;
    if (indexCount > kMaxDrawCount)
        PLATFORM_LOG_ERROR("DrawIndexedPrimitiveUP refused: %llu indices are more than a draw takes",
                  static_cast<unsigned long long>(indexCount));
    // The order of these tests matters: PrepareDraw copies vertexEnd * stride bytes from the
    // caller, so the counts and the vertex format have to pass first.
    const bool ready = indexCount <= kMaxDrawCount && ClientVerticesHold("DrawIndexedPrimitiveUP", vertexEnd, stride) &&
                       PrepareDraw(static_cast<const uint8_t*>(vertices), stride, vertexEnd * stride);
    m_streams[0] = sStream();
    m_indices.Reset(nullptr);
    if (!ready)
        return D3DERR_INVALIDCALL;
    // Bound after PrepareDraw for the sake of the vertex array, as in DrawIndexedPrimitive. The
    // copied indices start at byte 0 of this buffer, hence the null offset in the draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_clientIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * indexSize), indices, GL_STREAM_DRAW);
    Draw(type, primitiveCount, nullptr, indexSize, 0, 0);
    return D3D_OK;
}
