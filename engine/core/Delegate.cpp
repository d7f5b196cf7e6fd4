/*
 * Compares and invokes shared delegates, testing for empty references first so that neither
 * function dereferences a null one.
 */
#include "core/Delegate.h"

bool DelegatesEqual(const cDelegateRef& a, const cDelegateRef& b)
{
    if (!a.get() || !b.get())
        return !a.get() && !b.get();
    return a->Object() == b->Object() && a->Function() == b->Function();
}

DelegateWord InvokeDelegate(const cDelegateRef& delegate, DelegateWord argument)
{
    return delegate.get() ? delegate->Invoke(argument) : 0;
}
