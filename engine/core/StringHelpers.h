// Value text shared by the property binders and their callers. Numbers read and
// write as in the "C" locale whatever the process locale is.
#pragma once

#include "core/TextConversion.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True only for the exact texts "1" and "true".
bool ParseBool(std::string_view text);
std::string BoolToString(bool value);

// "%i".
void IntToString(int32_t value, std::string& text);
std::string IntToText(int32_t value);
// As atoi: leading blanks, a sign and the leading digits; 0 when there are none.
// Values out of range saturate.
int32_t StringToInt(std::string_view text);

// "%f": six decimals, so 0.7 gives "0.700000".
std::string FloatToString(float value);
// As atof: leading blanks and the longest number at the start; 0 when there is none.
double StringToDouble(std::string_view text);
float StringToFloat(std::string_view text);
// As sscanf with count "%f" separated by blanks: fills values from the start and returns
// how many were read before the first text that is no number.
size_t ScanFloats(std::string_view text, float* values, size_t count);

// Same length and bytes.
bool StringEquals(const std::string& text, const char* other);
std::string NarrowString(const WideString& wide);
// Index of the first element equal to the text, -1 when none.
int IndexOfString(const std::vector<std::string>& list, const std::string& text);
// The middle one of the three: the value clamped to [low, high] when low <= high.
float Clamp(float value, float low, float high);
