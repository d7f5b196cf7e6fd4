// The HUD's shortage warning: one rule for every implementation of the screen services.
#pragma once

#include <cstdint>

// Whether the player's hotels have more free places than guests are still to come, or a
// building stands broken.
bool IsResortShortOfGuests(int64_t people, int64_t housedTourists);
