#include "sim/PlayerProfiles.h"

#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"
#include "sim/ProfileNotices.h"

#include "profile/ProfileManager.h"

namespace {

// A change of the game version discards every profile at the next start.
constexpr int32_t kGameVersion = 1;
constexpr int32_t kGameDataVersion = 1;

} // namespace

void StartPlayerProfiles()
{
    cProfileManager* manager = cProfileManager::Instance();
    // Before the list is read: what reading it finds is told too.
    InstallProfileNotices();
    manager->Init(&CreateProgressRecord, &ProductInfoData(), kGameVersion, kGameDataVersion);
    manager->SetCheatMode(true);
}

bool SavePlayerProfiles()
{
    cProfileManager* manager = cProfileManager::Instance();
    bool saved = true;
    // A profile that did not load is never written over: that is no failure to write.
    if (cProfile* current = manager->GetCurrentProfile(); current && !manager->ProfileFolder().empty())
        saved = current->Save() || !current->IsLoaded();
    return manager->SaveProfileList() && saved;
}
