/*
 * Builds the demo scenes in code, from boxes, quads and short lists of animation keys, and gathers
 * them with the models of the other generators into one list. Each scene function fills a builder
 * of its own and returns its content. Data such as points, keys and bones goes into arrays shared
 * by the whole scene, and parts, skeletons and channels refer to it by index or range. Data is
 * therefore appended first and its place stored afterwards.
 */
#include "DemoModels.h"

#include "BubbleModels.h"
#include "BuildIconModels.h"
#include "GSceneBuilder.h"
#include "LabModels.h"
#include "MeshBuilder.h"
#include "MapModels.h"
#include "MenuModels.h"
#include "MinigameModels.h"
#include "PanelModels.h"
#include "UiModels.h"
#include "YardModels.h"
#include "SampleModels.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// A flat rectangle at y = 0, centred on the origin, from half sizes. Callers give it the name of
// the part it belongs to, and the bounds have to match the points.
void AddFootprint(cGSceneBuilder& b, const std::string& name, float halfX, float halfZ)
{
    sGSceneCollisionShape shape;
    shape.nameIndex = b.Name(name);
    shape.kind = GSCENE_COLLISION_POLYGON;
    shape.points = b.Append(b.content.vector3Data,
                            {{-halfX, 0, -halfZ}, {-halfX, 0, halfZ}, {halfX, 0, halfZ}, {halfX, 0, -halfZ}});
    shape.bounds = {{-halfX, 0, -halfZ}, {halfX, 0, halfZ}};
    b.content.collisionShapes.push_back(shape);
}

// A quaternion holds half the angle, hence 360 and not 180 in the conversion: 30 degrees gives a
// half angle of 0.262, a sine of 0.259 and a w of 0.966. The axis must have length 1, or the
// result is not a unit quaternion.
cQuaternion AxisRotation(const cVector3& axis, float degrees)
{
    const float half = degrees * kPi / 360.0f, s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

sGSceneContent Ground()
{
    cGSceneBuilder b;
    // The kind names both the part and, after "ground_", its texture. The tile is 1 x 1 around the
    // origin.
    for (const char* kind : {"grass", "sand"}) {
        sMesh tile;
        tile.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
        AddMesh(b, kind, tile, std::string("ground_") + kind);
    }
    return b.content;
}

sGSceneContent Buildings()
{
    cGSceneBuilder b;
    sMesh hut;
    hut.Box({-0.6f, 0, -0.5f}, {0.6f, 0.7f, 0.5f}, false);
    // The roof starts at the walls' height of 0.7 and reaches 0.1 beyond them on each side. The
    // footprint follows the walls, not the roof; the house is built the same way.
    hut.Roof({-0.7f, 0, -0.6f}, {0.7f, 0.7f, 0.6f}, 0.6f);
    AddMesh(b, "hut", hut, "building_thatch");
    AddFootprint(b, "hut", 0.6f, 0.5f);

    sMesh house;
    house.Box({-1.0f, 0, -0.7f}, {1.0f, 1.2f, 0.7f}, false);
    house.Roof({-1.1f, 0, -0.8f}, {1.1f, 1.2f, 0.8f}, 0.7f);
    AddMesh(b, "house", house, "building_planks");
    AddFootprint(b, "house", 1.0f, 0.7f);

    sMesh tower;
    tower.Box({-0.4f, 0, -0.4f}, {0.4f, 2.4f, 0.4f}, true);
    // A wider top set on the shaft's upper end at 2.4. The footprint keeps the shaft's half size
    // of 0.4.
    tower.Box({-0.55f, 2.4f, -0.55f}, {0.55f, 2.7f, 0.55f}, true);
    AddMesh(b, "tower", tower, "building_planks");
    AddFootprint(b, "tower", 0.4f, 0.4f);
    return b.content;
}

sGSceneContent Palm()
{
    cGSceneBuilder b;
    sMesh palm;
    // A leaning trunk of four tapering segments, then six leaves around its top.
    for (int s = 0; s < 4; ++s) {
        const float y0 = float(s) * 0.7f, y1 = y0 + 0.7f;
        // The trunk's offset grows with the square of the height step, so it bends more towards
        // the top: 0, 0.05, 0.2, 0.45 and 0.8. Each segment begins with the radius and offset at
        // which the one below ended.
        const float r0 = 0.14f - 0.02f * float(s), r1 = r0 - 0.02f, x0 = 0.05f * float(s * s), x1 = 0.05f * float((s + 1) * (s + 1));
        palm.Box({x0 - r0, y0, -r0}, {x1 + r1, y1, r1}, false);
    }
    // Where the last segment ends: 0.05 * 16 = 0.8 across and 4 * 0.7 = 2.8 up. Changing the trunk
    // means changing this too, or the leaves come off it.
    const cVector3 top{0.8f, 2.8f, 0.0f};
    for (int leaf = 0; leaf < 6; ++leaf) {
        const float angle = float(leaf) * kPi / 3.0f;
        const cVector3 out{std::cos(angle), 0.0f, std::sin(angle)};
        // At right angles to the leaf's direction. The leaf is 0.5 wide at the trunk and a fifth
        // of that at its tip, which lies 1.4 out and 0.6 down.
        const cVector3 side{-out.z * 0.25f, 0.0f, out.x * 0.25f};
        const cVector3 tip = top + out * 1.4f + cVector3(0.0f, -0.6f, 0.0f);
        palm.Quad(top - side, top + side, tip + side * 0.2f, tip - side * 0.2f);
    }
    AddMesh(b, "dummy", palm, "ground_grass");

    sGSceneMotion sway;
    sway.nameIndex = b.Name("sway");
    // One time for each rotation below. The first and last rotations are equal, so the movement
    // ends in the pose it started from.
    sway.keyTimes = b.Append(b.content.keyTimes, {0.0f, 15.0f, 30.0f});
    const cVector3 z{0.0f, 0.0f, 1.0f};
    sway.rotations =
        b.Append(b.content.rotationKeys, {AxisRotation(z, 0.0f), AxisRotation(z, 3.0f), AxisRotation(z, 0.0f)});
    b.content.motions.push_back(sway);
    AddFootprint(b, "dummy", 0.2f, 0.2f);
    return b.content;
}

sGSceneContent Walker()
{
    cGSceneBuilder b;
    // Skin 0 the body above the hips, skins 1 and 2 the legs below them.
    sMesh body, left, right;
    body.Box({-0.2f, 1.0f, -0.12f}, {0.2f, 1.6f, 0.12f});
    body.Box({-0.1f, 1.6f, -0.1f}, {0.1f, 1.8f, 0.1f});
    left.Box({-0.18f, 0.0f, -0.07f}, {-0.04f, 1.0f, 0.07f});
    right.Box({0.04f, 0.0f, -0.07f}, {0.18f, 1.0f, 0.07f});
    std::vector<sSkinnedVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<sGSceneInfluence> influences[3];
    // The position in this list is the skin number, so it has to keep the order of the rest
    // positions and bone names further down.
    const sMesh* pieces[3] = {&body, &left, &right};
    for (uint8_t skin = 0; skin < 3; ++skin) {
        // The three pieces share one vertex buffer, so their indices are moved on by the vertices
        // already there. The sum has to fit in 16 bits.
        const uint16_t first = uint16_t(vertices.size());
        for (const sSampleVertex& vertex : pieces[skin]->vertices) {
            // The binding is written twice, as the skin's list of vertices and as the bone number
            // in the vertex, and the two must agree. A weight of 1 ties the vertex to a single
            // bone.
            influences[skin].push_back({uint32_t(vertices.size()), 1.0f});
            sSkinnedVertex skinned;
            skinned.position = vertex.position;
            skinned.normal = vertex.normal;
            skinned.u = vertex.u;
            skinned.v = vertex.v;
            skinned.bones[0] = skin;
            vertices.push_back(skinned);
        }
        for (uint16_t index : pieces[skin]->indices)
            indices.push_back(uint16_t(first + index));
    }
    const uint32_t buffer =
        b.AddVertexBuffer(SkinnedVertexElements(), vertices.data(), uint32_t(vertices.size()), sizeof(sSkinnedVertex));
    const uint32_t indexBuffer = b.AddIndexBuffer(indices);
    b.AddPart("dummy", buffer, {0, uint32_t(vertices.size())}, indexBuffer, {0, uint32_t(indices.size())},
              b.AddMaterial(0, uint32_t(indices.size() / 3), {"building_planks"}));

    sGSceneSkeleton skeleton;
    // The legs' positions are relative to the hips. Each is the middle of its leg box in x, at the
    // height of the box's top, so a leg swings from the hip and not from the foot.
    const cVector3 rest[3] = {{0.0f, 1.0f, 0.0f}, {-0.11f, 0.0f, 0.0f}, {0.11f, 0.0f, 0.0f}};
    const char* names[3] = {"hips", "left_leg", "right_leg"};
    std::vector<sGSceneSkinBone> skinBones;
    std::vector<sGSceneBone> bones;
    for (uint32_t i = 0; i < 3; ++i) {
        sGSceneSkinBone skin;
        skin.nameIndex = b.Name(names[i]);
        skin.influences = b.Append(b.content.influences, influences[i]);
        const cVector3 world = i == 0 ? rest[0] : rest[0] + rest[i];
        // Takes a vertex from the model's space to the bone's. The left leg's bone stands at
        // (-0.11, 1, 0), so the foot at (-0.11, 0, 0) becomes (0, -1, 0).
        skin.offset.SetTranslation(-world);
        skinBones.push_back(skin);
        sGSceneBone bone;
        // Bone ids start at 1 while skins start at 0; the channels below use the ids.
        bone.boneId = i + 1;
        bone.skinIndex = i;
        bone.restPosition = rest[i];
        bones.push_back(bone);
    }
    // Taken before the bones are appended, so that the ranges point at their final places. A range
    // ends one past its last entry: the hips have two children and are the one root.
    const uint32_t firstBone = uint32_t(b.content.bones.size());
    bones[0].children = {firstBone + 1, firstBone + 3};
    skeleton.skinBones = b.Append(b.content.skinBones, skinBones);
    b.Append(b.content.bones, bones);
    skeleton.rootBones = {firstBone, firstBone + 1};

    // Keys 0-4 walk (the legs swing 30 degrees either way), keys 5-6 idle (the hips sink a little).
    const cVector3 x{1.0f, 0.0f, 0.0f};
    std::vector<cQuaternion> leftKeys, rightKeys;
    // Seven values for the seven key times. The right leg gets the opposite angle, which keeps the
    // legs out of step, and the last two zeros hold them still while idle.
    for (float degrees : {0.0f, 30.0f, 0.0f, -30.0f, 0.0f, 0.0f, 0.0f}) {
        leftKeys.push_back(AxisRotation(x, degrees));
        rightKeys.push_back(AxisRotation(x, -degrees));
    }
    std::vector<cVector3> hipKeys(7, rest[0]);
    // Key 6 is the end of the idle clip: the hips go from 1.0 down to 0.96. The other keys hold
    // the rest position.
    hipKeys[6].y -= 0.04f;
    sGSceneBoneChannel hips, leftLeg, rightLeg;
    hips.boneId = 1;
    hips.positionKeys = b.Append(b.content.vector3Data, hipKeys);
    leftLeg.boneId = 2;
    leftLeg.rotationKeys = b.Append(b.content.rotationKeys, leftKeys);
    rightLeg.boneId = 3;
    rightLeg.rotationKeys = b.Append(b.content.rotationKeys, rightKeys);
    skeleton.boneChannels = b.Append(b.content.boneChannels, {hips, leftLeg, rightLeg});

    sGScenePart& part = b.content.parts.back();
    part.animationKind = GSCENE_ANIMATION_SKELETAL;
    part.animationDataIndex = b.Append(b.content.skeletons, {skeleton}).first;
    part.keyTimes = b.Append(b.content.keyTimes, {0, 1, 2, 3, 4, 5, 6});
    part.clips = b.Append(b.content.clips, {b.Clip("walk", 0.0f, 4.0f, 1.0f, GSCENE_CLIP_LOOP),
                                            b.Clip("idle", 5.0f, 6.0f, 2.0f, GSCENE_CLIP_LOOP)});
    return b.content;
}

sGSceneContent Water()
{
    cGSceneBuilder b;
    sMesh plane;
    // The plane shows a single frame of the picture, a quarter of its width and half its height.
    // That makes 4 x 2 = 8 frames, which the flip book and the clip's keys 0 to 7 have to match.
    plane.Quad({-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}, 0.25f, 0.5f);
    sGScenePart& part = AddMesh(b, "dummy", plane, "ground_water");
    part.animationKind = GSCENE_ANIMATION_TEXTURE;
    part.animationDataIndex = b.Append(b.content.flipBooks, {{0.25f, 0.5f, 8, 4}}).first;
    part.clips = b.Append(b.content.clips, {b.Clip("flow", 0.0f, 7.0f, 2.0f, GSCENE_CLIP_LOOP)});

    // The open sea: its ripple pictures repeat every 2.5 units, the moving water's shader picks the frame.
    sMesh sea;
    // 160 units across with 64 repeats gives the 2.5 units.
    sea.Quad({-80, 0, -80}, {-80, 0, 80}, {80, 0, 80}, {80, 0, -80}, 64.0f, 64.0f);
    AddMesh(b, "sea", sea, "water_ripples");
    return b.content;
}

// A quad of the given size upright in the xy plane, facing -z, its texture over the whole quad.
sGSceneContent Billboard(const std::string& part, float halfWidth, float halfHeight, const std::string& texture)
{
    cGSceneBuilder b;
    // The picture takes full sizes, so the halves are doubled.
    AddCentredPicture(b, part, 2 * halfWidth, 2 * halfHeight, texture);
    return b.content;
}

sGSceneContent Flag()
{
    cGSceneBuilder b;
    sMesh pole;
    pole.Box({-0.03f, 0.0f, -0.03f}, {0.03f, 2.0f, 0.03f});
    AddMesh(b, "pole", pole, "building_planks");

    // The cloth: a strip of 5 x 2 vertices whose free end waves in z.
    constexpr int kColumns = 5;
    std::vector<sSampleVertex> cloth;
    std::vector<uint16_t> indices;
    // Column by column, the lower vertex before the upper one, so vertex c * 2 + r is row r of
    // column c. The indices and the wave's keys rely on this order.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < 2; ++r)
            cloth.push_back({{0.2f * float(c), 1.5f + 0.4f * float(r), 0.0f}, {0, 0, -1}, float(c) / 4.0f,
                             1.0f - float(r)});
    for (uint16_t c = 0; c + 1 < kColumns; ++c)
        for (uint16_t i : {0, 1, 3, 0, 3, 2})
            indices.push_back(uint16_t(c * 2 + i));
    const uint32_t buffer =
        b.AddVertexBuffer(SampleVertexElements(), cloth.data(), uint32_t(cloth.size()), sizeof(sSampleVertex));
    sGScenePart& part = b.AddPart("dummy", buffer, {0, uint32_t(cloth.size())}, b.AddIndexBuffer(indices),
                                  {0, uint32_t(indices.size())},
                                  b.AddMaterial(0, uint32_t(indices.size() / 3), {"building_thatch"}));
    part.animationKind = GSCENE_ANIMATION_VERTEX;
    part.keyTimes = b.Append(b.content.keyTimes, {0, 1, 2, 3, 4});
    part.clips = b.Append(b.content.clips, {b.Clip("wave", 0.0f, 4.0f, 1.2f, GSCENE_CLIP_LOOP)});
    std::vector<sGSceneKeyData> keys;
    for (int key = 0; key < 5; ++key) {
        std::vector<cVector3> positions;
        for (const sSampleVertex& vertex : cloth) {
            // The phase moves on a quarter turn per key, so key 4 repeats key 0 and the loop
            // closes. It falls behind with x, which makes the wave run along the cloth.
            const float phase = float(key) * kPi / 2.0f - vertex.position.x * 4.0f;
            // The swing grows with x: the edge at the pole stays in place and the free end at 0.8
            // moves by up to 0.096. At key 1 its phase is 1.571 - 3.2 = -1.629, which gives a z of
            // about -0.096.
            positions.push_back(vertex.position + cVector3(0.0f, 0.0f, 0.12f * vertex.position.x * std::sin(phase)));
        }
        keys.push_back({b.Append(b.content.vector3Data, positions)});
    }
    sGSceneVertexChannel channel;
    channel.kind = GSCENE_CHANNEL_POSITION;
    channel.keys = b.Append(b.content.keyData, keys);
    sGScenePart& animated = b.content.parts.back();
    // The size before the push is the index of the list about to be added.
    animated.animationDataIndex = uint32_t(b.content.channelLists.size());
    b.content.channelLists.push_back({b.Append(b.content.vertexChannels, {channel})});
    return b.content;
}

}  // namespace

std::vector<sDemoModel> MakeDemoModels()
{
    std::vector<sDemoModel> models = {
        {"ground.gscene", Ground(), true},
        {"buildings.gscene", Buildings(), true},
        {"palm.gscene", Palm(), true},
        {"walker.gscene", Walker(), true},
        {"water.gscene", Water(), true},
        {"flag.gscene", Flag(), true},
        {"glint.gscene", Billboard("star", 0.5f, 0.5f, "glint"), true},
        MakeUiModel(),
        MakeMenuModel(), MakePanelModel(), MakeBubbleModel(), MakeMapModel(), MakeLabModel(),
        MakeMinigameModel(), MakeBuildIconModel()};
    // The yard's models come as a list of their own, so they are moved in one by one at the end.
    for (sDemoModel& model : MakeYardModels())
        models.push_back(std::move(model));
    return models;
}
