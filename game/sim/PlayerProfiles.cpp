#include "sim/PlayerProfiles.h"

#include "sim/PlayerProgress.h"
#include "sim/ProductInfoData.h"

#include "profile/ProfileManager.h"

namespace {

// A change of the game version discards every profile at the next start.
constexpr int32_t kGameVersion = 1;
constexpr int32_t kGameDataVersion = 1;

} // namespace

void StartPlayerProfiles()
{
    cProfileManager* manager = cProfileManager::Instance();
    manager->Init(&CreateProgressRecord, &ProductInfoData(), kGameVersion, kGameDataVersion);
    if (manager->GetCurrentProfile())
        return;
    if (manager->CreateProfile(kDefaultProfileName) && !manager->ProfileFolder().empty()) {
        // Saved before it is selected, the new profile takes the settings in use rather
        // than the defaults of a profile without a file (which would leave the window mode).
        cPlayerProgress first;
        first.SetName(kDefaultProfileName);
        first.Save();
    }
    manager->SelectProfile(kDefaultProfileName);
}

void SavePlayerProfiles()
{
    cProfileManager* manager = cProfileManager::Instance();
    if (cProfile* current = manager->GetCurrentProfile(); current && !manager->ProfileFolder().empty())
        current->Save();
    manager->SaveProfileList();
}
