/*
 * Turns simple shapes into flat-shaded textured triangles and stores a finished mesh as one part
 * of a model. The shapes append to the same vertices and indices, so several calls build up one
 * mesh before AddMesh copies it into the builder. The picture helpers make a fresh mesh for a
 * single rectangle and go the same way. Indices have 16 bits, so a mesh has to stay within 65,536
 * vertices.
 */
#include "MeshBuilder.h"

void sMesh::Quad(const cVector3& a, const cVector3& b, const cVector3& c, const cVector3& d, float uScale, float vScale)
{
    // With a at the origin, b above it and d to its right along +x, the cross product gives -z,
    // the side from which a-b-c-d runs clockwise.
    cVector3 normal = Cross(b - a, d - a);
    normal.Normalize();
    const uint16_t first = uint16_t(vertices.size());
    // Texture v runs down, so a is the bottom left corner of the picture and b the top left; a
    // scale above 1 repeats the texture.
    const float uv[4][2] = {{0, vScale}, {0, 0}, {uScale, 0}, {uScale, vScale}};
    const cVector3* corners[4] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i)
        vertices.push_back({*corners[i], normal, uv[i][0], uv[i][1]});
    for (uint16_t i : {0, 1, 2, 0, 2, 3})
        indices.push_back(uint16_t(first + i));
}

// Clockwise from the front as in Quad, with b at the middle of the texture's top edge.
void sMesh::Triangle(const cVector3& a, const cVector3& b, const cVector3& c)
{
    cVector3 normal = Cross(b - a, c - a);
    normal.Normalize();
    const uint16_t first = uint16_t(vertices.size());
    vertices.push_back({a, normal, 0.0f, 1.0f});
    vertices.push_back({b, normal, 0.5f, 0.0f});
    vertices.push_back({c, normal, 1.0f, 1.0f});
    for (uint16_t i : {0, 1, 2})
        indices.push_back(uint16_t(first + i));
}

void sMesh::Box(const cVector3& lo, const cVector3& hi, bool top)
{
    // Corners 0 to 3 go round the bottom and 4 to 7 stand above them in the same order. Each wall
    // has its own four vertices, since its normal differs from its neighbours'; no face is made
    // for the bottom.
    const cVector3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                           {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Quad(p[0], p[4], p[5], p[1]);
    Quad(p[1], p[5], p[6], p[2]);
    Quad(p[2], p[6], p[7], p[3]);
    Quad(p[3], p[7], p[4], p[0]);
    if (top)
        Quad(p[4], p[7], p[6], p[5]);
}

void sMesh::Roof(const cVector3& lo, const cVector3& hi, float height)
{
    // The ridge lies halfway along z: a box from z = 0 to 4 with its top at y = 3 and a height of
    // 2 gets its ridge at z = 2, y = 5. The y of lo plays no part.
    const float midZ = (lo.z + hi.z) * 0.5f, top = hi.y + height;
    const cVector3 a{lo.x, hi.y, lo.z}, b{hi.x, hi.y, lo.z}, c{hi.x, hi.y, hi.z}, d{lo.x, hi.y, hi.z};
    const cVector3 r0{lo.x, top, midZ}, r1{hi.x, top, midZ};
    Quad(a, r0, r1, b);
    Quad(c, r1, r0, d);
    Triangle(d, r0, a);
    Triangle(b, r1, c);
}

void sMesh::ScreenRect(float left, float bottom, float right, float top, float u0, float v0, float u1, float v1)
{
    const cVector3 normal{0.0f, 0.0f, -1.0f};
    const uint16_t first = uint16_t(vertices.size());
    // The same corner order as in Quad; the bottom corners take v1 because v grows downwards.
    vertices.push_back({{left, bottom, 0.0f}, normal, u0, v1});
    vertices.push_back({{left, top, 0.0f}, normal, u0, v0});
    vertices.push_back({{right, top, 0.0f}, normal, u1, v0});
    vertices.push_back({{right, bottom, 0.0f}, normal, u1, v1});
    for (uint16_t i : {0, 1, 2, 0, 2, 3})
        indices.push_back(uint16_t(first + i));
}

sGScenePart& AddMesh(cGSceneBuilder& b, const std::string& name, const sMesh& mesh, const std::string& texture)
{
    const uint32_t buffer = b.AddVertexBuffer(SampleVertexElements(), mesh.vertices.data(),
                                              uint32_t(mesh.vertices.size()), sizeof(sSampleVertex));
    // The mesh's indices count from its own first vertex, which fits because it gets a buffer to
    // itself.
    const uint32_t indices = b.AddIndexBuffer(mesh.indices);
    return b.AddPart(name, buffer, {0, uint32_t(mesh.vertices.size())}, indices,
                     {0, uint32_t(mesh.indices.size())},
                     b.AddMaterial(0, uint32_t(mesh.indices.size() / 3), {texture}));
}

sGScenePart& AddCentredPicture(cGSceneBuilder& b, const std::string& name, float width, float height,
                               const std::string& texture)
{
    sMesh mesh;
    mesh.ScreenRect(-width / 2, -height / 2, width / 2, height / 2);
    return AddMesh(b, name, mesh, texture);
}

sGScenePart& AddCentredArea(cGSceneBuilder& b, const std::string& name, float width, float height,
                            const std::string& texture, float u0, float v0, float u1, float v1)
{
    sMesh mesh;
    mesh.ScreenRect(-width / 2, -height / 2, width / 2, height / 2, u0, v0, u1, v1);
    return AddMesh(b, name, mesh, texture);
}

void AddSheetCells(cGSceneBuilder& b, std::span<const char* const> cells, uint32_t columns, uint32_t rows,
                   float size, const std::string& texture)
{
    const float across = float(columns), down = float(rows);
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        // Cell 9 of a sheet 8 wide and 2 high is column 1, row 1: u from 0.125 to 0.25 and v from
        // 0.5 to 1. The list may end before the sheet does, but must not run past it.
        const float column = float(cell % columns), row = float(cell / columns);
        AddCentredArea(b, cells[cell], size, size, texture, column / across, row / down, (column + 1) / across,
                       (row + 1) / down);
    }
}
