// The profile list "profiles.data" as the profile manager reads it at start-up (current
// and legacy forms), with the selection of the current profile that follows.
#include "FuzzProfiles.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "profile/ProfileManager.h"

namespace fuzz_profile_list {

namespace {

void LoadProfileList(const uint8_t* data, size_t size)
{
    cProfileManager* manager = cProfileManager::Instance();
    manager->Shutdown();
    if (WriteFuzzProfileFile(manager->ProfileFolder() + "profiles.data", data, size))
        StartFuzzProfiles();
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    static const cProfileManager* const started = StartFuzzProfiles();
    (void)started;
    ForEachProfileFileForm(data, size, &LoadProfileList);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_profile_list", &TestOneInput, nullptr);

}  // namespace fuzz_profile_list
