// Ways of binding an object's named property to the object's own state: a bool
// field, a getter and a setter of text, or a typed getter and setter. A value stored under the name before
// the binding is carried over into the new binding.
#pragma once

#include "core/PropertyBinder.h"
#include "core/PropertyKey.h"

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

// Three numbers "%f %f %f"; a text with fewer gives 0 for the missing ones.
using Vector3Getter = std::function<void(float& x, float& y, float& z)>;
using Vector3Setter = std::function<void(float x, float y, float z)>;
void BindVector3Property(cGameObject* object, cPropertyKey key, Vector3Getter getter, Vector3Setter setter);

void BindNamedProperty(cGameObject* object, cPropertyKey key, bool* field);
// Takes the binder; a value stored under the name before is carried over.
void BindTypedBinder(cGameObject* object, cPropertyKey key, cPropertyBinder* binder);
void BindPropertyCallbacks(cGameObject* object, cPropertyKey key, cTextCallbackBinder::Getter getter,
                           cTextCallbackBinder::Setter setter);

// A member getter and setter of the target; either may be null.
template <class T>
void BindPropertyCallbacks(cGameObject* object, cPropertyKey key, T* target,
                           void (T::*getter)(std::string&), void (T::*setter)(const std::string&))
{
    cTextCallbackBinder::Getter get;
    cTextCallbackBinder::Setter set;
    if (getter)
        get = [target, getter](std::string& text) { (target->*getter)(text); };
    if (setter)
        set = [target, setter](const std::string& text) { (target->*setter)(text); };
    BindPropertyCallbacks(object, key, std::move(get), std::move(set));
}

using cBoolCallbackBinder = cCallbackBinder<bool>;
using cIntCallbackBinder = cCallbackBinder<int32_t>;
using cFloatCallbackBinder = cCallbackBinder<float>;

// A typed value behind a member getter and setter of the target (either may be null),
// called directly: widgets bind many of these per object. Reading without a getter gives
// no text; writing without a setter does nothing.
template <class V, class T>
class cMemberBinder : public cPropertyBinder
{
public:
    using Getter = V (T::*)() const;
    using Setter = void (T::*)(V);

    cMemberBinder(T* target, Getter getter, Setter setter) : m_target(target), m_getter(getter), m_setter(setter) {}

    void SetValue(const void* raw) override
    {
        if (!m_setter)
            return;
        V value;
        std::memcpy(&value, raw, sizeof(V));
        (m_target->*m_setter)(value);
    }
    bool FromString(const std::string& text) override
    {
        if (!m_setter)
            return false;
        V value{};
        ValueFromText(text, value);
        (m_target->*m_setter)(value);
        return true;
    }
    void GetValue(void* raw) const override
    {
        if (!m_getter)
            return;
        const V value = (m_target->*m_getter)();
        std::memcpy(raw, &value, sizeof(V));
    }
    void ToString(std::string& text) const override
    {
        if (m_getter)
            ValueToText((m_target->*m_getter)(), text);
    }

private:
    T* m_target;
    Getter m_getter;
    Setter m_setter;
};

template <class V, class T>
void BindTypedProperty(cGameObject* object, cPropertyKey key, T* target,
                       std::type_identity_t<V (T::*)() const> getter, std::type_identity_t<void (T::*)(V)> setter)
{
    BindTypedBinder(object, key, new cMemberBinder<V, T>(target, getter, setter));
}

template <class T>
void BindBoolProperty(cGameObject* object, cPropertyKey key, T* target,
                      std::type_identity_t<bool (T::*)() const> getter, std::type_identity_t<void (T::*)(bool)> setter)
{
    BindTypedProperty<bool>(object, key, target, getter, setter);
}

template <class T>
void BindIntProperty(cGameObject* object, cPropertyKey key, T* target,
                     std::type_identity_t<int32_t (T::*)() const> getter,
                     std::type_identity_t<void (T::*)(int32_t)> setter)
{
    BindTypedProperty<int32_t>(object, key, target, getter, setter);
}
