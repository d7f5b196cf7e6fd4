// Writes a gscene file: the header, the chunks back to back in table order, the
// three buffer tables, then each buffer's vertices and indices. The content
// pipeline's format: the tests' fixtures and the demo models are made with it,
// and the byte-order converter writes through it.
#pragma once

#include "graphics/model/GSceneRecords.h"

class cStream;

// With swapBytes every 16- and 32-bit value is written big-endian (the owner slots, the
// reserved word of collision shapes and the name bytes stay as they are). False when the
// content's buffers do not match its descriptors or the stream takes fewer bytes.
bool WriteGScene(const sGSceneContent& content, cStream& stream, bool swapBytes = false);
