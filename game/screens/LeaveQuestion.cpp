/*
 * Asks for confirmation before leaving a level, wording the warning by whether its goals are
 * already met.
 */
#include "screens/LeaveQuestion.h"

#include "framework/MessageBoxes.h"
#include "screens/GameApplication.h"
#include "sim/Level.h"
#include "text/TextManager.h"

namespace {

const WideString& TextOf(const char* id)
{
    return TextManager::Exists() ? TextManager::Instance()->GetText(id) : TextManager::EmptyText();
}

} // namespace

void AskToLeaveLevel(const cDelegateRef& onYes)
{
    // Without an application or a level, won is false and the plain warning is shown.
    const cLevel* level = gameApplication ? gameApplication->CurrentLevel() : nullptr;
    const bool won = level && level->AreGoalsMetUnfinished();
    cMessageBoxes::ShowYesNo(TextOf("warning_title"), TextOf(won ? "warning_message_won" : "warning_message"), onYes,
                             cDelegateRef());
}
