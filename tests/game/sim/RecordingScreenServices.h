// Plain screen services that write one line per call into a log, e.g.
// "hud.AddMoney 500 0" or "shop.BindButton sell", and then do what the plain
// services do. Installed while they live.
#pragma once

#include "framework/PopupForm.h"
#include "sim/Building.h"
#include "sim/BuildingConfig.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "support/PlainScreenServices.h"

#include <string>
#include <vector>

// One object stands behind all the service interfaces, so calls made through different ones end up
// in a single log in the order they were made. A logging method writes its line before it passes
// the call on; answers come from the plain services, apart from two shop queries that tests set
// themselves.
class cRecordingScreenServices final : public iScreenServices,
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
    // The plain services are built first, so they are ready to take calls by the time this object
    // is installed.
    explicit cRecordingScreenServices(cGameObject& parent) : m_plain(parent), m_installed(this) {}
    // The installation holds this object's address, so a copy would not be the one installed.
    cRecordingScreenServices(const cRecordingScreenServices&) = delete;
    cRecordingScreenServices& operator=(const cRecordingScreenServices&) = delete;

    // Calls made through this go past the log. Tests use it to set up a state, such as a visible
    // map, without adding lines.
    cPlainScreenServices& Plain() { return m_plain; }

    // Each accessor returns this same object and not the plain one; returning m_plain's service
    // here would take its calls out of the log.
    iGameScreenService& Screen() override { return *this; }
    iLevelHudService& Hud() override { return *this; }
    iBuildingShopService& Shop() override { return *this; }
    iToolCursorService& ToolCursor() override { return *this; }
    iPopupService& Popups() override { return *this; }
    iGoalsService& Goals() override { return *this; }
    iGameFlowService& Flow() override { return *this; }
    iQuestScreenService& Quests() override { return *this; }

    // The const queries write no line, here and below, so asking for a state does not disturb a
    // comparison of the whole log.
    bool IsBusy() const override { return m_plain.IsBusy(); }
    // Flags are written as digits, so freezing gives "screen.SetFrozen 1".
    void SetFrozen(bool paused) override
    {
        Log("screen.SetFrozen " + Flag(paused));
        m_plain.SetFrozen(paused);
    }
    // The level may be null. It is then logged as "null" and passed on as null, so clearing the
    // level can be told from setting one.
    void SetLevel(cLevel* level) override
    {
        Log("screen.SetLevel " + (level ? level->GetName() : std::string("null")));
        m_plain.SetLevel(level);
    }
    void LeaveShopPage() override
    {
        Log("screen.LeaveShopPage");
        m_plain.LeaveShopPage();
    }
    // The box is filled by the plain services, and the result tells whether there is one.
    bool GetLineBounds(cBoundingBox& box) const override { return m_plain.GetLineBounds(box); }
    bool IsFrozen() const override { return m_plain.IsFrozen(); }
    void SetPaused(bool on) override
    {
        Log("screen.SetPaused " + Flag(on));
        m_plain.SetPaused(on);
    }
    void RefreshCounters() override
    {
        Log("screen.RefreshCounters");
        m_plain.RefreshCounters();
    }
    void ResetPages() override
    {
        Log("screen.ResetPages");
        m_plain.ResetPages();
    }
    void ResetLevelState() override
    {
        Log("screen.ResetLevelState");
        m_plain.ResetLevelState();
    }
    void RefreshPages() override
    {
        Log("screen.RefreshPages");
        m_plain.RefreshPages();
    }
    void SetEnabled(bool enabled) override
    {
        Log("screen.SetEnabled " + Flag(enabled));
        m_plain.SetEnabled(enabled);
    }
    void HideScreen() override
    {
        Log("screen.HideScreen");
        m_plain.HideScreen();
    }
    // A delegate has no readable form, so only whether it is set is logged: 1 for a handler, 0 for
    // an empty one. That keeps setting and clearing apart.
    void SetLevelHandler(const std::string& event, const cDelegateRef& handler) override
    {
        Log("screen.SetLevelHandler " + event + " " + Flag(bool(handler)));
        m_plain.SetLevelHandler(event, handler);
    }

    void ShowInfoPage(const std::string& page) override
    {
        Log("screen.ShowInfoPage " + page);
        m_plain.ShowInfoPage(page);
    }
    // Child and property are joined by a dot and the value comes last, as in
    // "screen.SetInfoPageProperty page child.text value". An empty value leaves a space at the end
    // of the line.
    void SetInfoPageProperty(const std::string& page, const std::string& child, const std::string& property,
                             const std::string& value) override
    {
        Log("screen.SetInfoPageProperty " + page + " " + child + "." + property + " " + value);
        m_plain.SetInfoPageProperty(page, child, property, value);
    }
    // The flag comes last: 1 shows the child, 0 hides it.
    void ShowInfoPageChild(const std::string& page, const std::string& child, bool visible) override
    {
        Log("screen.ShowInfoPageChild " + page + " " + child + " " + Flag(visible));
        m_plain.ShowInfoPageChild(page, child, visible);
    }
    bool IsOptionsVisible() const override { return m_plain.IsOptionsVisible(); }
    bool IsLevelCovered() const override { return m_plain.IsLevelCovered(); }
    bool IsLevelUnderScriptWindow() const override { return m_plain.IsLevelUnderScriptWindow(); }
    bool IsScriptWindowDrawn() const override { return m_plain.IsScriptWindowDrawn(); }
    void OfferRestartOrMap() override
    {
        Log("screen.OfferRestartOrMap");
        m_plain.OfferRestartOrMap();
    }
    void CloseOptions() override
    {
        Log("screen.CloseOptions");
        m_plain.CloseOptions();
    }

    // The second number is noText as given, so 0 means the text is wanted. A negative amount keeps
    // its sign.
    void AddMoney(int32_t amount, bool noText) override
    {
        Log("hud.AddMoney " + std::to_string(amount) + " " + Flag(noText));
        m_plain.AddMoney(amount, noText);
    }
    void AddMaterials(int32_t amount) override
    {
        Log("hud.AddMaterials " + std::to_string(amount));
        m_plain.AddMaterials(amount);
    }
    // The free workers come first, then the total: two free out of four is "hud.SetWorkerTotals 2
    // 4".
    void SetWorkerTotals(int32_t free, int32_t total) override
    {
        Log("hud.SetWorkerTotals " + std::to_string(free) + " " + std::to_string(total));
        m_plain.SetWorkerTotals(free, total);
    }
    // The line records the request, not the outcome: it is written even when the plain services
    // then return false.
    bool SendWorkers(int32_t count, iWorkSite& site) override
    {
        Log("hud.SendWorkers " + std::to_string(count) + " " + SiteName(site));
        return m_plain.SendWorkers(count, site);
    }
    // As with SendWorkers, the line says nothing about the result, which has to be checked on its
    // own.
    bool ReturnWorkers(iWorkSite& site) override
    {
        Log("hud.ReturnWorkers " + SiteName(site));
        return m_plain.ReturnWorkers(site);
    }
    void UpdateMinusState() override
    {
        Log("hud.UpdateMinusState");
        m_plain.UpdateMinusState();
    }
    void AddWorkers(int32_t amount) override
    {
        Log("hud.AddWorkers " + std::to_string(amount));
        m_plain.AddWorkers(amount);
    }
    int32_t GetMedal() const override { return m_plain.GetMedal(); }
    float MedalTime(int32_t medal) const override { return m_plain.MedalTime(medal); }
    // Changes a value but writes no line, so a test has to read it back through MedalTime.
    void SetMedalTime(int32_t medal, float seconds) override { m_plain.SetMedalTime(medal, seconds); }
    void AddPeople(int32_t amount) override
    {
        Log("hud.AddPeople " + std::to_string(amount));
        m_plain.AddPeople(amount);
    }
    int32_t People() const override { return m_plain.People(); }
    // Logged under its own name, apart from AddPeople, because the two counts are kept and read
    // separately.
    void AddHousedTourists(int32_t amount) override
    {
        Log("hud.AddHousedTourists " + std::to_string(amount));
        m_plain.AddHousedTourists(amount);
    }
    int32_t HousedTourists() const override { return m_plain.HousedTourists(); }
    void SyncPeople() override
    {
        Log("hud.SyncPeople");
        m_plain.SyncPeople();
    }
    void Reset() override
    {
        Log("hud.Reset");
        m_plain.Reset();
    }
    // The income calls change state without a line. Tests that care about them compare Income()
    // instead of the log.
    void AddIncome(int32_t amount) override { m_plain.AddIncome(amount); }
    void SetIncomeText() override { m_plain.SetIncomeText(); }
    int32_t Income() const override { return m_plain.Income(); }
    void ClearIncome() override { m_plain.ClearIncome(); }
    void SetBagText(int32_t waiting) override
    {
        Log("hud.SetBagText " + std::to_string(waiting));
        m_plain.SetBagText(waiting);
    }
    void ClearArrivalsToAnnounce() override
    {
        Log("hud.ClearArrivalsToAnnounce");
        m_plain.ClearArrivalsToAnnounce();
    }

    // The building is logged by its object name, so tests should give buildings different names if
    // they need to tell them apart.
    void Open(cBuilding& building) override
    {
        Log("shop.Open " + building.GetName());
        m_plain.Open(building);
    }
    // The result is the plain shop's own; the line appears whichever it is.
    bool HideSections(cBuilding& building) override
    {
        Log("shop.HideSections " + building.GetName());
        return m_plain.HideSections(building);
    }
    void UpdatePage() override
    {
        Log("shop.UpdatePage");
        m_plain.UpdatePage();
    }
    // Only the button's name is logged. Unlike SetLevelHandler, the line does not show whether the
    // action is set or empty.
    void BindButton(const std::string& name, const cDelegateRef& action) override
    {
        Log("shop.BindButton " + name);
        m_plain.BindButton(name, action);
    }
    // Visible comes before enabled, so "shop.SetButtonState sell 1 0" is a button that is shown
    // but cannot be used.
    void SetButtonState(const std::string& name, bool visible, bool enabled) override
    {
        Log("shop.SetButtonState " + name + " " + Flag(visible) + " " + Flag(enabled));
        m_plain.SetButtonState(name, visible, enabled);
    }
    void ShowBuyCost(int32_t price) override
    {
        Log("shop.ShowBuyCost " + std::to_string(price));
        m_plain.ShowBuyCost(price);
    }
    void ShowRemoveCost(int32_t materials) override
    {
        Log("shop.ShowRemoveCost " + std::to_string(materials));
        m_plain.ShowRemoveCost(materials);
    }
    void ShowSellPrice(int32_t price) override
    {
        Log("shop.ShowSellPrice " + std::to_string(price));
        m_plain.ShowSellPrice(price);
    }
    void SetUpgradeMaterialCost(int32_t materials) override
    {
        Log("shop.SetUpgradeMaterialCost " + std::to_string(materials));
        m_plain.SetUpgradeMaterialCost(materials);
    }
    void SetUpgradeWorkerCost(int32_t workers) override
    {
        Log("shop.SetUpgradeWorkerCost " + std::to_string(workers));
        m_plain.SetUpgradeWorkerCost(workers);
    }
    // Passed on without a line, so a log comparison does not depend on a screen position.
    void SetUpgradePopupX(float x) override { m_plain.SetUpgradePopupX(x); }
    // The button's name comes first, then the popup that receives its box.
    void CopyButtonBox(const std::string& name, cPopupForm& popup) override
    {
        Log("shop.CopyButtonBox " + name + " " + popup.GetName());
        m_plain.CopyButtonBox(name, popup);
    }
    // These two queries answer from the public fields below and not from the plain shop, so a test
    // can put the mouse over the shop or show its build part without any real page.
    bool IsUnderMouse() const override { return shopUnderMouse; }
    bool IsBuildVisible() const override { return shopBuildVisible; }

    // What the cursor holds and where it is are questions only, so they leave no line.
    int32_t Mode() const override { return m_plain.Mode(); }
    const BuildingConfig* Carried() const override { return m_plain.Carried(); }
    // Written even when nothing is carried, as the line only says that the call was made.
    void Cancel() override
    {
        Log("cursor.Cancel");
        m_plain.Cancel();
    }
    // Not logged, as it only moves what is carried to a new point.
    void MoveCarried(const cVector3& point) override { m_plain.MoveCarried(point); }
    cBoundingBox Box() const override { return m_plain.Box(); }

    // The callback is handed on and not called here; when it runs is up to the plain goals.
    void OpenWithCallback(const cDelegateRef& onClosed) override
    {
        Log("goals.OpenWithCallback");
        m_plain.OpenWithCallback(onClosed);
    }
    // Only the id is logged. A test for the text, target, kind or argument has to look at the
    // state of the plain goals.
    void SetTask(const std::string& id, const std::string& text, int32_t target, int32_t kind,
                 const std::string& argument) override
    {
        Log("goals.SetTask " + id);
        m_plain.SetTask(id, text, target, kind, argument);
    }
    // The value is the progress as given, after the id: "goals.SetTaskProgress goal 2".
    void SetTaskProgress(const std::string& id, int32_t value) override
    {
        Log("goals.SetTaskProgress " + id + " " + std::to_string(value));
        m_plain.SetTaskProgress(id, value);
    }
    bool IsComplete() const override { return m_plain.IsComplete(); }
    void ForceComplete() override
    {
        Log("goals.ForceComplete");
        m_plain.ForceComplete();
    }
    void ShowRewards() override
    {
        Log("goals.ShowRewards");
        m_plain.ShowRewards();
    }

    // Of the level's data only the name is logged, while the whole record and the close callback
    // are passed on.
    void ShowResults(const cLevelInfo& info, const cDelegateRef& onClose) override
    {
        Log("flow.ShowResults " + info.name);
        m_plain.ShowResults(info, onClose);
    }
    int32_t ShadeState() const override { return m_plain.ShadeState(); }
    void ShowShade() override
    {
        Log("flow.ShowShade");
        m_plain.ShowShade();
    }
    void HideShade() override
    {
        Log("flow.HideShade");
        m_plain.HideShade();
    }
    cLevelInfo LevelInfoFor(const std::string& name) const override { return m_plain.LevelInfoFor(name); }

    // The new popup's name comes first, then its owner's. The pointer is the plain services' own
    // result, and no copy of it is kept here.
    cPopupForm* MakeBuyPopup(const std::string& name, cGameObject& owner) override
    {
        Log("popups.MakeBuyPopup " + name + " " + owner.GetName());
        return m_plain.MakeBuyPopup(name, owner);
    }
    // The popup is named by its object name, so the line can be matched with the one written when
    // it was made.
    void SetCost(cPopupForm& popup, int32_t amount) override
    {
        Log("popups.SetCost " + popup.GetName() + " " + std::to_string(amount));
        m_plain.SetCost(popup, amount);
    }
    cPopupForm* MakeRepairPopup(const std::string& name, cGameObject& owner) override
    {
        Log("popups.MakeRepairPopup " + name + " " + owner.GetName());
        return m_plain.MakeRepairPopup(name, owner);
    }
    void SetRepairCost(cPopupForm& popup, int32_t materials) override
    {
        Log("popups.SetRepairCost " + popup.GetName() + " " + std::to_string(materials));
        m_plain.SetRepairCost(popup, materials);
    }
    void SetText(cPopupForm& popup, int32_t value) override
    {
        Log("popups.SetText " + popup.GetName() + " " + std::to_string(value));
        m_plain.SetText(popup, value);
    }
    cPopupForm* MakeBuildingInfoPopup(const std::string& name, cGameObject& owner) override
    {
        Log("popups.MakeBuildingInfoPopup " + name + " " + owner.GetName());
        return m_plain.MakeBuildingInfoPopup(name, owner);
    }
    // The line holds the name passed in, not the popup's own. After it come the upgrade level, the
    // current income and the full income, as in "popups.FillBuildingInfoPopup kiosk 2 150 300".
    void FillBuildingInfoPopup(cPopupForm& popup, const std::string& name, int32_t upgradeLevel,
                               int32_t currentIncome, int32_t fullIncome) override
    {
        Log("popups.FillBuildingInfoPopup " + name + " " + std::to_string(upgradeLevel) + " " +
            std::to_string(currentIncome) + " " + std::to_string(fullIncome));
        m_plain.FillBuildingInfoPopup(popup, name, upgradeLevel, currentIncome, fullIncome);
    }
    cPopupForm* MakeHotelInfoPopup(const std::string& name, cHotel& hotel) override
    {
        Log("popups.MakeHotelInfoPopup " + name + " " + hotel.GetName());
        return m_plain.MakeHotelInfoPopup(name, hotel);
    }
    // None of the hotel's figures are logged, only which popup was filled.
    void FillHotelInfoPopup(cPopupForm& popup, const cHotel& hotel) override
    {
        Log("popups.FillHotelInfoPopup " + popup.GetName());
        m_plain.FillHotelInfoPopup(popup, hotel);
    }

    // Written before the bubble is made, so the request is recorded whatever pointer comes back.
    cMessageBubble* MakeMessageBubble(const std::string& sceneName) override
    {
        Log("quests.MakeMessageBubble " + sceneName);
        return m_plain.MakeMessageBubble(sceneName);
    }
    std::string CharacterSide(const std::string& character) const override { return m_plain.CharacterSide(character); }
    // The form's name comes first and the character second, as in "quests.ShowHelperBubble talk_r
    // guide".
    void ShowHelperBubble(cGameForm& form, const std::string& character) override
    {
        Log("quests.ShowHelperBubble " + form.GetName() + " " + character);
        m_plain.ShowHelperBubble(form, character);
    }
    // One line for each call, with nothing merged, so tests can count how often a script causes a
    // new arrangement.
    void ArrangeCharacters() override
    {
        Log("quests.ArrangeCharacters");
        m_plain.ArrangeCharacters();
    }
    bool IsPanelVisible() const override { return m_plain.IsPanelVisible(); }
    bool IsMapVisible() const override { return m_plain.IsMapVisible(); }
    bool IsStoryDialogOpen() const override { return m_plain.IsStoryDialogOpen(); }
    void HideHoverHint() override
    {
        Log("quests.HideHoverHint");
        m_plain.HideHoverHint();
    }
    void CloseScriptWindows() override
    {
        Log("quests.CloseScriptWindows");
        m_plain.CloseScriptWindows();
    }
    // Not const, but still only a query, so it writes no line.
    cGameObject* HintParent() override { return m_plain.HintParent(); }

    // Grows with every logged call until a test clears it. Clear it right before the step under
    // test when comparing the whole list, since setting up may have logged lines already.
    std::vector<std::string> log;
    // Both are false at first: the mouse is off the shop and its build part is hidden until a test
    // says otherwise.
    bool shopUnderMouse = false;
    bool shopBuildVisible = false;

private:
    static std::string Flag(bool on) { return on ? "1" : "0"; }
    // A work site is logged under the name of its building's field object, so two sites of one
    // building give the same name.
    static std::string SiteName(iWorkSite& site) { return site.SiteBuilding().FieldObject().GetName(); }
    // Not const, which is why the const queries above cannot log.
    void Log(std::string line) { log.push_back(std::move(line)); }

    cPlainScreenServices m_plain;
    // Declared after m_plain, so it is built last and destroyed first: while this object is
    // installed, the plain services behind it exist. Swapping the two members would break that.
    const cScopedScreenServices m_installed;
};
