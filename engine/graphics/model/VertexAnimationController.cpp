/*
 * Blends the part's stored vertex keys into the mesh instance's private vertex copy. Play picks
 * the clip and the window of keys it runs through, Update moves the time and works out a key pair
 * with a blend weight, and PrepareDraw writes the blended values. Several updates between two
 * draws therefore cost only one pass over the vertices. The cursor counts keys across the whole
 * model, while the pair handed to PrepareDraw counts from the part's first key.
 */
#include "graphics/model/VertexAnimationController.h"

#include "graphics/DirectXVertexBuffer.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/MeshInstance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The vertex element a channel kind writes.
uint32_t ElementCode(uint32_t kind)
{
    switch (kind) {
    case GSCENE_CHANNEL_POSITION:
        return D3DFVF_XYZ;
    case GSCENE_CHANNEL_NORMAL:
        return D3DFVF_NORMAL;
    case GSCENE_CHANNEL_COLOUR:
        return D3DFVF_DIFFUSE;
    default:
        // Texture set n is named as n + 1 sets.
        return (kind - GSCENE_CHANNEL_TEXTURE0 + 1) << D3DFVF_TEXCOUNT_SHIFT;
    }
}

uint8_t ChangeBit(uint32_t kind)
{
    switch (kind) {
    case GSCENE_CHANNEL_POSITION:
        return cMeshInstance::CHANGED_POSITIONS;
    case GSCENE_CHANNEL_NORMAL:
        return cMeshInstance::CHANGED_NORMALS;
    // PrepareDraw skips colour channels, so there is no change to report.
    case GSCENE_CHANNEL_COLOUR:
        return 0;
    default:
        return cMeshInstance::CHANGED_TEXTURE_COORDINATES;
    }
}

template <class Value>
void Blend(uint8_t* vertices, uint32_t stride, uint32_t offset, const Value* previous, const Value* next, float w,
           uint32_t count)
{
    // Value must consist of nothing but floats, since it is copied as bytes and blended one float
    // at a time.
    constexpr size_t kFloats = sizeof(Value) / sizeof(float);
    for (uint32_t i = 0; i < count; ++i) {
        float a[kFloats], b[kFloats];
        std::memcpy(a, &previous[i], sizeof a);
        std::memcpy(b, &next[i], sizeof b);
        for (size_t c = 0; c < kFloats; ++c)
            a[c] += w * (b[c] - a[c]);
        std::memcpy(vertices + size_t(i) * stride + offset, a, sizeof a);
    }
}

}  // namespace

cVertexAnimationController::cVertexAnimationController(cMeshInstance& instance) : cAnimationController(instance)
{
    const sGSceneContent& model = Model();
    // Offsets are taken from the part's own buffer but applied to the private copy, so both must
    // share one vertex layout.
    const cDirectXVertexBuffer* buffer = Part().owner->GetVertexBuffer(Part().vertexBuffer);
    const sGSceneRange channels = model.channelLists[Part().animationDataIndex].channels;
    for (uint32_t i = channels.first; i < channels.end; ++i) {
        const sGSceneVertexChannel& channel = model.vertexChannels[i];
        m_channels.push_back({channel.kind, buffer->GetElementOffset(ElementCode(channel.kind)), channel.keys});
        m_changeMask |= ChangeBit(channel.kind);
    }
    m_keyBase = Part().keyTimes.first;
}

float cVertexAnimationController::KeyTime(int32_t key) const
{
    return Model().keyTimes[size_t(key)];
}

float cVertexAnimationController::FrameValue() const
{
    const float fraction = m_length > 0.0f ? m_time / m_length : 0.0f;
    return m_clip.first + (m_clip.last - m_clip.first) * fraction;
}

void cVertexAnimationController::RestartCursor()
{
    // With both ends on the same key Update gives weight 0, so the first key holds until the frame
    // passes it.
    m_previous = m_next = m_windowFirst;
}

void cVertexAnimationController::AdvanceCursor(float frame)
{
    // With key times 0, 10 and 20, frame 12 steps twice and ends between 10 and 20. The cursor
    // only moves forward, so whoever sets the time back must restart it first.
    while (frame > KeyTime(m_next) && m_next < m_windowLast) {
        m_previous = m_next;
        ++m_next;
    }
}

bool cVertexAnimationController::Play(int32_t layer, const cAnimationPlayParams& request)
{
    // A looping clip that is already running is not started again, so repeated requests don't
    // throw it back to its beginning.
    if (request.name == m_name && IsLooping() && m_playing)
        return false;
    if (!SelectAnimation(request.name))
        return false;
    m_name = request.name;
    SetLooping(GetLoopOption(m_name, (m_clip.flags & GSCENE_CLIP_LOOP) != 0));

    const std::vector<float>& times = Model().keyTimes;
    const sGSceneRange keys = Part().keyTimes;
    // Minus one means not found. With key times 0, 10, 20 and 30, a clip from 5 to 18 gets the
    // window from key 10 to key 20.
    m_windowFirst = m_windowLast = -1;
    for (uint32_t k = keys.first; k < keys.end && m_windowFirst < 0; ++k)
        if (times[k] >= m_clip.first)
            m_windowFirst = int32_t(k);
    if (m_windowFirst < 0) {
        // No key at or after the clip's start: there is nothing to show.
        m_playing = false;
        return false;
    }
    // When no key reaches the clip's end, the part's last key closes the window.
    m_windowLast = int32_t(keys.end) - 1;
    for (uint32_t k = keys.first; k < keys.end; ++k) {
        if (times[k] >= m_clip.last) {
            m_windowLast = int32_t(k);
            break;
        }
    }
    m_playing = true;
    m_length = GetLength(m_name, m_clip.duration);
    // Needs the window, length and playing flag set above, as it poses the first frame through
    // Update.
    SetTime(0.0f);
    return true;
}

void cVertexAnimationController::SetLoopOption(const std::string& name, bool loop)
{
    cAnimationController::SetLoopOption(name, loop);
    if (name == m_name)
        SetLooping(loop);
}

void cVertexAnimationController::Resume(int32_t layer)
{
    if (HasWindow())
        m_playing = true;
}

void cVertexAnimationController::SetTime(float seconds)
{
    if (!HasWindow())
        return;
    m_time = seconds;
    if (seconds > m_length)
        m_time = IsLooping() && m_length > 0.0f ? std::fmod(seconds, m_length) : m_length;
    // The new time may lie before the cursor, which cannot step back.
    RestartCursor();
    AdvanceCursor(FrameValue());
    // Update may return early for a stopped clip, so the flag is raised for one step of zero
    // length and then put back. A stopped clip can thus be posed at any time without starting to
    // play.
    const bool playing = m_playing;
    m_playing = true;
    Update(0.0f);
    m_playing = playing;
}

void cVertexAnimationController::Update(float dt)
{
    if (!m_instance.HasPrivateVertices())
        return;
    // Restored vertices need the current pose written again, even when the clip has stopped.
    const bool restored = m_instance.RestoreLostVertices();
    if ((!m_playing && !restored) || !HasWindow())
        return;
    m_instance.SetChangeFlags(m_changeMask);

    if (m_playing)
        m_time += dt;
    if (m_time > m_length) {
        // A clip that doesn't loop stops here with its time held at the end; the code below still
        // runs, so its final pose gets drawn.
        m_playing = IsLooping();
        m_time = IsLooping() && m_length > 0.0f ? std::fmod(m_time, m_length) : m_length;
        RestartCursor();
    }
    // The bounds are sorted because a clip may run from a higher to a lower frame value, and
    // std::clamp needs the low one first.
    const float frame =
        std::clamp(FrameValue(), std::min(m_clip.first, m_clip.last), std::max(m_clip.first, m_clip.last));
    AdvanceCursor(frame);

    float w = 0.0f;
    if (m_previous != m_next) {
        const float previous = KeyTime(m_previous), next = KeyTime(m_next);
        // Frame 12 between keys 10 and 20 gives 1 - 8 / 10 = 0.2. Two keys at the same time would
        // divide by zero, so the later one is taken whole.
        w = next > previous ? 1.0f - (next - frame) / (next - previous) : 1.0f;
    }
    // A stepped clip shows the nearer key unblended: 0.4 becomes 0 and 0.5 becomes 1.
    if (m_clip.flags & GSCENE_CLIP_STEP)
        w = w < 0.5f ? 0.0f : 1.0f;
    m_blend = w;
    // Each channel has its own run of keys, so PrepareDraw adds this index to the channel's first
    // key.
    m_previousIndex = uint32_t(m_previous) - m_keyBase;
    m_nextIndex = uint32_t(m_next) - m_keyBase;
    m_needsApply = true;
}

void cVertexAnimationController::PrepareDraw(cDirectXShaderEffect* effect)
{
    // The copy already holds the pose unless an update has set a new one since the last draw.
    if (!m_needsApply || !m_instance.HasPrivateVertices())
        return;
    m_needsApply = false;
    cDirectXVertexBuffer* copy = m_instance.GetPrivateVertexBuffer();
    const uint32_t stride = copy->GetStride();
    const uint32_t vertexCount = copy->GetCount();
    auto* vertices = static_cast<uint8_t*>(m_instance.LockVertices(0));
    if (!vertices)
        return;
    const sGSceneContent& model = Model();
    for (const sChannel& channel : m_channels) {
        if (channel.kind == GSCENE_CHANNEL_COLOUR || channel.offset == cDirectXVertexBuffer::kNoElement)
            continue;
        // A key record holds only a range; the values lie in the model's shared vector arrays,
        // which the channel kind selects below.
        const sGSceneRange previous = model.keyData[channel.keys.first + m_previousIndex].data;
        const sGSceneRange next = model.keyData[channel.keys.first + m_nextIndex].data;
        // Keys of different sizes blend only what both have, and never past the copy.
        const uint32_t n = std::min({previous.Count(), next.Count(), vertexCount});
        const bool threeFloats = channel.kind == GSCENE_CHANNEL_POSITION || channel.kind == GSCENE_CHANNEL_NORMAL;
        // An element narrower than the channel's values is left alone.
        if (channel.offset + (threeFloats ? sizeof(cVector3) : sizeof(sGSceneUV)) > stride)
            continue;
        if (threeFloats)
            Blend(vertices, stride, channel.offset, model.vector3Data.data() + previous.first,
                  model.vector3Data.data() + next.first, m_blend, n);
        else
            Blend(vertices, stride, channel.offset, model.vector2Data.data() + previous.first,
                  model.vector2Data.data() + next.first, m_blend, n);
    }
    m_instance.UnlockVertices();
}

std::unique_ptr<cAnimationController> cVertexAnimationController::Clone(cMeshInstance& instance) const
{
    // The new controller reads its channels from the given instance and takes over neither clip
    // nor time.
    return std::make_unique<cVertexAnimationController>(instance);
}
