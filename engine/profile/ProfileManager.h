// The list of player profiles, the current profile and the global data object, kept
// in the per-user folder ("profiles.data" and one "*.profile" file per profile), and
// the prepared save slots of the "SaveSlots" folder. Main thread only.
#pragma once

#include "core/Delegate.h"
#include "core/Singleton.h"
#include "io/MemoryStream.h"
#include "profile/Profile.h"
#include "profile/SaveBlockRegistry.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class cGlobalProfileData;

// Makes a new profile of the game's class: defaults, no name, not loaded.
using ProfileFactory = cProfile* (*)();

// What the notice delegate receives (as a pointer): the text ids of an Ok message box.
struct sProfileNotice
{
    const char* titleId;
    const char* textId;
};

class cProfileManager : public SingletoneBase, public cSingleton<cProfileManager>
{
public:
    cProfileManager();
    ~cProfileManager() override;

    // Stores the four values and reads the profile list; reads the save-slot list too when
    // the cheat flag is already set.
    void Init(ProfileFactory factory, cGlobalProfileData* global, int32_t gameVersion, int32_t gameDataVersion);
    // Drops the current profile without saving, the delegates, the lists and the folders;
    // registered save blocks stay. The destructor does the same.
    void Shutdown();

    bool IsCheatMode() const { return m_blocks.IsCheatMode(); }
    void SetCheatMode(bool cheatMode) { m_blocks.SetCheatMode(cheatMode); }
    cSaveBlockRegistry& GetSaveBlocks() { return m_blocks; }

    int32_t GetFormatVersion() const { return m_formatVersion; }
    int32_t GetGameDataVersion() const { return m_gameDataVersion; }
    bool LegacyFilesAllowed() const { return m_legacyFilesAllowed; }

    cProfile* GetCurrentProfile() const { return m_current.get(); }
    const WideString& GetCurrentProfileName() const;

    // Names equal when they differ only in the case of the letters A to Z.
    bool HasProfile(const WideString& name) const;
    bool GetProfileNames(std::vector<WideString>& names) const;
    // A refusal for want of room to set an old file of the name aside is told, and so is
    // one where the created handler could not make the new profile current (the previous
    // one could not be saved): the name is then dropped.
    bool CreateProfile(const WideString& name);
    // False when the previous profile could not be written: it then stays current.
    bool SelectProfile(const WideString& name);
    // Takes the profile. False, with the player told and the new profile dropped, when the
    // previous one was to be saved and could not be: it stays current.
    bool SetCurrentProfile(cProfile* profile, bool saveOld);
    // Renames and deletions live in the list: while it is left untouched they are refused,
    // with the player told. A rename that cannot reach the disk whole is undone and told; a
    // deletion the list could not record keeps the file and is told, each time.
    bool RenameProfile(const WideString& oldName, const WideString& newName);
    bool DeleteProfile(const WideString& name);
    // False, after telling the player, when the current profile's file was damaged (the
    // profile starts afresh under its name) or could not be read or set aside (there is
    // then no current profile and the file stays as it is). A partial read is told too.
    bool CheckCurrentProfile();
    void NotifyProfile(const WideString& name, DelegateWord value);
    // Tells the player, once per session, that a profile or list could not be written;
    // only a notice handler counts as telling.
    void ReportSaveFailure();

    bool SaveProfileList();
    void LoadProfileList();

    bool GetSaveSlotNames(std::vector<WideString>& names) const;
    // The current profile is replaced only by a slot read whole; a missing or damaged slot
    // is told to the player and leaves the current profile as it was (false).
    bool LoadSaveSlot(const WideString& name);
    bool DeleteSaveSlot(const WideString& name);
    // The list changes only once the slot's file is under its new name.
    bool RenameSaveSlot(const WideString& oldName, const WideString& newName);
    bool LoadSaveSlots();
    bool SaveSaveSlots();

    // Invoked with a pointer to the new name (const WideString*).
    void SetProfileCreatedHandler(const cDelegateRef& handler) { m_profileCreated = handler; }
    // Invoked with NotifyProfile's value when the name is not the current profile's.
    void SetProfileEventHandler(const cDelegateRef& handler) { m_profileEvent = handler; }
    // Shows an Ok message box; invoked with a pointer to an sProfileNotice.
    void SetNoticeHandler(const cDelegateRef& handler) { m_notice = handler; }

    // "engine_directory" and a separator; the working folder's "SaveSlots" and a separator.
    const std::string& ProfileFolder();
    const std::string& SaveSlotFolder();
    std::string ProfileFilePath(const WideString& name, bool saveSlot);

private:
    // What a profile list read whole holds.
    struct sProfileList
    {
        std::vector<WideString> names;
        WideString current;
    };
    enum class eProfileListState
    {
        Damaged,  // not read whole: nothing in it is trusted
        Outdated, // another format or game version: what it holds is used, the file kept aside
        Current,
    };
    eProfileListState ReadProfileList(cStream& stream, bool legacy, sProfileList& list);
    void UseProfileList(const sProfileList& list, bool legacy);
    // No write of this session reaches the list, and the player is told.
    void LeaveListUntouched(const std::string& path);
    // False, with the player told, when the list is left untouched.
    bool ListTakesChanges();
    // What a refused New, Rename or Delete puts back: the names, the current player's name,
    // the global object's data with its blocks and the per-player save blocks.
    struct sUndoRecord
    {
        std::set<WideString> names;
        WideString current;
        cMemoryStream global;
        cMemoryStream blocks;
    };
    sUndoRecord RecordForUndo();
    void Undo(sUndoRecord& record);
    // The profile's file copied to the new name and the list written naming it, then the
    // old file removed; false, with everything as it was, when the disk took less.
    bool MoveProfile(const WideString& oldName, const WideString& newName);
    // The name in the list, the current profile and the global object.
    void RenameInMemory(const WideString& oldName, const WideString& newName);
    // SaveProfileList without telling the player of a failure.
    bool WriteProfileList();
    // The name leaves the list and the current profile, unsaved; the file stays.
    void ForgetProfile(const WideString& name);
    // Lists every profile whose file name gives a readable name; files of other names stay
    // as they are. No profile file is ever lost for want of a listing.
    void RebuildFromFiles();
    // Keeps a file of a profile the list does not name aside before a new profile takes
    // its name; false when it could not be kept (it then stays where it is).
    bool SetAsideUnlistedFile(const std::string& path);
    void ShowNotice(const char* titleId, const char* textId);

    cSaveBlockRegistry m_blocks;
    std::unique_ptr<cProfile> m_current;
    bool m_legacyFilesAllowed = false;
    bool m_caseInsensitiveNames = true;
    ProfileFactory m_factory = nullptr;
    std::set<WideString> m_names;
    std::vector<WideString> m_saveSlotNames;
    bool m_saveSlotsLoaded = false;
    cGlobalProfileData* m_global = nullptr;
    std::unique_ptr<cGlobalProfileData> m_ownGlobal;
    int32_t m_formatVersion = 102;
    int32_t m_gameVersion = 0;
    int32_t m_gameDataVersion = 0;
    // The list could not be opened, or is damaged and could not be kept aside: it is
    // never written over, and no change it would have to record is made.
    bool m_listUntouchable = false;
    bool m_saveFailureTold = false;
    // While the created handler runs, and whether a switch it asked for was refused.
    bool m_creating = false;
    bool m_switchRefused = false;
    cDelegateRef m_profileCreated;
    cDelegateRef m_profileEvent;
    cDelegateRef m_notice;
    std::string m_profileFolder;
    std::string m_saveSlotFolder;
};
