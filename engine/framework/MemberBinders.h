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

void BindColorProperty(cGameObject* object, const std::string& name, uint32_t* field);

// Wide text through the owner's callbacks, UTF-8 in the property.
void BindWideTextProperty(cGameObject* object, const std::string& name, std::function<WideString()> getter,
                          std::function<void(const WideString&)> setter);

template <class T>
void BindTextMemberProperty(cGameObject* object, const std::string& name, T* target,
                            std::type_identity_t<std::string (T::*)() const> getter,
                            std::type_identity_t<void (T::*)(const std::string&)> setter)
{
    cTextCallbackBinder::Getter get;
    cTextCallbackBinder::Setter set;
    if (getter)
        get = [target, getter](std::string& text) { text = (target->*getter)(); };
    if (setter)
        set = [target, setter](const std::string& text) { (target->*setter)(text); };
    BindPropertyCallbacks(object, name, std::move(get), std::move(set));
}

template <class T>
void BindWideTextMemberProperty(cGameObject* object, const std::string& name, T* target,
                                std::type_identity_t<WideString (T::*)() const> getter,
                                std::type_identity_t<void (T::*)(const WideString&)> setter)
{
    std::function<WideString()> get;
    std::function<void(const WideString&)> set;
    if (getter)
        get = [target, getter] { return (target->*getter)(); };
    if (setter)
        set = [target, setter](const WideString& text) { (target->*setter)(text); };
    BindWideTextProperty(object, name, std::move(get), std::move(set));
}

// int32 (atoi, "%i") and bool (ParseBool, "true"/"false") members.
template <class T>
void BindIntMemberProperty(cGameObject* object, const std::string& name, T* target,
                           std::type_identity_t<int32_t (T::*)() const> getter,
                           std::type_identity_t<void (T::*)(int32_t)> setter)
{
    BindIntProperty(object, name, target, getter, setter);
}

template <class T>
void BindBoolMemberProperty(cGameObject* object, const std::string& name, T* target,
                            std::type_identity_t<bool (T::*)() const> getter,
                            std::type_identity_t<void (T::*)(bool)> setter)
{
    BindBoolProperty(object, name, target, getter, setter);
}
