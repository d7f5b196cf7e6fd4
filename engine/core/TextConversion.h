// Narrow text is UTF-8 in std::string; displayed text and player names are UTF-16
// in std::u16string (one unit per character, Basic Multilingual Plane only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using WideString = std::u16string;

WideString Utf8ToWide(const std::string& narrow);
void ConvertUtf8ToWide(const std::string& narrow, WideString& wide);
void ConvertWideToUtf8(const WideString& wide, std::string& narrow);
std::string WideToUtf8(const WideString& wide);

// Appends the blank-separated words of the text; double quotes group words.
void SplitCommandLine(const char* text, std::vector<std::string>& words);

// Removes leading and trailing bytes whose signed value is at most 32
// (controls, the space, and every byte of 0x80 and above).
void TrimString(std::string& text);

// A copy with A-Z lowered; other bytes unchanged.
std::string ToLower(const std::string& text);

uint32_t Adler32(const void* bytes, size_t length);
