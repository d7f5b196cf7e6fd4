// Where walkers walk: the running level's field and the work cells every trip
// from the level starts at. The running level registers itself; tests register
// a plain object.
#pragma once

#include "sim/FieldCell.h"

#include <span>

class cField;

class iWalkArea
{
public:
    virtual ~iWalkArea() = default;
    virtual cField& WalkField() = 0;
    virtual std::span<const CellRect> WorkCells() const = 0;

    // The area of the running level, or null while none runs.
    static iWalkArea* Active();
    static void SetActive(iWalkArea* area);
};
