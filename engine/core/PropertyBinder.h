// Typed property values that convert to and from text. A binder either reads and
// writes a variable of its owner, holds a string of its own, or calls a getter and
// a setter of its owner.
#pragma once

#include "core/StringHelpers.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

class cPropertyBinder
{
public:
    virtual ~cPropertyBinder() = default;
    // Copies a raw value of the bound type in.
    virtual void SetValue(const void* raw) = 0;
    // Parses the text into the value; false when the binder cannot take a value.
    virtual bool FromString(const std::string& text) = 0;
    // Copies the value out as a raw value of the bound type.
    virtual void GetValue(void* raw) const = 0;
    // Formats the value; the text is left unchanged when the binder has nothing to give.
    virtual void ToString(std::string& text) const = 0;
};

// The text form of each bound type.
inline void ValueToText(int32_t value, std::string& text) { IntToString(value, text); }
inline void ValueToText(float value, std::string& text) { text = FloatToString(value); }
inline void ValueToText(bool value, std::string& text) { text = BoolToString(value); }
inline void ValueFromText(const std::string& text, int32_t& value) { value = StringToInt(text); }
inline void ValueFromText(const std::string& text, float& value) { value = StringToFloat(text); }
inline void ValueFromText(const std::string& text, bool& value) { value = ParseBool(text); }

// Reads and writes a variable of the owner, which outlives the binder.
template <class T>
class cVariableBinder : public cPropertyBinder
{
public:
    explicit cVariableBinder(T* variable) : m_variable(variable) {}

    void SetValue(const void* raw) override { std::memcpy(m_variable, raw, sizeof(T)); }
    bool FromString(const std::string& text) override
    {
        ValueFromText(text, *m_variable);
        return true;
    }
    void GetValue(void* raw) const override { std::memcpy(raw, m_variable, sizeof(T)); }
    void ToString(std::string& text) const override { ValueToText(*m_variable, text); }

private:
    T* m_variable;
};

using cIntBinder = cVariableBinder<int32_t>;
using cFloatBinder = cVariableBinder<float>;
using cBoolBinder = cVariableBinder<bool>;

// Holds its own text; it has no raw form.
class cStringBinder : public cPropertyBinder
{
public:
    cStringBinder() = default;
    explicit cStringBinder(std::string text) : m_text(std::move(text)) {}

    void SetValue(const void*) override {}
    bool FromString(const std::string& text) override
    {
        m_text = text;
        return true;
    }
    void GetValue(void*) const override {}
    void ToString(std::string& text) const override { text = m_text; }

private:
    std::string m_text;
};

// A value behind a getter and a setter of the owner (either may be absent): the
// getter fills the value, the setter receives a new one.
template <class T>
class cCallbackBinder : public cPropertyBinder
{
public:
    using Getter = std::function<void(T&)>;
    using Setter = std::function<void(const T&)>;

    cCallbackBinder(Getter getter, Setter setter) : m_getter(std::move(getter)), m_setter(std::move(setter)) {}

    void SetValue(const void* raw) override
    {
        if (!m_setter)
            return;
        T value;
        std::memcpy(&value, raw, sizeof(T));
        m_setter(value);
    }
    bool FromString(const std::string& text) override
    {
        if (!m_setter)
            return false;
        T value{};
        ValueFromText(text, value);
        m_setter(value);
        return true;
    }
    void GetValue(void* raw) const override
    {
        if (!m_getter)
            return;
        T value{};
        m_getter(value);
        std::memcpy(raw, &value, sizeof(T));
    }
    void ToString(std::string& text) const override
    {
        if (!m_getter)
            return;
        T value{};
        m_getter(value);
        ValueToText(value, text);
    }

private:
    Getter m_getter;
    Setter m_setter;
};
