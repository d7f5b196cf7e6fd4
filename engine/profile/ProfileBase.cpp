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

void cProfileBase::ReadPayload(cStream& stream, bool legacy)
{
    if (legacy) {
        LoadGameData(stream, -1);
        return;
    }
    int32_t formatVersion = 0;
    int32_t gameDataVersion = 0;
    if (!StreamReadInt32(stream, formatVersion) || !StreamReadInt32(stream, gameDataVersion)) {
        LOG_WARNING("Profile data end before their versions");
        return;
    }
    ReadSettings(stream, formatVersion);
    if (formatVersion > 101)
        cProfileManager::Instance()->GetSaveBlocks().ReadBlocks(m_name, stream, formatVersion);
    LoadGameData(stream, gameDataVersion);
}
