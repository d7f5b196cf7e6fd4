// A player's "*.profile" file as the profile reads it: the checksummed wrapper, the
// versions, the settings, the save blocks and the game's progress record; what is not
// wrapped is read in the legacy form (the manager starts from a legacy list).
#include "FuzzProfiles.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProgress.h"

#include <memory>

namespace fuzz_profile {

namespace {

void LoadProfileFile(const uint8_t* data, size_t size)
{
    const std::string path = cProfileManager::Instance()->ProfileFolder() + "fuzz.profile";
    if (!WriteFuzzProfileFile(path, data, size))
        return;
    std::unique_ptr<cProfile> profile(CreateProgressRecord());
    profile->LoadFromFile(path);
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    static const cProfileManager* const started = StartFuzzProfilesFromLegacyList();
    (void)started;
    ForEachProfileFileForm(data, size, &LoadProfileFile);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_profile", &TestOneInput, nullptr);

}  // namespace fuzz_profile
