#pragma once
// The windowed mode the drawing tests start their device in.

#include "graphics/VideoMode.h"

inline const VideoMode kWindowed{0, 0, 1024, 768, 32, true};
