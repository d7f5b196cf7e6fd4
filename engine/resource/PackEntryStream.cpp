/*
 * Holds the manager's lock for the whole base read; a first load already holds it, so the lock has
 * to be re-entrant.
 */
#include "resource/PackEntryStream.h"

#include "core/Lock.h"
#include "resource/ResourceManager.h"

uint32_t cPackEntryStream::Read(void* destination, uint32_t count)
{
    cCriticalSectionLock lock(&cResourceManager::Instance()->Lock());
    return cStreamRange::Read(destination, count);
}
