// The engine's one random generator, with the 0..32767 range the game logic is
// tuned for (the C library's rand has a 31-bit range here and is never used).
#pragma once

#include <cstdint>

constexpr int kRandomMax = 32767;

int Random();             // 0..32767
float RandomUnit();       // Random() / 32767: 0 and 1 both possible
float RandomRange(float low, float high); // low when low >= high
void RandomSeed();        // seeds from the calendar time in seconds
void RandomSeedWith(uint32_t seed);
