// The playthrough's pictures: the frame last drawn, read back at half size and compared
// with the golden picture of its stage. RESORT_REWRITE_GOLDEN=1 writes the pictures
// instead, and the comparison then fails, so a run with the switch left on never passes.
#pragma once

#include <string>

// Empty when the frame matches "<folder>/<name>.png" as ComparePictures tells
// (tools/common/PictureComparison.h); else what went wrong.
std::string CheckFrameAgainstGolden(const std::string& folder, const std::string& name);
