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

// The notices' texts sit in the texts' "profile" chapter, "messages" section.
const WideString& NoticeText(const std::string& id)
{
    return TextManager::Exists() ? TextManager::Instance()->GetText("profile", "messages", id)
                                 : TextManager::EmptyText();
}

} // namespace

void ShowProfileNotices()
{
    const sProfileNoticeIds* notice = PendingProfileNotice();
    if (!notice || !cMessageBoxes::Ok() || AnyBoxUp())
        return;
    cMessageBoxes::ShowOk(NoticeText(notice->titleId), NoticeText(notice->textId), MakeDelegate(&OnNoticeRead));
}
