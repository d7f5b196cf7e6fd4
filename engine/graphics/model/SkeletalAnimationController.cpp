/*
 * Plays named clips on a bone tree and turns the result into skin matrices for an effect, for
 * device vertex blending or for skinning on the processor. Each update steps the active tracks,
 * lets them add weighted keys to the bones, poses the tree from the roots down and derives one
 * matrix per skin bone. Drawing then picks one of the three ways to apply those matrices. Tracks
 * and the skin bone table hold plain pointers into the bone tree, so the tree must be complete
 * before they are built and must not change shape afterwards.
 */
#include "graphics/model/SkeletalAnimationController.h"

#include "graphics/DirectXGraphics.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/GraphicsBase.h"
#include "graphics/effect/DirectXShaderEffect.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/MeshInstance.h"

#include <algorithm>
#include <cmath>

namespace {

// Sums of weights up to this count as nothing: a bone then takes its rest value, and Update avoids
// dividing by a sum close to zero.
constexpr float kNoWeight = 0.0001f;

sBoneNode BuildBone(const sGSceneContent& model, uint32_t record)
{
    const sGSceneBone& bone = model.bones[record];
    sBoneNode node;
    node.boneId = bone.boneId;
    node.skinIndex = bone.skinIndex;
    node.restScale = bone.restScale;
    node.restPosition = bone.restPosition;
    node.restRotation = bone.restRotation;
    // Children are a range in the same bone table, so the recursion goes as deep as the tree
    // nests.
    for (uint32_t child = bone.children.first; child < bone.children.end; ++child)
        node.children.push_back(BuildBone(model, child));
    return node;
}

// Depth first, the node before its children, siblings in order.
template <class Visit>
void ForEachBone(std::vector<sBoneNode>& bones, Visit&& visit)
{
    for (sBoneNode& bone : bones) {
        visit(bone);
        ForEachBone(bone.children, visit);
    }
}

sBoneNode* FindIn(std::vector<sBoneNode>& bones, uint32_t boneId)
{
    // Searches depth first, so of several bones with one id the first in that order is found.
    for (sBoneNode& bone : bones) {
        if (bone.boneId == boneId)
            return &bone;
        if (sBoneNode* found = FindIn(bone.children, boneId))
            return found;
    }
    return nullptr;
}

void PoseBone(sBoneNode& bone, const cMatrix4& parent, bool force)
{
    // A rebuilt bone forces its whole subtree, because each child's world matrix is built on its
    // parent's.
    if (force || bone.updated) {
        cQuaternion rotation = bone.restRotation;
        // The part of the weight that no track supplied goes to the rest rotation: a weight of
        // 0.25 turns the sum 0.75 of the way towards it.
        if (bone.rotationWeight > kNoWeight)
            bone.rotationSum.Slerp(rotation, bone.restRotation, 1.0f - bone.rotationWeight);
        cMatrix4 local;
        local.SetRotationQuaternion(rotation);
        // The sum is already weighted, so the rest value just fills up to 1. Position below works
        // the same way: with weight 0.5, a key at 10 and a rest value of 4 give 5 + 2 = 7.
        const cVector3 scale = bone.scaleWeight > kNoWeight
                                   ? bone.scaleSum + bone.restScale * (1.0f - bone.scaleWeight)
                                   : bone.restScale;
        const float factors[3] = {scale.x, scale.y, scale.z};
        // Scaling the rows, with the translation kept in the fourth row, applies the scale before
        // the rotation. The translation is written afterwards and stays unscaled.
        for (int row = 0; row < 3; ++row)
            for (float& value : local.m[row])
                value *= factors[row];
        const cVector3 position = bone.positionWeight > kNoWeight
                                      ? bone.positionSum + bone.restPosition * (1.0f - bone.positionWeight)
                                      : bone.restPosition;
        local.m[3][0] = position.x;
        local.m[3][1] = position.y;
        local.m[3][2] = position.z;
        local.m[3][3] = 1.0f;
        local.MultiplyTo(bone.world, parent);
        // Bones rebuilt through force are marked too, since Update writes skin matrices just for
        // marked bones.
        bone.updated = true;
        force = true;
    }
    for (sBoneNode& child : bone.children)
        PoseBone(child, bone.world, force);
}

cVector3 Lerp(const cVector3& a, const cVector3& b, float f)
{
    return a + (b - a) * f;
}

}  // namespace

bool DeviceHasIndexedVertexBlending()
{
    // Without a graphics object the answer is false, which makes the controller ask for private
    // vertices.
    if (!cDirectXGraphics::Exists())
        return false;
    const sGfxCaps& caps = cDirectXGraphics::Instance()->GetCaps();
    return caps.MaxVertexBlendMatrices >= 4 && caps.MaxVertexBlendMatrixIndex >= 80;
}

// ---- track ----

cSkeletalTrack::cSkeletalTrack(const cSkeletalAnimationController& controller, const sGSceneClip& clip)
    : m_controller(controller), m_clip(clip)
{
    const sGSceneContent& model = controller.Records();
    const uint32_t keys = controller.PartKeyCount();
    // With fewer than two keys there is nothing to search, and the window keeps its initial
    // values.
    if (keys >= 2) {
        // With key times 0, 10, 20 and 30, frame 10 gives key 1 and frame 25 gives key 3. A frame
        // past the end gives the last key, as the search stops there.
        const auto firstAtOrAfter = [&](float frame) {
            uint32_t k = 0;
            while (k + 1 < keys && KeyTime(k) < frame)
                ++k;
            return k;
        };
        m_windowFirst = firstAtOrAfter(clip.first);
        m_windowLast = firstAtOrAfter(clip.last);
    }
    // Needs the window set above, because the cursor starts at its first key.
    RestartCursor();
    const sGSceneRange channels = controller.Skeleton().boneChannels;
    for (uint32_t c = channels.first; c < channels.end; ++c) {
        const sGSceneBoneChannel& channel = model.boneChannels[c];
        // The pointer leads into the controller's own tree; channels for bones that the tree lacks
        // are dropped.
        sBoneNode* bone = controller.FindBone(channel.boneId);
        if (!bone)
            continue;
        // Null marks a property the clip does not animate. Otherwise the pointer is to the
        // channel's first key and is indexed by the part's key numbers, so a channel with keys
        // needs one for each key time.
        const auto keys = [](const auto& chunk, const sGSceneRange& range) {
            return range.IsEmpty() ? nullptr : chunk.data() + range.first;
        };
        m_channels.push_back({bone, keys(model.vector3Data, channel.scaleKeys),
                              keys(model.rotationKeys, channel.rotationKeys),
                              keys(model.vector3Data, channel.positionKeys)});
    }
}

float cSkeletalTrack::KeyTime(uint32_t key) const
{
    return m_controller.PartKeyTime(key);
}

void cSkeletalTrack::RestartCursor()
{
    m_previous = m_next = m_windowFirst;
    if (m_controller.PartKeyCount() == 0)
        return;
    // Steps over keys before time 0: with times -5, 0 and 10 the cursor ends between keys 0 and 1.
    // If it does not move, both ends are the same key.
    while (m_next < m_windowLast && KeyTime(m_next) < 0.0f)
        m_previous = m_next++;
}

void cSkeletalTrack::AdvanceCursor(float frame)
{
    // Moves forward only, so a frame that jumps back needs RestartCursor first. With times 0, 10
    // and 20, frame 12 ends between keys 1 and 2.
    while (m_next < m_windowLast && frame > KeyTime(m_next))
        m_previous = m_next++;
}

void cSkeletalTrack::Start(int32_t layer, const cAnimationPlayParams& request, float cycleLength)
{
    m_targetWeight = request.weight;
    m_layer = layer;
    m_flag = request.flag;
    m_fadeIn = request.fadeIn;
    m_fadeOut = request.fadeOut;
    m_state = FADING_IN;
    // The weight climbs from 0 even when the track was played before, and the clip starts from its
    // beginning.
    m_currentWeight = m_time = m_elapsed = 0.0f;
    m_cycleLength = cycleLength;
    RestartCursor();
}

void cSkeletalTrack::FadeOut()
{
    // A second call must not reset the elapsed time, or repeated stops would keep a fading track
    // alive.
    if (m_state == FADING_OUT || m_state == STOPPED)
        return;
    m_state = FADING_OUT;
    m_elapsed = 0.0f;
}

void cSkeletalTrack::Step(float dt)
{
    m_elapsed += dt;
    m_time += dt;
    // A fade of no length ends at once (also for a step of 0, which would divide 0 by 0).
    if (m_state == FADING_IN) {
        // The fade length is the time for a full weight of 1, so a smaller target is reached
        // early: with a fade of 0.5, steps of 0.125 add 0.25 each and reach a target of 0.5 after
        // two steps, while the state changes after four.
        m_currentWeight = m_fadeIn > 0.0f ? std::min(m_currentWeight + dt / m_fadeIn, m_targetWeight) : m_targetWeight;
        if (m_elapsed >= m_fadeIn)
            m_state = PLAYING;
    } else if (m_state == FADING_OUT) {
        m_currentWeight = m_fadeOut > 0.0f ? std::max(m_currentWeight - dt / m_fadeOut, 0.0f) : 0.0f;
        if (m_elapsed >= m_fadeOut)
            m_state = STOPPED;
    }
}

void cSkeletalTrack::Evaluate()
{
    if (m_controller.PartKeyCount() == 0)
        return;
    // A clip of no length stays on its first frame, which also avoids dividing by zero below.
    if (m_cycleLength <= 0.0f) {
        m_time = 0.0f;
    } else if (m_time >= m_cycleLength) {
        // Keeps the overshoot so that the loop does not jump: time 2.25 in a cycle of 2 goes on at
        // 0.25.
        m_time = std::fmod(m_time, m_cycleLength);
        // The cursor follows the frame value below, which is what the keys are in.
        RestartCursor();
    }
    const float first = KeyTime(m_windowFirst), last = KeyTime(m_windowLast);
    // Maps the time in the cycle to the window's frames: for frames 10 to 30, a cycle of 2 and
    // time 0.5 this gives 10 + 20 * 0.25 = 15.
    const float frame = m_cycleLength > 0.0f ? first + (last - first) * m_time / m_cycleLength : first;
    AdvanceCursor(frame);
    float f = 0.0f;
    // Frame 15 between keys at 10 and 20 gives 0.5. Two keys at the same time leave f at 0, as
    // their distance would be a zero divisor.
    if (m_previous != m_next && KeyTime(m_next) != KeyTime(m_previous))
        f = (frame - KeyTime(m_previous)) / (KeyTime(m_next) - KeyTime(m_previous));

    const float w = m_normalisedWeight;
    for (const sChannel& channel : m_channels) {
        sBoneNode& bone = *channel.bone;
        if (channel.rotationKeys) {
            cQuaternion q;
            channel.rotationKeys[m_previous].Slerp(q, channel.rotationKeys[m_next], f);
            // Tracks add up component by component, and the weight is summed alongside so that
            // PoseBone knows how much of the rest rotation to mix in.
            bone.rotationSum.x += q.x * w;
            bone.rotationSum.y += q.y * w;
            bone.rotationSum.z += q.z * w;
            bone.rotationSum.w += q.w * w;
            bone.rotationWeight += w;
        }
        if (channel.scaleKeys) {
            bone.scaleSum += Lerp(channel.scaleKeys[m_previous], channel.scaleKeys[m_next], f) * w;
            bone.scaleWeight += w;
        }
        if (channel.positionKeys) {
            bone.positionSum += Lerp(channel.positionKeys[m_previous], channel.positionKeys[m_next], f) * w;
            bone.positionWeight += w;
        }
        bone.updated = true;
    }
}

// ---- controller ----

cSkeletalAnimationController::cSkeletalAnimationController(cMeshInstance& instance) : cAnimationController(instance)
{
    const sGSceneContent& model = Model();
    m_skeleton = model.skeletons[Part().animationDataIndex];
    for (uint32_t root = m_skeleton.rootBones.first; root < m_skeleton.rootBones.end; ++root)
        m_roots.push_back(BuildBone(model, root));
    // Sized before IndexSkinBones, which takes its count from here. Identity matrices leave the
    // vertices in their stored shape until the first pose.
    m_skinMatrices.assign(m_skeleton.skinBones.Count(), cMatrix4::Identity);
    IndexSkinBones();
    BuildTracks();
    // The influence table is needed just for skinning on the processor, so it is left empty where
    // the device can blend.
    if (NeedsPrivateVertices())
        BuildInfluences();
}

cSkeletalAnimationController::cSkeletalAnimationController(cMeshInstance& instance,
                                                           const cSkeletalAnimationController& source)
    : cAnimationController(instance),
      m_skeleton(source.m_skeleton),
      m_roots(source.m_roots),
      m_skinMatrices(source.m_skinMatrices),
      m_influences(source.m_influences),
      m_posed(source.m_posed)
{
    // The copied bones are new nodes, so the pointers to them are made again here and not copied.
    // The clone keeps the source's pose but starts with no active track.
    IndexSkinBones();
    BuildTracks();
    PoseAll();
}

cSkeletalAnimationController::~cSkeletalAnimationController() = default;

void cSkeletalAnimationController::IndexSkinBones()
{
    m_skinBones.assign(m_skinMatrices.size(), nullptr);
    ForEachBone(m_roots, [&](sBoneNode& bone) {
        // A skin index outside the table leaves the bone out. Entries that no bone claims stay
        // null, and of two bones with one index the later one wins.
        if (bone.skinIndex < m_skinBones.size())
            m_skinBones[bone.skinIndex] = &bone;
    });
}

void cSkeletalAnimationController::BuildTracks()
{
    const sGSceneContent& model = Model();
    // Cleared before the tracks, since it holds plain pointers to them.
    m_active.clear();
    m_active.reserve(8);
    m_tracks.clear();
    for (uint32_t c = Part().clips.first; c < Part().clips.end; ++c) {
        const sGSceneClip& clip = model.clips[c];
        auto track = std::make_unique<cSkeletalTrack>(*this, clip);
        // Of two clips with the same name the later one replaces the earlier.
        m_tracks[model.Name(clip.nameIndex)] = std::move(track);
    }
}

void cSkeletalAnimationController::BuildInfluences()
{
    const sGSceneContent& model = Model();
    const uint32_t vertexCount = Part().vertices.Count();
    m_influences.Begin(vertexCount);
    // Influences on vertices outside the part are skipped.
    const auto forEach = [&](auto&& use) {
        for (uint32_t i = 0; i < m_skeleton.skinBones.Count(); ++i) {
            const sGSceneRange range = model.skinBones[m_skeleton.skinBones.first + i].influences;
            for (uint32_t k = range.first; k < range.end; ++k)
                if (model.influences[k].vertexIndex < vertexCount)
                    use(model.influences[k], i);
        }
    };
    // Two passes, first counting per vertex to size the storage and then filling it. Both use the
    // same loop and filter, so the entries added match the entries counted.
    forEach([&](const sGSceneInfluence& influence, uint32_t) { m_influences.Count(influence.vertexIndex); });
    m_influences.Allocate();
    forEach([&](const sGSceneInfluence& influence, uint32_t matrix) {
        m_influences.Add(influence.vertexIndex, influence.weight, matrix);
    });
}

float cSkeletalAnimationController::PartKeyTime(uint32_t key) const
{
    return Model().keyTimes[Part().keyTimes.first + key];
}

sBoneNode* cSkeletalAnimationController::FindBone(uint32_t boneId) const
{
    // The const is cast away because tracks hold a const controller yet write their sums into its
    // bones.
    return FindIn(const_cast<std::vector<sBoneNode>&>(m_roots), boneId);
}

bool cSkeletalAnimationController::NeedsPrivateVertices() const
{
    // Depends on the device alone, so an instance keeps its private copy even while an effect
    // draws it.
    return !DeviceHasIndexedVertexBlending();
}

bool cSkeletalAnimationController::IsLayerPlaying(int32_t layer) const
{
    return std::any_of(m_active.begin(), m_active.end(), [&](const cSkeletalTrack* track) {
        return track->GetLayer() == layer && track->GetState() != cSkeletalTrack::STOPPED;
    });
}

float cSkeletalAnimationController::GetLayerLength(int32_t layer) const
{
    float length = 0.0f;
    // Tracks still fading out count as well; a layer with no active track has length 0.
    for (const cSkeletalTrack* track : m_active)
        if (track->GetLayer() == layer)
            length = std::max(length, track->GetCycleLength());
    return length;
}

const cMatrix4& cSkeletalAnimationController::GetBoneMatrix(const std::string& name) const
{
    // Returns the skin matrix, which includes the bone's offset, and not the bone's world matrix.
    // An unknown name gives identity.
    const sGSceneContent& model = Model();
    for (uint32_t i = 0; i < m_skinMatrices.size(); ++i)
        if (name == model.Name(model.skinBones[m_skeleton.skinBones.first + i].nameIndex))
            return m_skinMatrices[i];
    return cMatrix4::Identity;
}

const cSkeletalTrack* cSkeletalAnimationController::FindTrack(const std::string& name) const
{
    const auto found = m_tracks.find(name);
    return found == m_tracks.end() ? nullptr : found->second.get();
}

bool cSkeletalAnimationController::Play(int32_t layer, const cAnimationPlayParams& request)
{
    const auto found = m_tracks.find(request.name);
    if (found == m_tracks.end())
        return false;
    cSkeletalTrack* track = found->second.get();
    // A track holds a single playing state, so one that is active on any layer, even while fading
    // out, cannot be started again.
    if (std::find(m_active.begin(), m_active.end(), track) != m_active.end())
        return false;
    // Comes before the new track is added, otherwise that track would be faded out too. The old
    // ones stay active and fade while the new one rises.
    Stop(layer);
    m_playing = true;
    track->Start(layer, request, GetLength(request.name, 1.0f));
    m_active.push_back(track);
    return true;
}

void cSkeletalAnimationController::Stop(int32_t layer)
{
    for (cSkeletalTrack* track : m_active)
        if (track->GetLayer() == layer)
            track->FadeOut();
}

void cSkeletalAnimationController::PoseAll()
{
    for (sBoneNode& root : m_roots)
        PoseBone(root, cMatrix4::Identity, true);
}

void cSkeletalAnimationController::Update(float dt)
{
    // Done before the early return, so a lost copy is refilled even when nothing plays.
    m_instance.RestoreLostVertices();
    if (m_active.empty())
        return;
    // Tracks add to these sums, so they have to start from zero; the rotation starts as four zeros
    // because an identity would add a weight of its own.
    ForEachBone(m_roots, [](sBoneNode& bone) {
        bone.scaleSum = bone.positionSum = cVector3();
        bone.rotationSum = cQuaternion(0.0f, 0.0f, 0.0f, 0.0f);
        bone.scaleWeight = bone.positionWeight = bone.rotationWeight = 0.0f;
        bone.updated = false;
    });
    float sum = 0.0f;
    // All tracks are stepped before any is evaluated, since each share depends on the sum of every
    // remaining weight.
    std::erase_if(m_active, [&](cSkeletalTrack* track) {
        track->Step(dt);
        if (track->GetState() == cSkeletalTrack::STOPPED)
            return true;
        sum += track->GetCurrentWeight();
        return false;
    });
    m_playing = !m_active.empty();
    // Leaves the skin matrices alone, so the last pose stays when the tracks have ended or carry
    // no weight yet.
    if (m_active.empty() || sum <= kNoWeight)
        return;
    m_instance.SetChangeFlags(cMeshInstance::CHANGED_POSITIONS);
    for (cSkeletalTrack* track : m_active) {
        // Weights 0.3 and 0.1 become 0.75 and 0.25. A track playing alone gets 1 even during its
        // fade, so fades mix tracks with each other and not with the rest pose.
        track->SetNormalisedWeight(track->GetCurrentWeight() / sum);
        track->Evaluate();
    }
    PoseAll();
    const sGSceneContent& model = Model();
    // The offset is applied first and the bone's world matrix after it. Entries without a bone
    // keep the matrix they had.
    for (uint32_t i = 0; i < m_skinBones.size(); ++i)
        if (m_skinBones[i] && m_skinBones[i]->updated)
            model.skinBones[m_skeleton.skinBones.first + i].offset.MultiplyTo(m_skinMatrices[i], m_skinBones[i]->world);
    m_posed = true;
}

void cSkeletalAnimationController::SkinPrivateVertices()
{
    // Switches to the private copy even before the first pose; until then it is drawn as copied
    // from the part.
    if (!m_instance.UsePrivateVertices() || !m_posed)
        return;
    // Skinning reads the model's vertices every time, never its own last result, so poses do not
    // build up on each other.
    cDirectXVertexBuffer* model = Part().owner->GetVertexBuffer(Part().vertexBuffer);
    const uint32_t count = Part().vertices.Count();
    const auto* source =
        count ? static_cast<const uint8_t*>(model->Lock(Part().vertices.first, count, cDeviceBuffer::LOCK_READONLY))
              : nullptr;
    if (!source)
        return;
    if (auto* target = static_cast<uint8_t*>(m_instance.LockVertices(0))) {
        // Skips the skinning when the copy holds fewer vertices than the influence table covers,
        // which would write past its end.
        if (m_instance.GetPrivateVertexBuffer()->GetCount() >= m_influences.VertexCount())
            SkinPositions(m_influences, m_skinMatrices.data(), source, target, model->GetStride());
        m_instance.UnlockVertices();
    }
    // Also reached when the target could not be locked, so the model buffer does not stay locked.
    model->Unlock();
}

void cSkeletalAnimationController::PrepareDraw(cDirectXShaderEffect* effect)
{
    // An effect takes precedence, then blending on the device; the processor does the work when
    // neither is available.
    m_softwareSkinning = !effect && !DeviceHasIndexedVertexBlending();
    if (m_softwareSkinning) {
        SkinPrivateVertices();
        return;
    }
    if (effect) {
        // The effect skins the part's own vertices.
        m_instance.RefreshFromPart();
        // The parameter handle belongs to one effect and is looked up again just when the effect
        // changes. The matrices are sent on every draw, as another instance may have set its own
        // in the same effect.
        if (effect != m_lastEffect) {
            m_lastEffect = effect;
            m_bonesParameter = effect->GetParameter("g_Bones");
        }
        m_bonesParameter.SetMatrixArray(m_skinMatrices.data(), uint32_t(m_skinMatrices.size()));
        return;
    }
    cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return;
    graphics->SetVertexBlending(true);
    for (uint32_t i = 0; i < m_skinMatrices.size(); ++i) {
        cMatrix4 blend;
        // Each blend matrix stands in for the world matrix, so the current world transform is
        // multiplied in after the skin matrix.
        m_skinMatrices[i].MultiplyTo(blend, cGraphicsBase::GetWorld());
        graphics->SetWorldMatrix(i, blend);
    }
}

std::unique_ptr<cAnimationController> cSkeletalAnimationController::Clone(cMeshInstance& instance) const
{
    return std::unique_ptr<cAnimationController>(new cSkeletalAnimationController(instance, *this));
}
