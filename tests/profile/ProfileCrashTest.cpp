#include "io/CurrentFolder.h"
#include "platform/Process.h"
#include "profile/ProfileFixture.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// The child's slots live in the root's "SaveSlots", as the test reads them.
class ProfileCrashTest : public cProfileFixture
{
protected:
    void SetUp() override
    {
        cProfileFixture::SetUp();
        PushCurrentFolder(m_user.Root().Path());
    }
    void TearDown() override
    {
        PopCurrentFolder();
        cProfileFixture::TearDown();
    }
};

// A child saving profiles and renaming a profile and a slot is killed at random moments;
// every time, the lists and every listed profile and slot read back whole and nothing
// once saved goes missing.
TEST_F(ProfileCrashTest, KilledSavesNeverLeaveAnUnreadableProfile)
{
    std::mt19937 random(20260613);
    std::uniform_int_distribution<long> delay(0, 150000);
    const std::string child = std::string(RESORT_TEST_BIN_DIR) + "/profile_save_child";
    bool allSaved = false;
    int killedDuringSaves = 0;
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        // The last run outlasts the first saves however loaded the machine, so that some
        // run is killed once Ann and Bob were saved.
        const long runDelay = run == 29 ? 3000000 : delay(random);
        ASSERT_EQ(SpawnProcessAndWait({child, m_user.Root().Path(), std::to_string(runDelay)}), -1);

        cLogCapture log;
        Manager()->SetCheatMode(true);
        Start();
        std::vector<WideString> slots;
        ASSERT_TRUE(Manager()->GetSaveSlotNames(slots));
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_TRUE(slots[0] == u"Beach" || slots[0] == u"Sea");
        EXPECT_EQ(log.Count("damaged"), 0);
        std::vector<WideString> names;
        Manager()->GetProfileNames(names);
        EXPECT_LE(names.size(), 3u);
        EXPECT_FALSE(Manager()->HasProfile(u"Cid") && Manager()->HasProfile(u"Dan"));
        int withFiles = 0;
        for (const WideString& name : names) {
            if (!fs::exists(FileOf(name)))
                continue;
            ++withFiles;
            if (Manager()->GetCurrentProfileName() != name) {
                ASSERT_TRUE(Manager()->SelectProfile(name));
            }
            EXPECT_TRUE(GetCurrentProfile()->IsLoaded());
            EXPECT_TRUE(CurrentTestProfile()->m_dataIntact);
        }
        if (GetCurrentProfile()) {
            EXPECT_TRUE(Manager()->LoadSaveSlot(slots[0]));
            EXPECT_EQ(CurrentTestProfile()->m_generation, uint32_t('S'));
            EXPECT_TRUE(CurrentTestProfile()->m_dataIntact);
        }
        EXPECT_EQ(log.Count("damaged"), 0);
        // Ann and Bob are saved on every round; once they were, they stay.
        if (allSaved) {
            EXPECT_GE(withFiles, 2);
        }
        allSaved = allSaved || withFiles >= 2;
        killedDuringSaves += withFiles >= 2 ? 1 : 0;
        Manager()->Shutdown();
    }
    EXPECT_GT(killedDuringSaves, 0);
}

} // namespace
