// Visual order of a line that mixes right-to-left script (Hebrew and its
// presentation forms) into left-to-right text, for widgets that draw characters
// left to right.
#pragma once

#include "core/TextConversion.h"

bool IsRtlCharacter(char16_t character);
// Runs of right-to-left characters are reversed inside, then all runs are put in
// reverse order; a space joins the run it follows. Text without right-to-left
// characters comes back unchanged.
WideString ReorderRtlText(const WideString& text);
