// Small models that hold every kind of record the format has: the tests' fixtures
// and the fuzz seeds start from them.
#pragma once

#include "graphics/model/GSceneRecords.h"

#include <vector>

// The vertex of the models' declared buffers: position, normal, one texture pair.
struct sSampleVertex
{
    cVector3 position;
    cVector3 normal{0.0f, 0.0f, -1.0f};
    float u = 0.0f;
    float v = 0.0f;
};

// The skinned vertex: three blend weights (the fourth is what they leave) and four bone indices.
struct sSkinnedVertex
{
    cVector3 position;
    cVector3 normal{0.0f, 0.0f, -1.0f};
    float u = 0.0f;
    float v = 0.0f;
    float weights[3] = {1.0f, 0.0f, 0.0f};
    uint8_t bones[4] = {0, 0, 0, 0};
};

std::vector<sGfxVertexElement> SampleVertexElements();
std::vector<sGfxVertexElement> SkinnedVertexElements();

// One model with every chunk and table filled: parts "static" (three materials, no
// animation), "wave" (vertex animation of positions and texture coordinates, clip "wave"
// over keys 0, 1, 2), "water" (flip-book of 4 x 2 frames, clips "flow"), "arm" (a 2-bone
// skeleton, clips "bend" and "lift"), "dummy" (an FVF buffer); motion "door"; collision
// shapes "floor" (polygon) and "box" (mesh).
sGSceneContent MakeEveryChunkModel();

// A 2-bone arm along x: bone 0 at the origin, bone 1 at x = 1 its child; vertices at x = 0,
// 1 and 2 (y = 0 and 1) follow bone 0, both halves, and bone 1. Clip "bend" turns bone 1
// from 0 to 90 degrees about z over keys 0 and 1 (1 s); clip "lift" moves bone 0 up by 1.
sGSceneContent MakeArmModel();

// Tiles for merging into target geometry, each one material: "plain" (a unit quad, no vertex
// colours), "coloured" (the quad with red vertex colours), "layered" (the quad with two
// texture layers), "dense" (1000 vertices, one quad of indices) and "wide" (the quad drawn
// 200 times: 1200 indices). Their layers show the texture named "tile".
sGSceneContent MakeTileModel();
