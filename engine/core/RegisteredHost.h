// A service that a higher layer provides to a lower one. The lower layer declares the
// interface, deriving it from cRegisteredHost; the higher layer implements it and
// registers how its object is reached, so that the lower layer never includes it.
#pragma once

#include <atomic>

template <class T>
class cRegisteredHost
{
public:
    // create: make the object when it does not exist yet.
    using Accessor = T* (*)(bool create);

    static void Register(Accessor accessor) { s_accessor.store(accessor); }
    // The host, made first when it does not exist yet; nullptr when no layer registered one.
    static T* Get()
    {
        const Accessor accessor = s_accessor.load();
        return accessor ? accessor(true) : nullptr;
    }
    // The host only when it already exists.
    static T* Existing()
    {
        const Accessor accessor = s_accessor.load();
        return accessor ? accessor(false) : nullptr;
    }

protected:
    ~cRegisteredHost() = default;

private:
    static inline std::atomic<Accessor> s_accessor{nullptr};
};
