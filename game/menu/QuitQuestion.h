// The question before the game ends. The player's progress is written before it is asked,
// so that the question can say when it could not be: the player may then stay, free some
// space and ask again, or quit knowing what is lost.
#pragma once

#include "core/Delegate.h"
#include "core/TextConversion.h"

// The Yes/No box; Yes runs onQuit, No goes back to the game.
void AskToQuit(const WideString& title, const WideString& question, const cDelegateRef& onQuit);
