// Root of every object whose data go into a profile payload: player profiles and the
// global data object kept in the profile list.
#pragma once

#include "core/TextConversion.h"

#include <cstdint>

class cStream;

class cProfileBase
{
public:
    virtual ~cProfileBase() = default;
    virtual void SaveGameData(cStream& stream) = 0;
    // The version is the game data version written with the data, -1 for a legacy file.
    // False when the data end before all of them could be read.
    virtual bool LoadGameData(cStream& stream, int32_t gameDataVersion) = 0;
    virtual void WriteSettings(cStream&) {}
    virtual void ReadSettings(cStream&, int32_t /*formatVersion*/) {}

    void SetName(const WideString& name) { m_name = name; }
    const WideString& GetName() const { return m_name; }

    // Format version, game data version, settings, save blocks, game data.
    void WritePayload(cStream& stream);
    // A legacy payload is game data only. False when the payload ends before all of it
    // could be read; what was read stays.
    bool ReadPayload(cStream& stream, bool legacy);

private:
    WideString m_name;
};
