// The records of a "gscene" model as the engine holds them in memory. Each
// record's disk layout is listed once, by its VisitFields, which the decoder,
// the encoder and the byte-order converter all walk; the in-memory structs are
// free to differ (the owner slots hold the file's raw bytes, the owner itself
// is a separate pointer).
#pragma once

#include "math/BoundingBox.h"
#include "math/Matrix4.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "platform/gfx/GfxTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class cGSceneData;

// Elements first (inclusive) to end (exclusive) of the chunk a field names.
struct sGSceneRange
{
    uint32_t first = 0;
    uint32_t end = 0;

    uint32_t Count() const { return end > first ? end - first : 0; }
    bool IsEmpty() const { return end <= first; }
    friend bool operator==(const sGSceneRange&, const sGSceneRange&) = default;
};

struct sGSceneUV
{
    float u = 0.0f;
    float v = 0.0f;
    friend bool operator==(const sGSceneUV&, const sGSceneUV&) = default;
};

enum eGSceneAnimationKind : uint32_t
{
    GSCENE_ANIMATION_NONE = 0,
    GSCENE_ANIMATION_VERTEX = 1,
    GSCENE_ANIMATION_TEXTURE = 2,
    GSCENE_ANIMATION_SKELETAL = 3,
};

struct sGScenePart
{
    const cGSceneData* owner = nullptr;  // set by the reader; not on disk
    uint32_t ownerSlot = 0;              // the file's 4 bytes, kept as they are
    uint32_t nameIndex = 0;
    cBoundingBox bounds;
    sGSceneRange materials;
    uint32_t animationKind = GSCENE_ANIMATION_NONE;
    uint32_t animationDataIndex = 0;
    sGSceneRange clips;
    sGSceneRange keyTimes;
    uint32_t vertexBuffer = 0;
    sGSceneRange vertices;
    uint32_t indexBuffer = 0;
    sGSceneRange indices;
};

// A node-animation track of scene objects: key k of every channel belongs to key time k.
struct sGSceneMotion
{
    const cGSceneData* owner = nullptr;
    uint32_t ownerSlot = 0;
    uint32_t nameIndex = 0;
    sGSceneRange keyTimes;   // chunk 7, in frames
    sGSceneRange positions;  // chunk 11
    sGSceneRange rotations;  // chunk 12
    sGSceneRange scales;     // chunk 11
    sGSceneRange colours;    // chunk 12, (r, g, b, a) as x, y, z, w
};

enum : uint32_t
{
    GSCENE_COLLISION_POLYGON = 3,  // any other kind is a triangle mesh
};

struct sGSceneCollisionShape
{
    const cGSceneData* owner = nullptr;
    uint32_t ownerSlot = 0;
    uint32_t reserved = 0;  // not interpreted; kept as it is
    uint32_t nameIndex = 0;
    uint32_t kind = 0;
    cBoundingBox bounds;
    sGSceneRange points;     // chunk 11
    sGSceneRange triangles;  // chunk 6, three indices per triangle, counted from the first point
};

struct sGSceneMaterial
{
    uint32_t firstIndex = 0;
    uint32_t primitiveCount = 0;
    sGSceneRange addressModes;  // chunk 9
    sGSceneRange textureNames;  // chunk 2
};

struct sGSceneAddressMode
{
    uint32_t u = 1;
    uint32_t v = 1;
};

enum : uint32_t
{
    GSCENE_CLIP_LOOP = 1,
    GSCENE_CLIP_STEP = 2,
};

struct sGSceneClip
{
    uint32_t nameIndex = 0;
    float first = 0.0f;
    float last = 0.0f;
    float duration = 0.0f;
    uint32_t flags = 0;
};

struct sGSceneFlipBook
{
    float uStep = 0.0f;
    float vStep = 0.0f;
    uint32_t frameCount = 0;
    uint32_t framesPerRow = 0;
};

struct sGSceneChannelList
{
    sGSceneRange channels;  // chunk 18
};

struct sGSceneSkeleton
{
    sGSceneRange unused;
    sGSceneRange skinBones;     // chunk 21
    sGSceneRange rootBones;     // chunk 20
    sGSceneRange boneChannels;  // chunk 19
};

// The vertex data of one key of a vertex-animation channel: chunk 11 or chunk 10.
struct sGSceneKeyData
{
    sGSceneRange data;
};

enum eGSceneChannelKind : uint32_t
{
    GSCENE_CHANNEL_POSITION = 0,
    GSCENE_CHANNEL_NORMAL = 1,
    GSCENE_CHANNEL_COLOUR = 2,
    GSCENE_CHANNEL_TEXTURE0 = 3,
    GSCENE_CHANNEL_TEXTURE7 = 10,
};

struct sGSceneVertexChannel
{
    uint32_t kind = GSCENE_CHANNEL_POSITION;
    sGSceneRange keys;  // chunk 17, one entry per key
};

struct sGSceneBoneChannel
{
    uint32_t boneId = 0;
    sGSceneRange scaleKeys;     // chunk 11
    sGSceneRange rotationKeys;  // chunk 12
    sGSceneRange positionKeys;  // chunk 11
};

struct sGSceneBone
{
    uint32_t boneId = 0;
    uint32_t skinIndex = 0;
    cVector3 restScale{1.0f, 1.0f, 1.0f};
    cVector3 restPosition;
    cQuaternion restRotation;
    sGSceneRange children;  // chunk 20
};

struct sGSceneSkinBone
{
    uint32_t nameIndex = 0;
    sGSceneRange influences;  // chunk 22
    cMatrix4 offset = cMatrix4::Identity;
};

struct sGSceneInfluence
{
    uint32_t vertexIndex = 0;  // counted from the part's first vertex
    float weight = 0.0f;
};

// The vertex format of one vertex buffer: a flexible-format code, or kDeclared with a
// range of the vertex-element table ending in the end marker.
struct sGSceneVertexBufferDesc
{
    static constexpr uint32_t kDeclared = 0xFFFFFFFF;
    uint32_t fvf = 0;
    sGSceneRange elements;
    uint32_t vertexCount = 0;

    bool IsDeclared() const { return fvf == kDeclared; }
};

// The chunks in file order, with the element size each has on disk.
enum eGSceneChunk : uint32_t
{
    GSCENE_NAME_POOL,
    GSCENE_NAME_OFFSETS,
    GSCENE_TEXTURE_NAMES,
    GSCENE_PARTS,
    GSCENE_MOTIONS,
    GSCENE_COLLISION_SHAPES,
    GSCENE_COLLISION_INDICES,
    GSCENE_KEY_TIMES,
    GSCENE_MATERIALS,
    GSCENE_ADDRESS_MODES,
    GSCENE_VECTOR2_DATA,
    GSCENE_VECTOR3_DATA,
    GSCENE_ROTATION_KEYS,
    GSCENE_CLIPS,
    GSCENE_FLIP_BOOKS,
    GSCENE_CHANNEL_LISTS,
    GSCENE_SKELETONS,
    GSCENE_KEY_DATA,
    GSCENE_VERTEX_CHANNELS,
    GSCENE_BONE_CHANNELS,
    GSCENE_BONES,
    GSCENE_SKIN_BONES,
    GSCENE_INFLUENCES,
    GSCENE_CHUNK_COUNT
};

constexpr std::array<uint32_t, GSCENE_CHUNK_COUNT> kGSceneElementSizes = {
    1, 4, 4, 88, 48, 56, 2, 4, 24, 8, 8, 12, 16, 20, 16, 8, 32, 8, 12, 28, 56, 76, 8};
constexpr uint32_t kGSceneHeaderSize = 220;
constexpr uint32_t kGSceneVertexDescSize = 16;
constexpr uint32_t kGSceneIndexSizeSize = 4;
constexpr uint32_t kGSceneVertexElementSize = 8;

// Everything a gscene file holds, decoded into host order.
struct sGSceneContent
{
    uint32_t headWord = 0;
    uint32_t trailingWords[2] = {};

    std::vector<char> namePool;
    std::vector<uint32_t> nameOffsets;
    std::vector<uint32_t> textureNames;
    std::vector<sGScenePart> parts;
    std::vector<sGSceneMotion> motions;
    std::vector<sGSceneCollisionShape> collisionShapes;
    std::vector<uint16_t> collisionIndices;
    std::vector<float> keyTimes;
    std::vector<sGSceneMaterial> materials;
    std::vector<sGSceneAddressMode> addressModes;
    std::vector<sGSceneUV> vector2Data;
    std::vector<cVector3> vector3Data;
    std::vector<cQuaternion> rotationKeys;
    std::vector<sGSceneClip> clips;
    std::vector<sGSceneFlipBook> flipBooks;
    std::vector<sGSceneChannelList> channelLists;
    std::vector<sGSceneSkeleton> skeletons;
    std::vector<sGSceneKeyData> keyData;
    std::vector<sGSceneVertexChannel> vertexChannels;
    std::vector<sGSceneBoneChannel> boneChannels;
    std::vector<sGSceneBone> bones;
    std::vector<sGSceneSkinBone> skinBones;
    std::vector<sGSceneInfluence> influences;

    std::vector<sGSceneVertexBufferDesc> vertexBuffers;
    std::vector<uint32_t> indexBufferSizes;
    std::vector<sGfxVertexElement> vertexElements;

    // Raw vertices of each buffer (file order) and the indices of each index buffer;
    // empty when only the layout was decoded.
    std::vector<std::vector<uint8_t>> vertexData;
    std::vector<std::vector<uint16_t>> indexData;

    // The name a name index gives; empty for an index outside the table.
    const char* Name(uint32_t nameIndex) const;
};

// Calls visit(chunk number, vector) for each chunk in file order.
template <class Content, class Visit>
void ForEachGSceneChunk(Content& c, Visit&& visit)
{
    visit(GSCENE_NAME_POOL, c.namePool);
    visit(GSCENE_NAME_OFFSETS, c.nameOffsets);
    visit(GSCENE_TEXTURE_NAMES, c.textureNames);
    visit(GSCENE_PARTS, c.parts);
    visit(GSCENE_MOTIONS, c.motions);
    visit(GSCENE_COLLISION_SHAPES, c.collisionShapes);
    visit(GSCENE_COLLISION_INDICES, c.collisionIndices);
    visit(GSCENE_KEY_TIMES, c.keyTimes);
    visit(GSCENE_MATERIALS, c.materials);
    visit(GSCENE_ADDRESS_MODES, c.addressModes);
    visit(GSCENE_VECTOR2_DATA, c.vector2Data);
    visit(GSCENE_VECTOR3_DATA, c.vector3Data);
    visit(GSCENE_ROTATION_KEYS, c.rotationKeys);
    visit(GSCENE_CLIPS, c.clips);
    visit(GSCENE_FLIP_BOOKS, c.flipBooks);
    visit(GSCENE_CHANNEL_LISTS, c.channelLists);
    visit(GSCENE_SKELETONS, c.skeletons);
    visit(GSCENE_KEY_DATA, c.keyData);
    visit(GSCENE_VERTEX_CHANNELS, c.vertexChannels);
    visit(GSCENE_BONE_CHANNELS, c.boneChannels);
    visit(GSCENE_BONES, c.bones);
    visit(GSCENE_SKIN_BONES, c.skinBones);
    visit(GSCENE_INFLUENCES, c.influences);
}

// Disk layouts. A visitor offers U32, U16, F32, Byte (swapped by the converter except Byte)
// and Raw32 (4 bytes copied as they are).
template <class V> void VisitFields(V& v, char& x) { v.Byte(reinterpret_cast<uint8_t&>(x)); }
template <class V> void VisitFields(V& v, uint32_t& x) { v.U32(x); }
template <class V> void VisitFields(V& v, uint16_t& x) { v.U16(x); }
template <class V> void VisitFields(V& v, float& x) { v.F32(x); }
template <class V> void VisitFields(V& v, cVector3& x) { v.F32(x.x); v.F32(x.y); v.F32(x.z); }
template <class V> void VisitFields(V& v, cQuaternion& x) { v.F32(x.x); v.F32(x.y); v.F32(x.z); v.F32(x.w); }
template <class V> void VisitFields(V& v, sGSceneUV& x) { v.F32(x.u); v.F32(x.v); }
template <class V> void VisitFields(V& v, sGSceneRange& x) { v.U32(x.first); v.U32(x.end); }
template <class V> void VisitFields(V& v, cBoundingBox& x) { VisitFields(v, x.min); VisitFields(v, x.max); }
template <class V> void VisitFields(V& v, cMatrix4& x)
{
    for (auto& row : x.m)
        for (float& value : row)
            v.F32(value);
}
template <class V> void VisitFields(V& v, sGScenePart& x)
{
    v.Raw32(x.ownerSlot);
    v.U32(x.nameIndex);
    VisitFields(v, x.bounds);
    VisitFields(v, x.materials);
    v.U32(x.animationKind);
    v.U32(x.animationDataIndex);
    VisitFields(v, x.clips);
    VisitFields(v, x.keyTimes);
    v.U32(x.vertexBuffer);
    VisitFields(v, x.vertices);
    v.U32(x.indexBuffer);
    VisitFields(v, x.indices);
}
template <class V> void VisitFields(V& v, sGSceneMotion& x)
{
    v.Raw32(x.ownerSlot);
    v.U32(x.nameIndex);
    for (sGSceneRange* range : {&x.keyTimes, &x.positions, &x.rotations, &x.scales, &x.colours})
        VisitFields(v, *range);
}
template <class V> void VisitFields(V& v, sGSceneCollisionShape& x)
{
    v.Raw32(x.ownerSlot);
    v.Raw32(x.reserved);
    v.U32(x.nameIndex);
    v.U32(x.kind);
    VisitFields(v, x.bounds);
    VisitFields(v, x.points);
    VisitFields(v, x.triangles);
}
template <class V> void VisitFields(V& v, sGSceneMaterial& x)
{
    v.U32(x.firstIndex);
    v.U32(x.primitiveCount);
    VisitFields(v, x.addressModes);
    VisitFields(v, x.textureNames);
}
template <class V> void VisitFields(V& v, sGSceneAddressMode& x) { v.U32(x.u); v.U32(x.v); }
template <class V> void VisitFields(V& v, sGSceneClip& x)
{
    v.U32(x.nameIndex);
    v.F32(x.first);
    v.F32(x.last);
    v.F32(x.duration);
    v.U32(x.flags);
}
template <class V> void VisitFields(V& v, sGSceneFlipBook& x)
{
    v.F32(x.uStep);
    v.F32(x.vStep);
    v.U32(x.frameCount);
    v.U32(x.framesPerRow);
}
template <class V> void VisitFields(V& v, sGSceneChannelList& x) { VisitFields(v, x.channels); }
template <class V> void VisitFields(V& v, sGSceneSkeleton& x)
{
    for (sGSceneRange* range : {&x.unused, &x.skinBones, &x.rootBones, &x.boneChannels})
        VisitFields(v, *range);
}
template <class V> void VisitFields(V& v, sGSceneKeyData& x) { VisitFields(v, x.data); }
template <class V> void VisitFields(V& v, sGSceneVertexChannel& x)
{
    v.U32(x.kind);
    VisitFields(v, x.keys);
}
template <class V> void VisitFields(V& v, sGSceneBoneChannel& x)
{
    v.U32(x.boneId);
    VisitFields(v, x.scaleKeys);
    VisitFields(v, x.rotationKeys);
    VisitFields(v, x.positionKeys);
}
template <class V> void VisitFields(V& v, sGSceneBone& x)
{
    v.U32(x.boneId);
    v.U32(x.skinIndex);
    VisitFields(v, x.restScale);
    VisitFields(v, x.restPosition);
    VisitFields(v, x.restRotation);
    VisitFields(v, x.children);
}
template <class V> void VisitFields(V& v, sGSceneSkinBone& x)
{
    v.U32(x.nameIndex);
    VisitFields(v, x.influences);
    VisitFields(v, x.offset);
}
template <class V> void VisitFields(V& v, sGSceneInfluence& x)
{
    v.U32(x.vertexIndex);
    v.F32(x.weight);
}
template <class V> void VisitFields(V& v, sGSceneVertexBufferDesc& x)
{
    v.U32(x.fvf);
    VisitFields(v, x.elements);
    v.U32(x.vertexCount);
}
template <class V> void VisitFields(V& v, sGfxVertexElement& x)
{
    v.U16(x.Stream);
    v.U16(x.Offset);
    v.Byte(x.Type);
    v.Byte(x.Method);
    v.Byte(x.Usage);
    v.Byte(x.UsageIndex);
}
