// A profile manager started in a temporary per-user folder with the test profile
// class, a global data object and one save block of each kind.
#pragma once

#include "support/TempFolder.h"
#include "config/Config.h"
#include "config/UserDataFolder.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"
#include "profile/ProfileTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>

class cProfileFixture : public ::testing::Test
{
protected:
    static constexpr uint32_t kProfileBlockId = 7;
    static constexpr uint32_t kGlobalBlockId = 0;

    void SetUp() override
    {
        cConfig::Instance()->SetValue("short_name", "pz");
        ASSERT_TRUE(cConfig::Instance()->Load());
        Manager()->Shutdown();
        // Only this fixture's blocks, whatever earlier tests of the run registered: an id
        // keeps its first block, and other blocks would change the files' layout.
        m_otherBlocks = Manager()->GetSaveBlocks();
        Manager()->GetSaveBlocks() = cSaveBlockRegistry();
        Manager()->GetSaveBlocks().Register(kProfileBlockId, &ProfileBlock(), false, true);
        Manager()->GetSaveBlocks().Register(kGlobalBlockId, &GlobalBlock(), true, false);
    }
    void TearDown() override
    {
        Manager()->Shutdown();
        Manager()->GetSaveBlocks() = m_otherBlocks;
        SetByteSwapFlag(false);
    }

    static cProfileManager* Manager() { return cProfileManager::Instance(); }
    static cTestBlock& ProfileBlock()
    {
        static cTestBlock block;
        return block;
    }
    static cTestBlock& GlobalBlock()
    {
        static cTestBlock block;
        return block;
    }

    void Start(int32_t gameVersion = 1) { Manager()->Init(&CreateTestProfile, &m_global, gameVersion, 1); }
    void Restart(int32_t gameVersion = 1)
    {
        Manager()->Shutdown();
        Start(gameVersion);
    }

    std::string Folder() const { return m_user.GameFolder("pz"); }
    std::string FileOf(const WideString& name) const { return Folder() + "/" + ProfileFileName(name, true); }
    std::string ListFile() const { return Folder() + "/profiles.data"; }

    static std::string ReadBytes(const std::string& path) { return ReadFileText(path); }
    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    cUserDataFolder m_user;
    cTestGlobalData m_global;
    cSaveBlockRegistry m_otherBlocks;
};

// Little-endian fields for hand-made files.
class cBytes
{
public:
    cBytes& U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<char>(value >> shift));
        return *this;
    }
    cBytes& F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return U32(bits);
    }
    cBytes& U8(uint8_t value)
    {
        m_bytes.push_back(static_cast<char>(value));
        return *this;
    }
    cBytes& Text(const std::string& text)
    {
        m_bytes += text;
        return *this;
    }
    cBytes& Wide(const WideString& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        for (char16_t unit : text)
            U8(static_cast<uint8_t>(unit)).U8(static_cast<uint8_t>(unit >> 8));
        return *this;
    }
    // The test profile's game data.
    cBytes& GameData(uint32_t generation, uint32_t size)
    {
        U32(generation).U32(size);
        for (uint32_t index = 0; index < size; ++index)
            U8(static_cast<uint8_t>(generation + index));
        return *this;
    }
    // Length and Adler-32 in front.
    std::string Wrapped() const
    {
        cBytes wrapped;
        wrapped.U32(static_cast<uint32_t>(m_bytes.size())).U32(Adler32(m_bytes.data(), m_bytes.size()));
        return wrapped.m_bytes + m_bytes;
    }
    const std::string& Raw() const { return m_bytes; }

private:
    std::string m_bytes;
};

// "saveslots.data" in the folder listing the names, and a slot file for each whose game
// data counts up from the name's first letter.
inline void WriteSaveSlots(const std::string& folder, uint32_t gameVersion,
                           std::initializer_list<const char16_t*> names)
{
    cBytes list;
    list.Text("PRFL").U32(102).U32(gameVersion).U32(static_cast<uint32_t>(names.size()));
    for (const char16_t* name : names) {
        list.Wide(name);
        std::ofstream(folder + "/" + ProfileFileName(name, true), std::ios::binary | std::ios::trunc)
            << cBytes().U32(102).U32(1).F32(0.2f).F32(0.2f).U8(0).U8(0).U8(0).U32(0).GameData(name[0], 4).Wrapped();
    }
    std::ofstream(folder + "/saveslots.data", std::ios::binary | std::ios::trunc) << list.Raw();
}
