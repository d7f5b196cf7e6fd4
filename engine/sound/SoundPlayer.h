// The one entry point through which game code makes sound: fire-and-forget effects,
// one looping music track at a time with a crossfade, and the per-frame bookkeeping
// that drops finished sources. Game thread only.
#pragma once

#include "core/Singleton.h"

#include <cstddef>
#include <vector>

class cSoundResource;
class cSoundSource;

class cSoundPlayer : public SingletoneBase
{
public:
    static constexpr float kDefaultMusicFade = 1.1f;
    static constexpr float kMusicFadeIn = 1.0f;

    static cSoundPlayer* Instance();
    static bool Exists() { return s_instance != nullptr; }

    cSoundPlayer();
    // Releases the effects; the music is left to the sound manager.
    ~cSoundPlayer() override;

    // A new effect source per call; nothing without a resource or a reader.
    void PlaySound(cSoundResource* resource, bool loop = false, float fadeIn = 0.0f, float volume = 1.0f);
    void StopSound(cSoundResource* resource, float fadeOut = 0.0f);
    // Whether an effect of the resource is listed (until the Update after it ended).
    bool IsPlaying(cSoundResource* resource) const;
    // Nothing when the track plays already; otherwise the old tracks fade out over the
    // time and the new one fades in over one second, looping.
    void PlayMusic(cSoundResource* resource, float fadeOut, float volume);
    // Once per frame: drops finished effects and faded-out tracks.
    void Update();
    void ClearSounds();

    size_t EffectCount() const { return m_effects.size(); }
    size_t MusicCount() const { return m_music.size(); }
    // The listed tracks in the order they were started.
    std::vector<cSoundSource*> MusicSources() const;

private:
    struct MusicEntry
    {
        cSoundSource* source = nullptr;
        bool fadingOut = false;
    };

    static inline cSoundPlayer* s_instance = nullptr;
    static inline bool s_destroyed = false;

    std::vector<cSoundSource*> m_effects;
    std::vector<MusicEntry> m_music;
};

// Music with the player's default fade-out and volume 1.
void PlayMusic(cSoundResource* resource);
