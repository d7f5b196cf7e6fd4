// The menu's two costs the player waits for.
// profile_switch: the profile manager switching between two profiles that each hold a late
// game's progress (the old one saved, the new one read and checked, the list saved), against
// the same file calls on the same bytes in plain POSIX, in a temporary folder on the disk.
// menu_open: the main menu built with its four windows from the packs the "packs" target
// builds to its first rendered frame, against the same resources referenced by hand: their
// entries read from the pack file and inflated with zlib, images decoded with libpng and
// uploaded, descriptions parsed, the rest uploaded as they are.
#include "BenchGameContent.h"
#include "BenchTiming.h"
#include "ScreenSetup.h"
#include "app/Win32Application.h"
#include "config/Config.h"
#include "framework/FrameworkUtils.h"
#include "framework/SceneManager.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/SamplerDesc.h"
#include "graphics/effect/ShaderEffectResource.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "io/FileStream.h"
#include "menu/GameMainMenu.h"
#include "menu/RateController.h"
#include "resource/PackFormat.h"
#include "resource/Resource.h"
#include "resource/ResourceGroup.h"
#include "resource/ResourceHandle.h"
#include "resource/ResourceManager.h"
#include "text/TextManager.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"
#include "screens/GameWidgetTypes.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kSwitchRounds = BenchRounds(21);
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
            RunInterleaved(m_round++, runOurs, runYardstick);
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
        for (int round = 0; comparison.WantsRound(kSwitchRounds); ++round)
            bench.Round(comparison);
    }
    bench.TearDown();
    return comparison.Report();
}

// What the game has made before the title screen: the scene with the game's widget types,
// the engine set up from the game's configuration as the game does it (texts, fonts, the
// cursor with its model and effect, pictures filtered linearly) and a current profile (so
// that no name is asked for).
bool SetUpMenuGame(const std::string& userFolder)
{
    if (!CreateBenchGameGraphics())
        return false;
    cDirectXGraphics::Instance()->SetDefaultFilter(cSamplerDesc::FILTER_LINEAR);
    cConfig::Instance()->SetValue("engine_directory", userFolder);
    cRateController::Instance();
    cProfileManager* profiles = cProfileManager::Instance();
    profiles->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
    if (!profiles->CreateProfile(u"Ann") || !profiles->SelectProfile(u"Ann"))
        return false;
    RegisterGameWidgetTypes(cSceneManager::Instance()->Factory());
    TextManager::Instance();
    cResourceManager* resources = cResourceManager::Instance();
    resources->AddGroup("data");
    resources->AddGroup("localization.en");
    cFrameworkUtils::InitEngine("pc");
    SetUpDefaultCamera();
    return !TextManager::Instance()->GetText("game_title").empty();
}

const int kMenuRounds = BenchRounds(15);
// The scenes the menu and its windows read as they are built.
const char* const kMenuScenes[] = {"mainmenu", "options", "profile_menu", "window_rating"};

uint64_t DigestNames(const std::vector<std::string>& names)
{
    uint64_t sum = 0;
    for (const std::string& name : names)
        sum += BenchDigest(kBenchDigestStart, std::hash<std::string>()(name));
    return BenchDigest(sum, names.size());
}

// An entry of the data pack as the yardstick reads it.
struct sPackedResource
{
    std::string name; // empty for a scene, which the menu lets go of once built
    uint32_t offset = 0;
    uint32_t size = 0;
    bool compressed = false;
};

// The whole entry, inflated when it was packed compressed (a 4-byte raw size, then zlib).
bool ReadEntry(int fd, const sPackedResource& entry, std::vector<char>& blob, std::vector<char>& raw)
{
    blob.resize(entry.size);
    if (::pread(fd, blob.data(), entry.size, off_t(entry.offset)) != ssize_t(entry.size))
        return false;
    if (!entry.compressed) {
        raw.swap(blob);
        return true;
    }
    uint32_t rawSize = 0;
    if (entry.size < 4)
        return false;
    std::memcpy(&rawSize, blob.data(), 4);
    raw.resize(std::max<uint32_t>(rawSize, 1));
    uLongf produced = rawSize;
    const bool inflated = uncompress(reinterpret_cast<Bytef*>(raw.data()), &produced,
                                     reinterpret_cast<const Bytef*>(blob.data() + 4), entry.size - 4) == Z_OK;
    raw.resize(rawSize);
    return inflated && produced == rawSize;
}

class cMenuOpenBench
{
public:
    bool SetUp()
    {
        char pattern[] = "/tmp/bench_menu_user_XXXXXX";
        if (!::mkdtemp(pattern))
            return false;
        m_user = pattern;
        m_startFolder = fs::current_path();
        std::error_code missing;
        fs::current_path(RESORT_PACK_FOLDER, missing);
        if (missing) {
            std::fprintf(stderr, "menu_open: no packs in %s (build the target \"packs\")\n", RESORT_PACK_FOLDER);
            return false;
        }
        if (!SetUpMenuGame(m_user))
            return false;
        // Every screen before the title draws with the shader: it is loaded already.
        if (!m_shader.SetByName("unlit"))
            return false;
        m_before = ReferencedResources();
        // The set the yardstick references: what the menu holds at its first frame, and
        // the scenes it reads while it builds.
        std::vector<std::string> names;
        if (!OpenOurs(names))
            return false;
        CloseOurs();
        std::printf("menu_open: %zu resources and %zu scenes from the packs\n", names.size(), std::size(kMenuScenes));
        return FindEntries(names);
    }

    void TearDown()
    {
        m_shader.Release();
        if (m_pack >= 0)
            ::close(m_pack);
        std::error_code ignored;
        fs::current_path(m_startFolder, ignored);
        fs::remove_all(m_user, ignored);
    }

    void Round(cBenchComparison& comparison)
    {
        std::vector<std::string> ours, plain;
        bool oursShown = false, plainDone = false;
        const auto runOurs = [&] { return Seconds([&] { oursShown = OpenOurs(ours); }); };
        const auto runPlain = [&] { return Seconds([&] { plainDone = OpenPlain(plain); }); };
        double oursTime = 0, plainTime = 0;
        RunInterleaved(
            m_round++,
            [&] {
                oursTime = runOurs();
                CloseOurs();
            },
            [&] { plainTime = runPlain(); });
        comparison.AddRound(oursTime, oursShown ? BenchResult(DigestNames(ours)) : BenchResult(), plainTime,
                            plainDone ? BenchResult(DigestNames(plain)) : BenchResult());
    }

private:
    // The menu built, shown and drawn once; the names of the resources it holds beyond
    // those held before.
    bool OpenOurs(std::vector<std::string>& names)
    {
        cSceneManager* scene = cSceneManager::Instance();
        cDirectXGraphics* graphics = cDirectXGraphics::Instance();
        m_menu = new cGameMainMenu("main_menu");
        scene->Update(0.0f);
        m_menu->Show();
        scene->Update(0.0f);
        if (!graphics->BeginFrame())
            return false;
        graphics->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        scene->Render();
        glFinish();
        const bool shown = graphics->EndFrame();
        for (cResource* resource : ReferencedResources())
            if (std::find(m_before.begin(), m_before.end(), resource) == m_before.end())
                names.push_back(resource->Name());
        return shown;
    }

    // Untimed: the menu and its windows deleted, every resource they held released.
    void CloseOurs()
    {
        m_menu->DeleteLater();
        for (int frame = 0; frame < 3; ++frame)
            cSceneManager::Instance()->Update(0.0f);
        m_menu = nullptr;
    }

    // The pack's directory, read as the game reads it when it adds the group; the pack
    // stays open, as the game's does.
    bool FindEntries(const std::vector<std::string>& names)
    {
        const std::string path = std::string(RESORT_PACK_FOLDER) + "/data";
        sPackDirectory directory;
        std::string error;
        cFileStream pack(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
        if (!ReadPackDirectory(pack, directory, error)) {
            std::fprintf(stderr, "menu_open: %s: %s\n", path.c_str(), error.c_str());
            return false;
        }
        std::map<std::string, const sPackEntry*> byName;
        for (const sPackEntry& entry : directory.entries)
            byName[directory.names[entry.nameIndex]] = &entry;
        const auto add = [&](const std::string& name, bool held) {
            const auto found = byName.find(name);
            if (found == byName.end())
                return false;
            const sPackEntry& entry = *found->second;
            m_packed.push_back({held ? name : std::string(), entry.offset, entry.size, entry.methodIndex != 0});
            return true;
        };
        bool found = true;
        for (const std::string& name : names)
            found = add(name, true) && found;
        for (const char* scene : kMenuScenes)
            found = add(scene, false) && found;
        m_pack = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return found && m_pack >= 0;
    }

    bool OpenPlain(std::vector<std::string>& names)
    {
        std::vector<GLuint> textures, buffers;
        std::vector<char> blob, raw;
        bool done = true;
        for (const sPackedResource& entry : m_packed) {
            done = ReadEntry(m_pack, entry, blob, raw) && ReferenceBytes(raw.data(), raw.size(), textures, buffers) &&
                   done;
            if (!entry.name.empty())
                names.push_back(entry.name);
        }
        glFinish();
        glDeleteTextures(GLsizei(textures.size()), textures.data());
        glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
        return done;
    }

    std::string m_user;
    fs::path m_startFolder;
    cResourceHandleOf<cShaderEffectResource> m_shader;
    std::vector<cResource*> m_before;
    std::vector<sPackedResource> m_packed;
    int m_pack = -1;
    cGameMainMenu* m_menu = nullptr;
    int m_round = 0;
};

bool BenchMenuOpen()
{
    cMenuOpenBench bench;
    cBenchComparison comparison("menu_open");
    if (!bench.SetUp()) {
        std::fprintf(stderr, "menu_open: the menu could not be opened from the content\n");
        comparison.Disagree("set-up failed");
    } else {
        for (int round = 0; comparison.WantsRound(kMenuRounds); ++round)
            bench.Round(comparison);
    }
    bench.TearDown();
    return comparison.Report();
}

} // namespace

int main()
{
    const bool switched = BenchProfileSwitch();
    const bool opened = BenchMenuOpen();
    return switched && opened ? 0 : 1;
}
