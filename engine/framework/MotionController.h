// An object's motion player, and motion calls broadcast over its subtree: the
// owner's player first, then the children (all of them, or only the visible ones
// for "is anything playing"). Objects without a player are skipped, their
// children still visited; maxima start from the owner's own value.
#pragma once

#include "framework/MotionPlayer.h"

#include <memory>
#include <string>

class cGameObject;

class cMotionController
{
public:
    explicit cMotionController(cGameObject* owner) : m_owner(owner) {}

    // A new player of the motion set for the owner replaces (and deletes) the old one.
    void SetMotionSet(const std::string& name);
    // Replaces (and deletes) the player.
    void SetPlayer(std::unique_ptr<cMotionPlayer> player) { m_player = std::move(player); }
    cMotionPlayer* GetPlayer() const { return m_player.get(); }

    bool IsAnyMotionPlaying() const;
    bool IsMotionPlaying(const std::string& name) const;
    float GetMaxMotionLength() const;
    float GetMaxNamedMotionLength(const std::string& name) const;
    float GetMaxMotionTime() const;
    // The owner's current motion, kept after it ends; empty when it has none.
    const std::string& GetMotionName() const;
    // The owner's player's key time before its current frame; 0 without a player.
    float GetCurrentKeyTime() const { return m_player ? m_player->GetCurrentKeyTime() : 0.0f; }
    void PlayMotion(const std::string& name);
    void StopMotion();
    void ResumeMotion();
    void StopNamedMotion(const std::string& name);
    void ResumeNamedMotion(const std::string& name);
    void SetMotionTime(const std::string& name, float time);
    void SetMotionLength(const std::string& name, float length);
    // The player takes the owner's local matrix as its base; recursive passes it on.
    void CaptureBaseTransform(bool recursive);

private:
    cGameObject* m_owner;
    std::unique_ptr<cMotionPlayer> m_player;
};
