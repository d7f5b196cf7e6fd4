// Properties that expose member functions of a target (a widget or its text visual)
// and colour fields. Each creator puts a new binder under the name in the object's
// property table; a binder already there hands its value over as text. A missing
// getter reads as nothing, a missing setter ignores writes.
#pragma once

#include "core/PropertyBinder.h"
#include "core/TextConversion.h"
#include "framework/PropertyBinding.h"

#include <cstdint>
#include <string>
#include <type_traits>

class cGameObject;

// A uint32 ARGB field as lower-case hexadecimal without leading zeros; text that does
// not parse as hexadecimal leaves the field as it was.
class cColorBinder : public cPropertyBinder
{
public:
    explicit cColorBinder(uint32_t* field) : m_field(field) {}

    void SetValue(const void* raw) override;
    bool FromString(const std::string& text) override;
    void GetValue(void* raw) const override;
    void ToString(std::string& text) const override;

private:
    uint32_t* m_field;
};

void BindColorProperty(cGameObject* object, cPropertyKey key, uint32_t* field);

// Text, or wide text as UTF-8, behind a member getter and setter of the target (either
// may be null), called directly.
template <class S, class T>
class cTextMemberBinder : public cPropertyBinder
{
public:
    using Getter = S (T::*)() const;
    using Setter = void (T::*)(const S&);

    cTextMemberBinder(T* target, Getter getter, Setter setter) : m_target(target), m_getter(getter), m_setter(setter)
    {
    }

    void SetValue(const void*) override {}
    bool FromString(const std::string& text) override
    {
        if (!m_setter)
            return false;
        if constexpr (std::is_same_v<S, WideString>) {
            WideString wide;
            ConvertUtf8ToWide(text, wide);
            (m_target->*m_setter)(wide);
        } else {
            (m_target->*m_setter)(text);
        }
        return true;
    }
    void GetValue(void*) const override {}
    void ToString(std::string& text) const override
    {
        if (!m_getter)
            return;
        if constexpr (std::is_same_v<S, WideString>)
            ConvertWideToUtf8((m_target->*m_getter)(), text);
        else
            text = (m_target->*m_getter)();
    }

private:
    T* m_target;
    Getter m_getter;
    Setter m_setter;
};

template <class T>
void BindTextMemberProperty(cGameObject* object, cPropertyKey key, T* target,
                            std::type_identity_t<std::string (T::*)() const> getter,
                            std::type_identity_t<void (T::*)(const std::string&)> setter)
{
    BindTypedBinder(object, key, new cTextMemberBinder<std::string, T>(target, getter, setter));
}

template <class T>
void BindWideTextMemberProperty(cGameObject* object, cPropertyKey key, T* target,
                                std::type_identity_t<WideString (T::*)() const> getter,
                                std::type_identity_t<void (T::*)(const WideString&)> setter)
{
    BindTypedBinder(object, key, new cTextMemberBinder<WideString, T>(target, getter, setter));
}

// int32 (atoi, "%i") and bool (ParseBool, "true"/"false") members.
template <class T>
void BindIntMemberProperty(cGameObject* object, cPropertyKey key, T* target,
                           std::type_identity_t<int32_t (T::*)() const> getter,
                           std::type_identity_t<void (T::*)(int32_t)> setter)
{
    BindIntProperty(object, key, target, getter, setter);
}

template <class T>
void BindBoolMemberProperty(cGameObject* object, cPropertyKey key, T* target,
                            std::type_identity_t<bool (T::*)() const> getter,
                            std::type_identity_t<void (T::*)(bool)> setter)
{
    BindBoolProperty(object, key, target, getter, setter);
}
