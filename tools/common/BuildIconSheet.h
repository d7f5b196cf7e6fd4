// The build buttons' picture sheet, shared by the texture and the model generators: one
// 64 x 64 cell per building type, named like the type, then the buttons' pushed and locked
// marks. Eight cells a row.
#pragma once

#include <cstdint>

constexpr const char* kBuildIconCells[] = {
    "hotel_button_0",   "hotel_button_1",   "hotel_button_2",   "hotel_button_3", "raiting_button_0",
    "raiting_button_1", "raiting_button_2", "income_button_0",  "income_button_1", "income_button_2",
    "help_button_0",    "help_button_1",    "help_button_2",    "push",           "lock",
};
constexpr uint32_t kBuildIconCellCount = sizeof(kBuildIconCells) / sizeof(kBuildIconCells[0]);
constexpr uint32_t kBuildIconColumns = 8;
constexpr uint32_t kBuildIconRows = (kBuildIconCellCount + kBuildIconColumns - 1) / kBuildIconColumns;
constexpr uint32_t kBuildIconsWidth = 64 * kBuildIconColumns;
constexpr uint32_t kBuildIconsHeight = 64 * kBuildIconRows;
