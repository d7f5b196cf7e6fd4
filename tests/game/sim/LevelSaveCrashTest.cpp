// Leaving a level saves the player's record. A crash or a power cut at any moment of that
// save leaves the record from before it or the one from after it, whole, never a mix.
#include "config/UserDataFolder.h"
#include "game/sim/ProgressSamples.h"
#include "support/ByteStreams.h"
#include "support/ChildProcess.h"

#include "config/Config.h"
#include "platform/Process.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProfiles.h"
#include "sim/PlayerProgress.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

Bytes RecordBytes(const cPlayerProgress& record)
{
    cMemoryStream stream;
    record.Write(stream);
    return BytesOf(stream);
}

Bytes SampleBytes(int variant)
{
    cPlayerProgress record;
    FillProgress(record, variant);
    return RecordBytes(record);
}

TEST(LevelSaveCrashTest, AKilledSaveLeavesTheOldOrTheNewRecord)
{
    cUserDataFolder user;
    cProfileManager* profiles = cProfileManager::Instance();
    profiles->Shutdown();
    // The child's files have no save blocks: neither may this process while it reads them.
    const cSaveBlockRegistry otherBlocks = profiles->GetSaveBlocks();
    profiles->GetSaveBlocks() = cSaveBlockRegistry();
    cConfig::Instance()->SetValue("short_name", "pz");
    ASSERT_TRUE(cConfig::Instance()->Load());
    const std::string child = BuiltProgram("level_save_child");
    ASSERT_EQ(SpawnProcessAndWait({child, user.Root().Path(), "-1"}), 0);

    const Bytes before = SampleBytes(1), after = SampleBytes(2);
    std::mt19937 random(20261214);
    std::uniform_int_distribution<long> delay(0, 30000);
    int newRecords = 0;
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(SpawnProcessAndWait({child, user.Root().Path(), std::to_string(delay(random))}), -1);
        // The list names Ann current: she is read as the game starts.
        StartPlayerProfiles();
        ASSERT_TRUE(profiles->GetCurrentProfileName() == u"Ann");
        const cPlayerProgress* record = cPlayerProgress::Current();
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->IsLoaded());
        EXPECT_TRUE(record->IsRecordLoaded());
        const Bytes read = RecordBytes(*record);
        EXPECT_TRUE(read == before || read == after);
        newRecords += read == after ? 1 : 0;
        profiles->Shutdown();
    }
    // Killed after the first save of a run, the record is the new one at least once.
    EXPECT_GT(newRecords, 0);
    profiles->GetSaveBlocks() = otherBlocks;
}

} // namespace
