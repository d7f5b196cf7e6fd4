// The screen services while the in-level screen exists: the screen and its HUD answer
// for themselves, the tool cursor, shop and goals once attached to the screen, the
// application's transition shade for the level's, and the fallback services for
// everything else (and for the parts not attached yet).
#pragma once

#include "screens/ScreenPopups.h"
#include "screens/TransitionShadeFlow.h"

#include "sim/ScreenServices.h"

class cGameScreen;

class cGameScreenServices final : public iScreenServices, iGameScreenService, iLevelHudService
{
public:
    // Both outlive the services, as does the shade (null: the fallback's shade).
    cGameScreenServices(cGameScreen& screen, iScreenServices& fallback, cGameForm* shade);

    iGameScreenService& Screen() override { return *this; }
    iLevelHudService& Hud() override { return *this; }
    iBuildingShopService& Shop() override;
    iToolCursorService& ToolCursor() override;
    iPopupService& Popups() override { return m_popups; }
    iGoalsService& Goals() override;
    iGameFlowService& Flow() override { return m_flow; }
    iQuestScreenService& Quests() override { return m_fallback.Quests(); }

private:
    // iGameScreenService
    bool IsBusy() const override;
    void SetFrozen(bool frozen) override;
    void SetLevel(cLevel* level) override;
    void LeaveShopPage() override;
    bool GetLineBounds(cBoundingBox& box) const override;
    bool IsFrozen() const override;
    void SetPaused(bool paused) override;
    void RefreshCounters() override;
    void ResetPages() override;
    void ResetLevelState() override;
    void RefreshPages() override;
    void SetEnabled(bool enabled) override;
    // A level that goes after the next one has started leaves the screen to the next.
    void HideScreen() override;
    // "on_build" and "on_cancel_build" are the screen's, "on_restart" and "on_map" its
    // options window's; the fallback gets each too, for the parts it still plays.
    void SetLevelHandler(const std::string& event, const cDelegateRef& handler) override;
    // The info pages are children of the shop's page.
    void ShowInfoPage(const std::string& page) override;
    void SetInfoPageProperty(const std::string& page, const std::string& child, const std::string& property,
                             const std::string& value) override;
    void ShowInfoPageChild(const std::string& page, const std::string& child, bool visible) override;
    bool IsOptionsVisible() const override;
    void CloseOptions() override;

    // iLevelHudService
    void AddMoney(int32_t amount, bool noText) override;
    void AddMaterials(int32_t amount) override;
    void SetWorkerTotals(int32_t free, int32_t total) override;
    bool SendWorkers(int32_t count, iWorkSite& site) override;
    bool ReturnWorkers(iWorkSite& site) override;
    void UpdateMinusState() override;
    void AddWorkers(int32_t amount) override;
    int32_t GetMedal() const override;
    float MedalTime(int32_t medal) const override;
    void SetMedalTime(int32_t medal, float seconds) override;
    void AddPeople(int32_t amount) override;
    int32_t People() const override;
    void AddHousedTourists(int32_t amount) override;
    int32_t HousedTourists() const override;
    void SyncPeople() override;
    void Reset() override;
    void AddIncome(int32_t amount) override;
    void SetIncomeText() override;
    int32_t Income() const override;
    void ClearIncome() override;
    void SetBagText(int32_t waiting) override;
    void ClearArrivalsToAnnounce() override;

    cGameObject* InfoPage(const std::string& page) const;

    // The running level of these services, by script id: the one the screen is shown for.
    cLevel* RunningLevel() const;

    cGameScreen& m_screen;
    iScreenServices& m_fallback;
    cScreenPopups m_popups;
    cTransitionShadeFlow m_flow;
    int32_t m_levelId = 0;
};
