// printf-style formatting into UTF-16 text, with the wide-function meaning of the
// conversions: %s and %c take UTF-16 (char16_t), %hs, %S, %hc and %C take 8-bit text
// (UTF-8). Numbers format as in the "C" locale. %n writes nothing.
#pragma once

#include <cstdarg>
#include <cstddef>

// Writes at most count - 1 units and a terminating 0 (count > 0); longer output is cut.
// Returns the units written, without the terminator.
size_t FormatWide(char16_t* buffer, size_t count, const char16_t* format, va_list args);
