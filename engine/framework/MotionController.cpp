/*
 * Passes motion calls to the players in an object's subtree through three small wrappers over the
 * subtree walks: one acts on each player, one asks a yes/no question, one takes a maximum. Calls
 * by name rely on each player's own motion table and current name, so one call can affect some
 * objects and leave others as they are. SetMotionSet and GetMotionName concern the owner's player
 * alone.
 */
#include "framework/MotionController.h"

#include "framework/SubtreeWalk.h"

namespace {

// The broadcasts skip objects without a player and still visit their children.
template <class Action>
void ForEachPlayer(cGameObject* object, const Action& action)
{
    ForEachInSubtree(object, [&](cGameObject& o) {
        if (cMotionPlayer* player = o.Motion().GetPlayer())
            action(*player);
    });
}

// An object without a player counts as a "no", so it never ends the search by itself.
template <class Question>
bool AnyVisiblePlayer(cGameObject* object, const Question& question)
{
    return AnyInVisibleSubtree(object, [&](cGameObject& o) {
        const cMotionPlayer* player = o.Motion().GetPlayer();
        return player && question(*player);
    });
}

// A missing player counts as 0: with one player giving 1.5, another 2.0 and a third object without
// one, the result is 2.0.
template <class Value>
float MaxOverPlayers(cGameObject* object, const Value& value)
{
    return MaxOverSubtree(object, [&](cGameObject& o) {
        const cMotionPlayer* player = o.Motion().GetPlayer();
        return player ? value(*player) : 0.0f;
    });
}

} // namespace

void cMotionController::SetMotionSet(const std::string& name)
{
    // The new player takes the owner's present local matrix as its base, so the owner should
    // already stand in its rest pose. Motions added to the old player are gone with it.
    m_player = std::make_unique<cMotionPlayer>(m_owner->Transform(), name);
}

bool cMotionController::IsAnyMotionPlaying() const
{
    return AnyVisiblePlayer(m_owner, [](const cMotionPlayer& p) { return p.IsPlaying(); });
}

bool cMotionController::IsMotionPlaying(const std::string& name) const
{
    // Both conditions must hold for the same player, since a player keeps its motion's name after
    // the motion has ended.
    return AnyVisiblePlayer(m_owner,
                            [&](const cMotionPlayer& p) { return p.IsPlaying() && p.GetCurrentName() == name; });
}

const std::string& cMotionController::GetMotionName() const
{
    static const std::string none;
    return m_player ? m_player->GetCurrentName() : none;
}

float cMotionController::GetMaxMotionLength() const
{
    return MaxOverPlayers(m_owner, [](const cMotionPlayer& p) { return p.GetCurrentLength(); });
}

float cMotionController::GetMaxNamedMotionLength(const std::string& name) const
{
    // A player that does not know the name gives 0, so it cannot raise the maximum.
    return MaxOverPlayers(m_owner, [&](const cMotionPlayer& p) { return p.GetLength(name); });
}

float cMotionController::GetMaxMotionTime() const
{
    // Elapsed time counts up from the start for motions played backwards too.
    return MaxOverPlayers(m_owner, [](const cMotionPlayer& p) { return p.GetElapsed(); });
}

void cMotionController::PlayMotion(const std::string& name)
{
    // A player that does not know the name keeps on with what it was doing, and one already
    // looping that motion is not restarted.
    ForEachPlayer(m_owner, [&](cMotionPlayer& p) { p.Play(name); });
}

void cMotionController::StopMotion()
{
    ForEachPlayer(m_owner, [](cMotionPlayer& p) { p.Stop(); });
}

void cMotionController::ResumeMotion()
{
    ForEachPlayer(m_owner, [](cMotionPlayer& p) { p.Resume(); });
}

void cMotionController::StopNamedMotion(const std::string& name)
{
    ForEachPlayer(m_owner, [&](cMotionPlayer& p) {
        if (p.GetCurrentName() == name)
            p.Stop();
    });
}

void cMotionController::ResumeNamedMotion(const std::string& name)
{
    ForEachPlayer(m_owner, [&](cMotionPlayer& p) {
        if (p.GetCurrentName() == name)
            p.Resume();
    });
}

void cMotionController::SetMotionTime(const std::string& name, float time)
{
    // Only players whose current motion has this name are moved; SetMotionLength, in contrast,
    // also changes the entry of players that are on another motion.
    ForEachPlayer(m_owner, [&](cMotionPlayer& p) {
        if (p.GetCurrentName() == name)
            p.SetTime(time);
    });
}

void cMotionController::SetMotionLength(const std::string& name, float length)
{
    ForEachPlayer(m_owner, [&](cMotionPlayer& p) { p.SetLength(name, length); });
}

void cMotionController::CaptureBaseTransform(bool recursive)
{
    // Each object's base comes from its own local matrix. Captured in the middle of a motion, that
    // matrix already holds the motion's pose, and later poses would be added on top of it.
    if (cMotionPlayer* player = m_player.get())
        player->CaptureBase(m_owner->Transform().GetLocalMatrix());
    // The children are visited even when this object has no player.
    if (recursive)
        for (cGameObject* child : m_owner->GetChildren())
            child->Motion().CaptureBaseTransform(true);
}
