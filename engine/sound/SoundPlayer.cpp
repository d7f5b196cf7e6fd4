/*
 * Starts effects and music through sources made by the sound manager and hands them back once they
 * have ended. PlaySound and PlayMusic append to one of two lists; stopping changes a source's
 * state but leaves it listed, and a later Update releases it.
 */
#include "sound/SoundPlayer.h"

#include "sound/SoundManager.h"
#include "sound/SoundSource.h"

#include <algorithm>

cSoundPlayer* cSoundPlayer::Instance()
{
    // The constructor stores itself in s_instance, so the result of new is not needed.
    if (!s_instance)
        new cSoundPlayer();
    return s_instance;
}

cSoundPlayer::cSoundPlayer()
{
    s_instance = this;
    s_destroyed = false;
}

cSoundPlayer::~cSoundPlayer()
{
    // Must run before s_destroyed is set: ClearSounds returns early once the flag is true, and the
    // effects would stay unreleased.
    ClearSounds();
    s_destroyed = true;
    if (s_instance == this)
        s_instance = nullptr;
}

void cSoundPlayer::PlaySound(cSoundResource* resource, bool loop, float fadeIn, float volume)
{
    if (!resource)
        return;
    cSoundSource* source = cSoundManager::Instance()->CreateSource(resource, false);
    if (!source)
        return;
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->Restart(fadeIn);
    m_effects.push_back(source);
}

void cSoundPlayer::StopSound(cSoundResource* resource, float fadeOut)
{
    if (!resource)
        return;
    for (cSoundSource* source : m_effects) {
        if (source->Resource() == resource)
            source->Stop(fadeOut);
    }
}

bool cSoundPlayer::IsPlaying(cSoundResource* resource) const
{
    return std::any_of(m_effects.begin(), m_effects.end(),
                       [resource](cSoundSource* source) { return source->Resource() == resource; });
}

void cSoundPlayer::PlayMusic(cSoundResource* resource, float fadeOut, float volume)
{
    if (!resource)
        return;
    // A track still fading out counts as playing: it is not restarted.
    const bool playing = std::any_of(m_music.begin(), m_music.end(), [resource](const MusicEntry& entry) {
        return entry.source->Resource() == resource && entry.source->IsPlaying();
    });
    if (playing)
        return;
    // A track already fading out is cut at once here, because Stop fades only from a fade-in or
    // from full play. If CreateSource then fails, the old tracks still end and nothing follows
    // them.
    for (MusicEntry& entry : m_music) {
        entry.source->Stop(fadeOut);
        entry.fadingOut = true;
    }
    cSoundSource* source = cSoundManager::Instance()->CreateSource(resource, true);
    if (!source)
        return;
    source->SetLoop(true);
    source->SetVolume(volume);
    source->Restart(kMusicFadeIn);
    m_music.push_back({source, false});
}

void cSoundPlayer::Update()
{
    // The predicate runs once per element, so a source is released once, just as its pointer
    // leaves the list.
    std::erase_if(m_effects, [](cSoundSource* source) {
        if (source->IsPlaying())
            return false;
        cSoundManager::ReleaseSource(source);
        return true;
    });
    std::erase_if(m_music, [](const MusicEntry& entry) {
        // A track that stopped without being replaced stays listed until a later PlayMusic marks
        // it.
        if (!entry.fadingOut || !entry.source->IsStopped())
            return false;
        cSoundManager::ReleaseSource(entry.source);
        return true;
    });
}

void cSoundPlayer::ClearSounds()
{
    if (s_destroyed)
        return;
    for (cSoundSource* source : m_effects)
        cSoundManager::ReleaseSource(source);
    m_effects.clear();
}

std::vector<cSoundSource*> cSoundPlayer::MusicSources() const
{
    std::vector<cSoundSource*> sources;
    for (const MusicEntry& entry : m_music)
        sources.push_back(entry.source);
    return sources;
}

void PlayMusic(cSoundResource* resource)
{
    cSoundPlayer::Instance()->PlayMusic(resource, cSoundPlayer::kDefaultMusicFade, 1.0f);
}
