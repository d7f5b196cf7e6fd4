/*
 * Keeps three process-wide pointers to what the running game installed, and one inert object that
 * answers when no screen services are set. ScreenServices() chooses between the installed set and
 * the inert one at each call, so a reference kept from before an install still names the earlier
 * set. The quest screens are installed separately and take over the inert set's Quests() as well.
 * The game windows have no inert counterpart, so their getter can return null. The file ends with
 * the conversion from HUD medals to record results.
 */
#include "sim/ScreenServices.h"

#include "framework/GameForm.h"
#include "sim/LevelInfo.h"

namespace {

// Answers for a simulation without screens: nothing busy, nothing sent, nothing shown.
class cInertScreenServices final : public iScreenServices,
                                   iGameScreenService,
                                   iLevelHudService,
                                   iBuildingShopService,
                                   iToolCursorService,
                                   iPopupService,
                                   iGoalsService,
                                   iGameFlowService,
                                   iQuestScreenService
{
public:
    // The part interfaces are private bases, so code outside the class can get to them only
    // through these accessors. One object can play every part because it has no data members.
    iGameScreenService& Screen() override { return *this; }
    iLevelHudService& Hud() override { return *this; }
    iBuildingShopService& Shop() override { return *this; }
    iToolCursorService& ToolCursor() override { return *this; }
    iPopupService& Popups() override { return *this; }
    iGoalsService& Goals() override { return *this; }
    iGameFlowService& Flow() override { return *this; }
    // Looked up at each call, so installing or removing quest screens takes effect at once, even
    // while no other screens are installed.
    iQuestScreenService& Quests() override
    {
        iQuestScreenService* installed = InstalledQuestScreens();
        return installed ? *installed : *this;
    }

private:
    // The answers are private because callers reach them through the interface references above.
    bool IsBusy() const override { return false; }
    void SetFrozen(bool) override {}
    void SetLevel(cLevel*) override {}
    void LeaveShopPage() override {}
    // The box is left as the caller passed it, so its content means nothing after false.
    bool GetLineBounds(cBoundingBox&) const override { return false; }
    bool IsFrozen() const override { return false; }
    void SetPaused(bool) override {}
    void RefreshCounters() override {}
    void ResetPages() override {}
    void ResetLevelState() override {}
    void RefreshPages() override {}
    void SetEnabled(bool) override {}
    void HideScreen() override {}
    void SetLevelHandler(const std::string&, const cDelegateRef&) override {}
    void ShowInfoPage(const std::string&) override {}
    void SetInfoPageProperty(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void ShowInfoPageChild(const std::string&, const std::string&, bool) override {}

    void AddMoney(int32_t, bool) override {}
    void AddMaterials(int32_t) override {}
    void SetWorkerTotals(int32_t, int32_t) override {}
    // False tells the caller that no worker is on the way; the site is neither changed nor
    // remembered.
    bool SendWorkers(int32_t, iWorkSite&) override { return false; }
    bool ReturnWorkers(iWorkSite&) override { return false; }
    void UpdateMinusState() override {}
    void AddWorkers(int32_t) override {}
    int32_t GetMedal() const override { return MEDAL_NONE; }
    float MedalTime(int32_t) const override { return 0.0f; }
    void SetMedalTime(int32_t, float) override {}
    void AddPeople(int32_t) override {}
    // AddPeople discards its amount, so this stays 0 whatever was added; tourists and income
    // behave the same way.
    int32_t People() const override { return 0; }
    void AddHousedTourists(int32_t) override {}
    int32_t HousedTourists() const override { return 0; }
    void SyncPeople() override {}
    void Reset() override {}
    void AddIncome(int32_t) override {}
    void SetIncomeText() override {}
    int32_t Income() const override { return 0; }
    void ClearIncome() override {}
    void SetBagText(int32_t) override {}
    void ClearArrivalsToAnnounce() override {}

    void Open(cBuilding&) override {}
    bool HideSections(cBuilding&) override { return false; }
    void UpdatePage() override {}
    void BindButton(const std::string&, const cDelegateRef&) override {}
    void SetButtonState(const std::string&, bool, bool) override {}
    void ShowBuyCost(int32_t) override {}
    void ShowRemoveCost(int32_t) override {}
    void ShowSellPrice(int32_t) override {}
    void SetUpgradeMaterialCost(int32_t) override {}
    void SetUpgradeWorkerCost(int32_t) override {}
    void SetUpgradePopupX(float) override {}
    void CopyButtonBox(const std::string&, cPopupForm&) override {}

    int32_t Mode() const override { return MODE_NONE; }
    // Agrees with MODE_NONE: no building is in hand, so the pointer has to be checked before use.
    const BuildingConfig* Carried() const override { return nullptr; }
    void Cancel() override {}
    void MoveCarried(const cVector3&) override {}
    cBoundingBox Box() const override { return {}; }

    // No window to wait for: closed at once, so that a level without one still starts.
    void OpenWithCallback(const cDelegateRef& onClosed) override { InvokeDelegate(onClosed, 1); }
    void SetTask(const std::string&, const std::string&, int32_t, int32_t, const std::string&) override {}
    void SetTaskProgress(const std::string&, int32_t) override {}
    // Stays false even after ForceComplete, since nothing is stored.
    bool IsComplete() const override { return false; }
    void ForceComplete() override {}
    void ShowRewards() override {}

    // The handler is dropped without being called, unlike the one given to OpenWithCallback.
    void ShowResults(const cLevelInfo&, const cDelegateRef&) override {}
    int32_t ShadeState() const override { return cGameForm::STATE_HIDDEN; }
    void ShowShade() override {}
    void HideShade() override {}
    cLevelInfo LevelInfoFor(const std::string&) const override { return {}; }

    // Null is also the interface's answer for a missing scene, so one check in the caller covers
    // both cases. SetCost and the other fillers take references, so that check has to come before
    // them.
    cPopupForm* MakeBuyPopup(const std::string&, cGameObject&) override { return nullptr; }
    void SetCost(cPopupForm&, int32_t) override {}
    cPopupForm* MakeRepairPopup(const std::string&, cGameObject&) override { return nullptr; }
    void SetRepairCost(cPopupForm&, int32_t) override {}
    void SetText(cPopupForm&, int32_t) override {}

    cMessageBubble* MakeMessageBubble(const std::string&) override { return nullptr; }
    // An empty side is the interface's answer for a character not on the panel.
    std::string CharacterSide(const std::string&) const override { return {}; }
    void ShowHelperBubble(cGameForm&, const std::string&) override {}
    void ArrangeCharacters() override {}
    bool IsPanelVisible() const override { return false; }
    bool IsMapVisible() const override { return false; }
    bool IsStoryDialogOpen() const override { return false; }
    void HideHoverHint() override {}
    void CloseScriptWindows() override {}
    cPopupForm* MakeHotelInfoPopup(const std::string&, cHotel&) override { return nullptr; }
    void FillHotelInfoPopup(cPopupForm&, const cHotel&) override {}
    cGameObject* HintParent() override { return nullptr; }
    cPopupForm* MakeBuildingInfoPopup(const std::string&, cGameObject&) override { return nullptr; }
    void FillBuildingInfoPopup(cPopupForm&, const std::string&, int32_t, int32_t, int32_t) override {}
};

cInertScreenServices sInertScreenServices;
// These pointers own nothing: whoever installs an object must keep it alive until it is replaced
// or null is installed.
iScreenServices* sInstalledScreenServices = nullptr;
iQuestScreenService* sInstalledQuestScreens = nullptr;
iGameWindowService* sInstalledGameWindows = nullptr;

} // namespace

iScreenServices& ScreenServices()
{
    return sInstalledScreenServices ? *sInstalledScreenServices : sInertScreenServices;
}

// Gives the inert set even while another one is installed.
iScreenServices& InertScreenServices()
{
    return sInertScreenServices;
}

// Only overwrites the pointer. Putting an earlier set back is the work of cScopedInstall, which
// reads the installed pointer before it calls this.
void InstallScreenServices(iScreenServices* services)
{
    sInstalledScreenServices = services;
}

// Returns the bare pointer rather than falling back to the inert set, so that a scope can save
// null and later restore exactly that. It is a template argument of cScopedScreenServices, so its
// signature must match the one expected there.
iScreenServices* InstalledScreenServices()
{
    return sInstalledScreenServices;
}

void InstallQuestScreens(iQuestScreenService* quests)
{
    sInstalledQuestScreens = quests;
}

iQuestScreenService* InstalledQuestScreens()
{
    return sInstalledQuestScreens;
}

void InstallGameWindows(iGameWindowService* windows)
{
    sInstalledGameWindows = windows;
}

// Null means no game windows are installed, so callers must check before using it.
iGameWindowService* InstalledGameWindows()
{
    return sInstalledGameWindows;
}

// The two scales run in opposite directions, so a cast would not do: gold is medal 1 but the
// highest result, while bronze is medal 3 and the lowest result of the three.
int32_t ResultOfMedal(int32_t medal)
{
    switch (medal) {
    case iLevelHudService::MEDAL_GOLD:
        return cLevelInfo::RESULT_GOLD;
    case iLevelHudService::MEDAL_SILVER:
        return cLevelInfo::RESULT_SILVER;
    case iLevelHudService::MEDAL_BRONZE:
        return cLevelInfo::RESULT_BRONZE;
    // Takes MEDAL_NONE and any number outside the enum, so an unexpected value counts as a finish
    // without a medal.
    default:
        return cLevelInfo::RESULT_COMMON;
    }
}
