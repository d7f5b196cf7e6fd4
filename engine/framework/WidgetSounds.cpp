#include "framework/WidgetSounds.h"

#include "sound/SoundPlayer.h"

void PlayEffect(const cSoundHandle& sound)
{
    // The player is not made for a handle that holds nothing.
    if (sound)
        cSoundPlayer::Instance()->PlaySound(sound.Get(), false, 0.0f, 1.0f);
}

void PlayMusicOf(const cSoundHandle& music)
{
    if (music)
        PlayMusic(music.Get());
}
