// The hint of the research lab's finish button: the running research's time and the
// price of finishing it at once, in the warning font with its sign when the player's
// research points do not cover it.
#pragma once

#include "framework/PopupForm.h"

#include <string>

struct ResearchConfig;

class cResearchPopup : public cPopupForm
{
public:
    // Built from the scene of its own name.
    cResearchPopup(const std::string& name, const std::string& researchKey, cGameObject* parent);

    // Nothing for a research that is done, unknown, or behind a locked prerequisite.
    void ShowNear(cGameObject* target) override;

    void SetResearchKey(const std::string& key) { m_researchKey = key; }
    const std::string& ResearchKey() const { return m_researchKey; }

    // The price the popup shows: the start price when it has a time text, else the
    // price of finishing at once.
    int32_t Cost(const ResearchConfig& research) const;

private:
    std::string m_researchKey;
    cGameObject* m_timeText = nullptr;
    cGameObject* m_moneyText = nullptr;
    cGameObject* m_noMoneySign = nullptr;
};

// Whether every prerequisite of the research is unlocked.
bool PrerequisitesUnlocked(const ResearchConfig& research);
// The catalogue's record of the name; none without a catalogue or record.
const ResearchConfig* FindResearch(const std::string& name);
