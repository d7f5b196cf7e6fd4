// Callables shared through counted references: a free function, a member function
// on an object, or a member function reached through a this-adjustment. Every
// listener list compares them by target object and bound function.
#pragma once

#include "core/CountedRef.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

// The one argument word handed to a delegate: an int, a byte flag or a pointer to a record.
using DelegateWord = intptr_t;

// Identity of a bound member function: its pointer-to-member type and representation.
struct cFunctionKey
{
    const std::type_info* type = nullptr;
    unsigned char bytes[16] = {};

    bool operator==(const cFunctionKey& other) const
    {
        const bool sameType = type == other.type || (type && other.type && *type == *other.type);
        return sameType && std::memcmp(bytes, other.bytes, sizeof bytes) == 0;
    }
};

class cDelegate
{
public:
    virtual ~cDelegate() = default;
    virtual const void* Object() const = 0;
    virtual cFunctionKey Function() const = 0;
    virtual DelegateWord Invoke(DelegateWord argument) = 0;
};

using cDelegateRef = cCountedRef<cDelegate>;

// Equal when both are empty, or both hold delegates with the same object and function.
bool DelegatesEqual(const cDelegateRef& a, const cDelegateRef& b);

// Invokes the delegate when one is held; returns 0 otherwise.
DelegateWord InvokeDelegate(const cDelegateRef& delegate, DelegateWord argument = 0);

namespace delegate_detail {

template <class Arg>
Arg FromWord(DelegateWord word)
{
    if constexpr (std::is_pointer_v<Arg>)
        return reinterpret_cast<Arg>(word);
    else if constexpr (std::is_same_v<Arg, bool>)
        return word != 0;
    else
        return static_cast<Arg>(word);
}

template <class R, class Call>
DelegateWord ResultWord(Call&& call)
{
    if constexpr (std::is_void_v<R>) {
        call();
        return 0;
    } else if constexpr (std::is_pointer_v<R>) {
        return reinterpret_cast<DelegateWord>(call());
    } else {
        return static_cast<DelegateWord>(call());
    }
}

template <class Target, class C, class R, class Arg>
DelegateWord Call(Target* target, R (C::*method)(Arg), DelegateWord word)
{
    return ResultWord<R>([&] { return (target->*method)(FromWord<std::decay_t<Arg>>(word)); });
}

template <class Target, class C, class R>
DelegateWord Call(Target* target, R (C::*method)(), DelegateWord)
{
    return ResultWord<R>([&] { return (target->*method)(); });
}

template <class R, class Arg>
DelegateWord Call(R (*function)(Arg), DelegateWord word)
{
    return ResultWord<R>([&] { return function(FromWord<std::decay_t<Arg>>(word)); });
}

template <class R>
DelegateWord Call(R (*function)(), DelegateWord)
{
    return ResultWord<R>([&] { return function(); });
}

template <class Method>
cFunctionKey KeyOf(Method method)
{
    static_assert(sizeof(Method) <= sizeof(cFunctionKey::bytes));
    cFunctionKey key;
    key.type = &typeid(Method);
    std::memcpy(key.bytes, &method, sizeof(Method));
    return key;
}

} // namespace delegate_detail

template <class FunctionPointer>
class cFunctionDelegate : public cDelegate
{
public:
    explicit cFunctionDelegate(FunctionPointer function) : m_function(function) {}
    const void* Object() const override { return reinterpret_cast<const void*>(m_function); }
    cFunctionKey Function() const override { return {}; }
    DelegateWord Invoke(DelegateWord argument) override { return delegate_detail::Call(m_function, argument); }

private:
    FunctionPointer m_function;
};

template <class T, class Method>
class cMemberDelegate : public cDelegate
{
public:
    cMemberDelegate(T* object, Method method) : m_method(method), m_object(object) {}
    const void* Object() const override { return m_object; }
    cFunctionKey Function() const override { return delegate_detail::KeyOf(m_method); }
    DelegateWord Invoke(DelegateWord argument) override { return delegate_detail::Call(m_object, m_method, argument); }

private:
    Method m_method;
    T* m_object;
};

// A member function of a secondary base, called on the object moved by a fixed adjustment.
template <class Base, class Method>
class cMemberDelegateEx : public cDelegate
{
public:
    cMemberDelegateEx(void* object, int32_t adjustment, Method method)
        : m_method(method), m_adjustment(adjustment), m_object(object)
    {
    }
    const void* Object() const override { return m_object; }
    cFunctionKey Function() const override { return delegate_detail::KeyOf(m_method); }
    DelegateWord Invoke(DelegateWord argument) override
    {
        Base* target = reinterpret_cast<Base*>(static_cast<char*>(m_object) + m_adjustment);
        return delegate_detail::Call(target, m_method, argument);
    }

private:
    Method m_method;
    int32_t m_adjustment;
    void* m_object;
};

template <class R, class... Args>
cDelegateRef MakeDelegate(R (*function)(Args...))
{
    return cDelegateRef(new cFunctionDelegate<R (*)(Args...)>(function));
}

template <class T, class C, class R, class... Args>
cDelegateRef MakeDelegate(T* object, R (C::*method)(Args...))
{
    return cDelegateRef(new cMemberDelegate<T, R (C::*)(Args...)>(object, method));
}

template <class T, class C, class R, class... Args>
cDelegateRef MakeDelegateEx(T* object, R (C::*method)(Args...))
{
    C* base = object;
    const auto adjustment = static_cast<int32_t>(reinterpret_cast<char*>(base) - reinterpret_cast<char*>(object));
    return cDelegateRef(new cMemberDelegateEx<C, R (C::*)(Args...)>(object, adjustment, method));
}

// The delegate kept in the slot, made there on first use: an object that offers callbacks
// it is rarely asked for allocates none until one is.
template <class T, class C, class R, class... Args>
const cDelegateRef& KeptDelegate(cDelegateRef& slot, T* object, R (C::*method)(Args...))
{
    if (!slot)
        slot = MakeDelegate(object, method);
    return slot;
}
