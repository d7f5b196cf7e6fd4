/*
 * Splits a time into whole minutes and the seconds left over, then writes the padded text to an
 * object or hides the object.
 */
#include "screens/ClockText.h"

#include "core/StringHelpers.h"
#include "framework/GameObject.h"

#include <cmath>

namespace {

constexpr float kHour = 3600.0f;

std::string TwoDigits(int32_t value)
{
    std::string text = IntToText(value);
    return text.size() < 2 ? "0" + text : text;
}

// Truncated toward zero and kept inside int32 for absurd inputs.
int32_t WholePart(double value)
{
    // Written as a negated test so that NaN, which fails every comparison, lands here too and
    // becomes 0; casting it to an integer would be undefined.
    if (!(value > -2147483648.0))
        return value < 0 ? INT32_MIN : 0;
    return value >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(std::trunc(value));
}

} // namespace

std::string MinutesClockText(float seconds)
{
    const int32_t minutes = WholePart(double(seconds) / 60.0);
    // For 75.9 the minutes are 1, and 75.9 - 60 = 15.9 gives 15.
    const int32_t secs = WholePart(double(seconds) - double(minutes) * 60.0);
    return TwoDigits(minutes) + ":" + TwoDigits(secs);
}

void SetClockText(cGameObject* object, float seconds, bool force)
{
    if (!object)
        return;
    if (seconds < kHour || force) {
        object->SetVisible(true);
        object->SetPropertyByName("text", MinutesClockText(seconds));
    } else {
        object->SetVisible(false);
    }
}
