#include "sim/LevelMedals.h"

#include "core/Logger.h"
#include "framework/PropertyBinding.h"
#include "sim/ScreenServices.h"

#include <array>
#include <cmath>
#include <string>

namespace {

// About 31 years: whole seconds of any medal time fit 32 bits, also with the bonus added.
constexpr float kMaxMedalSeconds = 1e9f;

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

// The medal is compared in whole seconds.
void BindLevelMedalTime(cGameObject& level, const char* name, int32_t medal)
{
    const std::string variable = name;
    BindTypedBinder(&level, name,
                    new cFloatCallbackBinder([medal](float& value) { value = ScreenServices().Hud().MedalTime(medal); },
                                             [medal, variable](const float& value) {
                                                 if (!std::isfinite(value) || std::fabs(value) > kMaxMedalSeconds) {
                                                     LOG_ERROR("The medal time %s = %g is refused: the medal keeps "
                                                               "its time",
                                                               variable.c_str(), double(value));
                                                     return;
                                                 }
                                                 ScreenServices().Hud().SetMedalTime(medal, value);
                                             }));
}

} // namespace

void BindLevelMedalTimes(cGameObject& level)
{
    for (const MedalVariable& variable : kMedalVariables)
        BindLevelMedalTime(level, variable.name, variable.medal);
}

void ExtendMedalTimes(iLevelHudService& hud, float seconds)
{
    for (const MedalVariable& variable : kMedalVariables)
        hud.SetMedalTime(variable.medal, hud.MedalTime(variable.medal) + seconds);
}
