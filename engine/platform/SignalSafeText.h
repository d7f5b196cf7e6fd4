// Text composed without allocation, locks or stdio, for code that runs inside a
// signal handler: a fixed buffer that cuts what does not fit.
#pragma once

#include <cstddef>
#include <cstdint>

class cSignalSafeText
{
public:
    static constexpr size_t kCapacity = 1024;

    cSignalSafeText& Clear()
    {
        m_length = 0;
        m_text[0] = 0;
        return *this;
    }
    cSignalSafeText& Add(const char* text)
    {
        while (text && *text && m_length < kCapacity - 1)
            m_text[m_length++] = *text++;
        m_text[m_length] = 0;
        return *this;
    }
    cSignalSafeText& Add(char c)
    {
        const char text[2] = {c, 0};
        return Add(text);
    }
    // Decimal, zero-padded to at least width digits.
    cSignalSafeText& Dec(uint64_t value, int width = 0)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value);
        while (count < width && count < int(sizeof digits))
            digits[count++] = '0';
        return AddReversed(digits, count);
    }
    // Upper-case hexadecimal, zero-padded to at least width digits.
    cSignalSafeText& Hex(uint64_t value, int width)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = "0123456789ABCDEF"[value & 15];
            value >>= 4;
        } while (value);
        while (count < width && count < int(sizeof digits))
            digits[count++] = '0';
        return AddReversed(digits, count);
    }

    const char* Text() const { return m_text; }
    size_t Length() const { return m_length; }

private:
    cSignalSafeText& AddReversed(const char* digits, int count)
    {
        while (count > 0 && m_length < kCapacity - 1)
            m_text[m_length++] = digits[--count];
        m_text[m_length] = 0;
        return *this;
    }

    char m_text[kCapacity] = {};
    size_t m_length = 0;
};

// The part after the last '/'.
inline const char* BaseName(const char* path)
{
    const char* name = path;
    for (const char* p = path; p && *p; ++p)
        if (*p == '/')
            name = p + 1;
    return name;
}
