#include "core/StringHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The C locale's white space, as atoi and atof skip it.
bool IsBlank(char c)
{
    // Tab, line feed, vertical tab, form feed and carriage return are 9 to 13.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view SkipBlanks(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    return text.substr(start);
}

// "0x" and a hexadecimal digit, or a point and one.
bool IsHexPrefix(std::string_view text)
{
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    const size_t digit = text[2] == '.' ? 3 : 2;
    return digit < text.size() && std::isxdigit(static_cast<unsigned char>(text[digit]));
}

bool HasNegativeExponent(std::string_view number)
{
    const bool hex = number.size() > 1 && (number[1] == 'x' || number[1] == 'X');
    const size_t e = number.find_first_of(hex ? "pP" : "eE");
    return e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
}

} // namespace

bool ParseBool(std::string_view text)
{
    return text == "1" || text == "true";
}

std::string BoolToString(bool value)
{
    return value ? "true" : "false";
}

void IntToString(int32_t value, std::string& text)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.assign(buffer, result.ptr);
}

std::string IntToText(int32_t value)
{
    std::string text;
    IntToString(value, text);
    return text;
}

int32_t StringToInt(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Read the magnitude as 64 bits so that INT32_MIN parses and larger values saturate.
    uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::invalid_argument)
        return 0;
    const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    if (result.ec == std::errc::result_out_of_range || magnitude > uint64_t(limit))
        magnitude = uint64_t(limit);
    const int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    return static_cast<int32_t>(value);
}

std::string FloatToString(float value)
{
    // Room for the largest float with six decimals.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Powers of ten from 10^0 up to the digit bound of T, all exact in T.
template <class T>
constexpr auto kPowersOfTen = [] {
    std::array<T, sizeof(T) == sizeof(float) ? 8 : 16> powers{};
    T power = 1;
    for (T& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// The plain decimals descriptions are full of ("12.5", "0.25", "-3"): digits with at most
// one point and no exponent, few enough that the digits and the power of ten are exact
// in T. One division of exact values then rounds as from_chars does. The bytes taken, 0
// when the text is not such a number.
template <class T>
size_t ReadPlainDecimal(std::string_view text, T& value)
{
    // Digits whose value T holds exactly; so does every power of ten up to that many.
    constexpr ptrdiff_t kMaxDigits = ptrdiff_t(kPowersOfTen<T>.size()) - 1;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    uint64_t digits = 0;
    for (; at != end && IsDigit(*at); ++at)
        digits = digits * 10 + uint64_t(*at - '0');
    const ptrdiff_t whole = at - begin;
    ptrdiff_t fraction = 0;
    if (at != end && *at == '.') {
        const char* const first = ++at;
        for (; at != end && IsDigit(*at); ++at)
            digits = digits * 10 + uint64_t(*at - '0');
        fraction = at - first;
    }
    const ptrdiff_t count = whole + fraction;
    if (count == 0 || count > kMaxDigits)
        return 0;
    if (at != end && (*at == 'e' || *at == 'E'))
        return 0;
    // A whole number needs no division: it is exact already.
    value = fraction == 0 ? T(digits) : T(digits) / kPowersOfTen<T>[size_t(fraction)];
    return size_t(at - begin);
}

// The longest number at the start of the text after blanks, as atof and "%f" read it;
// the bytes taken, 0 when there is no number (the value is then 0).
template <class T>
size_t ReadLeadingNumber(std::string_view text, T& value)
{
    value = 0;
    std::string_view rest = SkipBlanks(text);
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
        // from_chars takes the minus itself; a second sign is no number.
        if (!rest.empty() && (rest[0] == '+' || rest[0] == '-'))
            return 0;
    }
    // C's text-to-float also reads hexadecimal, "0x1.8p3"; "0x" without hex digits is the 0 alone.
    std::from_chars_result result{rest.data(), std::errc::invalid_argument};
    if (IsHexPrefix(rest))
        result = std::from_chars(rest.data() + 2, rest.data() + rest.size(), value, std::chars_format::hex);
    if (result.ec == std::errc::invalid_argument) {
        if (const size_t taken = ReadPlainDecimal(rest, value)) {
            if (negative)
                value = -value;
            return size_t(rest.data() + taken - text.data());
        }
        result = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    }
    if (result.ec == std::errc::invalid_argument)
        return 0;
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view number(rest.data(), size_t(result.ptr - rest.data()));
        value = HasNegativeExponent(number) ? T(0) : std::numeric_limits<T>::infinity();
    }
    if (negative)
        value = -value;
    return size_t(result.ptr - text.data());
}

} // namespace

double StringToDouble(std::string_view text)
{
    double value;
    ReadLeadingNumber(text, value);
    return value;
}

float StringToFloat(std::string_view text)
{
    return static_cast<float>(StringToDouble(text));
}

size_t ScanFloats(std::string_view text, float* values, size_t count)
{
    const char* at = text.data();
    const char* const end = at + text.size();
    size_t read = 0;
    while (read < count) {
        while (at != end && IsBlank(*at))
            ++at;
        // A lone digit, as most entries of a placement matrix are, needs no general reader.
        if (at != end && IsDigit(*at) && (at + 1 == end || IsBlank(at[1]))) {
            values[read++] = float(*at - '0');
            ++at;
            continue;
        }
        float value;
        const size_t taken = ReadLeadingNumber(std::string_view(at, size_t(end - at)), value);
        if (taken == 0)
            break;
        values[read++] = value;
        at += taken;
    }
    return read;
}

bool StringEquals(const std::string& text, const char* other)
{
    return other && text.size() == std::strlen(other) && std::memcmp(text.data(), other, text.size()) == 0;
}

std::string NarrowString(const WideString& wide)
{
    return WideToUtf8(wide);
}

int IndexOfString(const std::vector<std::string>& list, const std::string& text)
{
    const auto found = std::find(list.begin(), list.end(), text);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

float Clamp(float value, float low, float high)
{
    return std::max(std::min(value, low), std::min(std::max(value, low), high));
}
