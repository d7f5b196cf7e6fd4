/*
 * Keeps one random sound of the list going, picking again when its period runs out or, for an
 * effect, when it ends sooner.
 */
#include "sim/LevelAmbience.h"

#include "core/Random.h"
#include "sound/SoundPlayer.h"

bool cLevelAmbience::IsPlaying() const
{
    // Clear leaves the index behind, so it may point past the list.
    if (m_current < 0 || size_t(m_current) >= m_sounds.size())
        return false;
    const AmbientSound& current = m_sounds[size_t(m_current)];
    if (current.music)
        return true;
    return current.sound && cSoundPlayer::Instance()->IsPlaying(current.sound.Get());
}

void cLevelAmbience::Update(float dt, bool inForeground)
{
    m_countdown -= dt;
    // The countdown falls in the background too, so an overdue pick comes once in front.
    if ((m_countdown >= 0.0f && IsPlaying()) || m_sounds.empty() || !inForeground)
        return;
    m_current = Random() % int32_t(m_sounds.size());
    const AmbientSound& chosen = m_sounds[size_t(m_current)];
    m_countdown = chosen.period;
    if (chosen.music)
        PlayMusicOf(chosen.sound);
    else
        PlayEffect(chosen.sound);
}
