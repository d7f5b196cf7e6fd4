// Ways of binding an object's named property to the object's own state: a bool
// field, a getter and a setter of text, or a typed getter and setter. A value stored under the name before
// the binding is carried over into the new binding.
#pragma once

#include "core/PropertyBinder.h"

#include <functional>
#include <string>
#include <type_traits>

class cGameObject;

// Text through callbacks; a missing callback does nothing, and the typed value
// operations do nothing.
class cTextCallbackBinder : public cPropertyBinder
{
public:
    using Getter = std::function<void(std::string&)>;
    using Setter = std::function<void(const std::string&)>;

    cTextCallbackBinder(Getter getter, Setter setter) : m_getter(std::move(getter)), m_setter(std::move(setter)) {}

    void SetValue(const void*) override {}
    bool FromString(const std::string& text) override
    {
        if (!m_setter)
            return false;
        m_setter(text);
        return true;
    }
    void GetValue(void*) const override {}
    void ToString(std::string& text) const override
    {
        if (m_getter)
            m_getter(text);
    }

private:
    Getter m_getter;
    Setter m_setter;
};

void BindNamedProperty(cGameObject* object, const std::string& name, bool* field);
// Takes the binder; a value stored under the name before is carried over.
void BindTypedBinder(cGameObject* object, const std::string& name, cPropertyBinder* binder);
void BindPropertyCallbacks(cGameObject* object, const std::string& name, cTextCallbackBinder::Getter getter,
                           cTextCallbackBinder::Setter setter);

// A member getter and setter of the target; either may be null.
template <class T>
void BindPropertyCallbacks(cGameObject* object, const std::string& name, T* target,
                           void (T::*getter)(std::string&), void (T::*setter)(const std::string&))
{
    cTextCallbackBinder::Getter get;
    cTextCallbackBinder::Setter set;
    if (getter)
        get = [target, getter](std::string& text) { (target->*getter)(text); };
    if (setter)
        set = [target, setter](const std::string& text) { (target->*setter)(text); };
    BindPropertyCallbacks(object, name, std::move(get), std::move(set));
}

// Typed values through a member getter and setter of the target; either may be null.
// Reading without a getter gives no text; writing without a setter does nothing.
using cBoolCallbackBinder = cCallbackBinder<bool>;
using cIntCallbackBinder = cCallbackBinder<int32_t>;
using cFloatCallbackBinder = cCallbackBinder<float>;

template <class V, class T>
void BindTypedProperty(cGameObject* object, const std::string& name, T* target,
                       std::type_identity_t<V (T::*)() const> getter, std::type_identity_t<void (T::*)(V)> setter)
{
    typename cCallbackBinder<V>::Getter get;
    typename cCallbackBinder<V>::Setter set;
    if (getter)
        get = [target, getter](V& value) { value = (target->*getter)(); };
    if (setter)
        set = [target, setter](const V& value) { (target->*setter)(value); };
    BindTypedBinder(object, name, new cCallbackBinder<V>(std::move(get), std::move(set)));
}

template <class T>
void BindBoolProperty(cGameObject* object, const std::string& name, T* target,
                      std::type_identity_t<bool (T::*)() const> getter, std::type_identity_t<void (T::*)(bool)> setter)
{
    BindTypedProperty<bool>(object, name, target, getter, setter);
}

template <class T>
void BindIntProperty(cGameObject* object, const std::string& name, T* target,
                     std::type_identity_t<int32_t (T::*)() const> getter,
                     std::type_identity_t<void (T::*)(int32_t)> setter)
{
    BindTypedProperty<int32_t>(object, name, target, getter, setter);
}
