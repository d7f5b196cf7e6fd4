// Plain textured triangles gathered shape by shape, and their addition to a model
// as one part with a single material.
#pragma once

#include "GSceneBuilder.h"
#include "SampleModels.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct sMesh
{
    std::vector<sSampleVertex> vertices;
    std::vector<uint16_t> indices;

    // A quad a-b-c-d, clockwise seen from the side it faces, its texture over the whole quad.
    void Quad(const cVector3& a, const cVector3& b, const cVector3& c, const cVector3& d, float uScale = 1.0f,
              float vScale = 1.0f);
    void Triangle(const cVector3& a, const cVector3& b, const cVector3& c);
    // The four walls of a box (and its top when asked), y up.
    void Box(const cVector3& lo, const cVector3& hi, bool top = true);
    // A gable roof over the box's top, ridge along x.
    void Roof(const cVector3& lo, const cVector3& hi, float height);
    // A rectangle in the z = 0 plane facing -z (towards a camera looking along +z), y up,
    // showing the texture area from (u0, v0) at its top left to (u1, v1).
    void ScreenRect(float left, float bottom, float right, float top, float u0 = 0.0f, float v0 = 0.0f,
                    float u1 = 1.0f, float v1 = 1.0f);
};

// The mesh as one declared buffer and one index buffer with a single material.
sGScenePart& AddMesh(cGSceneBuilder& b, const std::string& name, const sMesh& mesh, const std::string& texture);
// An upright rectangle centred on the origin, facing -z, the texture over all of it.
sGScenePart& AddCentredPicture(cGSceneBuilder& b, const std::string& name, float width, float height,
                               const std::string& texture);
// The same showing the texture area from (u0, v0) at its top left to (u1, v1).
sGScenePart& AddCentredArea(cGSceneBuilder& b, const std::string& name, float width, float height,
                            const std::string& texture, float u0, float v0, float u1, float v1);
// One centred square of the given size per cell of a sheet of equal cells, row by row, each
// part named after its cell.
void AddSheetCells(cGSceneBuilder& b, std::span<const char* const> cells, uint32_t columns, uint32_t rows,
                   float size, const std::string& texture);
