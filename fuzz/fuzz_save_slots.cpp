// The save-slot list "SaveSlots/saveslots.data" as the profile manager reads it when
// started in cheat mode: every slot it names is loaded into the current profile, and the
// list written back must read back to the same names.
#include "FuzzProfiles.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "io/FileOperations.h"
#include "profile/ProfileManager.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fuzz_save_slots {

static void SetUpTarget()
{
    // The slots live in the current folder.
    EnterFuzzWorkFolder();
    cProfileManager* manager = StartFuzzProfiles();
    manager->CreateProfile(u"Ann");
    manager->SelectProfile(u"Ann");
    manager->SaveProfileList();
    CreateFolder(manager->SaveSlotFolder());
}

static int TestOneInput(const uint8_t* data, size_t size)
{
    cProfileManager* manager = cProfileManager::Instance();
    manager->Shutdown();
    if (!WriteFuzzFile(manager->SaveSlotFolder() + "saveslots.data", data, size))
        return 0;
    manager->SetCheatMode(true);
    StartFuzzProfiles();
    std::vector<WideString> names;
    if (!manager->GetSaveSlotNames(names))
        return 0;
    for (const WideString& name : names)
        manager->LoadSaveSlot(name);
    std::vector<WideString> again;
    if (!manager->SaveSaveSlots() || !manager->LoadSaveSlots() || !manager->GetSaveSlotNames(again) || again != names) {
        std::fprintf(stderr, "the save-slot list written back does not read back the same\n");
        std::abort();
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_save_slots", &TestOneInput, &SetUpTarget);

}  // namespace fuzz_save_slots
