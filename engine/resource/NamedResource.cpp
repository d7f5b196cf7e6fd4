/*
 * Gives up the reference, then empties the pair; the swap frees the string's buffer, which clear()
 * may keep.
 */
#include "resource/NamedResource.h"

#include "resource/ResourceManager.h"

void ReleaseNamedResource(NamedResource& named)
{
    if (named.second)
        cResourceManager::Release(named.second);
    named.second = nullptr;
    std::string().swap(named.first);
}
