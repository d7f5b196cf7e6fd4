// A piece of state that a subsystem stores in profile payloads under a 32-bit id.
#pragma once

#include "core/TextConversion.h"

#include <cstdint>

class cStream;

class cSaveBlock
{
public:
    virtual ~cSaveBlock() = default;
    // The stream holds exactly the bytes that Write produced.
    virtual void Read(const WideString& profileName, cStream& stream, int32_t formatVersion) = 0;
    virtual void Write(const WideString& profileName, cStream& stream) = 0;
    // Back to the state of a profile that never stored the block.
    virtual void Reset(const WideString& profileName) = 0;
};
