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
// not parse as hexadecimal leaves the field as it was. The target's object is the field.
class cColorAccess final : public cSharedAccess<cColorAccess>
{
public:
    bool FromString(const sBoundTarget& target, const std::string& text) const override;
    void ToString(const sBoundTarget& target, std::string& text) const override;
};

void BindColorProperty(cGameObject* object, cPropertyKey key, uint32_t* field);

// Text, or wide text as UTF-8, behind a member getter and setter of the target (either
// may be null), called directly.
template <class S, class T>
class cTextMemberAccess final : public cSharedAccess<cTextMemberAccess<S, T>>
{
public:
    using Getter = S (T::*)() const;
    using Setter = void (T::*)(const S&);

    bool FromString(const sBoundTarget& target, const std::string& text) const override
    {
        const Setter setter = RestoreMember<Setter>(target.setter);
        if (!setter)
            return false;
        T* object = static_cast<T*>(target.object);
        if constexpr (std::is_same_v<S, WideString>) {
            WideString wide;
            ConvertUtf8ToWide(text, wide);
            (object->*setter)(wide);
        } else {
            (object->*setter)(text);
        }
        return true;
    }
    void ToString(const sBoundTarget& target, std::string& text) const override
    {
        const Getter getter = RestoreMember<Getter>(target.getter);
        if (!getter)
            return;
        const T* object = static_cast<const T*>(target.object);
        if constexpr (std::is_same_v<S, WideString>)
            ConvertWideToUtf8((object->*getter)(), text);
        else
            text = (object->*getter)();
    }
};

template <class S, class T>
void BindTextMember(cGameObject* object, cPropertyKey key, T* target, S (T::*getter)() const,
                    void (T::*setter)(const S&))
{
    BindAccess(object, key, cTextMemberAccess<S, T>::Shared(),
               sBoundTarget{target, EraseMember(getter), EraseMember(setter)});
}

template <class T>
void BindTextMemberProperty(cGameObject* object, cPropertyKey key, T* target,
                            std::type_identity_t<std::string (T::*)() const> getter,
                            std::type_identity_t<void (T::*)(const std::string&)> setter)
{
    BindTextMember<std::string, T>(object, key, target, getter, setter);
}

template <class T>
void BindWideTextMemberProperty(cGameObject* object, cPropertyKey key, T* target,
                                std::type_identity_t<WideString (T::*)() const> getter,
                                std::type_identity_t<void (T::*)(const WideString&)> setter)
{
    BindTextMember<WideString, T>(object, key, target, getter, setter);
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
