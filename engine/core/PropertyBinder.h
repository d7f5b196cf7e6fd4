// Typed property values that convert to and from text. A binder either reads and
// writes a variable of its owner, holds a string of its own, or calls a getter and
// a setter of its owner. Bindings that only point at the owner's state need no binder
// object: a shared access, one per kind, works on the target the property map keeps.
#pragma once

#include "core/StringHelpers.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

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

// What a shared access works on: a variable, or an object and its member getter and
// setter kept as bytes (the access that stored them copies them back into their type).
class cAnyMemberOwner;

struct sErasedMember
{
    alignas(void (cAnyMemberOwner::*)()) unsigned char bytes[sizeof(void (cAnyMemberOwner::*)())] = {};
};

struct sBoundTarget
{
    sBoundTarget() = default;
    explicit sBoundTarget(void* variable) : object(variable) {}
    sBoundTarget(void* target, const sErasedMember& get, const sErasedMember& set)
        : object(target), getter(get), setter(set)
    {
    }

    void* object = nullptr;
    sErasedMember getter;
    sErasedMember setter;
};

template <class Member>
sErasedMember EraseMember(Member member)
{
    static_assert(sizeof(Member) <= sizeof(sErasedMember) && std::is_trivially_copyable_v<Member>);
    sErasedMember erased;
    std::memcpy(erased.bytes, &member, sizeof(Member));
    return erased;
}

template <class Member>
Member RestoreMember(const sErasedMember& erased)
{
    Member member;
    std::memcpy(&member, erased.bytes, sizeof(Member));
    return member;
}

// A binding's conversions, shared by every property of its kind: objects bind a dozen
// properties each as they are made, with no allocation per property.
class cPropertyAccess
{
public:
    // False when the binding cannot take a value.
    virtual bool FromString(const sBoundTarget& target, const std::string& text) const = 0;
    // The text is left unchanged when the binding has nothing to give.
    virtual void ToString(const sBoundTarget& target, std::string& text) const = 0;

protected:
    ~cPropertyAccess() = default;
};

// The one instance of an access kind, which every binding of that kind shares.
template <class Access>
class cSharedAccess : public cPropertyAccess
{
public:
    static const Access& Shared()
    {
        static const Access access;
        return access;
    }
};

// The shared access to a variable of type T; the target's object is the variable.
template <class T>
class cVariableAccess final : public cSharedAccess<cVariableAccess<T>>
{
public:
    bool FromString(const sBoundTarget& target, const std::string& text) const override
    {
        ValueFromText(text, *static_cast<T*>(target.object));
        return true;
    }
    void ToString(const sBoundTarget& target, std::string& text) const override
    {
        ValueToText(*static_cast<const T*>(target.object), text);
    }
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
