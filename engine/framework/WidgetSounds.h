// Sound handles of windows and widgets, and the one way they play them: once,
// without fade-in, at full volume. An empty handle plays nothing.
#pragma once

#include "resource/ResourceHandle.h"
#include "sound/SoundResource.h"

using cSoundHandle = cResourceHandleOf<cSoundResource>;

void PlayEffect(const cSoundHandle& sound);
// As music, with the player's default fade time, when the handle is set.
void PlayMusicOf(const cSoundHandle& music);
