// A prepared save slot as the profile manager loads it in cheat mode: the slot list the
// manager wrote names it, and its file is read into a fresh profile of the game's class.
// A slot refused must leave the current profile in place and loaded; one taken must be.
#include "FuzzProfiles.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "io/FileOperations.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz_save_slot {

namespace {

const char16_t* const kSlot = u"Beach";

void Fail(const char* what)
{
    std::fprintf(stderr, "save slot: %s\n", what);
    std::abort();
}

void LoadSlot(const uint8_t* data, size_t size)
{
    cProfileManager* manager = cProfileManager::Instance();
    if (!WriteFuzzProfileFile(manager->ProfileFilePath(kSlot, true), data, size))
        return;
    cProfile* before = manager->GetCurrentProfile();
    if (manager->LoadSaveSlot(kSlot)) {
        if (!manager->GetCurrentProfile() || !manager->GetCurrentProfile()->IsLoaded() ||
            manager->GetCurrentProfileName() != u"Ann")
            Fail("a slot taken left no loaded profile of the player's name");
    } else if (manager->GetCurrentProfile() != before || !before->IsLoaded()) {
        Fail("a refused slot replaced or spoilt the current profile");
    }
}

} // namespace

static void SetUpTarget()
{
    // The slots live in the current folder.
    EnterFuzzWorkFolder();
    cProfileManager* manager = StartFuzzProfiles();
    manager->Shutdown();
    CreateFolder(manager->SaveSlotFolder());
    cMemoryStream list;
    list.Write("PRFL", 4);
    for (uint32_t value : {102u, 1u, 1u})
        StreamWriteValue32(list, value);
    StreamWriteWideString(list, kSlot);
    WriteFuzzFile(manager->SaveSlotFolder() + "saveslots.data", list.Data(), list.Size());
    manager->SetCheatMode(true);
    manager->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
    manager->CreateProfile(u"Ann");
    manager->SelectProfile(u"Ann");
    std::vector<WideString> slots;
    if (!manager->GetSaveSlotNames(slots) || slots.size() != 1)
        Fail("the slot list written by the set-up is not read");
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachProfileFileForm(data, size, &LoadSlot);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_save_slot", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_save_slot
