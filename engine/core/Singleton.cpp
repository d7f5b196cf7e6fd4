#include "core/Singleton.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <mutex>

namespace {

// Built on first use so that a singleton created by a static initialiser finds the list.
// The lock guards the list, never a destructor: singletons may be created on several
// threads, and a destructor may create another.
struct SingletonRegistry
{
    std::mutex lock;
    std::recursive_mutex creation; // held while an accessor makes its object
    std::list<SingletoneBase*> nodes; // newest at the front
    int count = 0;

    SingletonRegistry() { std::atexit(&SingletonRegistry::AtExit); }
    static void AtExit() { DestroyAllSingletons(); }
};

SingletonRegistry& Registry()
{
    static SingletonRegistry* registry = new SingletonRegistry();
    return *registry;
}

} // namespace

SingletoneBase::SingletoneBase()
{
    SingletonRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    registry.nodes.push_front(this);
    ++registry.count;
}

SingletoneBase::~SingletoneBase() = default;

namespace {

// Called with the list's lock held, before the object is deleted.
void EmptySlotOf(SingletoneBase* object, SingletonSlot* slot)
{
    if (slot != nullptr) {
        SingletoneBase* expected = object;
        slot->compare_exchange_strong(expected, nullptr);
    }
}

} // namespace

SingletoneBase* SingletonInSlot(SingletonSlot& slot, SingletoneBase* (*make)())
{
    SingletonRegistry& registry = Registry();
    std::lock_guard<std::recursive_mutex> creation(registry.creation);
    SingletoneBase* object = slot.load(std::memory_order_acquire);
    if (object != nullptr)
        return object;
    object = make();
    {
        std::lock_guard<std::mutex> lock(registry.lock);
        object->m_slot = &slot;
    }
    slot.store(object, std::memory_order_release);
    return object;
}

void DestroyAllSingletons()
{
    SingletonRegistry& registry = Registry();
    std::unique_lock<std::mutex> lock(registry.lock);
    while (!registry.nodes.empty()) {
        // Remember the node that is at the front now: the destructor may push new
        // singletons in front of it, and those are destroyed in a later pass.
        auto front = registry.nodes.begin();
        SingletoneBase* object = *front;
        EmptySlotOf(object, object->m_slot);
        lock.unlock();
        delete object;
        lock.lock();
        registry.nodes.erase(front);
        --registry.count;
    }
}

void DestroySingleton(SingletoneBase* object)
{
    SingletonRegistry& registry = Registry();
    {
        std::lock_guard<std::mutex> lock(registry.lock);
        const auto found = std::find(registry.nodes.begin(), registry.nodes.end(), object);
        if (found == registry.nodes.end())
            return;
        registry.nodes.erase(found);
        --registry.count;
        EmptySlotOf(object, object->m_slot);
    }
    delete object;
}

int SingletonCount()
{
    SingletonRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.lock);
    return registry.count;
}
