// A small profile class, global data object and save block for profile tests and for
// the child programs that save profiles. Kept free of the test framework.
#pragma once

#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "profile/GlobalProfileData.h"
#include "profile/Profile.h"
#include "profile/SaveBlock.h"

#include <cstdint>
#include <vector>

// Game data: a generation number, a length and that many bytes counting up from the
// generation, so that any mix of two saves is seen as damage.
class cTestProfile : public cProfile
{
public:
    void SaveGameData(cStream& stream) override
    {
        StreamWriteValue32(stream, m_generation);
        StreamWriteValue32(stream, m_size);
        std::vector<uint8_t> bytes(m_size);
        for (uint32_t index = 0; index < m_size; ++index)
            bytes[index] = static_cast<uint8_t>(m_generation + index);
        stream.Write(bytes.data(), m_size);
    }
    // False only when the bytes end early; bytes that do not count up are left to m_dataIntact.
    bool LoadGameData(cStream& stream, int32_t gameDataVersion) override
    {
        m_loadedVersion = gameDataVersion;
        m_dataIntact = false;
        if (!StreamReadUInt32(stream, m_generation) || !StreamReadUInt32(stream, m_size) ||
            m_size > stream.Remaining())
            return false;
        std::vector<uint8_t> bytes(m_size);
        stream.Read(bytes.data(), m_size);
        for (uint32_t index = 0; index < m_size; ++index) {
            if (bytes[index] != static_cast<uint8_t>(m_generation + index))
                return true;
        }
        m_dataIntact = true;
        return true;
    }
    void OnMadeCurrent() override { ++m_madeCurrent; }

    uint32_t m_generation = 0;
    uint32_t m_size = 16;
    int32_t m_loadedVersion = -100;
    bool m_dataIntact = false;
    int m_madeCurrent = 0;
};

inline cProfile* CreateTestProfile()
{
    return new cTestProfile();
}

inline cTestProfile* CurrentTestProfile()
{
    return static_cast<cTestProfile*>(GetCurrentProfile());
}

// The product counters kept in the profile list: rate counter first.
class cTestGlobalData : public cGlobalProfileData
{
public:
    void SaveGameData(cStream& stream) override
    {
        StreamWriteValue32(stream, m_rateCounter);
        StreamWriteValue32(stream, m_otherCounter);
    }
    bool LoadGameData(cStream& stream, int32_t) override
    {
        return StreamReadUInt32(stream, m_rateCounter) && StreamReadUInt32(stream, m_otherCounter);
    }
    void OnProfileCreated(const WideString& name) override { m_events.push_back(u"created " + name); }
    void OnProfileRenamed(const WideString& from, const WideString& to) override
    {
        m_events.push_back(u"renamed " + from + u" " + to);
    }
    void OnProfileDeleted(const WideString& name) override { m_events.push_back(u"deleted " + name); }

    uint32_t m_rateCounter = 0;
    uint32_t m_otherCounter = 0;
    std::vector<WideString> m_events;
};

// One 32-bit value; a reset makes it 0xDEAD and is counted.
class cTestBlock : public cSaveBlock
{
public:
    void Read(const WideString&, cStream& stream, int32_t) override { StreamReadUInt32(stream, m_value); }
    void Write(const WideString&, cStream& stream) override { StreamWriteValue32(stream, m_value); }
    void Reset(const WideString&) override
    {
        m_value = 0xDEAD;
        ++m_resets;
    }

    uint32_t m_value = 0;
    int m_resets = 0;
};
