// The save blocks registered with the profile manager: one ordered map for player
// profiles (objects with a name) and one for the global data object (empty name).
// Blocks are not owned. The registry also holds the manager's cheat flag.
#pragma once

#include "profile/SaveBlock.h"

#include <cstdint>
#include <map>

class cSaveBlockRegistry
{
public:
    // An id already present in a map keeps its first block.
    void Register(uint32_t id, cSaveBlock* block, bool global, bool perProfile);
    // Drops the id from both maps; with a block given, only where the id holds that block
    // (a test taking the id over).
    void Unregister(uint32_t id, const cSaveBlock* block = nullptr);

    // The count, then per block in ascending id order: id, size and the block's bytes.
    void WriteBlocks(const WideString& name, cStream& stream);
    // Reads the records of a format above 101, skipping unknown ids, then resets every
    // block that had no record. Counts and sizes beyond the bytes left end the reading.
    void ReadBlocks(const WideString& name, cStream& stream, int32_t formatVersion);
    void ResetBlocks(const WideString& name);

    bool HasGlobalBlocks() const { return !m_global.empty(); }
    bool IsCheatMode() const { return m_cheatMode; }
    void SetCheatMode(bool cheatMode) { m_cheatMode = cheatMode; }

private:
    using cBlockMap = std::map<uint32_t, cSaveBlock*>;
    cBlockMap& MapFor(const WideString& name) { return name.empty() ? m_global : m_perProfile; }

    cBlockMap m_perProfile;
    cBlockMap m_global;
    bool m_cheatMode = false;
};
