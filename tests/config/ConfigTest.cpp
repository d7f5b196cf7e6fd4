/*
 * Checks the configuration store against real files under a temporary user folder. The usual path
 * is to make a store, load it, bind variables to keys, change the variables and save, then read
 * the file's text or load a second store to see what was kept. Only bound keys reach the file, and
 * their values come from the variables at the time of saving. Failed saves and damaged files are
 * provoked to check that the old file survives.
 */
#include "support/TempFolder.h"
#include "config/Config.h"
#include "config/SafeFileSave.h"
#include "config/UserDataFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The parent folders are created first because no store may have made them yet. Binary mode keeps
// the bytes exactly as given, and the temporary stream closes at the end of its statement, so the
// file is complete on return.
void WriteText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// gtest builds a new fixture for each test, so m_user redirects the data root to an empty folder
// before the first store is made and restores it after the test body.
class ConfigTest : public ::testing::Test
{
protected:
    // A store as a fresh start has it; the singleton list owns it from here on.
    cConfig* NewConfig()
    {
        cConfig* config = new cConfig();
        // Set before Load, since the name is part of both the folder and the file: "pz" gives
        // pz/pz.xml.
        config->SetValue("short_name", "pz");
        return config;
    }
    std::string ConfigFile() const { return m_user.GameFolder("pz") + "/pz.xml"; }

    cUserDataFolder m_user;
};

TEST_F(ConfigTest, FirstRunCreatesTheFolderAndKeepsTheDefaults)
{
    cConfig* config = NewConfig();
    ASSERT_TRUE(config->Load());
    EXPECT_TRUE(fs::is_directory(m_user.GameFolder("pz")));
    EXPECT_FALSE(fs::exists(ConfigFile()));
    EXPECT_EQ(fs::path(config->GetValue("log_directory")), fs::path(config->GetUserFolder()));
    EXPECT_EQ(config->GetValue("engine_directory"), config->GetUserFolder());
    std::string folder = config->GetUserFolder();
    // The store may use backslashes, so its path is brought to the "/" form that GameFolder
    // returns.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    EXPECT_EQ(folder, m_user.GameFolder("pz"));

    // Values are held as text. A key that nobody set reads as an empty string, not as an error.
    const std::pair<const char*, const char*> defaults[] = {
        {"music_volume", "0.7"}, {"sound_volume", "0.7"}, {"log", "true"}, {"application_name", ""},
        {"application_version", ""}, {"video.x", "0"}, {"video.y", "0"}, {"video.width", "1024"},
        {"video.height", "768"}, {"video.bpp", "32"}, {"video.window", "false"}, {"nobody_sets_this", ""},
    };
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(config->GetValue(key), value) << key;

    float music = 0.0f;
    config->BindFloat("music_volume", &music);
    EXPECT_FLOAT_EQ(music, 0.7f);
    // A bound value is written out from its variable with six decimals, so "0.7" now reads
    // "0.700000".
    EXPECT_EQ(config->GetValue("music_volume"), "0.700000");
}

TEST_F(ConfigTest, SavedKeysRoundTripAndOnlyTheyAreWritten)
{
    cConfig* config = NewConfig();
    ASSERT_TRUE(config->Load());
    float music = 0.0f;
    int32_t width = 0;
    bool windowed = false;
    config->BindFloat("music_volume", &music);
    config->BindInt("video.width", &width);
    config->BindBool("video.window", &windowed);
    config->BindFloat("music_volume", &music); // a second binding adds no second key
    // Only the variables change; Save has to fetch the new values through the bindings.
    music = 0.25f;
    width = 800;
    windowed = true;
    config->SetValue("unsaved_key", "kept in memory");
    ASSERT_TRUE(config->Save());

    const std::string text = ReadFileText(ConfigFile());
    EXPECT_EQ(text.find("unsaved_key"), std::string::npos);
    const size_t musicAt = text.find("id=\"music_volume\" value=\"0.250000\"");
    const size_t widthAt = text.find("id=\"video.width\" value=\"800\"");
    const size_t windowAt = text.find("id=\"video.window\" value=\"true\"");
    ASSERT_NE(musicAt, std::string::npos) << text;
    // Entries stand in the order in which their keys were first bound.
    EXPECT_LT(musicAt, widthAt);
    EXPECT_LT(widthAt, windowAt);
    // Searching from one past the first hit finds a second entry for the same key, if the repeated
    // binding had made one.
    EXPECT_EQ(text.find("id=\"music_volume\"", musicAt + 1), std::string::npos);
    EXPECT_NE(text.find("<config>"), std::string::npos);

    cConfig* again = NewConfig();
    ASSERT_TRUE(again->Load());
    float musicAgain = 0.0f;
    int32_t widthAgain = 0;
    again->BindFloat("music_volume", &musicAgain);
    again->BindInt("video.width", &widthAgain);
    EXPECT_FLOAT_EQ(musicAgain, 0.25f);
    EXPECT_EQ(widthAgain, 800);
    // Not bound in this store, so this is the text as loaded.
    EXPECT_EQ(again->GetValue("video.window"), "true");
    EXPECT_EQ(again->GetValue("unsaved_key"), "");
}

TEST_F(ConfigTest, ValueLoadedBeforeBindingReachesTheVariable)
{
    WriteText(ConfigFile(), "<config><item id=\"music_volume\" value=\"0.3\"/>"
                            "<other id=\"stranger\" value=\"x\"/></config>");
    cConfig* config = NewConfig();
    ASSERT_TRUE(config->Load());
    EXPECT_EQ(config->GetValue("stranger"), "x"); // any element name is read
    float music = 0.0f;
    config->BindFloat("music_volume", &music);
    // The file's 0.3 wins over both the default 0.7 and the 0 the variable held.
    EXPECT_FLOAT_EQ(music, 0.3f);
    ASSERT_TRUE(config->Save());
    const std::string text = ReadFileText(ConfigFile());
    EXPECT_NE(text.find("value=\"0.300000\""), std::string::npos) << text;
    // Loaded but not bound, so saving drops it from the file.
    EXPECT_EQ(text.find("stranger"), std::string::npos);
}

TEST_F(ConfigTest, DamagedFileIsLoggedKeepsTheDefaultsAndSurvivesUntilTheNextSave)
{
    // A mismatched end tag, a wrong root element and bytes that are no XML. The last needs its
    // length of 11 spelled out, because it begins with a zero byte that would otherwise end the
    // string.
    const std::string damaged[] = {
        "<config><item id=\"music_volume\" value=\"0.1\"></wrong></config>",
        "<settings><item id=\"music_volume\" value=\"0.1\"/></settings>",
        std::string("\x00\x01\xff garbage", 11),
    };
    for (const std::string& content : damaged) {
        WriteText(ConfigFile(), content);
        cLogCapture log;
        cConfig* config = NewConfig();
        // A damaged file is no failure: the load succeeds with one log entry, and the 0.1 in it is
        // not taken over.
        EXPECT_TRUE(config->Load());
        EXPECT_EQ(log.Count("pz.xml"), 1) << content;
        EXPECT_EQ(config->GetValue("music_volume"), "0.7") << content;
        EXPECT_EQ(ReadFileText(ConfigFile()), content);

        float music = 0.0f;
        config->BindFloat("music_volume", &music);
        ASSERT_TRUE(config->Save());
        EXPECT_NE(ReadFileText(ConfigFile()).find("value=\"0.700000\""), std::string::npos);
    }
}

// Stands in for a crash right after the new file reached the disk.
bool CrashBeforeRename(const std::string&)
{
    // False makes the save give up at its checkpoint, with the temporary file written and the
    // target not yet replaced.
    return false;
}

// A store with "music_volume" bound to a variable and saved once at 0.4.
class ConfigSavedTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        m_config = NewConfig();
        ASSERT_TRUE(m_config->Load());
        m_config->BindFloat("music_volume", &m_music);
        m_music = 0.4f;
        ASSERT_TRUE(m_config->Save());
        m_before = ReadFileText(ConfigFile());
    }

    cConfig* m_config = nullptr;
    // Bound by address: assigning to it is enough to change what the next Save writes.
    float m_music = 0.0f;
    // The file's text after the first save, which a failed save must leave as it is.
    std::string m_before;
};

TEST_F(ConfigSavedTest, CrashBetweenWriteAndRenameLeavesTheOldFileWhole)
{

    m_music = 0.9f;
    SetSafeSaveCheckpoint(&CrashBeforeRename);
    EXPECT_FALSE(m_config->Save());
    // The checkpoint is global, so leaving it set would make later saves fail as well.
    SetSafeSaveCheckpoint(nullptr);
    EXPECT_EQ(ReadFileText(ConfigFile()), m_before);
    // The new value in the temporary file proves that the save got past writing before it stopped.
    EXPECT_NE(ReadFileText(m_user.GameFolder("pz") + "/temp_file").find("0.900000"), std::string::npos);

    cConfig* again = NewConfig();
    ASSERT_TRUE(again->Load());
    EXPECT_EQ(again->GetValue("music_volume"), "0.400000");
}

TEST_F(ConfigSavedTest, FailedWriteLeavesTheTargetUntouched)
{
    // A folder where the temporary file should go makes its creation fail.
    fs::create_directory(m_user.GameFolder("pz") + "/temp_file");
    m_music = 0.9f;
    cLogCapture log;
    EXPECT_FALSE(m_config->Save());
    EXPECT_EQ(ReadFileText(ConfigFile()), m_before);
    EXPECT_EQ(log.Count("temp_file"), 1);
}

TEST_F(ConfigTest, FolderThatCannotBeCreatedFailsTheLoad)
{
    // A plain file takes the name of the parent folder, so the "pz" folder cannot be created below
    // it.
    m_user.Root().WriteFile("Quillmoor's games", "a file where the folder should be");
    cLogCapture log;
    cConfig* config = NewConfig();
    EXPECT_FALSE(config->Load());
    EXPECT_EQ(log.Count("Can not create profile folder: "), 1);
    EXPECT_EQ(config->GetValue("log_directory"), "");
    // Without its folder the store has nowhere to write, so saving fails too.
    EXPECT_FALSE(config->Save());
}

} // namespace
