// Engine singletons: created on first use, registered at the front of one global
// list and destroyed newest first by DestroyAllSingletons at the end of the entry.
#pragma once

#include <atomic>

class SingletoneBase
{
public:
    SingletoneBase();
    // Does not unlink: the registry owns the node and frees it during teardown.
    virtual ~SingletoneBase();
};

// Destroys every registered singleton, newest first. A singleton created while
// another is being destroyed is destroyed in a later pass of the same loop.
void DestroyAllSingletons();

// Destroys one singleton ahead of the general teardown and takes it off the list, so
// that the teardown does not meet it again (services ended early, fresh instances in tests).
void DestroySingleton(SingletoneBase* object);

// Number of singletons currently registered.
int SingletonCount();

// The accessor pattern of every singleton: created with new on first use, never reset
// (an accessor call after the teardown is outside the contract). The language makes the
// first-use creation thread-safe: two threads asking at once get the same object.
template <class T>
class cSingleton
{
public:
    static T* Instance()
    {
        static T* const instance = Create();
        return instance;
    }
    static bool Exists() { return s_instance.load() != nullptr; }

private:
    static T* Create()
    {
        T* object = new T();
        s_instance.store(object);
        return object;
    }

    static inline std::atomic<T*> s_instance{nullptr};
};
