// 32-bit values and strings on streams. Files are little-endian; while the byte-swap flag
// ("-reorder" of the pack builder) is set, writers put every 32-bit field in reverse
// order for big-endian readers. Readers never swap.
// A string is a 32-bit byte length and the bytes; a string vector a 32-bit count and the strings;
// a wide string a 32-bit count of UTF-16 units and the units, each 2 bytes little-endian (never swapped).
#pragma once

#include "core/TextConversion.h"
#include "io/Stream.h"

#include <cstdint>
#include <string>
#include <vector>

bool ByteSwapFlag();
void SetByteSwapFlag(bool swap);

// Writes the four bytes of the value (an integer or a float); returns what the stream wrote.
uint32_t StreamWriteInt32(cStream& stream, const void* value);
uint32_t StreamWriteValue32(cStream& stream, uint32_t value);
void StreamWriteString(cStream& stream, const std::string& text);
void StreamWriteStringVector(cStream& stream, const std::vector<std::string>& texts);
// Returns the bytes the stream took.
uint32_t StreamWriteWideString(cStream& stream, const WideString& text);
// One byte: 1 for true, 0 for false.
void StreamWriteBool(cStream& stream, bool value);

// False at the end of the stream; the value is then unchanged.
bool StreamReadUInt32(cStream& stream, uint32_t& value);
bool StreamReadInt32(cStream& stream, int32_t& value);
bool StreamReadFloat(cStream& stream, float& value);
// Any byte but 0 is true; false at the end of the stream, the value then unchanged.
bool StreamReadBool(cStream& stream, bool& value);
// False, with the text unchanged, when the stream ends early or the length is more than the
// stream has left.
bool StreamReadString(cStream& stream, std::string& text);
// False when the count is more than the stream could hold or a string cannot be read; the
// vector then holds the strings read before the failure and keeps its other elements.
bool StreamReadStringVector(cStream& stream, std::vector<std::string>& texts);
// False, with the text and the position unchanged, when the stream ends before the whole string.
bool StreamReadWideString(cStream& stream, WideString& text);
