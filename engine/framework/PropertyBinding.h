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

// Puts the shared access and its target under the key; a value stored under the name before
// is carried over.
void BindAccess(cGameObject* object, cPropertyKey key, const cPropertyAccess& access, const sBoundTarget& target);

// Text through a member getter and setter of the target (either may be null).
template <class T>
class cTextCallbackAccess final : public cSharedAccess<cTextCallbackAccess<T>>
{
public:
    using Getter = void (T::*)(std::string&);
    using Setter = void (T::*)(const std::string&);

    bool FromString(const sBoundTarget& target, const std::string& text) const override
    {
        const Setter setter = RestoreMember<Setter>(target.setter);
        if (!setter)
            return false;
        (static_cast<T*>(target.object)->*setter)(text);
        return true;
    }
    void ToString(const sBoundTarget& target, std::string& text) const override
    {
        if (const Getter getter = RestoreMember<Getter>(target.getter))
            (static_cast<T*>(target.object)->*getter)(text);
    }
};

template <class T>
void BindPropertyCallbacks(cGameObject* object, cPropertyKey key, T* target,
                           std::type_identity_t<void (T::*)(std::string&)> getter,
                           std::type_identity_t<void (T::*)(const std::string&)> setter)
{
    BindAccess(object, key, cTextCallbackAccess<T>::Shared(),
               sBoundTarget{target, EraseMember(getter), EraseMember(setter)});
}

using cBoolCallbackBinder = cCallbackBinder<bool>;
using cIntCallbackBinder = cCallbackBinder<int32_t>;
using cFloatCallbackBinder = cCallbackBinder<float>;

// A typed value behind a member getter and setter of the target (either may be null),
// called directly: widgets bind many of these per object. Reading without a getter gives
// no text; writing without a setter does nothing.
template <class V, class T>
class cMemberAccess final : public cSharedAccess<cMemberAccess<V, T>>
{
public:
    using Getter = V (T::*)() const;
    using Setter = void (T::*)(V);

    bool FromString(const sBoundTarget& target, const std::string& text) const override
    {
        const Setter setter = RestoreMember<Setter>(target.setter);
        if (!setter)
            return false;
        V value{};
        ValueFromText(text, value);
        (static_cast<T*>(target.object)->*setter)(value);
        return true;
    }
    void ToString(const sBoundTarget& target, std::string& text) const override
    {
        if (const Getter getter = RestoreMember<Getter>(target.getter))
            ValueToText((static_cast<const T*>(target.object)->*getter)(), text);
    }
};

template <class V, class T>
void BindTypedProperty(cGameObject* object, cPropertyKey key, T* target,
                       std::type_identity_t<V (T::*)() const> getter, std::type_identity_t<void (T::*)(V)> setter)
{
    BindAccess(object, key, cMemberAccess<V, T>::Shared(),
               sBoundTarget{target, EraseMember(getter), EraseMember(setter)});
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
