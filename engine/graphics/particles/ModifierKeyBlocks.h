// How modifier tracks travel in streams. The key block of emitter files is a
// 32-bit entry count and the entries (scalar: time, value; vector: time, x, y, z;
// colour: time, a, r, g, b), little-endian; writing honours the byte-swap flag
// of the pack builder. The source block is the authoring form that ImportKeys
// understands: scalar blocks (angles in degrees), packed colours, and vectors as
// three scalar blocks with times of their own.
//
// Every reader checks the count against the bytes left and leaves the track
// unchanged when it refuses a block.
#pragma once

#include "graphics/particles/ModifierKeys.h"

#include <span>
#include <vector>

class cStream;

bool ReadKeyBlock(cStream& stream, std::vector<ScalarKey>& keys);
bool ReadKeyBlock(cStream& stream, std::vector<VectorKey>& keys);
bool ReadKeyBlock(cStream& stream, std::vector<ColourKey>& keys);

bool WriteKeyBlock(cStream& stream, std::span<const ScalarKey> keys);
bool WriteKeyBlock(cStream& stream, std::span<const VectorKey> keys);
bool WriteKeyBlock(cStream& stream, std::span<const ColourKey> keys);

// A scalar key block whose values are multiplied by the factor (1, or degrees to radians).
bool ImportScalarBlock(cStream& stream, float factor, std::vector<ScalarKey>& keys);
// A count and entries of time and packed ARGB.
bool ImportColourBlock(cStream& stream, std::vector<ColourKey>& keys);
// Three scalar blocks (x, y, z) merged on their joint times, thinned to 0.00001 apart:
// one entry per time, or with paired a low and a high entry per time from the
// blocks' even and odd entries. An empty component curve refuses the import.
bool ImportVectorBlocks(cStream& stream, bool paired, std::vector<VectorKey>& keys);

constexpr float kDegreesToRadians = 0.017453292f;
