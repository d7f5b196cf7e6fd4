// What a worker needs from the building it is sent to.
#pragma once

#include "sim/FieldHost.h"

class iWorkSite
{
public:
    virtual ~iWorkSite() = default;
    // The building on the field: its cells and its scene object.
    virtual iFieldBuilding& SiteBuilding() = 0;
    // One more of its workers has arrived.
    virtual void OnWorkerArrived() = 0;
    // No worker can come: the arrived count restarts and the pool takes back all
    // its workers.
    virtual void ReleaseWorkers() = 0;
};
