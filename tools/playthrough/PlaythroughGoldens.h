// The playthrough's pictures: the frame last drawn, read back at half size and compared
// with the golden picture of its stage. RESORT_REWRITE_GOLDEN=1 writes the pictures
// instead, and the comparison then fails, so a run with the switch left on never passes.
#pragma once

#include "common/PictureComparison.h"

#include <string>

// Where the level's figures walk: their arrival differs from run to run, and a few of them
// may change up to a quarter of a tile. A recoloured building or patch of ground changes more.
constexpr sPictureTolerance kWalkersTolerance{16, 0.05, 0.25};

// The panel's clock counts with the frames the start took, which vary from run to run: a
// digit or two of it may change, not all its letters, as a recoloured clock changes them.
constexpr sPictureTolerance kClockTolerance{16, 0.1, 1.0};

// Empty when the frame matches "<folder>/<name>.png" as ComparePictures tells
// (tools/common/PictureComparison.h): held to the drawing tests' tolerance, and inside the
// room's areas (in the frame's pixels) to the room's; else what went wrong.
std::string CheckFrameAgainstGolden(const std::string& folder, const std::string& name,
                                    const sPictureRoom& room = {});
