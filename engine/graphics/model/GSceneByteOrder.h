// The pack builder's "-reorder" form of a gscene model: every 16- and 32-bit
// value byte-swapped for big-endian readers.
#pragma once

class cStream;

// Reads a little-endian gscene file from the input's position and writes the model swapped
// (all 76 bytes of each skin bone, every vertex element by its type, every index). A file
// the reader would refuse is logged and nothing is written; false then.
bool ConvertGSceneByteOrder(cStream& input, cStream& output);
