// One device's state for this frame beside the state of the last frame, so that
// readers see presses and releases as differences. Byte meanings belong to the
// device: 0x80 for a key or button that is down, 1 for a summary flag.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

struct sInputRecord
{
    explicit sInputRecord(int lastIndex = 255) : lastIndex(lastIndex) {}

    // The current state becomes the previous one; the caller then writes the new state.
    void Advance() { previous = current; }
    // Changed compares the bytes before the last meaningful index only.
    void UpdateChanged() { changed = std::memcmp(current.data(), previous.data(), lastIndex) != 0; }

    bool IsDown(int index) const { return current[index] != 0; }
    bool WasPressed(int index) const { return current[index] != 0 && previous[index] == 0; }
    bool WasReleased(int index) const { return current[index] == 0 && previous[index] != 0; }

    std::array<uint8_t, 256> current{};
    std::array<uint8_t, 256> previous{};
    bool changed = false;
    int lastIndex;
};
