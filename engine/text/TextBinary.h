// The binary form of a chapter map (little-endian):
//   u32 chapter count, per chapter: u32 name length, name bytes, u32 section count,
//   per section: u32 name length, name bytes, u32 phrase count,
//   per phrase: u32 name length, name bytes, u32 text length in UTF-16 units, the units.
// Entries follow in ascending byte order of their names. The writer reverses the four bytes
// of every count and length while the byte-swap flag is set; names and units stay as they are.
#pragma once

#include "text/TextMap.h"

class cStream;

// False when the stream took fewer bytes than written.
bool WriteTextChapters(cStream& stream, const TextChapterMap& chapters);

// Reads from the stream's position. Each count empties the map it fills; a repeated name
// replaces the earlier entry. Stops at the first field that the stream cannot hold (early end,
// or a count or length beyond the bytes left) and returns false: what was read before stays.
bool ReadTextChapters(cStream& stream, TextChapterMap& chapters);
