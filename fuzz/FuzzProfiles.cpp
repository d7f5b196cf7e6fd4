#include "FuzzProfiles.h"

#include "config/Config.h"
#include "io/MemoryStream.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileManager.h"

cTestGlobalData& FuzzGlobalData()
{
    static cTestGlobalData global;
    return global;
}

cProfileManager* StartFuzzProfiles()
{
    static const bool registered = [] {
        cConfig::Instance()->SetValue("short_name", "fz");
        cConfig::Instance()->Load();
        static cTestBlock profileBlock;
        static cTestBlock globalBlock;
        cSaveBlockRegistry& blocks = cProfileManager::Instance()->GetSaveBlocks();
        blocks.Register(7, &profileBlock, false, true);
        blocks.Register(0, &globalBlock, true, false);
        return true;
    }();
    (void)registered;
    cProfileManager* manager = cProfileManager::Instance();
    FuzzGlobalData().m_events.clear();
    manager->Init(&CreateTestProfile, &FuzzGlobalData(), 1, 1);
    return manager;
}

void ForEachProfileFileForm(const uint8_t* data, size_t size, void (*use)(const uint8_t*, size_t))
{
    use(data, size);
    cMemoryStream payload;
    payload.Write(data, static_cast<uint32_t>(size));
    cMemoryStream wrapped;
    if (WriteWrappedPayload(payload, wrapped))
        use(wrapped.Data(), wrapped.Size());
}
