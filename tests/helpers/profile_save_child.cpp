// Saves profiles and the profile list, renames a profile and a save slot, in a loop
// until it kills itself with SIGKILL the given number of microseconds after the saving
// began, like a crash or a power cut at a random point.
// Arguments: per-user data root (also the working folder, for the slots), delay in microseconds.
#include "../profile/ProfileTestKit.h"
#include "SaveChild.h"
#include "config/SafeFileSave.h"
#include "io/CurrentFolder.h"
#include "io/FileOperations.h"
#include "platform/FileSystem.h"
#include "profile/ProfileManager.h"

#include <string>

int main(int argc, char** argv)
{
    long delay = 0;
    if (!StartSaveChild(argc, argv, delay))
        return 3;
    PushCurrentFolder(argv[1]);
    static cTestGlobalData global;
    cProfileManager* manager = cProfileManager::Instance();
    // The one slot is made by hand the first time: the manager never adds one.
    const std::string slotList = manager->SaveSlotFolder() + "saveslots.data";
    if (!EntryExists(slotList)) {
        CreateFolder(manager->SaveSlotFolder());
        cTestProfile slot;
        slot.m_generation = 'S';
        cMemoryStream list;
        list.Write("PRFL", 4);
        for (uint32_t value : {102u, 1u, 1u})
            StreamWriteValue32(list, value);
        StreamWriteWideString(list, u"Beach");
        if (!slot.SaveToFile(manager->ProfileFilePath(u"Beach", true)) ||
            !SaveFileSafely(slotList, "temp_file", list.Data(), list.Size()))
            return 4;
    }
    manager->SetCheatMode(true);
    manager->Init(&CreateTestProfile, &global, 1, 1);
    for (const char16_t* name : {u"Ann", u"Bob", u"Cid"}) {
        if (!manager->HasProfile(name) && !(name[0] == u'C' && manager->HasProfile(u"Dan")))
            manager->CreateProfile(name);
    }
    KillAfter(delay);
    for (;;) {
        for (const char16_t* name : {u"Ann", u"Bob"}) {
            manager->SelectProfile(name);
            cTestProfile* profile = CurrentTestProfile();
            profile->m_generation += 1;
            profile->m_size = 200000;
            profile->Store(true);
            ++global.m_rateCounter;
            manager->SaveProfileList();
        }
        if (!manager->RenameProfile(u"Cid", u"Dan"))
            manager->RenameProfile(u"Dan", u"Cid");
        if (!manager->RenameSaveSlot(u"Beach", u"Sea"))
            manager->RenameSaveSlot(u"Sea", u"Beach");
    }
}
