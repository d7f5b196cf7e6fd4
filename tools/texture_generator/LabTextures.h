// The research lab's picture sheet, drawn pixel by pixel from arithmetic.
#pragma once

#include <cstdint>

// Eight cells of 64 x 64 in one row: a guest house, a stack of coins, a flower, a gear, a
// crate of planks, a green tick (done), a red ring with a bar (too dear) and a golden halo
// (can be started). 0xAARRGGBB.
constexpr uint32_t kResearchIconsWidth = 512;
constexpr uint32_t kResearchIconsHeight = 64;
uint32_t ResearchIconPixel(uint32_t x, uint32_t y);
