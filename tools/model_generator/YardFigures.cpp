/*
 * Turns flat plans into looping vertex-animated parts by writing out the position of each vertex
 * at each key. The two public functions compute those positions, one by swinging limb ranges and
 * the other by turning the whole plan, and both hand them to AddKeyedPlan, which adds the mesh and
 * then ties keys, times and clip to it.
 */
#include "YardFigures.h"

namespace {

constexpr int kSwingKeys = 8;
constexpr int kTurnKeys = 6;

// Counter-clockwise for a positive angle with y up: (1, 0) turned by 90 degrees about the origin
// gives (0, 1).
sPoint Turned(sPoint p, sPoint pivot, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle), x = p.x - pivot.x, y = p.y - pivot.y;
    return {pivot.x + x * c - y * s, pivot.y + x * s + y * c};
}

// The part of the plan with a position channel of the given keys, one frame apart.
sGScenePart& AddKeyedPlan(cGSceneBuilder& b, const std::string& name, const sPlan& plan, const std::string& clip,
                          float seconds, const std::vector<std::vector<cVector3>>& keyPositions)
{
    AddPlan(b, name, plan);
    std::vector<float> times;
    std::vector<sGSceneKeyData> keys;
    for (const std::vector<cVector3>& positions : keyPositions) {
        // The size before the push is the key's own number, so the times run 0, 1, 2 and so on.
        // The list must not be empty, since the clip ends at times.back().
        times.push_back(float(times.size()));
        keys.push_back({b.Append(b.content.vector3Data, positions)});
    }
    sGSceneVertexChannel channel;
    channel.kind = GSCENE_CHANNEL_POSITION;
    channel.keys = b.Append(b.content.keyData, keys);
    // Relies on AddPlan having put its part last.
    sGScenePart& part = b.content.parts.back();
    part.animationKind = GSCENE_ANIMATION_VERTEX;
    part.keyTimes = b.Append(b.content.keyTimes, times);
    part.clips = b.Append(b.content.clips, {b.Clip(clip, 0.0f, times.back(), seconds, GSCENE_CLIP_LOOP)});
    // Taken before the push below, so it is the index of the list about to be added.
    part.animationDataIndex = uint32_t(b.content.channelLists.size());
    b.content.channelLists.push_back({b.Append(b.content.vertexChannels, {channel})});
    return part;
}

}  // namespace

sGScenePart& AddSwingingFigure(cGSceneBuilder& b, const std::string& name, const sFigurePlan& figure,
                               const std::string& clip, float seconds)
{
    const std::vector<sSampleVertex>& rest = figure.plan.mesh.vertices;
    // A last key the same as the first, so that the loop joins without a jump.
    std::vector<std::vector<cVector3>> keys;
    for (int key = 0; key < kSwingKeys; ++key) {
        // Keys 0 and 4 are at rest, key 2 is the full swing forward (1) and key 6 the full swing
        // back (-1).
        const float swing = std::sin(2 * kPi * float(key) / float(kSwingKeys));
        std::vector<cVector3> positions;
        for (const sSampleVertex& vertex : rest)
            positions.push_back(vertex.position);
        for (const sFigurePlan::sLimb& limb : figure.limbs)
            for (uint32_t i = limb.first; i < limb.end; ++i) {
                // Starts from the rest position at every key, so that swings do not add up. The
                // turn comes first, then the shift along y.
                const sPoint moved = Turned({rest[i].position.x, rest[i].position.y}, limb.pivot, limb.turn * swing);
                positions[i] = {moved.x, moved.y + limb.reach * swing, rest[i].position.z};
            }
        keys.push_back(std::move(positions));
    }
    keys.push_back(keys.front());
    return AddKeyedPlan(b, name, figure.plan, clip, seconds, keys);
}

sGScenePart& AddQuarterTurningPlan(cGSceneBuilder& b, const std::string& name, const sPlan& plan,
                                   const std::string& clip, float seconds)
{
    std::vector<std::vector<cVector3>> keys;
    // Both ends are included: seven keys, 15 degrees apart, from 0 to 90.
    for (int key = 0; key <= kTurnKeys; ++key) {
        const float angle = kPi / 2 * float(key) / float(kTurnKeys);
        std::vector<cVector3> positions;
        for (const sSampleVertex& vertex : plan.mesh.vertices) {
            const sPoint turned = Turned({vertex.position.x, vertex.position.y}, {0, 0}, angle);
            positions.push_back({turned.x, turned.y, vertex.position.z});
        }
        keys.push_back(std::move(positions));
    }
    return AddKeyedPlan(b, name, plan, clip, seconds, keys);
}
