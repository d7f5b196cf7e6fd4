/*
 * Keeps a first-in, first-out queue of notice ids. The profile manager's handler and the game's
 * own calls both add at the back through QueueProfileNotice, while a screen looks at the front and
 * drops it once answered.
 */
#include "sim/ProfileNotices.h"

#include "core/Delegate.h"
#include "profile/ProfileManager.h"
#include "text/TextManager.h"

#include <deque>

namespace {

std::deque<sProfileNoticeIds>& Notices()
{
    // Built on first use, so a notice raised early in the start finds the queue ready.
    static std::deque<sProfileNoticeIds> s_notices;
    return s_notices;
}

void QueueNotice(const sProfileNotice* notice)
{
    QueueProfileNotice(notice->titleId, notice->textId);
}

} // namespace

void InstallProfileNotices()
{
    cProfileManager::Instance()->SetNoticeHandler(MakeDelegate(&QueueNotice));
}

void QueueProfileNotice(const std::string& titleId, const std::string& textId)
{
    Notices().push_back({titleId, textId});
}

const sProfileNoticeIds* PendingProfileNotice()
{
    return Notices().empty() ? nullptr : &Notices().front();
}

void DropProfileNotice()
{
    if (!Notices().empty())
        Notices().pop_front();
}

size_t ProfileNoticeCount()
{
    return Notices().size();
}

void DropProfileNoticesAfter(size_t kept)
{
    // The check keeps resize from adding empty notices. With five waiting and kept 2, the two
    // oldest stay.
    if (Notices().size() > kept)
        Notices().resize(kept);
}

// The notices' texts sit in the texts' "profile" chapter, "messages" section.
const WideString& ProfileNoticeText(const std::string& id)
{
    return TextManager::Exists() ? TextManager::Instance()->GetText("profile", "messages", id)
                                 : TextManager::EmptyText();
}
