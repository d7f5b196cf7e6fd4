// Saves the player's record the way leaving a level does, over and over, until it kills
// itself with SIGKILL the given number of microseconds after the saving began, like a
// crash or a power cut at a random point. The records alternate between the two samples.
// Arguments: per-user data root, delay in microseconds; a negative delay makes "Ann" with
// the first sample saved once and ends normally.
#include "../game/sim/ProgressSamples.h"
#include "SaveChild.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProfiles.h"
#include "sim/PlayerProgress.h"

int main(int argc, char** argv)
{
    long delay = 0;
    if (!StartSaveChild(argc, argv, delay))
        return 3;
    StartPlayerProfiles();
    cProfileManager* manager = cProfileManager::Instance();
    if (!manager->HasProfile(u"Ann") && !manager->CreateProfile(u"Ann"))
        return 4;
    if (manager->GetCurrentProfileName() != u"Ann")
        manager->SelectProfile(u"Ann");
    if (!cPlayerProgress::Current())
        return 5;
    cPlayerProgress& record = *cPlayerProgress::Current();
    if (delay < 0) {
        FillProgress(record, 1);
        SavePlayerProfiles();
        return 0;
    }
    KillAfter(delay);
    for (int variant = 2;; variant = 3 - variant) {
        FillProgress(record, variant);
        manager->GetCurrentProfile()->Save();
    }
}
