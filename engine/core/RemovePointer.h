// Lists of objects not owned by the list (watchers, waiting buildings, listeners).
#pragma once

#include <algorithm>
#include <vector>

// Removes the first occurrence of the pointer, keeping the others in order; false when
// the list does not hold it.
template <class T, class U>
bool RemovePointer(std::vector<T*>& list, const U* pointer)
{
    const auto found = std::find(list.begin(), list.end(), pointer);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}
