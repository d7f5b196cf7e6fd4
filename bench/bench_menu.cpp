// The menu's two costs the player waits for.
// profile_switch: the profile manager switching between two profiles that each hold a late
// game's progress (the old one saved, the new one read and checked, the list saved), against
// the same file calls on the same bytes in plain POSIX, in a temporary folder on the disk.
#include "BenchTiming.h"
#include "config/Config.h"
#include "menu/RateController.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSwitchRounds = 21;
const char16_t* const kNames[2] = {u"Ann", u"Bob"};

// Every location finished, a level's and the quests' tasks, research under way, every
// research and building unlock flag set, characters with their quests.
void FillLateGame(cPlayerProgress& record, int variant)
{
    for (int i = 1; i <= 60; ++i)
        record.completedLocations["location" + std::to_string(i)] = {1 + (i + variant) % 4, 100 + i * 17};
    for (int i = 0; i < 40; ++i) {
        const std::string name = "task_" + std::to_string(i);
        record.tasks[name] = {"Reach " + std::to_string(i * 50) + " guests on the island", i % 3 == 0, i * 7,
                              i * 9 + 1, i % 4, "argument_" + std::to_string(i)};
    }
    for (int i = 0; i < 200; ++i)
        record.unlockFlags["research_" + std::to_string(i)] = (i + variant) % 5 != 0;
    for (int i = 0; i < 30; ++i) {
        const std::string quest = "quest_" + std::to_string(i);
        record.questProgress[quest] = "step_" + std::to_string(i % 6);
        record.questStartupFunctions[quest] = "on_start_" + quest;
        record.activeQuests.push_back(quest);
    }
    for (int i = 0; i < 12; ++i) {
        const std::string character = "character_" + std::to_string(i);
        record.enabledCharacters.push_back(character);
        record.characterQuests[character] = {"quest_" + std::to_string(i), "quest_" + std::to_string(i + 12)};
    }
    for (int i = 0; i < 10; ++i)
        record.appliedBonuses.push_back("bonus_" + std::to_string(i));
    record.researchActive = true;
    record.currentResearch = "research_" + std::to_string(199 - variant);
    record.researchElapsed = 33.5f;
    record.researchPoints = 4200 + variant;
    record.wealth = 2500000 + variant;
    record.levelTime = 612.25f;
    record.incomeTimer = 3.5f;
    record.male = variant == 0;
    record.logo = 3 + variant;
}

std::vector<char> ReadPosix(const std::string& path)
{
    std::vector<char> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    ::close(fd);
    return bytes;
}

uint64_t DigestFiles(const std::string& folder, const std::vector<std::string>& names)
{
    uint64_t digest = kBenchDigestStart;
    for (const std::string& name : names) {
        const std::vector<char> bytes = ReadPosix(folder + "/" + name);
        digest = BenchDigest(digest, bytes.size());
        for (char byte : bytes)
            digest = (digest ^ static_cast<uint8_t>(byte)) * 0x100000001B3ull;
    }
    return digest;
}

// The yardstick's file calls: write a temporary file, flush it, rename it over the target
// and flush the folder, as a durable save must.
bool WritePosixDurably(const std::string& folder, const std::string& target, const std::vector<char>& bytes)
{
    const std::string temp = folder + "/temp_file";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool synced = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || !synced || ::rename(temp.c_str(), target.c_str()) != 0)
        return false;
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

// The profile file read and its wrapper checked: length, then Adler-32 of the payload.
bool ReadCheckedPosix(const std::string& path, std::vector<char>& bytes)
{
    bytes = ReadPosix(path);
    if (bytes.size() <= 8)
        return false;
    uint32_t length = 0, checksum = 0;
    std::memcpy(&length, bytes.data(), 4);
    std::memcpy(&checksum, bytes.data() + 4, 4);
    return length <= bytes.size() - 8 &&
           adler32(1, reinterpret_cast<const Bytef*>(bytes.data() + 8), length) == checksum;
}

class cProfileSwitchBench
{
public:
    bool SetUp()
    {
        char pattern[] = "/tmp/bench_menu_XXXXXX";
        if (!::mkdtemp(pattern))
            return false;
        m_root = pattern;
        m_ours = m_root + "/ours";
        m_yardstick = m_root + "/yardstick";
        fs::create_directories(m_ours);
        fs::create_directories(m_yardstick);

        cConfig::Instance()->SetValue("engine_directory", m_ours);
        cRateController::Instance();
        cProfileManager* manager = cProfileManager::Instance();
        manager->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
        for (int i = 0; i < 2; ++i) {
            if (!manager->CreateProfile(kNames[i]))
                return false;
            cPlayerProgress record;
            record.SetName(kNames[i]);
            FillLateGame(record, i);
            if (!record.Save())
                return false;
            m_files[i] = ProfileFileName(kNames[i], true);
        }
        // Both list forms come from our own side: the one naming Bob, then Ann, current.
        for (int i : {1, 0}) {
            if (!manager->SelectProfile(kNames[i]))
                return false;
            m_lists[i] = ReadPosix(m_ours + "/profiles.data");
        }
        for (const std::string& file : {m_files[0], m_files[1], std::string("profiles.data")})
            fs::copy_file(m_ours + "/" + file, m_yardstick + "/" + file);
        m_heldBytes = ReadPosix(m_yardstick + "/" + m_files[0]);
        std::printf("profile_switch: profile files of %zu and %zu bytes\n", fs::file_size(m_ours + "/" + m_files[0]),
                    fs::file_size(m_ours + "/" + m_files[1]));
        return !m_lists[0].empty() && !m_lists[1].empty() && !m_heldBytes.empty();
    }

    void TearDown()
    {
        cProfileManager::Instance()->Shutdown();
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // A round switches there and back, so that every round writes the same files.
    void Round(cBenchComparison& comparison)
    {
        uint64_t oursDigest = kBenchDigestStart, yardstickDigest = kBenchDigestStart;
        bool ours = true, yardstick = true;
        double oursTime = 0, yardstickTime = 0;
        for (int leg = 0; leg < 2; ++leg) {
            const int from = m_current, to = 1 - m_current;
            m_current = to;
            const auto runOurs = [&] {
                oursTime += Seconds([&] { ours = cProfileManager::Instance()->SelectProfile(kNames[to]) && ours; });
            };
            const auto runYardstick = [&] {
                yardstickTime += Seconds([&] { yardstick = SwitchPosix(from, to) && yardstick; });
            };
            if (m_round++ % 2 == 0) {
                runOurs();
                runYardstick();
            } else {
                runYardstick();
                runOurs();
            }
            const std::vector<std::string> written = {m_files[from], "profiles.data"};
            oursDigest = BenchDigest(oursDigest, DigestFiles(m_ours, written));
            yardstickDigest = BenchDigest(yardstickDigest, DigestFiles(m_yardstick, written));
        }
        comparison.AddRound(oursTime, ours ? BenchResult(oursDigest) : BenchResult(), yardstickTime,
                            yardstick ? BenchResult(yardstickDigest) : BenchResult());
    }

private:
    // The held profile's bytes saved, the other's file read and checked, the list saved.
    bool SwitchPosix(int from, int to)
    {
        std::vector<char> incoming;
        if (!WritePosixDurably(m_yardstick, m_yardstick + "/" + m_files[from], m_heldBytes) ||
            !ReadCheckedPosix(m_yardstick + "/" + m_files[to], incoming) ||
            !WritePosixDurably(m_yardstick, m_yardstick + "/profiles.data", m_lists[to]))
            return false;
        m_heldBytes.swap(incoming);
        return true;
    }

    std::string m_root, m_ours, m_yardstick;
    std::string m_files[2];
    std::vector<char> m_lists[2];
    std::vector<char> m_heldBytes;
    int m_current = 0;
    int m_round = 0;
};

bool BenchProfileSwitch()
{
    cProfileSwitchBench bench;
    cBenchComparison comparison("profile_switch");
    if (!bench.SetUp()) {
        std::fprintf(stderr, "profile_switch: the profiles could not be prepared\n");
        comparison.Disagree("set-up failed");
    } else {
        for (int round = 0; round < kSwitchRounds; ++round)
            bench.Round(comparison);
    }
    bench.TearDown();
    return comparison.Report();
}

} // namespace

int main()
{
    const bool switched = BenchProfileSwitch();
    return switched ? 0 : 1;
}
