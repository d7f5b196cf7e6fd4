/*
 * Brings the profile manager up for fuzzing, either plainly or from a hand-built legacy list, and
 * feeds it profile data. The legacy start goes through the plain one twice, with a shutdown and
 * the list file in between. The remaining helpers offer each input in two forms and put it on disk
 * without leftovers from earlier inputs.
 */
#include "FuzzProfiles.h"

#include "FuzzSupport.h"

#include "config/Config.h"
#include "io/MemoryStream.h"
#include "platform/FileSystem.h"
#include "profile/ProfileFile.h"
#include "io/StreamHelpers.h"
#include "menu/RateController.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

cProfileManager* StartFuzzProfiles()
{
    // The static makes this run once per process; a later start repeats only the Init below.
    static const bool registered = [] {
        cConfig::Instance()->SetValue("short_name", "fz");
        cConfig::Instance()->Load();
        // The game's one save block, global block 0: the rated state.
        cRateController::Instance();
        return true;
    }();
    (void)registered;
    cProfileManager* manager = cProfileManager::Instance();
    manager->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
    return manager;
}

cProfileManager* StartFuzzProfilesFromLegacyList()
{
    // The first start makes the profile folder known; the manager is then shut down so that the
    // second start reads the list from there.
    cProfileManager* manager = StartFuzzProfiles();
    manager->Shutdown();
    // The magic, the game version, the global object's two counters, no names, no current one.
    cMemoryStream list;
    for (const char* byte = "PRFL"; *byte; ++byte)
        list.Write(byte, 1);
    for (uint32_t value : {1u, 11u, 12u})
        StreamWriteValue32(list, value);
    // A count of zero names, followed by an empty string as the current one.
    StreamWriteValue32(list, 0);
    StreamWriteWideString(list, WideString());
    if (!WriteFuzzFile(manager->ProfileFolder() + "profiles.data", list.Data(), list.Size()))
        std::abort();
    StartFuzzProfiles();
    if (!manager->LegacyFilesAllowed()) {
        std::fprintf(stderr, "fuzz target: the legacy profile list is not taken as legacy\n");
        std::abort();
    }
    return manager;
}

void ForEachProfileFileForm(const uint8_t* data, size_t size, void (*use)(const uint8_t*, size_t))
{
    use(data, size);
    cMemoryStream payload;
    payload.Write(data, static_cast<uint32_t>(size));
    // Local to this call, so the callback must not keep the pointer it gets.
    cMemoryStream wrapped;
    if (WriteWrappedPayload(payload, wrapped))
        use(wrapped.Data(), wrapped.Size());
}

bool WriteFuzzProfileFile(const std::string& path, const uint8_t* data, size_t size)
{
    const std::filesystem::path file = ToNativePath(path);
    // Matched as a prefix: for "p.dat" both "p.dat.damaged" and "p.dat.damaged.1" go.
    const std::string kept = file.filename().string() + ".damaged";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(kept))
            std::filesystem::remove(entry.path(), error);
    }
    return WriteFuzzFile(path, data, size);
}
