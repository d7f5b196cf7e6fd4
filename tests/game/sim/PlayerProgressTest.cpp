/*
 * Pins down the saved form of the player record: its exact bytes, what a read does with repeated,
 * cut or damaged data, what the resets clear, and how the record fares in real profile files. Most
 * tests fill records with one of two sample sets and describe the outcome as a string with one
 * letter per field, taken from a single table that also says which fields are saved and which
 * survive a reset. Expected bytes are put together by hand and compared with what Write produces,
 * or given to Read. The last tests go through the profile manager in a user folder of their own
 * and shut it down around each test, because it is a singleton.
 */
#include "config/UserDataFolder.h"
#include "framework/SceneFixture.h"
#include "game/sim/ProgressSamples.h"
#include "support/ByteStreams.h"

#include "config/Config.h"
#include "core/TextConversion.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProfiles.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfo.h"
#include "sim/ProductInfoData.h"
#include "sim/ProfileNotices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
// Needs the two nested conditions above: a compiler without __has_feature could not parse the
// inner one, even behind an &&.
#define PROGRESS_WATCHES_ALLOCATIONS 1
#endif
#endif

namespace {

// One row per field of the record. The layout, cut, damage and reset tests all work from these
// rows, so a new field needs its row here, and a saved one has to stand at its place in the save
// order.
struct sProgressField
{
    const char* name;
    bool saved;
    bool keptByReset;
    bool keptByLevelReset;
    // The lambdas in the table capture nothing, so each converts to a plain function pointer.
    bool (*same)(const cPlayerProgress&, const cPlayerProgress&);
};

// The values have to stay in the order of the struct's members, since they are set by position.
// The field's name is used twice, as text for messages and as the member to compare.
#define PROGRESS_FIELD(field, saved, keptByReset, keptByLevelReset)                                      \
    sProgressField                                                                                      \
    {                                                                                                   \
        #field, saved, keptByReset, keptByLevelReset,                                                   \
            [](const cPlayerProgress& a, const cPlayerProgress& b) { return a.field == b.field; }       \
    }

// The saved fields first, in the order they are saved.
const sProgressField kProgressFields[] = {
    PROGRESS_FIELD(levelTime, true, false, false),
    PROGRESS_FIELD(incomeTimer, true, false, true),
    PROGRESS_FIELD(reserved, true, false, true),
    PROGRESS_FIELD(wealth, true, false, true),
    PROGRESS_FIELD(completedLocations, true, false, true),
    PROGRESS_FIELD(unlockFlags, true, false, true),
    PROGRESS_FIELD(researchActive, true, false, true),
    PROGRESS_FIELD(currentResearch, true, false, true),
    PROGRESS_FIELD(researchElapsed, true, false, true),
    PROGRESS_FIELD(male, true, true, true),
    PROGRESS_FIELD(logo, true, true, true),
    PROGRESS_FIELD(appliedBonuses, true, true, true),
    PROGRESS_FIELD(tasks, true, false, false),
    PROGRESS_FIELD(questProgress, true, false, true),
    PROGRESS_FIELD(activeQuests, true, false, true),
    PROGRESS_FIELD(characterQuests, true, false, true),
    PROGRESS_FIELD(enabledCharacters, true, true, true),
    PROGRESS_FIELD(researchPoints, true, false, true),
    PROGRESS_FIELD(questStartupFunctions, true, false, true),
    PROGRESS_FIELD(maxPeople, false, true, true),
    PROGRESS_FIELD(levelPeople, false, true, true),
    PROGRESS_FIELD(peopleTotal, false, true, true),
    PROGRESS_FIELD(income, false, false, true),
    PROGRESS_FIELD(finishedLevel, false, false, true),
    PROGRESS_FIELD(levelMoney, false, false, false),
    PROGRESS_FIELD(levelMaterials, false, false, false),
    PROGRESS_FIELD(levelWorkers, false, false, false),
    PROGRESS_FIELD(busyWorkers, false, false, false),
};
#undef PROGRESS_FIELD

// One letter per field (the saved ones only, when asked): 'A' when it equals a's, 'B'
// when it equals b's, '?' otherwise.
std::string ProgressFieldStates(const cPlayerProgress& record, const cPlayerProgress& a, const cPlayerProgress& b,
                                bool savedOnly)
{
    // The position in the string is the position in the table. There are 19 saved fields followed
    // by 9 unsaved ones, hence the 19 and 9 in the expected strings.
    std::string states;
    for (const sProgressField& field : kProgressFields) {
        if (savedOnly && !field.saved)
            continue;
        // a is tried first, so a field that is equal in both records reads as 'A'. A test that
        // relies on 'B' needs two records that differ in that field.
        states += field.same(record, a) ? 'A' : field.same(record, b) ? 'B' : '?';
    }
    return states;
}

Bytes ProgressBytes(const cPlayerProgress& record)
{
    cMemoryStream stream;
    record.Write(stream);
    return BytesOf(stream);
}

// Returns what Read returns: false when the data ends or breaks off early, with the record then
// holding whatever was read up to there.
bool ReadProgressBytes(cPlayerProgress& record, const Bytes& bytes)
{
    cMemoryStream stream = StreamOf(bytes);
    return record.Read(stream, 1);
}

// Hand-made save data: 32-bit fields reversed when asked, as the writer does under the
// byte-swap flag.
class cProgressBytes
{
public:
    explicit cProgressBytes(bool swapped) : m_swapped(swapped) {}
    cProgressBytes& U32(uint32_t value)
    {
        // The shift is 8 times the index. Unswapped, 7 becomes 07 00 00 00; swapped, the highest
        // byte goes first and it becomes 00 00 00 07.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> 8 * (m_swapped ? 3 - i : i)));
        return *this;
    }
    cProgressBytes& F32(float value)
    {
        // Copies the bits, because reading a float through an integer pointer is undefined. They
        // are then ordered like any other 32-bit value.
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return U32(bits);
    }
    cProgressBytes& Byte(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    // A length in bytes and then the bytes, with no terminator. The length follows the byte order,
    // the text does not.
    cProgressBytes& Text(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A location result: never reversed.
    cProgressBytes& Result(uint32_t medal, uint32_t people)
    {
        // Low byte first whatever m_swapped says, the medal before the people.
        for (uint32_t value : {medal, people})
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
        return *this;
    }

    Bytes bytes;

private:
    bool m_swapped;
};

#ifdef PROGRESS_WATCHES_ALLOCATIONS
// Atomic because the hook sees allocations from every thread of the process. The flag limits the
// count to the time of a single read.
std::atomic<bool> g_progressWatchArmed{false};
std::atomic<size_t> g_progressLargestAllocation{0};

// Runs inside the allocator, so it touches only the two atomics and allocates nothing itself.
void OnProgressAllocation(const volatile void*, size_t size)
{
    if (!g_progressWatchArmed.load(std::memory_order_relaxed))
        return;
    size_t largest = g_progressLargestAllocation.load(std::memory_order_relaxed);
    // When the exchange fails, it loads the present maximum into `largest`, so the loop ends as
    // soon as this size is no longer the bigger one.
    while (size > largest && !g_progressLargestAllocation.compare_exchange_weak(largest, size)) {
    }
}

// Hooks are installed as a pair; frees are of no interest here.
void OnProgressFree(const volatile void*) {}
#endif

// The largest single allocation made while reading the bytes into the record; 0 where
// allocations cannot be watched.
size_t LargestAllocationOfRead(cPlayerProgress& record, const Bytes& bytes, bool& whole)
{
    // Built before the watch is armed, so the copy of the data is not counted.
    cMemoryStream stream = StreamOf(bytes);
#ifdef PROGRESS_WATCHES_ALLOCATIONS
    // Static, so the hooks go in once per process however often this function is called.
    static const int installed = __sanitizer_install_malloc_and_free_hooks(&OnProgressAllocation, &OnProgressFree);
    (void)installed;
    g_progressLargestAllocation = 0;
    g_progressWatchArmed = true;
#endif
    whole = record.Read(stream, 1);
#ifdef PROGRESS_WATCHES_ALLOCATIONS
    // Disarmed straight after the read, so that allocations by the test itself do not count.
    g_progressWatchArmed = false;
    return g_progressLargestAllocation;
#else
    // 0 meets any upper limit, so without the sanitizer the callers check only the result of the
    // read.
    return 0;
#endif
}
#undef PROGRESS_WATCHES_ALLOCATIONS

TEST(PlayerProgress, ANewRecordSavesAsSeventyBytesAndReadsBackAsNew)
{
    cPlayerProgress record;
    // All zero but "male" (true) after the counts, the research flag and name and time.
    Bytes golden(70, 0);
    // Four 4-byte values (16), two counts (8), the research flag (1), the length of an empty name
    // (4) and the research time (4) come before "male": 33 bytes.
    golden[33] = 1;
    EXPECT_EQ(ProgressBytes(record), golden);

    cPlayerProgress other;
    // Starts from other values, so reading a new record has to overwrite numbers and empty the
    // containers instead of leaving what was there.
    FillProgress(other, 2);
    EXPECT_TRUE(ReadProgressBytes(other, golden));
    EXPECT_TRUE(other.IsRecordLoaded());
    EXPECT_EQ(ProgressFieldStates(other, record, record, true), std::string(19, 'A'));
}

// Every count, length and 4-byte value is reversed under the byte-swap flag, the 8 bytes
// of a location result never; bools and text bytes are bytes.
TEST(PlayerProgress, APopulatedRecordHasItsLayoutInBothByteOrders)
{
    cPlayerProgress record;
    FillProgress(record, 1);
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        cProgressBytes expected(swapped);
        expected.F32(1.5f).F32(2.25f).U32(7).U32(1000);
        // The map entries are written in key order, so location1 comes before location2.
        expected.U32(2).Text("location1").Result(3, 120).Text("location2").Result(0, 0);
        expected.U32(2).Text("hotel_button_0#2").Byte(0).Text("str_1").Byte(1);
        expected.Byte(1).Text("str_2").F32(4.0f).Byte(0).U32(5);
        expected.U32(1).Text("bonus");
        expected.U32(1).Text("goal").Text("Build a hotel").Byte(1).U32(2).U32(3).U32(1).Text("hotel");
        expected.U32(1).Text("q").Text("half");
        expected.U32(1).Text("q");
        // A list inside a map: one character, then the count of its quests and their names.
        expected.U32(1).Text("anna").U32(1).Text("q");
        expected.U32(1).Text("anna");
        expected.U32(9);
        expected.U32(1).Text("q").Text("on_start_q");
        // Affects Write alone: the expected bytes above were ordered by hand, so the two sides do
        // not share code.
        cByteSwapScope swap(swapped);
        EXPECT_EQ(ProgressBytes(record), expected.bytes);
    }
}

TEST(PlayerProgress, ARoundTripRestoresTheSavedFieldsAndLeavesTheOthers)
{
    cPlayerProgress saved;
    FillProgress(saved, 1);
    // The key is 5 bytes for 3 characters, so a length counted in characters would break the round
    // trip.
    saved.completedLocations["\xC3\xA9t\xC3\xA9"] = {2, 99};
    saved.unlockFlags["z"] = true;
    cPlayerProgress read;
    FillProgress(read, 2);
    ASSERT_TRUE(ReadProgressBytes(read, ProgressBytes(saved)));

    // A second copy of the second sample, since `read` has been changed by then. The 9 unsaved
    // fields must still match it.
    cPlayerProgress untouched;
    FillProgress(untouched, 2);
    EXPECT_EQ(ProgressFieldStates(read, saved, untouched, false), std::string(19, 'A') + std::string(9, 'B'));
    EXPECT_EQ(ProgressBytes(read), ProgressBytes(saved));
}

TEST(PlayerProgress, AKeyThatRepeatsKeepsTheValueReadLast)
{
    cProgressBytes data(false);
    data.F32(0).F32(0).U32(0).U32(0);
    // Three entries but two keys: the second "a" replaces {1, 10} with {4, 20}.
    data.U32(3).Text("a").Result(1, 10).Text("b").Result(2, 5).Text("a").Result(4, 20);
    data.U32(2).Text("f").Byte(1).Text("f").Byte(0);
    // Research flag, empty research name, research time, "male", logo, then empty bonuses and
    // tasks, up to the quest progress.
    data.Byte(0).Text("").F32(0).Byte(1).U32(0).U32(0).U32(0);
    data.U32(2).Text("q").Text("first").Text("q").Text("second");
    data.U32(0).U32(0).U32(0).U32(0).U32(0);

    cPlayerProgress record;
    // Must be gone afterwards: a read replaces the map and does not merge into it.
    record.completedLocations["old"] = {3, 3};
    ASSERT_TRUE(ReadProgressBytes(record, data.bytes));
    EXPECT_EQ(record.completedLocations, (ResultMap{{"a", {4, 20}}, {"b", {2, 5}}}));
    EXPECT_EQ(record.unlockFlags, (FlagMap{{"f", false}}));
    EXPECT_EQ(record.questProgress, (TextMap{{"q", "second"}}));
}

// Cut anywhere, the fields before the cut are read, the one cut may hold the entries read
// whole, and the later ones keep their values.
TEST(PlayerProgress, DataCutAtAnyOffsetReadsTheFieldsBeforeTheCut)
{
    cPlayerProgress saved;
    FillProgress(saved, 1);
    cPlayerProgress before;
    FillProgress(before, 2);
    const Bytes bytes = ProgressBytes(saved);
    size_t readBefore = 0;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        cPlayerProgress record;
        FillProgress(record, 2);
        // Each shorter length has to report failure; only the full data reads as whole.
        EXPECT_EQ(ReadProgressBytes(record, Bytes(bytes.begin(), bytes.begin() + cut)), cut == bytes.size());
        const std::string states = ProgressFieldStates(record, saved, before, true);
        const size_t read = states.find_first_not_of('A');
        const size_t leadingA = read == std::string::npos ? states.size() : read;
        // A longer cut can never restore fewer fields than a shorter one.
        EXPECT_GE(leadingA, readBefore) << states;
        readBefore = leadingA;
        // The field at leadingA is the one that was cut and may be in any state, partly filled
        // containers included. Those behind it must all be untouched; with none behind it there is
        // nothing to check.
        if (leadingA + 1 < states.size()) {
            EXPECT_EQ(states.find_first_not_of('B', leadingA + 1), std::string::npos) << states;
        }
    }
    EXPECT_EQ(readBefore, 19u);
}

// A count or length of more than the bytes left stops the read there, with no allocation
// beyond a small multiple of the data's size.
TEST(PlayerProgress, ACountBeyondTheBytesLeftStopsTheReadWithoutAllocating)
{
    cPlayerProgress fresh;
    const Bytes golden = ProgressBytes(fresh);
    // Unlike a new record in every saved field, its flags too.
    const auto fillBefore = [](cPlayerProgress& record) {
        FillProgress(record, 2);
        record.male = false;
        record.researchActive = true;
    };
    cPlayerProgress before;
    fillBefore(before);
    // Offsets in the new record's 70 bytes, and the saved field each starts.
    const struct
    {
        // The sum of the sizes before it. Four 4-byte values put the first count at 16; the
        // research name's length is at 25, after the flag byte at 24.
        size_t offset;
        size_t field;
    } counts[] = {{16, 4}, {20, 5}, {25, 7}, {38, 11}, {42, 12}, {46, 13}, {50, 14}, {54, 15}, {58, 16}, {66, 18}};
    for (const auto& count : counts) {
        // Three kinds of bad count: a large but plausible one, the largest signed value, and one
        // that would be -1 if read as signed.
        for (const uint32_t value : {0x00FFFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
            SCOPED_TRACE(testing::Message() << count.offset << " " << value);
            Bytes damaged = golden;
            // Low byte first, since no byte swapping is in force here.
            for (int i = 0; i < 4; ++i)
                damaged[count.offset + i] = static_cast<uint8_t>(value >> 8 * i);
            cPlayerProgress record;
            fillBefore(record);
            // Starts as true, so the check below shows that the read really reported a failure.
            bool whole = true;
            // For the 70 bytes of a new record, that allows 1120 bytes in one allocation.
            EXPECT_LE(LargestAllocationOfRead(record, damaged, whole), 16 * damaged.size());
            EXPECT_FALSE(whole);
            // The damaged field itself keeps its old value, as do all later ones. For offset 16
            // that is four 'A' and fifteen 'B'.
            EXPECT_EQ(ProgressFieldStates(record, fresh, before, true),
                      std::string(count.field, 'A') + std::string(19 - count.field, 'B'));
        }
    }
}

TEST(PlayerProgress, ResetsClearWhatTheyOwnAndKeepTheRest)
{
    cPlayerProgress fresh;
    cPlayerProgress filled;
    FillProgress(filled, 1);
    for (const bool levelOnly : {false, true}) {
        cPlayerProgress record;
        FillProgress(record, 1);
        levelOnly ? record.ResetLevelState() : record.Reset();
        for (const sProgressField& field : kProgressFields) {
            // The two resets differ: wealth, for example, is cleared by Reset and kept by
            // ResetLevelState, while "male" survives both.
            const bool kept = levelOnly ? field.keptByLevelReset : field.keptByReset;
            // A kept field is compared with the filled sample and a cleared one with a new record,
            // so clearing means going back to the initial value.
            EXPECT_TRUE(field.same(record, kept ? filled : fresh))
                << field.name << (levelOnly ? " after ResetLevelState" : " after Reset") << (kept ? " kept" : " reset");
        }
    }
}

// A profile manager in a per-user folder of its own, with the game's record and the
// product counters; a scene for the objects a logo is shown on.
class cProgressProfiles : public cSceneFixture
{
protected:
    void SetUp() override
    {
        cSceneFixture::SetUp();
        // Set before Load. It also names the folder that the damaged-file test looks in.
        cConfig::Instance()->SetValue("short_name", "pz");
        ASSERT_TRUE(cConfig::Instance()->Load());
        // Drops whatever an earlier test left in the shared manager.
        Profiles()->Shutdown();
    }
    void TearDown() override
    {
        Profiles()->Shutdown();
        // The game's start switches the debug keys on: later tests expect them off.
        Profiles()->SetCheatMode(false);
        cSceneFixture::TearDown();
    }
    static cProfileManager* Profiles() { return cProfileManager::Instance(); }

    // As a member it is made before SetUp and removed after TearDown, so it covers the manager's
    // whole use.
    cUserDataFolder m_user;
};

TEST_F(cProgressProfiles, ShowingTheLogoReadsAnUnreadRecordFirstButNeverOverTheRecord)
{
    Profiles()->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
    cPlayerProgress saved;
    saved.SetName(u"Ann");
    saved.logo = 7;
    ASSERT_TRUE(saved.Save());

    cGameObject* row = Add("row");
    cGameObject* logo = Add("logo", row);
    // Hidden first, so that the event has to show it.
    logo->SetVisible(false);
    cPlayerProgress record;
    // Has the name of the saved record but has not been read, which is the state in which the
    // event must fetch the file.
    record.SetName(u"Ann");
    ASSERT_FALSE(record.IsRecordLoaded());
    // The event's argument is the row object as a plain word; the logo is found among its
    // children.
    record.OnEvent(reinterpret_cast<DelegateWord>(row));
    EXPECT_TRUE(record.IsRecordLoaded());
    EXPECT_TRUE(logo->IsVisible());
    EXPECT_EQ(logo->GetPropertyByName("logo"), "7");

    // The file still says 7. Showing 3 proves that a loaded record is not read again, which would
    // lose the unsaved change.
    record.logo = 3;
    record.OnEvent(reinterpret_cast<DelegateWord>(row));
    EXPECT_EQ(logo->GetPropertyByName("logo"), "3");
}

TEST_F(cProgressProfiles, AFirstStartHasNoProfileAndTheNextStartFindsTheProgressAndCounters)
{
    StartPlayerProfiles();
    // The main menu asks for a name: nobody plays as a made-up profile.
    EXPECT_EQ(cPlayerProgress::Current(), nullptr);
    EXPECT_TRUE(Profiles()->IsCheatMode());
    ASSERT_TRUE(Profiles()->CreateProfile(u"Ann"));
    ASSERT_TRUE(Profiles()->SelectProfile(u"Ann"));
    ASSERT_NE(cPlayerProgress::Current(), nullptr);
    // The cast comes first because the manager holds the profile as its base class.
    EXPECT_EQ(static_cast<cProfile*>(cPlayerProgress::Current()), Profiles()->GetCurrentProfile());

    cPlayerProgress::Current()->wealth = 1234;
    cPlayerProgress::Current()->completedLocations["location1"] = {4, 60};
    cProductInfo::Instance()->rateCounter = 5;
    cProductInfo::Instance()->secondCounter = 9;
    SavePlayerProfiles();
    Profiles()->Shutdown();
    EXPECT_EQ(cPlayerProgress::Current(), nullptr);

    // Cleared in memory, so that the values checked below can come only from the file.
    cProductInfo::Instance()->rateCounter = 0;
    cProductInfo::Instance()->secondCounter = 0;
    // Nobody selects a profile this time: the start has to find Ann again by itself.
    StartPlayerProfiles();
    ASSERT_NE(cPlayerProgress::Current(), nullptr);
    EXPECT_EQ(cPlayerProgress::Current()->wealth, 1234);
    EXPECT_EQ(cPlayerProgress::Current()->completedLocations["location1"], (LocationResult{4, 60}));
    EXPECT_EQ(cProductInfo::Instance()->rateCounter, 5);
    EXPECT_EQ(cProductInfo::Instance()->secondCounter, 9);
}

// A record cut short inside a sound wrapper (a count the bytes cannot hold) keeps what was
// read; its bytes go aside before any save can write defaults over the rest, and the game's
// own start-up has the player told.
TEST_F(cProgressProfiles, ARecordCutShortIsSetAsideAndToldThroughTheGamesStart)
{
    // Empties the queue of notices from earlier tests, so that the one found below belongs to this
    // test.
    while (PendingProfileNotice())
        DropProfileNotice();
    StartPlayerProfiles();
    ASSERT_TRUE(Profiles()->CreateProfile(u"Ann"));
    ASSERT_TRUE(Profiles()->SelectProfile(u"Ann"));
    cPlayerProgress::Current()->wealth = 1234;
    // One value from the front of the record and one close to its end, to show how far the read
    // gets before it breaks off.
    cPlayerProgress::Current()->enabledCharacters = {"captain"};
    SavePlayerProfiles();
    Profiles()->Shutdown();

    // The last item, the startup-function map, claims an entry the payload does not hold.
    const std::string path = m_user.GameFolder("pz") + "/" + ProfileFileName(u"Ann", true);
    std::string file = ReadFileText(path);
    // The file is an 8-byte header and the payload. The payload's last 4 bytes are the map's count
    // of 0, replaced here by 1. The explicit length of 4 is needed because the literal contains
    // zero bytes.
    std::string payload = file.substr(8, file.size() - 8 - 4) + std::string("\x01\x00\x00\x00", 4);
    // Size and checksum are worked out anew, so the wrapper is accepted and the failure comes from
    // inside the record.
    const uint32_t header[2] = {static_cast<uint32_t>(payload.size()), Adler32(payload.data(), payload.size())};
    file = std::string(reinterpret_cast<const char*>(header), 8) + payload;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // start below reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

    StartPlayerProfiles();
    ASSERT_NE(cPlayerProgress::Current(), nullptr);
    EXPECT_EQ(cPlayerProgress::Current()->wealth, 1234);
    EXPECT_EQ(cPlayerProgress::Current()->enabledCharacters, std::vector<std::string>{"captain"});
    // The copy set aside is the whole file, header included, and not just the unread rest.
    EXPECT_EQ(ReadFileText(path + ".damaged"), file);
    EXPECT_TRUE(Profiles()->CheckCurrentProfile());
    const sProfileNoticeIds* notice = PendingProfileNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->titleId, "profile_damaged_title");
    EXPECT_EQ(notice->textId, "profile_partly_read_text");
    // The check after this also shows that the one damaged file led to a single notice.
    DropProfileNotice();
    EXPECT_EQ(PendingProfileNotice(), nullptr);
    // Saved again, the record is whole; the damaged bytes stay aside.
    SavePlayerProfiles();
    EXPECT_EQ(ReadFileText(path + ".damaged"), file);
}

} // namespace
