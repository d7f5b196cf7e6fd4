/*
 * Plays named stretches of one key track on a transform node. AddMotion fills the table, Play
 * picks an entry, SetTime finds the keys that belong to it, and Advance moves the time and has
 * ApplyPose write the node's local matrix and colour. Each pose is built afresh from the base
 * taken by CaptureBase, so nothing adds up from frame to frame. m_time runs along the keys, so it
 * falls when a motion is reversed, while callers give and get elapsed time. m_previous and m_next
 * bracket the present key time between calls.
 */
#include "framework/MotionPlayer.h"

#include "framework/TransformNode.h"
#include "graphics/model/GSceneData.h"

#include <cmath>

namespace {

cVector3 Lerp(const cVector3& a, const cVector3& b, float f)
{
    return a + (b - a) * f;
}

// Colour keys are stored as quaternions; they are blended component by component, without the
// normalising a rotation would need.
cColor LerpColor(const cQuaternion& a, const cQuaternion& b, float f)
{
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f};
}

// The motion's channels in the model's arrays; the reader has checked the ranges.
sMotionTrack TrackOf(const sGSceneMotion& motion)
{
    // The track borrows pointers into the model's arrays and copies no keys, so it is good only
    // while that content lives. Positions and scales share one array, rotations and colours
    // another.
    const sGSceneContent& content = motion.owner->Content();
    sMotionTrack track;
    track.times = content.keyTimes.data() + motion.keyTimes.first;
    track.timeCount = motion.keyTimes.Count();
    track.positions = content.vector3Data.data() + motion.positions.first;
    track.positionCount = motion.positions.Count();
    track.rotations = content.rotationKeys.data() + motion.rotations.first;
    track.rotationCount = motion.rotations.Count();
    track.scales = content.vector3Data.data() + motion.scales.first;
    track.scaleCount = motion.scales.Count();
    track.colors = content.rotationKeys.data() + motion.colours.first;
    track.colorCount = motion.colours.Count();
    return track;
}

cVector3 Row(const cMatrix4& m, int row)
{
    return {m.m[row][0], m.m[row][1], m.m[row][2]};
}

void ScaleRow(cMatrix4& m, int row, float s)
{
    for (int c = 0; c < 3; ++c)
        m.m[row][c] *= s;
}

} // namespace

cMotionPlayer::cMotionPlayer(cTransformNode& owner, const std::string& motionSet) : m_owner(owner)
{
    if (!motionSet.empty()) {
        const size_t dot = motionSet.find('.');
        m_motionSet.SetByName(motionSet.substr(0, dot));
        // The name splits at its first dot: "door.open" looks for motion "open" in "door". Without
        // a dot the whole text names both the model and the motion.
        const std::string trackName = dot == std::string::npos ? motionSet : motionSet.substr(dot + 1);
        if (const sGSceneMotion* motion = m_motionSet.Get() ? m_motionSet->FindMotion(trackName) : nullptr) {
            const sMotionTrack track = TrackOf(*motion);
            SetTrack(&track);
        }
    }
    // Taken even when no motion was found.
    CaptureBase(owner.GetLocalMatrix());
}

cMotionPlayer::cMotionPlayer(cTransformNode& owner, const sMotionTrack* track) : m_owner(owner)
{
    SetTrack(track);
    CaptureBase(owner.GetLocalMatrix());
}

void cMotionPlayer::SetTrack(const sMotionTrack* track)
{
    // A null or keyless track is ignored. m_hasTrack therefore promises at least one key, which
    // SetTime needs for timeCount - 1 not to wrap below zero.
    if (track && track->timeCount > 0) {
        m_track = *track;
        m_hasTrack = true;
    }
}

void cMotionPlayer::AddMotion(const std::string& name, const MotionEntry& entry)
{
    m_motionTable[name] = entry;
}

void cMotionPlayer::Play(const std::string& name)
{
    const auto found = m_motionTable.find(name);
    if (found == m_motionTable.end() || !m_hasTrack)
        return;
    const MotionEntry* entry = &found->second;
    // Asking again for a loop that is running must not throw it back to its start; a motion that
    // does not loop does restart.
    if (entry == m_current && entry->loop && m_playing)
        return;
    m_current = entry;
    m_currentName = name;
    m_playing = true;
    // A range written backwards plays backwards: first 2.0 and last 0.5 run from 2.0 down to 0.5.
    // SetTime reads both this and m_current, so they are set before it.
    m_reversed = entry->last < entry->first;
    SetTime(0.0f);
}

void cMotionPlayer::Resume()
{
    if (!m_currentName.empty())
        m_playing = true;
}

void cMotionPlayer::SetTime(float t)
{
    if (!m_current) {
        m_time = t;
        return;
    }
    const MotionEntry& motion = *m_current;
    // Elapsed time becomes time along the keys: at length 2, an elapsed 0.5 is 0.5 forwards and
    // 1.5 reversed. Past the end a loop wraps, so 5 becomes 1 forwards, and other motions stop at
    // the length.
    m_time = m_reversed ? motion.length - t : t;
    if (m_time > motion.length)
        // A motion of length 0 has nowhere to wrap to: it rests at its end.
        m_time = motion.loop && motion.length > 0.0f ? std::fmod(m_time, motion.length) : motion.length;
    if (!m_hasTrack)
        return;

    // The range in ascending order, whichever way the motion runs.
    const float lo = m_reversed ? motion.last : motion.first;
    const float hi = m_reversed ? motion.first : motion.last;
    const float h = motion.length > 0.0f ? m_time / motion.length : 1.0f;
    const float u = lo + (hi - lo) * h;

    const float* times = m_track.times;
    const uint32_t lastKey = m_track.timeCount - 1;
    // Keeps only the keys inside the range: with keys at 0, 1, 2, 3 and a range of 1 to 2,
    // m_firstKept is 1 and m_lastKept is 2. At least one key always remains.
    m_firstKept = 0;
    while (m_firstKept < lastKey && times[m_firstKept] < lo)
        ++m_firstKept;
    m_lastKept = lastKey;
    while (m_lastKept > m_firstKept && times[m_lastKept] > hi)
        --m_lastKept;

    // Searches from the first kept key because the time may have jumped either way. In the example
    // above, halfway gives 1.5 and the keys 1 and 2.
    m_previous = m_next = m_firstKept;
    while (times[m_next] < u && m_next < m_lastKept) {
        m_previous = m_next;
        ++m_next;
    }

    // Advance does nothing while paused, so playing is switched on just to apply the pose with a
    // step of 0. Afterwards a paused motion is paused again, and one that Advance found finished
    // stays stopped.
    const bool wasPlaying = m_playing;
    m_playing = true;
    Advance(0.0f);
    m_playing = wasPlaying && m_playing;
}

void cMotionPlayer::SetLength(const std::string& name, float length)
{
    const auto found = m_motionTable.find(name);
    // m_current points at the table's entry, so a running motion feels this at once. m_time is not
    // rescaled: at time 1, going from length 2 to 4 moves the motion from halfway to a quarter.
    if (found != m_motionTable.end())
        found->second.length = length;
}

float cMotionPlayer::GetLength(const std::string& name) const
{
    const auto found = m_motionTable.find(name);
    return found == m_motionTable.end() ? 0.0f : found->second.length;
}

float cMotionPlayer::GetElapsed() const
{
    if (!m_current)
        return 0.0f;
    return m_reversed ? m_current->length - m_time : m_time;
}

void cMotionPlayer::CaptureBase(const cMatrix4& matrix)
{
    cVector3 rows[3] = {Row(matrix, 0), Row(matrix, 1), Row(matrix, 2)};
    // The scale is kept apart from the base matrix because scale keys are added to it in
    // ApplyPose.
    m_baseScale = {rows[0].Length(), rows[1].Length(), rows[2].Length()};
    cMatrix4 rotation = cMatrix4::Identity;
    // A row of length 0 has no direction to normalise; the rotation then stays the identity.
    if (m_baseScale.x != 0.0f && m_baseScale.y != 0.0f && m_baseScale.z != 0.0f) {
        for (int r = 0; r < 3; ++r) {
            rows[r].Normalize();
            rotation.m[r][0] = rows[r].x;
            rotation.m[r][1] = rows[r].y;
            rotation.m[r][2] = rows[r].z;
        }
    }
    cQuaternion q;
    rotation.ToQuaternion(q);
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length > 0.0f)
        q = {q.x / length, q.y / length, q.z / length, q.w / length};
    m_baseMatrix.SetRotationQuaternion(q);
    m_baseMatrix.m[3][0] = matrix.m[3][0];
    m_baseMatrix.m[3][1] = matrix.m[3][1];
    m_baseMatrix.m[3][2] = matrix.m[3][2];
}

void cMotionPlayer::Advance(float dt)
{
    if (!m_playing || !m_current || !m_hasTrack)
        return;
    const MotionEntry& motion = *m_current;
    if (!m_reversed) {
        m_time += dt;
        // Tested before the wrap, which would otherwise divide by a length of 0. Such a motion
        // stops but is still posed once.
        if (motion.length == 0.0f) {
            m_playing = false;
        } else if (m_time >= motion.length) {
            if (motion.loop) {
                // The overshoot carries into the next round: at length 2, 1.9 plus 0.3 gives 0.2.
                // The key pair goes back to the start because ApplyPose only moves it forwards in
                // this direction.
                m_time = std::fmod(m_time, motion.length);
                m_previous = m_next = m_firstKept;
            } else {
                m_playing = false;
                m_time = motion.length;
            }
        }
    } else {
        m_time -= dt;
        if (motion.length == 0.0f) {
            m_playing = false;
        } else if (m_time <= 0.0f) {
            if (motion.loop) {
                // The mirror of the forward wrap: at length 2, 0.1 minus 0.3 gives 1.8, and the
                // key pair starts again from the last kept key.
                m_time = motion.length - std::fmod(-m_time, motion.length);
                m_previous = m_next = m_lastKept;
            } else {
                m_playing = false;
                m_time = 0.0f;
            }
        }
    }
    // Also reached in the step that ends a motion, so that it comes to rest exactly on its final
    // pose.
    ApplyPose();
}

void cMotionPlayer::ApplyPose()
{
    const MotionEntry& motion = *m_current;
    const float* times = m_track.times;
    const float h = motion.length > 0.0f ? m_time / motion.length : 1.0f;
    const float t0 = times[m_firstKept];
    const float t1 = times[m_lastKept];
    // The length is stretched over the span of the kept keys: with keys from 1 to 3, length 4 and
    // m_time 1, the key time is 1.5.
    const float a = t0 + (t1 - t0) * h;

    // The pair moves on from where the last call left it, in the playing direction only; whoever
    // makes the time jump has to reset it first, as SetTime and the wraps do.
    if (!m_reversed) {
        while (m_next < m_lastKept && times[m_next] < a) {
            m_previous = m_next;
            ++m_next;
        }
    } else {
        while (m_previous > m_firstKept && times[m_previous] > a) {
            m_next = m_previous;
            --m_previous;
        }
    }
    const uint32_t p = m_previous, n = m_next;
    // A single key gives 0, which avoids dividing by an empty interval. Between keys at 1 and 2, a
    // key time of 1.25 gives 0.25.
    const float f = p == n ? 0.0f : (a - times[p]) / (times[n] - times[p]);

    cMatrix4 pose = cMatrix4::Identity;
    bool posed = false;
    // p is never above n, so testing n covers both keys. A channel that is empty or too short is
    // left out of the pose.
    if (n < m_track.rotationCount) {
        cQuaternion q;
        m_track.rotations[p].Slerp(q, m_track.rotations[n], f);
        pose.SetRotationQuaternion(q);
        posed = true;
    }
    cVector3 scale = m_baseScale;
    if (n < m_track.scaleCount) {
        // Scale keys are offsets: a base of 1 and a key of 0.5 give 1.5, and a key of 0 keeps the
        // base.
        scale += Lerp(m_track.scales[p], m_track.scales[n], f);
        posed = true;
    }
    ScaleRow(pose, 0, scale.x);
    ScaleRow(pose, 1, scale.y);
    ScaleRow(pose, 2, scale.z);
    if (n < m_track.positionCount) {
        const cVector3 position = Lerp(m_track.positions[p], m_track.positions[n], f);
        pose.m[3][0] = position.x;
        pose.m[3][1] = position.y;
        pose.m[3][2] = position.z;
        posed = true;
    }
    // A track with colours only must leave the node's matrix as it is. Position and rotation keys
    // are relative to the base, which is combined in here.
    if (posed) {
        cMatrix4 local;
        pose.MultiplyTo(local, m_baseMatrix);
        m_owner.SetLocalMatrix(local);
    }
    // Unlike the matrix, the colour has no base: the keys replace the node's local colour.
    if (n < m_track.colorCount)
        m_owner.SetLocalColor(LerpColor(m_track.colors[p], m_track.colors[n], f));
}
