#include "platform/Process.h"
#include "profile/ProfileFixture.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

class ProfileCrashTest : public cProfileFixture
{
};

// A child saving profiles is killed at random moments; every time, the list and every
// listed profile read back whole and nothing once saved goes missing.
TEST_F(ProfileCrashTest, KilledSavesNeverLeaveAnUnreadableProfile)
{
    std::mt19937 random(20260613);
    std::uniform_int_distribution<long> delay(0, 150000);
    const std::string child = std::string(RESORT_TEST_BIN_DIR) + "/profile_save_child";
    bool allSaved = false;
    int killedDuringSaves = 0;
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(SpawnProcessAndWait({child, m_user.Root().Path(), std::to_string(delay(random))}), -1);

        cLogCapture log;
        Start();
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
