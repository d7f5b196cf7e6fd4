#include "profile/ProfileManager.h"

#include "config/Config.h"
#include "config/SafeFileSave.h"
#include "core/Logger.h"
#include "io/CurrentFolder.h"
#include "io/FileOperations.h"
#include "io/FileStream.h"
#include "io/FolderListing.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "platform/FileSystem.h"
#include "profile/GlobalProfileData.h"
#include "profile/ProfileFile.h"

#include <algorithm>

namespace {

// "PRFL" as the file holds it.
constexpr uint32_t kListMagic = 'P' | ('R' << 8) | ('F' << 16) | (uint32_t('L') << 24);
constexpr uint32_t kListPayloadReserve = 10 * 1024;
const char* const kListFile = "profiles.data";
const char* const kSlotListFile = "saveslots.data";
const char* const kTempFile = "temp_file";

WideString LowerAscii(const WideString& text)
{
    WideString lowered = text;
    for (char16_t& unit : lowered) {
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return lowered;
}

bool SaveStream(const std::string& path, cMemoryStream& bytes)
{
    return SaveFileSafely(path, kTempFile, bytes.Data(), bytes.Size());
}

// The profile names and the current name, each length within what the stream holds.
bool ReadListedNames(cStream& stream, std::vector<WideString>& names, WideString& current)
{
    uint32_t count = 0;
    if (!StreamReadUInt32(stream, count) || count > stream.Remaining() / 4)
        return false;
    names.resize(count);
    for (WideString& name : names) {
        if (!StreamReadWideString(stream, name))
            return false;
    }
    return StreamReadWideString(stream, current);
}

} // namespace

cProfileManager::cProfileManager() = default;

cProfileManager::~cProfileManager()
{
    Shutdown();
}

void cProfileManager::Init(ProfileFactory factory, cGlobalProfileData* global, int32_t gameVersion,
                           int32_t gameDataVersion)
{
    m_factory = factory;
    m_global = global;
    m_gameVersion = gameVersion;
    m_gameDataVersion = gameDataVersion;
    // The folders follow the configuration as it is now.
    m_profileFolder.clear();
    m_saveSlotFolder.clear();
    if (!m_global && m_blocks.HasGlobalBlocks()) {
        m_ownGlobal = std::make_unique<cGlobalProfileData>();
        m_global = m_ownGlobal.get();
    }
    LoadProfileList();
    if (IsCheatMode() && !m_saveSlotsLoaded) {
        CreateFolder(SaveSlotFolder());
        m_saveSlotsLoaded = LoadSaveSlots();
    }
}

void cProfileManager::Shutdown()
{
    m_current.reset();
    m_profileCreated.Release();
    m_profileEvent.Release();
    m_notice.Release();
    m_names.clear();
    m_saveSlotNames.clear();
    m_saveSlotsLoaded = false;
    m_global = nullptr;
    m_ownGlobal.reset();
    m_factory = nullptr;
    m_legacyFilesAllowed = false;
    m_listUntouchable = false;
    m_saveFailureTold = false;
    m_blocks.SetCheatMode(false);
    m_profileFolder.clear();
    m_saveSlotFolder.clear();
}

const WideString& cProfileManager::GetCurrentProfileName() const
{
    static const WideString s_empty;
    return m_current ? m_current->GetName() : s_empty;
}

bool cProfileManager::HasProfile(const WideString& name) const
{
    if (!m_caseInsensitiveNames)
        return m_names.count(name) != 0;
    const WideString lowered = LowerAscii(name);
    return std::any_of(m_names.begin(), m_names.end(),
                       [&](const WideString& listed) { return LowerAscii(listed) == lowered; });
}

bool cProfileManager::GetProfileNames(std::vector<WideString>& names) const
{
    names.assign(m_names.begin(), m_names.end());
    return !names.empty();
}

bool cProfileManager::CreateProfile(const WideString& name)
{
    if (!HasOwnProfileFileName(name) || !m_factory || HasProfile(name))
        return false;
    // A file left by an earlier profile of this name must not come back, nor be lost.
    if (!SetAsideUnlistedFile(ProfileFilePath(name, false))) {
        ShowNotice("profile_create_failed_title", "profile_create_failed_text");
        return false;
    }
    sUndoRecord before = RecordForUndo();
    m_names.insert(name);
    if (m_global)
        m_global->OnProfileCreated(name);
    m_blocks.ResetBlocks(name);
    if (m_profileCreated) {
        // The game makes the new player current at once: where the previous one cannot be
        // written first, there is no new player, and the player is told that instead.
        m_creating = true;
        m_switchRefused = false;
        InvokeDelegate(m_profileCreated, reinterpret_cast<DelegateWord>(&name));
        m_creating = false;
        if (m_switchRefused) {
            Undo(before);
            ShowNotice("profile_create_failed_title", "profile_create_unswitched_text");
            return false;
        }
        SaveProfileList();
    }
    return true;
}

bool cProfileManager::SelectProfile(const WideString& name)
{
    if (!m_factory || !m_names.count(name) || (m_current && m_current->GetName() == name))
        return false;
    cProfile* profile = m_factory();
    if (!profile)
        return false;
    profile->SetName(name);
    return SetCurrentProfile(profile, true);
}

bool cProfileManager::SetCurrentProfile(cProfile* profile, bool saveOld)
{
    std::unique_ptr<cProfile> next(profile);
    if (profile == m_current.get()) {
        next.release();
        return true;
    }
    if (m_current) {
        // The previous player's progress lives only here until it is on the disk.
        m_current->OnBeforeSave();
        if (saveOld && m_current->IsLoaded() && !m_current->SaveToFile(m_current->GetFilePath())) {
            LOG_WARNING("The profile \"%s\" could not be written; it stays current",
                        WideToUtf8(m_current->GetName()).c_str());
            m_switchRefused = true;
            if (!m_creating)
                ShowNotice("profile_save_failed_title", "profile_switch_failed_text");
            return false;
        }
        m_current.reset();
    }
    m_current = std::move(next);
    if (m_current) {
        m_current->ApplySettings(true);
        SaveProfileList();
    }
    return true;
}

bool cProfileManager::RenameProfile(const WideString& oldName, const WideString& newName)
{
    if (!HasOwnProfileFileName(newName) || !m_names.count(oldName) || HasProfile(newName) || !ListTakesChanges())
        return false;
    if (MoveProfile(oldName, newName))
        return true;
    LOG_WARNING("The profile \"%s\" could not be renamed; it keeps its name", WideToUtf8(oldName).c_str());
    ShowNotice("profile_rename_failed_title", "profile_rename_failed_text");
    return false;
}

bool cProfileManager::MoveProfile(const WideString& oldName, const WideString& newName)
{
    // The file is copied to its new name before the list changes and the old one goes only
    // once the new list is on the disk: a crash at any moment leaves the listed name's file.
    const std::string from = ProfileFilePath(oldName, false);
    const std::string to = ProfileFilePath(newName, false);
    if (!SetAsideUnlistedFile(to))
        return false;
    std::vector<char> bytes;
    if (EntryExists(from) &&
        (!ReadWholeFile(from, bytes) || !SaveFileSafely(to, kTempFile, bytes.data(), bytes.size()))) {
        LOG_WARNING("The profile file \"%s\" could not be copied", from.c_str());
        return false;
    }
    sUndoRecord before = RecordForUndo();
    RenameInMemory(oldName, newName);
    if (!WriteProfileList()) {
        // The list on the disk still names the old player: kept, the copy would come back
        // beside it at the next start as a second player with the same progress.
        Undo(before);
        RemoveFile(to);
        return false;
    }
    RemoveFile(from);
    return true;
}

void cProfileManager::RenameInMemory(const WideString& oldName, const WideString& newName)
{
    if (m_current && m_current->GetName() == oldName)
        m_current->SetName(newName);
    m_names.erase(oldName);
    m_names.insert(newName);
    if (m_global)
        m_global->OnProfileRenamed(oldName, newName);
}

bool cProfileManager::DeleteProfile(const WideString& name)
{
    if (!m_names.count(name) || !ListTakesChanges())
        return false;
    sUndoRecord before = RecordForUndo();
    // A current player being deleted stays in memory until the list no longer names it: a
    // refused deletion keeps its progress. Any other current player is not touched.
    std::unique_ptr<cProfile> deletedCurrent;
    if (m_current && m_current->GetName() == name)
        deletedCurrent = std::move(m_current);
    if (m_global)
        m_global->OnProfileDeleted(name);
    m_names.erase(name);
    // The file goes only once the list no longer names it: a list left naming it would
    // bring the player back, empty, at the next start.
    if (!WriteProfileList()) {
        if (deletedCurrent)
            m_current = std::move(deletedCurrent);
        Undo(before);
        LOG_WARNING("The profile list could not be written, so \"%s\" is not deleted", WideToUtf8(name).c_str());
        ShowNotice("profile_delete_failed_title", "profile_delete_failed_text");
        return false;
    }
    RemoveFile(ProfileFilePath(name, false));
    return true;
}

cProfileManager::sUndoRecord cProfileManager::RecordForUndo()
{
    sUndoRecord record;
    record.names = m_names;
    record.current = GetCurrentProfileName();
    if (m_global)
        m_global->WritePayload(record.global);
    if (m_current)
        m_blocks.WriteBlocks(record.current, record.blocks);
    return record;
}

void cProfileManager::Undo(sUndoRecord& record)
{
    m_names = std::move(record.names);
    if (m_current)
        m_current->SetName(record.current);
    if (m_global) {
        record.global.Seek(0, STREAM_SEEK_BEGIN);
        m_global->ReadPayload(record.global, false);
    }
    if (m_current) {
        record.blocks.Seek(0, STREAM_SEEK_BEGIN);
        m_blocks.ReadBlocks(record.current, record.blocks, m_formatVersion);
    }
}

void cProfileManager::ForgetProfile(const WideString& name)
{
    if (m_global)
        m_global->OnProfileDeleted(name);
    m_names.erase(name);
    if (m_current && m_current->GetName() == name)
        SetCurrentProfile(nullptr, false);
}

bool cProfileManager::ListTakesChanges()
{
    if (!m_listUntouchable)
        return true;
    LOG_WARNING("The profile list is left as it is, so no player is renamed or deleted");
    ShowNotice("profile_list_unreadable_title", "profile_list_locked_text");
    return false;
}

bool cProfileManager::CheckCurrentProfile()
{
    if (!m_current)
        return true;
    switch (m_current->GetLoadState()) {
    case cProfile::eLoadState::Loaded:
        return true;
    case cProfile::eLoadState::PartlyRead:
        ShowNotice("profile_damaged_title", "profile_partly_read_text");
        m_current->AcceptPartialRead();
        return true;
    case cProfile::eLoadState::Damaged: {
        // Its bytes are kept aside: the profile starts afresh under its name.
        ShowNotice("profile_damaged_title", "profile_damaged_text");
        // The name stays listed, so the list has nothing to record.
        const WideString name = m_current->GetName();
        ForgetProfile(name);
        RemoveFile(ProfileFilePath(name, false));
        CreateProfile(name);
        SelectProfile(name);
        return false;
    }
    case cProfile::eLoadState::Untouchable:
        break;
    }
    // Nothing may write over a file that could not be read or set aside: the player
    // chooses again, and the file waits as it is.
    ShowNotice("profile_unreadable_title", "profile_unreadable_text");
    SetCurrentProfile(nullptr, false);
    return false;
}

void cProfileManager::NotifyProfile(const WideString& name, DelegateWord value)
{
    if (!name.empty() && m_current && m_current->GetName() == name)
        m_current->OnEvent(value);
    else
        InvokeDelegate(m_profileEvent, value);
}

void cProfileManager::ReportSaveFailure()
{
    if (m_saveFailureTold)
        return;
    ShowNotice("profile_save_failed_title", "profile_save_failed_text");
    // A failure before the game can show boxes is told with the next one.
    m_saveFailureTold = static_cast<bool>(m_notice);
}

void cProfileManager::ShowNotice(const char* titleId, const char* textId)
{
    LOG_WARNING("Profile notice: %s, %s", titleId, textId);
    sProfileNotice notice{titleId, textId};
    InvokeDelegate(m_notice, reinterpret_cast<DelegateWord>(&notice));
}

const std::string& cProfileManager::ProfileFolder()
{
    if (m_profileFolder.empty()) {
        const std::string folder = cConfig::Instance()->GetValue("engine_directory");
        if (!folder.empty())
            m_profileFolder = folder + "\\";
    }
    return m_profileFolder;
}

const std::string& cProfileManager::SaveSlotFolder()
{
    if (m_saveSlotFolder.empty())
        m_saveSlotFolder = GetCurrentFolder() + "\\SaveSlots\\";
    return m_saveSlotFolder;
}

std::string cProfileManager::ProfileFilePath(const WideString& name, bool saveSlot)
{
    return (saveSlot ? SaveSlotFolder() : ProfileFolder()) + ProfileFileName(name, true);
}

bool cProfileManager::SaveProfileList()
{
    if (WriteProfileList())
        return true;
    // Without the per-user folder there was nowhere safe to write, and nothing to tell.
    if (!ProfileFolder().empty())
        ReportSaveFailure();
    return false;
}

bool cProfileManager::WriteProfileList()
{
    // Without the per-user folder there is nowhere safe to write.
    if (ProfileFolder().empty())
        return false;
    // A list that could not be read is the player's, as it stands: the player was told,
    // and leaving it so is no failure to write.
    if (m_listUntouchable)
        return true;
    cMemoryStream payload;
    payload.SetCapacity(kListPayloadReserve);
    StreamWriteValue32(payload, kListMagic);
    StreamWriteValue32(payload, static_cast<uint32_t>(m_formatVersion));
    StreamWriteValue32(payload, static_cast<uint32_t>(m_gameVersion));
    StreamWriteValue32(payload, static_cast<uint32_t>(m_gameDataVersion));
    const uint8_t globalPresent = m_global ? 1 : 0;
    payload.Write(&globalPresent, 1);
    if (m_global)
        m_global->WritePayload(payload);
    StreamWriteValue32(payload, static_cast<uint32_t>(m_names.size()));
    for (const WideString& name : m_names)
        StreamWriteWideString(payload, name);
    static const WideString s_none;
    StreamWriteWideString(payload, m_current ? m_current->GetName() : m_names.empty() ? s_none : *m_names.begin());
    cMemoryStream file;
    return WriteWrappedPayload(payload, file) && SaveStream(ProfileFolder() + kListFile, file);
}

bool cProfileManager::SetAsideUnlistedFile(const std::string& path)
{
    if (!EntryExists(path))
        return true;
    if (!KeepCopyAside(path, "unlisted")) {
        LOG_WARNING("The unlisted profile file \"%s\" could not be kept aside; it stays as it is", path.c_str());
        return false;
    }
    RemoveFile(path);
    return true;
}

void cProfileManager::LoadProfileList()
{
    m_names.clear();
    m_legacyFilesAllowed = false;
    m_listUntouchable = false;
    if (ProfileFolder().empty())
        return;
    const std::string path = ProfileFolder() + kListFile;
    if (!EntryExists(path)) {
        // No list: profiles whose files are still there are not thrown away.
        RebuildFromFiles();
        return;
    }
    cFileStream file(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    if (!file.IsOpen()) {
        // Its counters and current player wait in it: it is neither set aside nor written
        // over, and the players are found from their files meanwhile.
        LOG_WARNING("The profile list \"%s\" exists but cannot be read", path.c_str());
        LeaveListUntouched(path);
        RebuildFromFiles();
        return;
    }
    cMemoryStream payload;
    const bool legacy = !ReadWrappedPayload(file, payload);
    if (legacy) {
        file.Seek(0, STREAM_SEEK_BEGIN);
        payload = cMemoryStream(file);
    }
    sProfileList list;
    switch (ReadProfileList(payload, legacy, list)) {
    case eProfileListState::Damaged:
        LOG_WARNING("The profile list \"%s\" is damaged or foreign; the profile files are kept", path.c_str());
        // Bytes that are nowhere else are never written over: the list is left as an
        // unreadable one is, until a later start can keep it aside.
        if (!KeepCopyAside(path, "damaged"))
            LeaveListUntouched(path);
        RebuildFromFiles();
        break;
    case eProfileListState::Outdated:
        // Another version's list: its names and the global data read whole are used, the
        // file itself is kept aside, and no profile file is discarded.
        KeepCopyAside(path, "damaged");
        UseProfileList(list, legacy);
        SaveProfileList();
        break;
    case eProfileListState::Current:
        UseProfileList(list, legacy);
        break;
    }
}

void cProfileManager::LeaveListUntouched(const std::string& path)
{
    LOG_WARNING("The profile list \"%s\" is left as it is for this session", path.c_str());
    m_listUntouchable = true;
    ShowNotice("profile_list_unreadable_title", "profile_list_unreadable_text");
}

cProfileManager::eProfileListState cProfileManager::ReadProfileList(cStream& stream, bool legacy, sProfileList& list)
{
    uint32_t magic = 0;
    if (!StreamReadUInt32(stream, magic) || magic != kListMagic)
        return eProfileListState::Damaged;
    // A legacy list has no format version of its own.
    int32_t formatVersion = m_formatVersion;
    int32_t gameVersion = 0;
    int32_t gameDataVersion = 0;
    uint8_t globalPresent = 0;
    if ((!legacy && !StreamReadInt32(stream, formatVersion)) || !StreamReadInt32(stream, gameVersion))
        return eProfileListState::Damaged;
    if (!legacy && (!StreamReadInt32(stream, gameDataVersion) || stream.Read(&globalPresent, 1) != 1))
        return eProfileListState::Damaged;
    // The global payload has no length of its own: without the object the rest cannot be found.
    if (!legacy && globalPresent && !m_global)
        return eProfileListState::Damaged;
    // The names lie behind the global object's data, so the object reads them to reach the
    // names; a list that is then refused or discarded gives the object its data back.
    const bool readGlobal = m_global && (legacy || globalPresent);
    cMemoryStream globalBefore;
    if (readGlobal) {
        m_global->WritePayload(globalBefore);
        m_global->ReadPayload(stream, legacy);
    }
    // An unchecked legacy list counts only when its layout ends exactly at the end of the file.
    const bool whole = ReadListedNames(stream, list.names, list.current) && (!legacy || stream.Remaining() == 0);
    const bool outdated = formatVersion < 100 || gameVersion != m_gameVersion;
    if (readGlobal && !whole) {
        globalBefore.Seek(0, STREAM_SEEK_BEGIN);
        m_global->ReadPayload(globalBefore, false);
    }
    if (!whole)
        return eProfileListState::Damaged;
    if (outdated) {
        LOG_WARNING("The profile list is of format %d and game version %d; what could be read is used",
                    formatVersion, gameVersion);
        return eProfileListState::Outdated;
    }
    return eProfileListState::Current;
}

void cProfileManager::UseProfileList(const sProfileList& list, bool legacy)
{
    m_legacyFilesAllowed = legacy;
    // Every name is listed before the first selection saves the list, so that the
    // clean-up of that save keeps the files of names further on.
    for (const WideString& name : list.names) {
        if (HasOwnProfileFileName(name))
            m_names.insert(name);
        else if (!name.empty())
            LOG_WARNING("A listed profile name with a control character is skipped: its file could be another's");
    }
    // Files the list does not name belong to players too: another copy of the game may
    // have written a list without them, or bytes left over may mean that the global
    // object read its data short and the names were read from the wrong place.
    RebuildFromFiles();
    if (legacy) {
        // Each selection reads a legacy file; the next one writes it in the current form.
        for (const WideString& name : list.names)
            SelectProfile(name);
    }
    if (!list.current.empty())
        SelectProfile(list.current);
}

void cProfileManager::RebuildFromFiles()
{
    unsigned added = 0;
    cFolderListing listing(ProfileFolder() + "*.profile");
    for (const cPathInfo& file : listing.Files()) {
        const std::optional<WideString> name = NameFromProfileFileName(file.BaseName());
        if (!name) {
            LOG_WARNING("The profile file \"%s\" names no player; it is left as it is", file.FullPath().c_str());
            continue;
        }
        if (m_names.insert(*name).second) {
            ++added;
            LOG_WARNING("The profile file \"%s\" was not in the profile list; it is listed again",
                        file.FullPath().c_str());
        }
    }
    if (added > 0)
        LOG_WARNING("The profile list was completed from the profile files: %u profiles added", added);
}

bool cProfileManager::GetSaveSlotNames(std::vector<WideString>& names) const
{
    if (m_saveSlotsLoaded)
        names = m_saveSlotNames;
    return m_saveSlotsLoaded;
}

bool cProfileManager::LoadSaveSlot(const WideString& name)
{
    if (!m_current || !m_saveSlotsLoaded ||
        std::find(m_saveSlotNames.begin(), m_saveSlotNames.end(), name) == m_saveSlotNames.end())
        return false;
    const std::string path = ProfileFilePath(name, true);
    std::unique_ptr<cProfile> slot(m_factory ? m_factory() : nullptr);
    if (!slot)
        return false;
    slot->SetName(m_current->GetName());
    const bool found = EntryExists(path);
    if (found)
        slot->LoadFromFile(path);
    if (!found || !slot->IsLoaded()) {
        LOG_WARNING("The save slot \"%s\" is missing or damaged; the current profile stays", path.c_str());
        ShowNotice("slot_damaged_title", "slot_damaged_text");
        return false;
    }
    m_current = std::move(slot);
    m_current->ApplySettings(false);
    return true;
}

bool cProfileManager::DeleteSaveSlot(const WideString& name)
{
    if (!m_saveSlotsLoaded)
        return false;
    auto found = std::find(m_saveSlotNames.begin(), m_saveSlotNames.end(), name);
    if (found == m_saveSlotNames.end())
        return false;
    RemoveFile(ProfileFilePath(name, true));
    m_saveSlotNames.erase(found);
    return SaveSaveSlots();
}

bool cProfileManager::RenameSaveSlot(const WideString& oldName, const WideString& newName)
{
    if (!m_saveSlotsLoaded ||
        std::find(m_saveSlotNames.begin(), m_saveSlotNames.end(), newName) != m_saveSlotNames.end())
        return false;
    auto found = std::find(m_saveSlotNames.begin(), m_saveSlotNames.end(), oldName);
    if (found == m_saveSlotNames.end())
        return false;
    // Copied first, the old file going only once the new list is on the disk: a crash at
    // any moment leaves a file for every listed slot.
    const std::string from = ProfileFilePath(oldName, true);
    const std::string to = ProfileFilePath(newName, true);
    std::vector<char> bytes;
    if (EntryExists(from) &&
        (!ReadWholeFile(from, bytes) || !SaveFileSafely(to, kTempFile, bytes.data(), bytes.size())))
        return false;
    *found = newName;
    if (!SaveSaveSlots()) {
        *found = oldName;
        if (EntryExists(from))
            RemoveFile(to);
        return false;
    }
    RemoveFile(from);
    return true;
}

bool cProfileManager::LoadSaveSlots()
{
    const std::string path = SaveSlotFolder() + kSlotListFile;
    if (!EntryExists(path))
        return true;
    cFileStream file(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ, FILE_SHARE_READ_BIT);
    if (!file.IsOpen())
        return true;
    cMemoryStream list(file);
    uint32_t magic = 0;
    int32_t formatVersion = 0;
    int32_t gameVersion = 0;
    uint32_t count = 0;
    if (!StreamReadUInt32(list, magic) || magic != kListMagic || !StreamReadInt32(list, formatVersion) ||
        formatVersion <= 99 || !StreamReadInt32(list, gameVersion) || gameVersion != m_gameVersion)
        return false;
    m_saveSlotNames.clear();
    if (!StreamReadUInt32(list, count) || count > list.Remaining() / 4)
        return false;
    for (uint32_t index = 0; index < count; ++index) {
        WideString name;
        if (!StreamReadWideString(list, name)) {
            LOG_WARNING("The save-slot list \"%s\" is cut short", path.c_str());
            return false;
        }
        m_saveSlotNames.push_back(name);
    }
    return true;
}

bool cProfileManager::SaveSaveSlots()
{
    if (!m_saveSlotsLoaded)
        return false;
    cMemoryStream list;
    StreamWriteValue32(list, kListMagic);
    StreamWriteValue32(list, static_cast<uint32_t>(m_formatVersion));
    StreamWriteValue32(list, static_cast<uint32_t>(m_gameVersion));
    StreamWriteValue32(list, static_cast<uint32_t>(m_saveSlotNames.size()));
    for (const WideString& name : m_saveSlotNames)
        StreamWriteWideString(list, name);
    if (!SaveStream(SaveSlotFolder() + kSlotListFile, list)) {
        ReportSaveFailure();
        return false;
    }
    return true;
}
