// The screen services without the in-level screen: the counters live in the current
// progress record and show as one line of text, the workers come from a pool of its
// own, the shop's buttons and the level's handlers are pressed by name, and the goals,
// the results and the transition shade are plain state; the game's own windows, once
// installed (InstallGameWindows), show the results and make the info popups instead.
// Tests and the demo run the simulation on it. Shown on screen, it adds plain text buttons for the tools, the
// shop's bound buttons, the goal lines and the results line, which take no input while
// the quests block it. The quests' bubbles are plain forms pressed by name.
#pragma once

#include "math/Vector3.h"
#include "sim/LevelInfo.h"
#include "sim/ScreenServices.h"
#include "sim/WorkerPool.h"

#include <array>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class cPlainScreenServices final : public iScreenServices,
                                   public iGameScreenService,
                                   public iLevelHudService,
                                   public iBuildingShopService,
                                   public iToolCursorService,
                                   public iPopupService,
                                   public iGoalsService,
                                   public iGameFlowService,
                                   public iQuestScreenService
{
public:
    struct ButtonState
    {
        bool visible = true;
        bool enabled = true;
    };

    // The workers are children of the parent.
    explicit cPlainScreenServices(cGameObject& parent);
    ~cPlainScreenServices() override;
    cPlainScreenServices(const cPlainScreenServices&) = delete;
    cPlainScreenServices& operator=(const cPlainScreenServices&) = delete;

    // The object (a "text" object, or any with a "text" property) that shows the
    // counters from now on; null for none. Written at once.
    void SetCounterText(cGameObject* text);
    // "money M  materials N  workers F/T" of the current record and the worker totals.
    std::string CounterLine() const;

    // Puts the clickable parts under the parent (once; a second call moves nothing): a row of
    // tool buttons, one per available building type then "road", "remove" and "cancel";
    // the shop's bound buttons while visible; the goal lines and the results line. They
    // follow the services' state at every update of the parent's subtree.
    void ShowOnScreen(cGameObject& parent);
    // What a tool button does: a building type of the catalogue makes the cursor carry it
    // and fires "on_build"; "road" and "remove" set their modes; "cancel" drops what the
    // cursor carries and fires "on_cancel_build". False for an unknown name.
    bool PickTool(const std::string& name);
    // The tool buttons' names: the available building types, then the three tools.
    std::vector<std::string> ToolNames() const;
    // "text current/target" for each task of the current record (its text id, localised when it can be).
    std::vector<std::string> GoalLines() const;
    // The line the shown results read as; empty while none are shown.
    std::string ResultsLine() const;

    cWorkerPool& Workers() { return m_workers; }
    cLevel* Level() const { return m_level; }

    // Calls the action bound to the button, as a click would; false when none is
    // bound or the button is hidden or disabled.
    bool Press(const std::string& name);
    bool IsBound(const std::string& name) const;
    // Visible and enabled until set otherwise.
    ButtonState GetButtonState(const std::string& name) const;
    // The building the shop page is open for; null while it is closed. Only compared.
    const cBuilding* ShopBuilding() const { return m_shopBuilding; }
    std::optional<int32_t> LastBuyCost() const { return m_buyCost; }
    std::optional<int32_t> LastRemoveCost() const { return m_removeCost; }
    std::optional<int32_t> LastSellPrice() const { return m_sellPrice; }
    std::optional<int32_t> LastUpgradeMaterialCost() const { return m_upgradeMaterialCost; }
    std::optional<int32_t> LastUpgradeWorkerCost() const { return m_upgradeWorkerCost; }
    std::optional<float> UpgradePopupX() const { return m_upgradePopupX; }
    // The shop's buttons in their row: the fixed ones, then every other bound name.
    std::vector<std::string> ShopButtonNames() const;
    // The popup CopyButtonBox attached to the button; null for none or one deleted since.
    cPopupForm* ButtonHint(const std::string& name) const;

    void SetMode(int32_t mode) { m_mode = mode; }
    void SetCarried(const BuildingConfig* config) { m_carried = config; }
    void SetBox(const cBoundingBox& box) { m_box = box; }
    const cVector3& CarriedCentre() const { return m_carriedCentre; }

    bool IsPaused() const { return m_paused; }
    bool IsEnabled() const { return m_enabled; }
    // Calls the level's handler of that screen event, as the screen would.
    bool FireLevelHandler(const std::string& event);
    bool IsLevelHandlerSet(const std::string& event) const;

    // The results shown, or none; closing calls their handler once.
    const std::optional<cLevelInfo>& Results() const { return m_results; }
    bool CloseResults();
    void SetShadeState(int32_t state) { m_shadeState = state; }
    // The record LevelInfoFor answers for its name.
    void AddLevelInfo(const cLevelInfo& info) { m_levelInfos[info.name] = info; }

    // The tourists still to arrive as last shown.
    int32_t ArrivalsText() const { return m_arrivalsText; }
    int32_t ArrivalsToAnnounce() const { return m_arrivalsToAnnounce; }
    // The shortage warning as the last UpdateMinusState left it.
    bool IsMinusState() const { return m_minusState; }

    // iScreenServices
    iGameScreenService& Screen() override { return *this; }
    iLevelHudService& Hud() override { return *this; }
    iBuildingShopService& Shop() override { return *this; }
    iToolCursorService& ToolCursor() override { return *this; }
    iPopupService& Popups() override { return *this; }
    iGoalsService& Goals() override { return *this; }
    iGameFlowService& Flow() override { return *this; }
    iQuestScreenService& Quests() override
    {
        iQuestScreenService* installed = InstalledQuestScreens();
        return installed ? *installed : *this;
    }

    // iGameScreenService
    bool IsBusy() const override;
    void SetFrozen(bool frozen) override { m_frozen = frozen; }
    void SetLevel(cLevel* level) override { m_level = level; }
    // The page's buttons go with it: a later page binds its own, and a stale "buy" or
    // script button would act on a building no longer shown.
    void LeaveShopPage() override;
    bool GetLineBounds(cBoundingBox&) const override { return false; }
    bool IsFrozen() const override { return m_frozen; }
    void SetPaused(bool paused) override { m_paused = paused; }
    void RefreshCounters() override { WriteCounters(); }
    void ResetPages() override {}
    void ResetLevelState() override { m_completeMark = false; }
    void RefreshPages() override {}
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    void HideScreen() override {}
    void SetLevelHandler(const std::string& event, const cDelegateRef& handler) override;
    void ShowInfoPage(const std::string& page) override { m_infoPage = page; }
    void SetInfoPageProperty(const std::string& page, const std::string& child, const std::string& property,
                             const std::string& value) override;
    void ShowInfoPageChild(const std::string& page, const std::string& child, bool visible) override;
    bool IsOptionsVisible() const override { return m_optionsVisible; }
    void SetOptionsVisible(bool visible) { m_optionsVisible = visible; }
    void CloseOptions() override { m_optionsVisible = false; }
    bool IsLevelCovered() const override { return m_optionsVisible || m_goalsWindowVisible; }
    void SetGoalsWindowVisible(bool visible) { m_goalsWindowVisible = visible; }
    // A document or a minigame over the level: it covers the level (and makes the screen
    // busy) while on screen, and is drawn until it has gone.
    void SetScriptWindow(bool onScreen, bool drawn)
    {
        m_scriptWindowOnScreen = onScreen;
        m_scriptWindowDrawn = drawn;
    }
    bool IsLevelUnderScriptWindow() const override { return m_scriptWindowOnScreen; }
    bool IsScriptWindowDrawn() const override { return m_scriptWindowDrawn; }
    // Counted; answered by FireLevelHandler("on_restart") or ("on_map").
    void OfferRestartOrMap() override { ++m_restartOffers; }
    int RestartOffers() const { return m_restartOffers; }

    // iLevelHudService
    void AddMoney(int32_t amount, bool noText) override;
    void AddMaterials(int32_t amount) override;
    void SetWorkerTotals(int32_t free, int32_t total) override;
    bool SendWorkers(int32_t count, iWorkSite& site) override;
    bool ReturnWorkers(iWorkSite& site) override;
    // On while the people still to come are fewer than the owned hotels' free places,
    // or while a repairable building is broken.
    void UpdateMinusState() override;
    void AddWorkers(int32_t amount) override;
    int32_t GetMedal() const override;
    float MedalTime(int32_t medal) const override;
    void SetMedalTime(int32_t medal, float seconds) override;
    void AddPeople(int32_t amount) override;
    int32_t People() const override { return m_people; }
    void AddHousedTourists(int32_t amount) override;
    int32_t HousedTourists() const override { return m_touristsPresent; }
    void SyncPeople() override;
    void Reset() override;
    void AddIncome(int32_t amount) override;
    void SetIncomeText() override {}
    int32_t Income() const override { return m_income; }
    void ClearIncome() override { m_income = 0; }
    void SetBagText(int32_t waiting) override { m_arrivalsText = waiting; }
    void ClearArrivalsToAnnounce() override { m_arrivalsToAnnounce = 0; }

    // iBuildingShopService
    void Open(cBuilding& building) override { m_shopBuilding = &building; }
    bool HideSections(cBuilding& building) override;
    void UpdatePage() override {}
    void BindButton(const std::string& name, const cDelegateRef& action) override;
    void SetButtonState(const std::string& name, bool visible, bool enabled) override;
    void ShowBuyCost(int32_t price) override { m_buyCost = price; }
    void ShowRemoveCost(int32_t materials) override { m_removeCost = materials; }
    void ShowSellPrice(int32_t price) override { m_sellPrice = price; }
    void SetUpgradeMaterialCost(int32_t materials) override { m_upgradeMaterialCost = materials; }
    void SetUpgradeWorkerCost(int32_t workers) override { m_upgradeWorkerCost = workers; }
    void SetUpgradePopupX(float x) override { m_upgradePopupX = x; }
    void CopyButtonBox(const std::string& name, cPopupForm& popup) override;

    // iToolCursorService
    int32_t Mode() const override { return m_mode; }
    const BuildingConfig* Carried() const override { return m_carried; }
    void Cancel() override;
    void MoveCarried(const cVector3& point) override { m_carriedCentre = point; }
    cBoundingBox Box() const override { return m_box; }

    // iGoalsService: a plain goals window is never shown, so it counts as closed at once.
    void OpenWithCallback(const cDelegateRef& onClosed) override { InvokeDelegate(onClosed, 1); }
    void SetTask(const std::string& id, const std::string& text, int32_t target, int32_t kind,
                 const std::string& argument) override;
    void SetTaskProgress(const std::string& id, int32_t value) override;
    bool IsComplete() const override;
    void ForceComplete() override { m_completeMark = true; }
    void ShowRewards() override {}

    // iGameFlowService
    void ShowResults(const cLevelInfo& info, const cDelegateRef& onClose) override;
    int32_t ShadeState() const override { return m_shadeState; }
    void ShowShade() override;
    void HideShade() override;
    cLevelInfo LevelInfoFor(const std::string& name) const override;

    // iPopupService
    cPopupForm* MakeBuyPopup(const std::string& name, cGameObject& owner) override;
    void SetCost(cPopupForm& popup, int32_t amount) override;
    // Made from the scene "repair_popup": its text "w" shows the workers, "m" the materials.
    cPopupForm* MakeRepairPopup(const std::string& name, cGameObject& owner) override;
    // The font of "m" is "31" while the record's level materials fall short, else "29".
    void SetRepairCost(cPopupForm& popup, int32_t materials) override;
    void SetText(cPopupForm& popup, int32_t value) override;
    cPopupForm* MakeHotelInfoPopup(const std::string& name, cHotel& hotel) override;
    // Texts of the descendants "level_1".."level_3" (shown up to the level), "income",
    // "price" and "tourists".
    void FillHotelInfoPopup(cPopupForm& popup, const cHotel& hotel) override;
    cPopupForm* MakeBuildingInfoPopup(const std::string& name, cGameObject& owner) override;
    void FillBuildingInfoPopup(cPopupForm& popup, const std::string& name, int32_t upgradeLevel, int32_t currentIncome,
                               int32_t fullIncome) override;

    // The info page shown last; empty before any.
    const std::string& InfoPage() const { return m_infoPage; }
    // What the page's child was given last, by "child.property" (visibility as
    // "child.visible", "1" or "0"); empty when never given.
    std::string InfoPageValue(const std::string& page, const std::string& key) const;

    // iQuestScreenService: no panel, map or story dialog unless set; the bubbles are
    // plain ones (cPlainMessageBubble) and a helper bubble shows where it is.
    cMessageBubble* MakeMessageBubble(const std::string& sceneName) override;
    std::string CharacterSide(const std::string& character) const override;
    void ShowHelperBubble(cGameForm& form, const std::string& character) override;
    void ArrangeCharacters() override {}
    bool IsPanelVisible() const override { return m_panelVisible; }
    bool IsMapVisible() const override { return m_mapVisible; }
    bool IsStoryDialogOpen() const override { return m_storyDialogOpen; }
    void HideHoverHint() override {}
    void CloseScriptWindows() override {}
    void SetPanelVisible(bool visible) { m_panelVisible = visible; }
    void SetMapVisible(bool visible) { m_mapVisible = visible; }
    void SetStoryDialogOpen(bool open) { m_storyDialogOpen = open; }
    // The side CharacterSide answers for the character: "_r" or "_l".
    void SetCharacterSide(const std::string& character, const std::string& side) { m_sides[character] = side; }
    // A hint controller made under the services' parent at the first call; it goes with
    // the services.
    cGameObject* HintParent() override;

private:
    void OnWorkerTotals(int32_t total, int32_t busy);
    void WriteCounters();

    cWorkerPool m_workers;
    int32_t m_workersFree = 0;
    int32_t m_workersTotal = 0;
    // The text object by its script id, so that one deleted meanwhile is not written.
    int32_t m_counterTextId = 0;
    bool m_frozen = false;
    cLevel* m_level = nullptr;
    std::map<std::string, cDelegateRef> m_actions;
    std::map<std::string, ButtonState> m_buttonStates;
    const cBuilding* m_shopBuilding = nullptr;
    std::optional<int32_t> m_buyCost;
    std::optional<int32_t> m_removeCost;
    std::optional<int32_t> m_sellPrice;
    std::optional<int32_t> m_upgradeMaterialCost;
    std::optional<int32_t> m_upgradeWorkerCost;
    std::optional<float> m_upgradePopupX;
    int32_t m_mode = MODE_NONE;
    const BuildingConfig* m_carried = nullptr;
    cBoundingBox m_box;
    cVector3 m_carriedCentre;
    bool m_paused = false;
    bool m_enabled = true;
    bool m_optionsVisible = false;
    bool m_goalsWindowVisible = false;
    bool m_scriptWindowOnScreen = false;
    bool m_scriptWindowDrawn = false;
    int m_restartOffers = 0;
    std::map<std::string, cDelegateRef> m_levelHandlers;
    // Gold, silver, bronze.
    std::array<float, 3> m_medalTimes{};
    int32_t m_people = 0;
    int32_t m_touristsPresent = 0;
    int32_t m_income = 0;
    bool m_completeMark = false;
    std::optional<cLevelInfo> m_results;
    cDelegateRef m_resultsClosed;
    int32_t m_shadeState = 0;
    std::map<std::string, cLevelInfo> m_levelInfos;
    std::string m_infoPage;
    std::map<std::string, std::map<std::string, std::string>> m_infoPageValues;
    // The on-screen parts by their script id, so that ones deleted with the scene are left alone.
    int32_t m_panelId = 0;
    bool m_panelVisible = false;
    bool m_mapVisible = false;
    bool m_storyDialogOpen = false;
    std::map<std::string, std::string> m_sides;
    int32_t m_arrivalsText = 0;
    int32_t m_arrivalsToAnnounce = 0;
    bool m_minusState = false;
    // By script id, as the scene may delete them: the parent, its hint controller and
    // the hint popup of each shop button.
    int32_t m_parentId = 0;
    int32_t m_hintParentId = 0;
    std::map<std::string, int32_t> m_buttonHints;
};
