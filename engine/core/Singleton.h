// Engine singletons: created on first use, registered at the front of one global
// list and destroyed newest first by DestroyAllSingletons at the end of the entry.
#pragma once

#include <atomic>

class SingletoneBase;

// The slot an accessor keeps its object in: emptied when the object is destroyed, so that
// the next call makes a fresh one instead of returning freed memory.
using SingletonSlot = std::atomic<SingletoneBase*>;

class SingletoneBase
{
public:
    SingletoneBase();
    // Does not unlink: the registry owns the node and frees it during teardown.
    virtual ~SingletoneBase();

private:
    friend SingletoneBase* SingletonInSlot(SingletonSlot& slot, SingletoneBase* (*make)());
    friend void DestroyAllSingletons();
    friend void DestroySingleton(SingletoneBase* object);

    SingletonSlot* m_slot = nullptr;
};

// Destroys every registered singleton, newest first. A singleton created while
// another is being destroyed is destroyed in a later pass of the same loop.
void DestroyAllSingletons();

// Destroys one singleton ahead of the general teardown and takes it off the list, so
// that the teardown does not meet it again (services ended early, fresh instances in tests).
void DestroySingleton(SingletoneBase* object);

// Number of singletons currently registered.
int SingletonCount();

// The object in the slot, made by make under one creation lock when the slot is empty:
// two threads asking at once get the same object. A constructor may ask for another
// singleton on its own thread.
SingletoneBase* SingletonInSlot(SingletonSlot& slot, SingletoneBase* (*make)());

// The accessor pattern of every singleton: created with new on first use; after the
// object is destroyed (alone or by the teardown) the next call makes a fresh one.
template <class T>
class cSingleton
{
public:
    static T* Instance()
    {
        SingletoneBase* object = s_instance.load(std::memory_order_acquire);
        if (object == nullptr)
            object = SingletonInSlot(s_instance, &Make);
        return static_cast<T*>(object);
    }
    static bool Exists() { return s_instance.load() != nullptr; }

private:
    static SingletoneBase* Make() { return new T(); }

    static inline SingletonSlot s_instance{nullptr};
};
