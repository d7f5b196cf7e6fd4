// The compiled scene description as stored: a 64-byte header of eight (offset, count)
// pairs, then the eight areas. Offsets count from the first byte after the header, so a
// description can sit anywhere in a stream. Fields are little-endian and the records are
// read and written as they lie in memory.
#pragma once

#include "math/Color.h"
#include "math/Matrix4.h"

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "scene records are stored as they lie in memory");

// The areas in header (and writing) order.
enum eSceneArea : uint32_t
{
    SCENE_AREA_STRINGS = 0, // its count is the size in bytes
    SCENE_AREA_STRING_OFFSETS,
    SCENE_AREA_OBJECTS,
    SCENE_AREA_MATRICES,
    SCENE_AREA_COLORS,
    SCENE_AREA_ANIMATIONS,
    SCENE_AREA_PROPERTIES,
    SCENE_AREA_MOTIONS,
    SCENE_AREA_COUNT,
};

struct SceneAreaEntry
{
    uint32_t offset;
    uint32_t count;
};

struct SceneHeader
{
    SceneAreaEntry areas[SCENE_AREA_COUNT];
};

// The string index of "no string"; any index outside the table reads as the empty string.
constexpr int32_t kSceneNoString = -1;

// Which records are created, by the shaders-available flag.
enum eSceneShaderRequirement : uint32_t
{
    SCENE_SHADER_ANY = 0,
    SCENE_SHADER_MUST_BE = 1,
    SCENE_SHADER_MUST_NOT_BE = 2,
};

// The records are plain data, read as stored without being initialised first; the
// compiler spells out every field.

// Indices [first, end) into one table.
struct SceneIndexRange
{
    uint32_t first;
    uint32_t end;

    uint32_t Size() const { return end - first; }
};

struct SceneObjectRecord
{
    uint32_t reserved[2]; // written as 0, ignored when read
    SceneIndexRange children;
    SceneIndexRange animations;
    SceneIndexRange properties;
    SceneIndexRange motions;
    int32_t name;
    int32_t type;
    int32_t model;
    int32_t motionSet;
    uint32_t matrix;
    uint32_t color;
    uint32_t shaderRequirement;
    uint8_t visible;
    uint8_t enabled;
    uint8_t padding[2];
};

struct SceneMotionRecord
{
    uint32_t reserved[2];
    int32_t name;
    float first;
    float last;
    float length;
    uint32_t loop;
    uint32_t reserved2;
};

struct SceneAnimationPair
{
    int32_t name;
    float speed;
};

struct ScenePropertyPair
{
    int32_t name;
    int32_t value;
};

static_assert(sizeof(SceneHeader) == 64);
static_assert(sizeof(SceneObjectRecord) == 72);
static_assert(sizeof(SceneMotionRecord) == 32);
static_assert(sizeof(SceneAnimationPair) == 8 && sizeof(ScenePropertyPair) == 8);
static_assert(sizeof(cMatrix4) == 64 && sizeof(cColor) == 16);

// The bytes of one element of each area, in area order.
constexpr uint32_t kSceneElementSizes[SCENE_AREA_COUNT] = {
    1, sizeof(uint32_t), sizeof(SceneObjectRecord), sizeof(cMatrix4), sizeof(cColor), sizeof(SceneAnimationPair),
    sizeof(ScenePropertyPair), sizeof(SceneMotionRecord)};
