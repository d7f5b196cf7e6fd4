// Engine singletons: created on first use, registered at the front of one global
// list and destroyed newest first by DestroyAllSingletons at the end of the entry.
#pragma once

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

// The accessor pattern of every singleton: one global pointer, created with new on
// first use, never reset (an accessor call after the teardown is outside the contract).
template <class T>
class cSingleton
{
public:
    static T* Instance()
    {
        if (!s_instance)
            s_instance = new T();
        return s_instance;
    }
    static bool Exists() { return s_instance != nullptr; }

private:
    static inline T* s_instance = nullptr;
};
