// The window onto one entry of a pack file. All entries of a pack share the file's one
// position, so each read seeks and reads under the resource manager's lock.
#pragma once

#include "io/StreamRange.h"

class cPackEntryStream : public cStreamRange
{
public:
    using cStreamRange::cStreamRange;
    uint32_t Read(void* destination, uint32_t count) override;
};
