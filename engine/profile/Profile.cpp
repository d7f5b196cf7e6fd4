/*
 * Moves a player's settings between the configuration store, the profile object and its file.
 * Saving takes them from the store into the members, then through the payload and its checksum
 * wrapper to the disk. Loading fills only the members; ApplySettings is what puts them into the
 * store. LoadFromFile records its outcome in m_loadState, and both Save and ApplySettings refuse a
 * profile which that state does not count as loaded.
 */
#include "profile/Profile.h"

#include "config/Config.h"
#include "config/SafeFileSave.h"
#include "config/VolumeSetting.h"
#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "graphics/DirectXGraphics.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "platform/FileSystem.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"

#include <vector>

namespace {

// The device enters the window mode at once, at its current size. Before the device
// exists there is nothing to reset: it is made in the mode of "video.window".
void ResetDisplayWindowMode(bool windowed)
{
    if (!cDirectXGraphics::Exists())
        return;
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    if (!graphics->GetDevice())
        return;
    // Starting from the current mode keeps everything but the window flag as it is.
    VideoMode mode = graphics->GetCurrentMode();
    mode.windowed = windowed;
    graphics->Reset(mode);
}

} // namespace

void cProfile::WriteSettings(cStream& stream)
{
    const cConfig* config = cConfig::Instance();
    m_systemCursor = config->GetBool("system_cursor");
    m_hardwareCursor = config->GetBool("hardware_cursor");
    m_windowMode = config->GetBool("video.window");
    m_soundVolume = SanitizeVolume(config->GetFloat("sound_volume"));
    m_musicVolume = SanitizeVolume(config->GetFloat("music_volume"));
    // Nothing in the stream names these values, so their order is the format: ReadSettings must
    // take them in the same one.
    StreamWriteInt32(stream, &m_soundVolume);
    StreamWriteInt32(stream, &m_musicVolume);
    StreamWriteBool(stream, m_systemCursor);
    StreamWriteBool(stream, m_hardwareCursor);
    StreamWriteBool(stream, m_windowMode);
}

void cProfile::ReadSettings(cStream& stream, int32_t formatVersion)
{
    StreamReadFloat(stream, m_soundVolume);
    StreamReadFloat(stream, m_musicVolume);
    // The file can hold any bits, so the volumes are sanitised on the way in as well as on the way
    // out.
    m_soundVolume = SanitizeVolume(m_soundVolume);
    m_musicVolume = SanitizeVolume(m_musicVolume);
    StreamReadBool(stream, m_systemCursor);
    // Up to format 100 the settings end with the system cursor; reading on would take bytes of the
    // game data. The other two members then keep their values.
    if (formatVersion > 100) {
        StreamReadBool(stream, m_hardwareCursor);
        StreamReadBool(stream, m_windowMode);
    }
}

std::string cProfile::GetFilePath() const
{
    return cProfileManager::Instance()->ProfileFilePath(GetName(), false);
}

bool cProfile::SaveToFile(const std::string& path)
{
    // The payload is completed in memory first, because its size and checksum are written ahead of
    // it.
    cMemoryStream payload;
    payload.SetCapacity(kProfilePayloadReserve);
    WritePayload(payload);
    cMemoryStream file;
    if (!WriteWrappedPayload(payload, file))
        return false;
    return SaveFileSafely(path, "temp_file", file.Data(), file.Size());
}

bool cProfile::Save()
{
    if (!IsLoaded()) {
        LOG_WARNING("The profile \"%s\" did not load; its file is not written over",
                    WideToUtf8(GetName()).c_str());
        return false;
    }
    if (SaveToFile(GetFilePath()))
        return true;
    cProfileManager::Instance()->ReportSaveFailure();
    return false;
}

bool cProfile::Store(bool save)
{
    // The hook runs even when no save is asked for.
    OnBeforeSave();
    return !save || Save();
}

void cProfile::LoadFromFile(const std::string& path)
{
    if (!EntryExists(path)) {
        // Counting a missing file as loaded is what lets Save create it for a new profile.
        m_loadState = eLoadState::Loaded;
        return;
    }
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes)) {
        LOG_WARNING("The profile file \"%s\" cannot be read; it is left as it is", path.c_str());
        m_loadState = eLoadState::Untouchable;
        return;
    }
    cMemoryStream file;
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Writing left the position at the end; the readers start from the front.
    file.Seek(0, STREAM_SEEK_BEGIN);
    cMemoryStream payload;
    if (ReadWrappedPayload(file, payload)) {
        if (ReadPayload(payload, false)) {
            m_loadState = eLoadState::Loaded;
            return;
        }
        // The next save would write defaults over what could not be read.
        LOG_WARNING("The profile file \"%s\" ends early", path.c_str());
        // PartlyRead lets Save replace the file, so it is granted only once a copy exists;
        // otherwise Untouchable blocks the save.
        m_loadState = KeepCopyAside(path, "damaged") ? eLoadState::PartlyRead : eLoadState::Untouchable;
    } else if (cProfileManager::Instance()->LegacyFilesAllowed()) {
        // The wrapper check may have consumed the first bytes, which in a legacy file are already
        // game data.
        file.Seek(0, STREAM_SEEK_BEGIN);
        ReadPayload(file, true);
    } else {
        LOG_WARNING("The profile file \"%s\" is damaged", path.c_str());
        // Neither state counts as loaded, so Save will not replace the refused file even when a
        // copy was kept.
        m_loadState = KeepCopyAside(path, "damaged") ? eLoadState::Damaged : eLoadState::Untouchable;
    }
}

void cProfile::AcceptPartialRead()
{
    // Damaged and Untouchable stay as they are, so accepting cannot make a refused profile
    // writable.
    if (m_loadState == eLoadState::PartlyRead)
        m_loadState = eLoadState::Loaded;
}

void cProfile::Load()
{
    LoadFromFile(GetFilePath());
}

void cProfile::ApplySettings(bool reload)
{
    if (reload)
        Load();
    // Without this, the defaults of a profile that did not load would replace the settings in the
    // store.
    if (!IsLoaded())
        return;
    cConfig* config = cConfig::Instance();
    config->SetValue("system_cursor", BoolToString(m_systemCursor));
    config->SetValue("hardware_cursor", BoolToString(m_hardwareCursor));
    config->SetValue("sound_volume", FloatToString(m_soundVolume));
    config->SetValue("music_volume", FloatToString(m_musicVolume));
    // The device is reset only when the mode really changes.
    if (config->GetBool("video.window") != m_windowMode) {
        config->SetValue("video.window", BoolToString(m_windowMode));
        ResetDisplayWindowMode(m_windowMode);
    }
    // Comes last, so the hook finds the store already holding this profile's settings.
    OnMadeCurrent();
}

cProfile* GetCurrentProfile()
{
    return cProfileManager::Instance()->GetCurrentProfile();
}
