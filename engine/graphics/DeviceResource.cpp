/*
 * Keeps the process-wide list of device resources and walks it around a reset. Changes and queries
 * run under the list's lock, while the callbacks run outside it on a copied list, so a callback
 * may itself add or remove members. Each copied pointer is looked up again just before it is used.
 */
#include "graphics/DeviceResource.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <vector>

namespace {

struct sResourceList
{
    std::recursive_mutex lock;
    std::list<cDeviceResource*> members;
};

// Never destroyed: singletons that own device resources leave it during the exit teardown.
sResourceList& List()
{
    static sResourceList* list = new sResourceList();
    return *list;
}

// A copy, so that members may leave or join while being told.
std::vector<cDeviceResource*> Snapshot()
{
    sResourceList& list = List();
    std::lock_guard<std::recursive_mutex> guard(list.lock);
    return {list.members.begin(), list.members.end()};
}

}  // namespace

cDeviceResource::~cDeviceResource()
{
    // Does nothing for an object that never joined. The derived part is already destroyed here,
    // and Remove compares only the pointer.
    DeviceResourceList::Remove(this);
}

bool DeviceResourceList::Add(cDeviceResource* resource)
{
    sResourceList& list = List();
    std::lock_guard<std::recursive_mutex> guard(list.lock);
    // Null and duplicates are refused, so one Remove is enough to take a resource out.
    if (!resource || std::find(list.members.begin(), list.members.end(), resource) != list.members.end())
        return false;
    list.members.push_back(resource);
    return true;
}

bool DeviceResourceList::Remove(cDeviceResource* resource)
{
    sResourceList& list = List();
    std::lock_guard<std::recursive_mutex> guard(list.lock);
    auto found = std::find(list.members.begin(), list.members.end(), resource);
    if (found == list.members.end())
        return false;
    list.members.erase(found);
    return true;
}

bool DeviceResourceList::Contains(const cDeviceResource* resource)
{
    sResourceList& list = List();
    std::lock_guard<std::recursive_mutex> guard(list.lock);
    return std::find(list.members.begin(), list.members.end(), resource) != list.members.end();
}

size_t DeviceResourceList::Count()
{
    sResourceList& list = List();
    std::lock_guard<std::recursive_mutex> guard(list.lock);
    return list.members.size();
}

void DeviceResourceList::LoseAll()
{
    // A callback may destroy a resource further along the copy; the Contains test skips it instead
    // of calling through a dead pointer. A resource that joins during the walk is not in the copy
    // and is not told in this round.
    for (cDeviceResource* resource : Snapshot())
        if (Contains(resource))
            resource->OnLostDevice();
}

void DeviceResourceList::ResetAll()
{
    for (cDeviceResource* resource : Snapshot())
        if (Contains(resource))
            resource->OnResetDevice();
}
