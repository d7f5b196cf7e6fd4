/*
 * Polls for a pending notice and opens it in the Ok box, whose answer drops it so that a later
 * call can show the next.
 */
#include "screens/ProfileNoticeBox.h"

#include "sim/ProfileNotices.h"

#include "core/Delegate.h"
#include "framework/MessageBoxes.h"

namespace {

void OnNoticeRead(cGameObject*)
{
    DropProfileNotice();
}

bool AnyBoxUp()
{
    return (cMessageBoxes::Ok() && cMessageBoxes::Ok()->IsUp()) ||
           (cMessageBoxes::YesNo() && cMessageBoxes::YesNo()->IsUp()) ||
           (cMessageBoxes::Edit() && cMessageBoxes::Edit()->IsUp());
}

} // namespace

void ShowProfileNotices()
{
    const sProfileNoticeIds* notice = PendingProfileNotice();
    // The notice stays pending while its box is up, so without this test each frame would open it
    // again.
    if (!notice || !cMessageBoxes::Ok() || AnyBoxUp())
        return;
    cMessageBoxes::ShowOk(ProfileNoticeText(notice->titleId), ProfileNoticeText(notice->textId), MakeDelegate(&OnNoticeRead));
}
