// The research lab's picture sheet, drawn pixel by pixel from arithmetic.
#pragma once

#include <cstdint>

// Cells of 64 x 64, eight a row. The first row: a guest house, a stack of coins, a flower, a
// gear, a crate of planks, a green tick (done), a red ring with a bar (too dear) and a golden
// halo (can be started); the second: two guests, a stopwatch and a postcard,
// the rest empty. 0xAARRGGBB.
constexpr uint32_t kResearchIconsColumns = 8;
constexpr uint32_t kResearchIconsRows = 2;
constexpr uint32_t kResearchIconsWidth = 64 * kResearchIconsColumns;
constexpr uint32_t kResearchIconsHeight = 64 * kResearchIconsRows;
uint32_t ResearchIconPixel(uint32_t x, uint32_t y);
