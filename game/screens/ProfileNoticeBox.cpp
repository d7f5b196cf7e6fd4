#include "screens/ProfileNoticeBox.h"

#include "sim/ProfileNotices.h"

#include "core/Delegate.h"
#include "framework/MessageBoxes.h"
#include "text/TextManager.h"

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
    if (!notice || !cMessageBoxes::Ok() || AnyBoxUp() || !TextManager::Exists())
        return;
    // The notices' texts sit in the texts' "profile" chapter, "messages" section.
    TextManager* texts = TextManager::Instance();
    cMessageBoxes::ShowOk(texts->GetText("profile", "messages", notice->titleId),
                          texts->GetText("profile", "messages", notice->textId), MakeDelegate(&OnNoticeRead));
}
