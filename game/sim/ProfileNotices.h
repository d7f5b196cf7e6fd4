// What the profile manager has to tell the player (damaged, unreadable or unsaved player
// data) waits here until a screen shows it: the manager speaks from the very start, before
// any box exists, and a box may be up with another question.
#pragma once

#include "core/TextConversion.h"

#include <cstddef>
#include <string>

struct sProfileNoticeIds
{
    std::string titleId;
    std::string textId;
};

// Makes the profile manager's notices wait here, in the order they were raised.
void InstallProfileNotices();
// A notice of the game's own about the players' data (texts in the same section).
void QueueProfileNotice(const std::string& titleId, const std::string& textId);
// The oldest notice not yet answered, or null.
const sProfileNoticeIds* PendingProfileNotice();
// The player has read the oldest notice.
void DropProfileNotice();
// How many notices wait.
size_t ProfileNoticeCount();
// Forgets the notices raised after the first `kept`: a screen told that news its own way.
void DropProfileNoticesAfter(size_t kept);
// A notice's title or text in the player's language; empty without texts.
const WideString& ProfileNoticeText(const std::string& id);
