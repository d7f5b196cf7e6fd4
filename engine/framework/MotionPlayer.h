// Plays named motions of a node-animation track into an object's transform
// node: the pose (rotation, scale added to the captured base scale, position
// relative to the captured base) goes into the local matrix, the colour keys
// into the local colour. A player without a track never moves anything.
#pragma once

#include "framework/MotionTrack.h"
#include "graphics/model/GSceneResource.h"
#include "math/Matrix4.h"

#include <map>
#include <string>

class cTransformNode;

class cMotionPlayer
{
public:
    // The motion set "model.track" (a name without a dot names both) of a "gscene"
    // model, held while the player lives. The base is taken from the owner's current
    // local matrix.
    cMotionPlayer(cTransformNode& owner, const std::string& motionSet);
    // A track of the caller's, which outlives the player; no track (null, or one without
    // key times) makes a player that never moves anything.
    cMotionPlayer(cTransformNode& owner, const sMotionTrack* track);
    virtual ~cMotionPlayer() = default;
    cMotionPlayer(const cMotionPlayer&) = delete;
    cMotionPlayer& operator=(const cMotionPlayer&) = delete;

    // Creates or overwrites the entry of that name.
    void AddMotion(const std::string& name, const MotionEntry& entry);
    // Starts the motion from its start; a looping motion already playing goes on.
    void Play(const std::string& name);
    void Stop() { m_playing = false; }
    void Resume();
    // Seconds from the start in the direction of play; applies the pose once.
    void SetTime(float t);
    void SetLength(const std::string& name, float length);
    // 0 for a name not in the table.
    float GetLength(const std::string& name) const;
    // Makes the matrix (rows normalised, its rotation and translation) the base of the motions.
    void CaptureBase(const cMatrix4& matrix);
    // One frame's step while playing.
    void Advance(float dt);

    bool IsPlaying() const { return m_playing; }
    const std::string& GetCurrentName() const { return m_currentName; }
    float GetCurrentLength() const { return m_current ? m_current->length : 0.0f; }
    // Seconds elapsed in the direction of play.
    float GetElapsed() const;
    float GetTime() const { return m_time; }
    // The key time (in frames) of the key before the current frame; 0 without a track.
    float GetCurrentKeyTime() const
    {
        return m_hasTrack && m_previous < m_track.timeCount ? m_track.times[m_previous] : 0.0f;
    }

private:
    void ApplyPose();

    void SetTrack(const sMotionTrack* track);

    cTransformNode& m_owner;
    cGSceneHandle m_motionSet;
    sMotionTrack m_track;
    bool m_hasTrack = false;
    const MotionEntry* m_current = nullptr;
    std::string m_currentName;
    std::map<std::string, MotionEntry> m_motionTable;
    float m_time = 0.0f;
    uint32_t m_firstKept = 0;
    uint32_t m_lastKept = 0;
    uint32_t m_previous = 0;
    uint32_t m_next = 0;
    bool m_playing = false;
    bool m_reversed = false;
    cVector3 m_baseScale{1, 1, 1};
    cMatrix4 m_baseMatrix = cMatrix4::Identity;
};
