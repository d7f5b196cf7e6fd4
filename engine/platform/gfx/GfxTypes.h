// Values and records of the device layer. The numbers are the ones the
// engine's data and code were written against (formats, state ids, operations),
// so that states read from content keep their meaning.
#pragma once

#include <cstdint>

// Named ahead of its definition because sGfxPresentParameters holds just a pointer to it; code
// that uses the window itself needs the full type.
class cPlatformWindow;

using GfxResult = int32_t;

// Zero and positive codes are successes. The failure codes have their top bit set, so converting
// them to int32_t makes them negative, which is what GfxSucceeded relies on.
constexpr GfxResult D3D_OK = 0;
constexpr GfxResult S_FALSE_RESULT = 1;
constexpr GfxResult D3DERR_DEVICELOST = int32_t(0x88760868u);
constexpr GfxResult D3DERR_DEVICENOTRESET = int32_t(0x88760869u);
constexpr GfxResult D3DERR_NOTAVAILABLE = int32_t(0x8876086Au);
constexpr GfxResult D3DERR_INVALIDCALL = int32_t(0x8876086Cu);
constexpr GfxResult E_OUTOFMEMORY_RESULT = int32_t(0x8007000Eu);

// Tests the sign and not equality with D3D_OK, so S_FALSE_RESULT (1) counts as success while
// 0x8876086C, negative as an int32_t, counts as failure.
inline bool GfxSucceeded(GfxResult result) { return result >= 0; }

// Packs the first character into the lowest byte, so the code written low byte first spells its
// characters in order: 'D','X','T','1' gives 0x31545844. The uint8_t casts keep a negative char
// from spreading its sign bits over the other bytes.
constexpr uint32_t GfxFourCc(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
           (uint32_t(uint8_t(d)) << 24);
}

// Mixes small numbers with four-character codes, so the values are sparse and can't index a table
// directly. The names list channels from the high bits down: D3DFMT_A8R8G8B8 lies in little-endian
// memory as blue, green, red, alpha.
enum eGfxFormat : uint32_t
{
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_A8 = 28,
    D3DFMT_X4R4G4B4 = 30,
    D3DFMT_L8 = 50,
    D3DFMT_D24S8 = 75,
    D3DFMT_D16 = 80,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
    // The compressed formats share their value with the code stored in a DDS header, which lets
    // the DDS table use the same constant for both columns.
    D3DFMT_DXT1 = GfxFourCc('D', 'X', 'T', '1'),
    D3DFMT_DXT3 = GfxFourCc('D', 'X', 'T', '3'),
    D3DFMT_DXT5 = GfxFourCc('D', 'X', 'T', '5'),
};

// A single choice, not a set of bits. In Direct3D 9 resources in the default pool must be released
// before a device reset, while managed ones survive it.
enum eGfxPool : uint32_t
{
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
    D3DPOOL_SCRATCH = 3,
};

// Bits to be ORed together. The unnamed enums here have uint32_t as their fixed type, so combined
// values go into the uint32_t Usage field without a cast.
enum : uint32_t
{
    D3DUSAGE_RENDERTARGET = 0x1,
    D3DUSAGE_DEPTHSTENCIL = 0x2,
    D3DUSAGE_WRITEONLY = 0x8,
    D3DUSAGE_DYNAMIC = 0x200,
    D3DUSAGE_AUTOGENMIPMAP = 0x400,
};

// Bits for a lock call. By Direct3D convention D3DLOCK_DISCARD gives up the old contents and
// D3DLOCK_NOOVERWRITE promises to leave alone data already in use by earlier draws, so neither
// suits code that reads back what it locked.
enum : uint32_t
{
    D3DLOCK_READONLY = 0x10,
    D3DLOCK_NOSYSLOCK = 0x800,
    D3DLOCK_NOOVERWRITE = 0x1000,
    D3DLOCK_DISCARD = 0x2000,
};

// Independent bits: clearing colour, depth and stencil together is 0x1 | 0x2 | 0x4 = 7.
enum : uint32_t
{
    D3DCLEAR_TARGET = 0x1,
    D3DCLEAR_ZBUFFER = 0x2,
    D3DCLEAR_STENCIL = 0x4,
};

// The kind decides how many vertices a primitive count needs: ten triangles take 30 vertices as a
// list but 12 as a strip or fan, and ten lines take 20 as a list but 11 as a strip.
enum eGfxPrimitiveType : uint32_t
{
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Flexible vertex format bits.
enum : uint32_t
{
    // The position kinds are values of one field, not separate bits: D3DFVF_XYZB1 (0x006) contains
    // the bits of both D3DFVF_XYZ and D3DFVF_XYZRHW. Mask with D3DFVF_POSITION_MASK and compare
    // the whole result; testing a single bit gives false matches.
    D3DFVF_XYZ = 0x002,
    D3DFVF_XYZRHW = 0x004,
    D3DFVF_XYZB1 = 0x006,
    D3DFVF_XYZB2 = 0x008,
    D3DFVF_XYZB3 = 0x00A,
    D3DFVF_XYZB4 = 0x00C,
    D3DFVF_XYZB5 = 0x00E,
    // Reaches outside the low nibble, which is why the position mask is 0x400E and not 0x00E.
    D3DFVF_XYZW = 0x4002,
    D3DFVF_POSITION_MASK = 0x400E,
    D3DFVF_NORMAL = 0x010,
    D3DFVF_PSIZE = 0x020,
    D3DFVF_DIFFUSE = 0x040,
    D3DFVF_SPECULAR = 0x080,
    // Bits 8 to 11 hold a number of texture sets, not one flag per set. ORing D3DFVF_TEX1 with
    // D3DFVF_TEX2 therefore reads as three sets.
    D3DFVF_TEXCOUNT_MASK = 0xF00,
    D3DFVF_TEXCOUNT_SHIFT = 8,
    D3DFVF_TEX1 = 0x100,
    D3DFVF_TEX2 = 0x200,
    D3DFVF_TEX3 = 0x300,
    D3DFVF_TEX4 = 0x400,
    // These two bits turn the last beta into packed matrix indices. They matter only together with
    // one of the D3DFVF_XYZB kinds.
    D3DFVF_LASTBETA_UBYTE4 = 0x1000,
    D3DFVF_LASTBETA_D3DCOLOR = 0x8000,
};
// Size code of texture set `set` (0: two floats, 1: three, 2: four, 3: one).
constexpr uint32_t D3DFVF_TEXCOORDSIZE1(int set) { return 3u << (set * 2 + 16); }
// Two bits per set, starting at bit 16: set 1 with three floats gives 1 << 18 = 0x40000. Two
// floats have code 0, so sets of the usual size need nothing ORed in.
constexpr uint32_t D3DFVF_TEXCOORDSIZE3(int set) { return 1u << (set * 2 + 16); }
// Sets 0 to 7 fill bits 16 to 31; a higher set would shift past the 32-bit value. Four floats in
// set 0 give 0x20000.
constexpr uint32_t D3DFVF_TEXCOORDSIZE4(int set) { return 2u << (set * 2 + 16); }

// Stored in one byte of sGfxVertexElement. Values 13 and 14 have no name here, and GfxDeclTypeSize
// gives 0 for them. A new type needs its size added there, or the elements after it get wrong
// offsets.
enum eGfxDeclType : uint8_t
{
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    D3DDECLTYPE_D3DCOLOR = 4,
    D3DDECLTYPE_UBYTE4 = 5,
    D3DDECLTYPE_SHORT2 = 6,
    D3DDECLTYPE_SHORT4 = 7,
    D3DDECLTYPE_UBYTE4N = 8,
    D3DDECLTYPE_SHORT2N = 9,
    D3DDECLTYPE_SHORT4N = 10,
    D3DDECLTYPE_USHORT2N = 11,
    D3DDECLTYPE_USHORT4N = 12,
    D3DDECLTYPE_FLOAT16_2 = 15,
    D3DDECLTYPE_FLOAT16_4 = 16,
    D3DDECLTYPE_UNUSED = 17,
};

// The meaning of an element, paired with UsageIndex to tell repeats apart: diffuse is COLOR 0 and
// specular is COLOR 1. POSITIONT marks positions that are already transformed.
enum eGfxDeclUsage : uint8_t
{
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
    D3DDECLUSAGE_FOG = 11,
};

// One entry of a vertex layout, eight bytes without padding. Offset counts bytes from the start of
// the vertex within its Stream; Type holds an eGfxDeclType and Usage an eGfxDeclUsage, kept as
// plain bytes.
struct sGfxVertexElement
{
    uint16_t Stream;
    uint16_t Offset;
    uint8_t Type;
    uint8_t Method;
    uint8_t Usage;
    uint8_t UsageIndex;
};
// The element that ends a declaration.
constexpr sGfxVertexElement D3DDECL_END_ELEMENT = {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0};

// State ids with gaps between them. Values are passed as 32-bit words, and Direct3D expects float
// states such as D3DRS_FOGSTART or D3DRS_DEPTHBIAS as the bit pattern of the float, not as a
// converted integer.
enum eGfxRenderState : uint32_t
{
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_LASTPIXEL = 16,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_STENCILWRITEMASK = 59,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_CLIPPING = 136,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_LOCALVIEWER = 142,
    D3DRS_NORMALIZENORMALS = 143,
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
    D3DRS_VERTEXBLEND = 151,
    D3DRS_POINTSIZE = 154,
    D3DRS_MULTISAMPLEANTIALIAS = 161,
    D3DRS_INDEXEDVERTEXBLENDENABLE = 167,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_BLENDOP = 171,
    D3DRS_SCISSORTESTENABLE = 174,
    D3DRS_SLOPESCALEDEPTHBIAS = 175,
    D3DRS_BLENDFACTOR = 193,
    D3DRS_DEPTHBIAS = 195,
    D3DRS_SEPARATEALPHABLENDENABLE = 206,
    D3DRS_SRCBLENDALPHA = 207,
    D3DRS_DESTBLENDALPHA = 208,
    D3DRS_BLENDOPALPHA = 209,
    // One above the highest id (209), so an array of this size can be indexed by the id itself,
    // with unused slots at the gaps. It must grow if a higher id is added.
    GFX_RENDER_STATE_COUNT = 210,
};

enum eGfxSamplerState : uint32_t
{
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_BORDERCOLOR = 4,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
    D3DSAMP_MIPMAPLODBIAS = 8,
    D3DSAMP_MAXMIPLEVEL = 9,
    D3DSAMP_MAXANISOTROPY = 10,
    // Size for an array indexed by sampler state id; slot 0 has no state.
    GFX_SAMPLER_STATE_COUNT = 11,
};

// Ids for the fixed-function texture stages. The operations take their inputs from the ARG states:
// ARG1 and ARG2 for most, ARG0 as the third input of D3DTOP_MULTIPLYADD and D3DTOP_LERP.
enum eGfxTextureStageState : uint32_t
{
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    D3DTSS_COLORARG0 = 26,
    D3DTSS_ALPHAARG0 = 27,
    D3DTSS_RESULTARG = 28,
    D3DTSS_CONSTANT = 32,
    // Again the highest id plus one (32 + 1), so indexing by id needs no remapping.
    GFX_STAGE_STATE_COUNT = 33,
};

// Values for D3DTSS_COLOROP and D3DTSS_ALPHAOP. D3DTOP_DISABLE on the colour operation ends the
// chain: that stage and those after it have no effect.
enum eGfxTextureOp : uint32_t
{
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDTEXTUREALPHAPM = 15,
    D3DTOP_BLENDCURRENTALPHA = 16,
    D3DTOP_PREMODULATE = 17,
    D3DTOP_MODULATEALPHA_ADDCOLOR = 18,
    D3DTOP_MODULATECOLOR_ADDALPHA = 19,
    D3DTOP_MODULATEINVALPHA_ADDCOLOR = 20,
    D3DTOP_MODULATEINVCOLOR_ADDALPHA = 21,
    D3DTOP_DOTPRODUCT3 = 24,
    D3DTOP_MULTIPLYADD = 25,
    D3DTOP_LERP = 26,
};

// Texture-stage arguments and their modifier bits.
enum : uint32_t
{
    // Separates the source from its modifiers: D3DTA_TEXTURE | D3DTA_COMPLEMENT is 0x12, and
    // masking with 0x0F gives back 2. Comparing an unmasked argument with D3DTA_TEXTURE would miss
    // it.
    D3DTA_SELECTMASK = 0x0F,
    D3DTA_DIFFUSE = 0,
    D3DTA_CURRENT = 1,
    D3DTA_TEXTURE = 2,
    D3DTA_TFACTOR = 3,
    D3DTA_SPECULAR = 4,
    D3DTA_TEMP = 5,
    D3DTA_CONSTANT = 6,
    D3DTA_COMPLEMENT = 0x10,
    D3DTA_ALPHAREPLICATE = 0x20,
};

// Texture coordinate generation, ORed into D3DTSS_TEXCOORDINDEX.
enum : uint32_t
{
    // The generation mode sits above the low 16 bits, which keep the coordinate set index: 0x20001
    // means camera-space position with index 1. Both halves must be split before either is used.
    D3DTSS_TCI_PASSTHRU = 0x00000,
    D3DTSS_TCI_CAMERASPACENORMAL = 0x10000,
    D3DTSS_TCI_CAMERASPACEPOSITION = 0x20000,
    D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000,
};

// The count is a number in the low bits and D3DTTFF_PROJECTED a flag on top, so three coordinates
// with a projective divide are 3 | 256 = 259.
enum : uint32_t
{
    D3DTTFF_DISABLE = 0,
    D3DTTFF_COUNT1 = 1,
    D3DTTFF_COUNT2 = 2,
    D3DTTFF_COUNT3 = 3,
    D3DTTFF_COUNT4 = 4,
    D3DTTFF_PROJECTED = 256,
};

enum : uint32_t
{
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
    D3DTADDRESS_MIRRORONCE = 5,
};

// D3DTEXF_NONE is meaningful for the mip filter, where it turns mipmapping off.
enum : uint32_t
{
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
    D3DTEXF_ANISOTROPIC = 3,
};

// Factors for the source and destination sides of blending. Numbering starts at 1, so a zeroed
// state is not a valid factor. Ordinary transparency pairs D3DBLEND_SRCALPHA with
// D3DBLEND_INVSRCALPHA.
enum : uint32_t
{
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
    D3DBLEND_BLENDFACTOR = 14,
    D3DBLEND_INVBLENDFACTOR = 15,
};

enum : uint32_t
{
    D3DBLENDOP_ADD = 1,
    D3DBLENDOP_SUBTRACT = 2,
    D3DBLENDOP_REVSUBTRACT = 3,
    D3DBLENDOP_MIN = 4,
    D3DBLENDOP_MAX = 5,
};

// Shared by depth, alpha and stencil tests. The new value stands on the left: D3DCMP_LESS passes
// when the incoming value is below the stored or reference one.
enum : uint32_t
{
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

// The SAT forms stop at the ends of the stencil range, while D3DSTENCILOP_INCR and
// D3DSTENCILOP_DECR wrap around.
enum : uint32_t
{
    D3DSTENCILOP_KEEP = 1,
    D3DSTENCILOP_ZERO = 2,
    D3DSTENCILOP_REPLACE = 3,
    D3DSTENCILOP_INCRSAT = 4,
    D3DSTENCILOP_DECRSAT = 5,
    D3DSTENCILOP_INVERT = 6,
    D3DSTENCILOP_INCR = 7,
    D3DSTENCILOP_DECR = 8,
};

// Names the winding that is thrown away, not the one that is kept.
enum : uint32_t
{
    D3DCULL_NONE = 1,
    D3DCULL_CW = 2,
    D3DCULL_CCW = 3,
};

enum : uint32_t
{
    D3DFILL_POINT = 1,
    D3DFILL_WIREFRAME = 2,
    D3DFILL_SOLID = 3,
};

enum : uint32_t
{
    D3DFOG_NONE = 0,
    D3DFOG_EXP = 1,
    D3DFOG_EXP2 = 2,
    D3DFOG_LINEAR = 3,
};

enum : uint32_t
{
    D3DMCS_MATERIAL = 0,
    D3DMCS_COLOR1 = 1,
    D3DMCS_COLOR2 = 2,
};

enum : uint32_t
{
    D3DVBF_DISABLE = 0,
    D3DVBF_3WEIGHTS = 3,
};

// Ids in separate ranges: texture matrices count up from 16 by stage and world matrices from 256
// by blend index, so the ids aren't a compact range.
enum eGfxTransformState : uint32_t
{
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_WORLD = 256,
};
// Index 0 gives D3DTS_WORLD itself, so the plain world matrix is also the first blend matrix;
// index 3 gives 259.
constexpr uint32_t D3DTS_WORLDMATRIX(uint32_t index) { return 256 + index; }

enum eGfxLightType : uint32_t
{
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
};

enum eGfxQueryType : uint32_t
{
    D3DQUERYTYPE_EVENT = 8,
};

// Two flags of equal value for different calls: the first for issuing a query, the second for
// fetching its result.
enum : uint32_t
{
    D3DISSUE_END = 1,
    D3DGETDATA_FLUSH = 1,
};

enum : uint32_t
{
    D3DSWAPEFFECT_DISCARD = 1,
    D3DPRESENT_INTERVAL_DEFAULT = 0,
    D3DPRESENT_INTERVAL_ONE = 1,
    // Needs the top bit, which a signed 32-bit enum couldn't hold; the fixed uint32_t type makes
    // it valid.
    D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u,
};

enum : uint32_t
{
    D3DCREATE_MULTITHREADED = 0x4,
    D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40,
};

// Three groups, each following the D3DTEXF numbers: filter f is bit 7 + f for minification, 15 + f
// for mips and 23 + f for magnification. Linear (2) therefore gives 0x200, 0x20000 and 0x2000000.
enum : uint32_t
{
    D3DPTFILTERCAPS_MINFPOINT = 0x100,
    D3DPTFILTERCAPS_MINFLINEAR = 0x200,
    D3DPTFILTERCAPS_MINFANISOTROPIC = 0x400,
    D3DPTFILTERCAPS_MIPFPOINT = 0x10000,
    D3DPTFILTERCAPS_MIPFLINEAR = 0x20000,
    D3DPTFILTERCAPS_MAGFPOINT = 0x1000000,
    D3DPTFILTERCAPS_MAGFLINEAR = 0x2000000,
    D3DPTFILTERCAPS_MAGFANISOTROPIC = 0x4000000,
};

// Packed colour: 0xAARRGGBB.
using GfxColor = uint32_t;
// Keeps the low eight bits of each channel, so values above 255 wrap instead of clamping: 256
// becomes 0. GfxArgb(255, 1, 2, 3) gives 0xFF010203.
constexpr GfxColor GfxArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Channels as floats, with alpha last, unlike the packed GfxColor. The default is black with alpha
// 0, so an opaque colour must set a.
struct sGfxColorValue
{
    float r = 0, g = 0, b = 0, a = 0;
};

struct sGfxVector
{
    float x = 0, y = 0, z = 0;
};

// Row-vector convention: a point is multiplied on the left, translation in m[3].
struct sGfxMatrix
{
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

struct sGfxRect
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The default covers the full depth range but has no area; Width and Height must be set before it
// shows anything.
struct sGfxViewport
{
    uint32_t X = 0, Y = 0, Width = 0, Height = 0;
    float MinZ = 0.0f, MaxZ = 1.0f;
};

// Starts with all colours at zero, including diffuse alpha, so a material left at its defaults is
// black and fully transparent where that alpha is used.
struct sGfxMaterial
{
    sGfxColorValue Diffuse, Ambient, Specular, Emissive;
    float Power = 0;
};

// Everything but Type starts at zero. Which fields count depends on Type: a directional light has
// no use for Position or Range, and Theta and Phi, the inner and outer cone angles in radians,
// belong to spot lights.
struct sGfxLight
{
    uint32_t Type = D3DLIGHT_POINT;
    sGfxColorValue Diffuse, Specular, Ambient;
    sGfxVector Position, Direction;
    float Range = 0, Falloff = 0, Attenuation0 = 0, Attenuation1 = 0, Attenuation2 = 0, Theta = 0, Phi = 0;
};

struct sGfxDisplayMode
{
    uint32_t Width = 0, Height = 0, RefreshRate = 0;
    uint32_t Format = D3DFMT_UNKNOWN;
};

// The defaults ask for a window without a depth buffer. AutoDepthStencilFormat counts only when
// EnableAutoDepthStencil is set, so both must be filled in together. hDeviceWindow is a plain
// pointer and doesn't keep the window alive.
struct sGfxPresentParameters
{
    uint32_t BackBufferWidth = 0, BackBufferHeight = 0;
    uint32_t BackBufferFormat = D3DFMT_UNKNOWN;
    uint32_t BackBufferCount = 0;
    uint32_t MultiSampleType = 0, MultiSampleQuality = 0;
    uint32_t SwapEffect = D3DSWAPEFFECT_DISCARD;
    cPlatformWindow* hDeviceWindow = nullptr;
    bool Windowed = true;
    bool EnableAutoDepthStencil = false;
    uint32_t AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    uint32_t Flags = 0;
    uint32_t FullScreen_RefreshRateInHz = 0;
    uint32_t PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
};

// Starts with zero for every limit and capability, so whatever isn't filled in reads as
// unsupported.
struct sGfxCaps
{
    uint32_t VertexShaderVersion = 0;
    uint32_t PixelShaderVersion = 0;
    uint32_t TextureFilterCaps = 0;
    uint32_t MaxTextureWidth = 0, MaxTextureHeight = 0;
    uint32_t MaxAnisotropy = 0;
    uint32_t MaxSimultaneousTextures = 0;
    uint32_t MaxTextureBlendStages = 0;
    uint32_t MaxActiveLights = 0;
    uint32_t MaxVertexBlendMatrices = 0;
    uint32_t MaxVertexBlendMatrixIndex = 0;
    uint32_t MaxPrimitiveCount = 0;
    uint32_t MaxVertexIndex = 0;
    uint32_t MaxStreams = 0;
};

struct sGfxSurfaceDesc
{
    uint32_t Format = D3DFMT_UNKNOWN;
    uint32_t Usage = 0;
    uint32_t Pool = D3DPOOL_DEFAULT;
    uint32_t MultiSampleType = 0, MultiSampleQuality = 0;
    uint32_t Width = 0, Height = 0;
};

// Pitch is the distance in bytes from one row to the next and can exceed the bytes a row uses, so
// step by it and not by width. For DXT formats a row is a row of 4x4 blocks.
struct sGfxLockedRect
{
    int32_t Pitch = 0;
    void* pBits = nullptr;
};
