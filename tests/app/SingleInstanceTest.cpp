#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TEST(SingleInstanceTest, SecondStartRaisesTheFirstAndLeavesItsFilesAlone)
{
    cTempFolder folder;
    const std::string probe = std::string(RESORT_TEST_BIN_DIR) + "/single_instance_probe";
    int firstResult = -1;
    std::thread first([&] { firstResult = SpawnProcessAndWait({probe, folder.Path()}); });
    for (int waited = 0; waited < 500 && !EntryExists((folder / "ready")); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(EntryExists((folder / "ready")));
    const auto before = std::filesystem::last_write_time((folder / "ready"));

    EXPECT_EQ(SpawnProcessAndWait({probe, folder.Path()}), 3);
    first.join();
    EXPECT_EQ(firstResult, 0); // the holder was asked to come forward
    EXPECT_EQ(std::filesystem::last_write_time((folder / "ready")), before);
}

} // namespace
