/*
 * Builds two small models in memory: a skinned arm, and a larger model that joins the arm with
 * vertex and flip-book animation, a keyed motion and collision shapes. Both go through a local
 * builder and return a copy of its content. The data is arithmetic and constants, with key counts,
 * ranges and indices chosen to fit each other, so a change to one usually needs a change to its
 * partners. Part references are used up before the next part is added, as the vector may move.
 */
#include "SampleModels.h"

#include "GSceneBuilder.h"

#include <cmath>

namespace {

sGfxVertexElement Element(uint16_t offset, uint8_t type, uint8_t usage, uint8_t usageIndex = 0)
{
    // The zeros are stream 0 and the default method, in the field order of a Direct3D 9 vertex
    // element.
    return {0, offset, type, 0, usage, usageIndex};
}

// Two quads side by side in the xy plane, each two triangles.
std::vector<sSampleVertex> QuadStrip(int quads)
{
    std::vector<sSampleVertex> vertices;
    for (int q = 0; q < quads; ++q) {
        const float x = float(q);
        // Neighbouring quads share no vertices, so quad q owns vertices 4q to 4q + 3; the part
        // ranges below count on that.
        for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
            sSampleVertex vertex;
            vertex.position = {x + dx, dy, 0.0f};
            vertex.u = dx;
            vertex.v = 1.0f - dy;
            vertices.push_back(vertex);
        }
    }
    return vertices;
}

// Two triangles a quad, clockwise seen from -z; the second quad gives 4, 6, 5, 4, 7, 6.
std::vector<uint16_t> QuadIndices(int quads)
{
    std::vector<uint16_t> indices;
    for (int q = 0; q < quads; ++q) {
        const uint16_t b = uint16_t(q * 4);
        for (uint16_t i : {0, 2, 1, 0, 3, 2})
            indices.push_back(uint16_t(b + i));
    }
    return indices;
}

cQuaternion RotationZ(float degrees)
{
    // A quaternion holds half the angle, hence 360 and not 180: 90 degrees give a z and w of about
    // 0.707 each.
    const float half = degrees * 3.14159265358979f / 360.0f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

// The arm's skeleton into the builder: bones 10 (root, at the origin) and 11 (child, at
// x = 1), skin bones "upper" and "lower" over the arm's six vertices, key times 0 to 4 with
// "bend" over 0-2 and "lift" over 3-4.
sGScenePart& AddArm(cGSceneBuilder& b, const std::string& name)
{
    std::vector<sSkinnedVertex> vertices;
    // Vertices go up each column in turn: 0 and 1 at x = 0, 2 and 3 at x = 1, 4 and 5 at x = 2.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 2; ++row) {
            sSkinnedVertex vertex;
            vertex.position = {float(column), float(row), 0.0f};
            vertex.u = float(column) / 2.0f;
            vertex.v = float(row);
            // The middle column hangs half on each bone, so the arm bends there; the outer columns
            // follow one bone fully.
            vertex.weights[0] = column == 1 ? 0.5f : 1.0f;
            vertex.weights[1] = column == 1 ? 0.5f : 0.0f;
            // These are places in the skin bone list (0 is "upper", 1 is "lower"), not the bone
            // ids 10 and 11.
            vertex.bones[0] = column == 2 ? 1 : 0;
            vertex.bones[1] = 1;
            vertices.push_back(vertex);
        }
    }
    const uint32_t buffer =
        b.AddVertexBuffer(SkinnedVertexElements(), vertices.data(), uint32_t(vertices.size()), sizeof(sSkinnedVertex));
    const uint32_t indexBuffer = b.AddIndexBuffer({0, 3, 1, 0, 2, 3, 2, 5, 3, 2, 4, 5});
    sGScenePart& part = b.AddPart(name, buffer, {0, 6}, indexBuffer, {0, 12}, b.AddMaterial(0, 4, {"arm"}));
    const uint32_t nameIndex = part.nameIndex;
    const cBoundingBox bounds = part.bounds;

    sGSceneSkeleton skeleton;
    sGSceneSkinBone upper, lower;
    upper.nameIndex = b.Name("upper");
    // The same weights as in the vertices, listed by bone as pairs of vertex and weight. Vertices
    // 2 and 3 appear under both bones with 0.5, so their sum stays 1.
    upper.influences = b.Append(b.content.influences, {{0, 1.0f}, {1, 1.0f}, {2, 0.5f}, {3, 0.5f}});
    lower.nameIndex = b.Name("lower");
    lower.influences = b.Append(b.content.influences, {{2, 0.5f}, {3, 0.5f}, {4, 1.0f}, {5, 1.0f}});
    // Undoes the child's rest position, so that the joint at x = 1 becomes the origin it turns
    // about; a vertex at x = 2 goes to x = 1.
    lower.offset.SetTranslation({-1.0f, 0.0f, 0.0f});
    skeleton.skinBones = b.Append(b.content.skinBones, {upper, lower});

    sGSceneBone root, child;
    root.boneId = 10;
    root.skinIndex = 0;
    child.boneId = 11;
    child.skinIndex = 1;
    child.restPosition = {1.0f, 0.0f, 0.0f};
    // The place where the root is about to land, needed beforehand because the root names its
    // child by index: the child follows at first + 1.
    const uint32_t first = uint32_t(b.content.bones.size());
    root.children = {first + 1, first + 2};
    skeleton.rootBones = b.Append(b.content.bones, {root, child});
    // Append returned both bones; only the first is a root, and the child is reached through the
    // root's children.
    skeleton.rootBones.end = first + 1;

    const cVector3 zero, up{0.0f, 1.0f, 0.0f};
    // Channels find their bone by its id. Each has five keys, one for each of the arm's key times.
    sGSceneBoneChannel lift, bend;
    lift.boneId = 10;
    // The root stays put up to time 3 and rises by one unit at time 4, the span of the "lift"
    // clip.
    lift.positionKeys = b.Append(b.content.vector3Data, {zero, zero, zero, zero, up});
    bend.boneId = 11;
    // The child turns to 90 degrees by time 1, holds it until time 2 and is back at 0 by time 3,
    // before "lift" starts.
    bend.rotationKeys = b.Append(b.content.rotationKeys,
                                 {RotationZ(0), RotationZ(90), RotationZ(90), RotationZ(0), RotationZ(0)});
    skeleton.boneChannels = b.Append(b.content.boneChannels, {lift, bend});

    // No part was added since AddPart above, so the last one is still the arm.
    sGScenePart& arm = b.content.parts.back();
    arm.animationKind = GSCENE_ANIMATION_SKELETAL;
    arm.animationDataIndex = uint32_t(b.Append(b.content.skeletons, {skeleton}).first);
    arm.keyTimes = b.Append(b.content.keyTimes, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f});
    arm.clips = b.Append(b.content.clips, {b.Clip("bend", 0.0f, 2.0f, 1.0f, GSCENE_CLIP_LOOP),
                                           b.Clip("lift", 3.0f, 4.0f, 1.0f, GSCENE_CLIP_LOOP)});
    arm.nameIndex = nameIndex;
    arm.bounds = bounds;
    return arm;
}

}  // namespace

std::vector<sGfxVertexElement> SampleVertexElements()
{
    // The offsets have to match sSampleVertex: 12 bytes of position, 12 of normal and 8 of texture
    // coordinates, 32 in all.
    return {Element(0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION), Element(12, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL),
            Element(24, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD)};
}

std::vector<sGfxVertexElement> SkinnedVertexElements()
{
    std::vector<sGfxVertexElement> elements = SampleVertexElements();
    // The skinning data follows the 32 bytes of the plain vertex: three float weights, then four
    // byte indices at 44, which makes 48.
    elements.push_back(Element(32, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BLENDWEIGHT));
    elements.push_back(Element(44, D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES));
    return elements;
}

sGSceneContent MakeArmModel()
{
    cGSceneBuilder b;
    AddArm(b, "arm");
    return b.content;
}

sGSceneContent MakeEveryChunkModel()
{
    cGSceneBuilder b;
    b.content.headWord = 0x454E4353;
    b.content.trailingWords[0] = 7;
    b.content.trailingWords[1] = 9;

    // Buffer 0: "static" (quads 0-1), "wave" (quad 2), "water" (quad 3).
    const std::vector<sSampleVertex> quads = QuadStrip(4);
    const uint32_t buffer =
        b.AddVertexBuffer(SampleVertexElements(), quads.data(), uint32_t(quads.size()), sizeof(sSampleVertex));
    // "wave", "water" and "dummy" share these six indices although their vertices start at 8, 12
    // and 0, so the values 0 to 3 count from a part's own first vertex.
    const uint32_t indices = b.AddIndexBuffer(QuadIndices(1));
    const std::vector<uint16_t> twoQuads = QuadIndices(2);
    const uint32_t staticIndices = b.AddIndexBuffer(twoQuads);

    // The three materials land next to each other, so moving the end makes one range of them. They
    // draw 1, 1 and 2 triangles from indices 0, 3 and 6, which uses up the part's 12 indices; the
    // last has no texture.
    sGSceneRange materials = b.AddMaterial(0, 1, {"sand", "mask"});
    materials.end = b.AddMaterial(3, 1, {"rock"}).end;
    materials.end = b.AddMaterial(6, 2, {}).end;
    // Entry 0 belongs to the "sand" layer, the first texture added; the others keep the default.
    b.content.addressModes[0] = {3, 1};
    b.AddPart("static", buffer, {0, 8}, staticIndices, {0, 12}, materials);

    sGScenePart& wave = b.AddPart("wave", buffer, {8, 12}, indices, {0, 6}, b.AddMaterial(0, 2, {"sea"}));
    wave.animationKind = GSCENE_ANIMATION_VERTEX;
    wave.keyTimes = b.Append(b.content.keyTimes, {0.0f, 1.0f, 2.0f});
    wave.clips = b.Append(b.content.clips, {b.Clip("wave", 0.0f, 2.0f, 2.0f, GSCENE_CLIP_LOOP)});
    std::vector<sGSceneKeyData> positionKeys, uvKeys;
    // Each key moves the quad one unit further along z and its texture by half a width: key 2
    // stands at z = 2 with u raised by 1.
    for (int key = 0; key < 3; ++key) {
        std::vector<cVector3> positions;
        std::vector<sGSceneUV> uvs;
        for (int i = 0; i < 4; ++i) {
            positions.push_back(quads[8 + i].position + cVector3(0.0f, 0.0f, float(key)));
            uvs.push_back({quads[8 + i].u + 0.5f * float(key), quads[8 + i].v});
        }
        // Each key is itself a range into the vector data. The ranges are gathered first and
        // appended together, so that a channel's keys lie side by side.
        positionKeys.push_back({b.Append(b.content.vector3Data, positions)});
        uvKeys.push_back({b.Append(b.content.vector2Data, uvs)});
    }
    sGSceneVertexChannel positionChannel, uvChannel;
    positionChannel.kind = GSCENE_CHANNEL_POSITION;
    positionChannel.keys = b.Append(b.content.keyData, positionKeys);
    uvChannel.kind = GSCENE_CHANNEL_TEXTURE0;
    uvChannel.keys = b.Append(b.content.keyData, uvKeys);
    // Taken before the push, so it is the index of the list added next. The part leads to the
    // list, the list to its channels, a channel to its keys and a key to its values.
    wave.animationDataIndex = uint32_t(b.content.channelLists.size());
    b.content.channelLists.push_back({b.Append(b.content.vertexChannels, {positionChannel, uvChannel})});

    sGScenePart& water = b.AddPart("water", buffer, {12, 16}, indices, {0, 6}, b.AddMaterial(0, 2, {"water"}));
    water.animationKind = GSCENE_ANIMATION_TEXTURE;
    // Eight frames, four to a row, each a quarter of the texture wide and half of it high; the
    // clips run over frames 0 to 7.
    water.animationDataIndex = b.Append(b.content.flipBooks, {{0.25f, 0.5f, 8, 4}}).first;
    water.clips = b.Append(b.content.clips, {b.Clip("flow", 0.0f, 7.0f, 1.0f, GSCENE_CLIP_LOOP),
                                             b.Clip("flow_once", 0.0f, 7.0f, 1.0f, 0)});

    AddArm(b, "arm");

    const std::vector<sSampleVertex> fvfQuad = QuadStrip(1);
    // The flexible format describes the same 32 bytes as sSampleVertex, so the same struct serves
    // without declared elements.
    const uint32_t fvfBuffer = b.AddVertexBuffer(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, fvfQuad.data(), 4,
                                                 sizeof(sSampleVertex));
    b.AddPart("dummy", fvfBuffer, {0, 4}, indices, {0, 6}, b.AddMaterial(0, 2, {"sand"}));

    sGSceneMotion door;
    door.ownerSlot = 0xDEADBEEF;
    door.nameIndex = b.Name("door");
    // Positions, rotations and colours have a key for each of the two times, while the scale has a
    // single one.
    door.keyTimes = b.Append(b.content.keyTimes, {0.0f, 10.0f});
    door.positions = b.Append(b.content.vector3Data, {{0, 0, 0}, {0, 0, 2}});
    door.rotations = b.Append(b.content.rotationKeys, {RotationZ(0), RotationZ(90)});
    door.scales = b.Append(b.content.vector3Data, {{1, 1, 1}});
    // Colours are four floats as well and share the array of the rotations.
    door.colours = b.Append(b.content.rotationKeys, {{1, 1, 1, 1}, {1, 0.5f, 0.5f, 1}});
    b.content.motions.push_back(door);

    sGSceneCollisionShape floor, box;
    floor.ownerSlot = 0x01020304;
    floor.reserved = 0xA0B0C0D0;
    floor.nameIndex = b.Name("floor");
    floor.kind = GSCENE_COLLISION_POLYGON;
    // The polygon is given by its outline alone and has no triangles, unlike the box below.
    floor.points = b.Append(b.content.vector3Data, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    floor.bounds = {{0, 0, 0}, {4, 4, 0}};
    box.nameIndex = b.Name("box");
    box.kind = 1;
    box.points = b.Append(b.content.vector3Data, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}});
    // These indices count from the shape's own first point, as its points lie far into the shared
    // vector data.
    box.triangles = b.Append(b.content.collisionIndices, {0, 1, 2, 0, 2, 3});
    // Written by hand, so it has to follow the points: the last one, at z = 1, gives the box its
    // depth.
    box.bounds = {{0, 0, 0}, {1, 1, 1}};
    b.content.collisionShapes = {floor, box};
    return b.content;
}
