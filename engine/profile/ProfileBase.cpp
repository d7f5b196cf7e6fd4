/*
 * Writes a profile payload and reads it back in the same order; the profile manager supplies
 * versions and save blocks, the derived class its settings and game data.
 */
#include "profile/ProfileBase.h"

#include "core/Logger.h"
#include "io/StreamHelpers.h"
#include "profile/ProfileManager.h"

void cProfileBase::WritePayload(cStream& stream)
{
    cProfileManager* manager = cProfileManager::Instance();
    StreamWriteValue32(stream, static_cast<uint32_t>(manager->GetFormatVersion()));
    StreamWriteValue32(stream, static_cast<uint32_t>(manager->GetGameDataVersion()));
    WriteSettings(stream);
    manager->GetSaveBlocks().WriteBlocks(m_name, stream);
    SaveGameData(stream);
}

bool cProfileBase::ReadPayload(cStream& stream, bool legacy)
{
    if (legacy)
        return LoadGameData(stream, -1);
    int32_t formatVersion = 0;
    int32_t gameDataVersion = 0;
    if (!StreamReadInt32(stream, formatVersion) || !StreamReadInt32(stream, gameDataVersion)) {
        LOG_WARNING("Profile data end before their versions");
        return false;
    }
    ReadSettings(stream, formatVersion);
    // Up to format 101 the game data follow the settings directly, so looking for blocks there
    // would consume them: 101 skips this step, 102 takes it.
    if (formatVersion > 101)
        cProfileManager::Instance()->GetSaveBlocks().ReadBlocks(m_name, stream, formatVersion);
    return LoadGameData(stream, gameDataVersion);
}
