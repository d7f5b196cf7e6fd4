// The demo content's sounds, synthesised from code: the menu's and the level's music loops in Ogg Vorbis
// and short effects in 16-bit PCM WAV, named as the screens and the levels ask for them.
#pragma once

#include "SoundAuthoring.h"

#include <string>
#include <vector>

struct sDemoSound
{
    std::string fileName; // under the content's sound folder
    SoundBytes bytes;
};

std::vector<sDemoSound> MakeDemoSounds();

// Where the demo sounds live, relative to the content folder.
constexpr const char* kDemoSoundFolder = "data/sounds";
