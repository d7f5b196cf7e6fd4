// Objects that own device memory lost at a device reset, and the process-wide
// list through which the reset tells them, in the order they joined.
#pragma once

#include <cstddef>

class cDeviceResource
{
public:
    cDeviceResource() = default;
    cDeviceResource(const cDeviceResource&) = delete;
    cDeviceResource& operator=(const cDeviceResource&) = delete;
    // Leaves the list when a member.
    virtual ~cDeviceResource();
    virtual void OnLostDevice() {}
    virtual void OnResetDevice() {}
};

// Holds no ownership: members remove themselves. Buffers join from the loading
// thread while the render thread resets, so the list takes a lock.
class DeviceResourceList
{
public:
    // Appends unless already a member; returns whether it was added.
    static bool Add(cDeviceResource* resource);
    // Returns whether it was a member.
    static bool Remove(cDeviceResource* resource);
    static bool Contains(const cDeviceResource* resource);
    static size_t Count();
    // OnLostDevice / OnResetDevice on every member in joining order.
    static void LoseAll();
    static void ResetAll();
};
