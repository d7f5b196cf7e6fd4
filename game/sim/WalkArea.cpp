/*
 * Keeps the one active walk area as a pointer it never deletes.
 */
#include "sim/WalkArea.h"

namespace {
iWalkArea* g_activeWalkArea = nullptr;
} // namespace

iWalkArea* iWalkArea::Active()
{
    return g_activeWalkArea;
}

void iWalkArea::SetActive(iWalkArea* area)
{
    g_activeWalkArea = area;
}
