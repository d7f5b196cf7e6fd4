#include "sim/LevelMedals.h"

#include "core/Logger.h"
#include "framework/PropertyBinding.h"
#include "sim/ScreenServices.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace {

struct MedalVariable
{
    const char* name;
    int32_t medal;
};

constexpr std::array<MedalVariable, 3> kMedalVariables{{
    {"gold_time", iLevelHudService::MEDAL_GOLD},
    {"silver_time", iLevelHudService::MEDAL_SILVER},
    {"bronze_time", iLevelHudService::MEDAL_BRONZE},
}};

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The whole text, blanks around it aside, as one number; false for anything else ("", "12abc").
bool ReadWholeNumber(std::string_view text, float& value)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// A level's text is read whole: atof would take "abc" for 0 and "12abc" for 12. A value
// typed in goes through the same check as the text's number.
class cMedalTimeBinder final : public cFloatCallbackBinder
{
public:
    cMedalTimeBinder(const char* variable, int32_t medal)
        : cFloatCallbackBinder([medal](float& value) { value = ScreenServices().Hud().MedalTime(medal); },
                               [variable, medal](const float& value) { SetMedalTime(variable, medal, value); }),
          m_variable(variable)
    {
    }

    bool FromString(const std::string& text) override
    {
        float seconds = 0.0f;
        if (!ReadWholeNumber(text, seconds)) {
            LOG_ERROR("The medal time %s = \"%s\" is refused: it is no number of seconds, and the medal keeps its "
                      "time",
                      m_variable, text.c_str());
            return true;
        }
        SetValue(&seconds);
        return true;
    }

private:
    // Written so that a value that is not a number fails the test too.
    static void SetMedalTime(const char* variable, int32_t medal, float value)
    {
        if (!(value >= 0.0f && value <= kMaxMedalSeconds)) {
            LOG_ERROR("The medal time %s = %g is refused: a medal time lies from 0 to %g seconds, and the medal "
                      "keeps its time",
                      variable, double(value), double(kMaxMedalSeconds));
            return;
        }
        ScreenServices().Hud().SetMedalTime(medal, value);
    }

    const char* m_variable;
};

} // namespace

void BindLevelMedalTimes(cGameObject& level)
{
    for (const MedalVariable& variable : kMedalVariables)
        BindTypedBinder(&level, variable.name, new cMedalTimeBinder(variable.name, variable.medal));
}

void ResetMedalTimes(iLevelHudService& hud)
{
    for (const MedalVariable& variable : kMedalVariables)
        hud.SetMedalTime(variable.medal, kDefaultMedalSeconds);
}

void ExtendMedalTimes(iLevelHudService& hud, float seconds)
{
    for (const MedalVariable& variable : kMedalVariables)
        hud.SetMedalTime(variable.medal, hud.MedalTime(variable.medal) + seconds);
}
