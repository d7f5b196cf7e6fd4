// The strip over the island map and the research lab: wealth, income per period,
// research points, the clock to the wealth target, the portraits of the characters
// met and their speech bubbles. Its clock pays the income every period, whichever
// screen shows. Built on the loading thread; everything else on the main thread.
#pragma once

#include "framework/GameForm.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class cPlayerProgress;

class cGlobalPanel : public cGameForm
{
public:
    static constexpr const char* kScene = "global_panel";
    static constexpr const char* kCharactersScene = "characters";
    static constexpr float kIncomePeriod = 30.0f;
    static constexpr int32_t kWealthTarget = 10'000'000;

    // Loads its scene and the portraits; queued under the parent when one is given.
    cGlobalPanel(const std::string& name, cGameObject* parent);
    ~cGlobalPanel() override;

    // Every frame after the scene's input pass, while a profile is current: the
    // numbers, the income clock and the phase of the paused "income" animation.
    void Tick(float dt);
    // Places the portraits of the record's enabled characters on their slots.
    void ArrangeCharacters();
    // "_r" for the first three shown portraits, "_l" further on, "" when not shown.
    std::string CharacterSide(const std::string& character) const;
    // The bubble at the character's portrait; waits while the panel is not working.
    void ShowHelperBubble(cGameForm& bubble, const std::string& character);

    void Show() override;
    void Update(float dt) override;
    bool HandleInput() override;
    void SelectState(uint32_t state) override;

    // The clock text for seconds left: hours, then minutes and seconds in two digits;
    // a time below 0 (the target passed) reads "0:00:00".
    static std::string ClockText(float remaining);

private:
    // Writes the number when it differs from the cache.
    static void ShowNumber(cGameObject* text, int32_t value, int32_t& shown);
    void UpdateClock(cPlayerProgress& record, float dt);
    void ClickPortraits();
    int32_t ShownIndex(const std::string& character) const;

    cGameObject* m_line = nullptr;
    cGameObject* m_incomeText = nullptr;
    cGameObject* m_wealthText = nullptr;
    cGameObject* m_timeText = nullptr;
    cGameObject* m_researchText = nullptr;
    std::vector<cGameObject*> m_portraits;
    std::vector<cGameObject*> m_characterSlots;
    std::vector<cGameObject*> m_shownPortraits;
    // Bubbles are held by script id: one deleted meanwhile is not reached.
    std::vector<std::pair<std::string, int32_t>> m_pendingBubbles;
    const cPlayerProgress* m_lastRecord = nullptr;
    int32_t m_shownIncome = -1;
    int32_t m_incomeBaseline = -1;
    int32_t m_shownWealth = -1;
    int32_t m_shownResearch = -1;
    static constexpr float kNoTime = -1.0f;
    float m_shownTime = kNoTime;
};
