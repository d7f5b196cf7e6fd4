/*
 * Writes the player profiles, then asks whether to quit, choosing the wording by whether the write
 * succeeded.
 */
#include "menu/QuitQuestion.h"

#include "sim/PlayerProfiles.h"
#include "sim/ProfileNotices.h"

#include "core/Logger.h"
#include "framework/MessageBoxes.h"

void AskToQuit(const WideString& title, const WideString& question, const cDelegateRef& onQuit)
{
    cYesNoMessageBox* box = cMessageBoxes::YesNo();
    // A request made while the box is up ends here, before anything is written again.
    if (!box || box->IsUp())
        return;
    // Counted before the write, so that notices already waiting survive when those of the failed
    // write are dropped.
    const size_t waiting = ProfileNoticeCount();
    if (SavePlayerProfiles()) {
        cMessageBoxes::ShowYesNo(title, question, onQuit, {});
        return;
    }
    LOG_WARNING("The player's progress could not be written: the quit question says so");
    // The question tells of the failure; the notice box would repeat it after a No.
    DropProfileNoticesAfter(waiting);
    cMessageBoxes::ShowYesNo(ProfileNoticeText("profile_save_failed_title"),
                             ProfileNoticeText("profile_quit_unsaved_text"), onQuit, {});
}
