// The services a level runs on in the game: the in-level screen and its HUD answer for
// themselves, the tool cursor, shop and goals once attached to the screen (the inert
// services until then); the level's way to the game around it is the application's
// transition shade, so that a level fades in and out as every other screen does, with
// the game windows' results; the quests' screens are the installed ones.
#pragma once

#include "screens/ScreenPopups.h"

#include "sim/LevelInfo.h"
#include "sim/ScreenServices.h"

class cGameScreen;

class cGameScreenServices final : public iScreenServices, iGameScreenService, iLevelHudService, iGameFlowService
{
public:
    // The screen and the shade outlive the services; without a shade form the level
    // changes without a fade.
    cGameScreenServices(cGameScreen& screen, cGameForm* shade);
    // An offer still up goes with them: its answers act on their screen.
    ~cGameScreenServices() override;
    cGameScreenServices(const cGameScreenServices&) = delete;
    cGameScreenServices& operator=(const cGameScreenServices&) = delete;

    iGameScreenService& Screen() override { return *this; }
    iLevelHudService& Hud() override { return *this; }
    iBuildingShopService& Shop() override;
    iToolCursorService& ToolCursor() override;
    iPopupService& Popups() override { return m_popups; }
    iGoalsService& Goals() override;
    iGameFlowService& Flow() override { return *this; }
    iQuestScreenService& Quests() override;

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
    // options window's.
    void SetLevelHandler(const std::string& event, const cDelegateRef& handler) override;
    // The info pages are children of the shop's page.
    void ShowInfoPage(const std::string& page) override;
    void SetInfoPageProperty(const std::string& page, const std::string& child, const std::string& property,
                             const std::string& value) override;
    void ShowInfoPageChild(const std::string& page, const std::string& child, bool visible) override;
    bool IsOptionsVisible() const override;
    bool IsLevelCovered() const override;
    void CloseOptions() override;
    // The dialog manager's windows.
    bool IsLevelUnderScriptWindow() const override;
    bool IsScriptWindowDrawn() const override;
    // The Yes/No box: yes restarts the level, no leaves for the map, as the options window does.
    void OfferRestartOrMap() override;
    void OnRestartAnswer(cGameObject*);
    void OnMapAnswer(cGameObject*);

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

    // iGameFlowService
    // Without the game windows the results cannot show: the level goes on as if closed.
    void ShowResults(const cLevelInfo& info, const cDelegateRef& onClose) override;
    int32_t ShadeState() const override;
    void ShowShade() override;
    void HideShade() override;
    // The map's records answer for the locations in the game: nothing here.
    cLevelInfo LevelInfoFor(const std::string&) const override { return {}; }

    cGameObject* InfoPage(const std::string& page) const;

    // The running level of these services, by script id: the one the screen is shown for.
    cLevel* RunningLevel() const;

    cGameScreen& m_screen;
    cGameForm* const m_shade;
    cScreenPopups m_popups;
    int32_t m_levelId = 0;
    cDelegateRef m_restartAnswer;
    cDelegateRef m_mapAnswer;
};
