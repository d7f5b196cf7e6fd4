// The question asked before the player leaves a running level by a button (the pause
// window's map and main menu, a minigame's menu).
#pragma once

#include "core/Delegate.h"

// The Yes/No box; a level whose goals are all met says that its result is kept.
void AskToLeaveLevel(const cDelegateRef& onYes);
