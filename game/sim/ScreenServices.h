// What the simulation asks of the in-level screen: one narrow interface per
// screen part, reached through one process-wide pointer that a running level's
// session installs. The screens implement them; tests run on plain ones. While none
// is installed an inert one answers (nothing busy, no workers sent).
#pragma once

#include "core/Delegate.h"

#include "math/BoundingBox.h"

#include <cstddef>
#include <cstdint>
#include <string>

class cBuilding;
class cGameForm;
class cGameObject;
class cHotel;
class cLevel;
class cLevelInfo;
class cMessageBubble;
class cPopupForm;
class iWorkSite;
struct BuildingConfig;
struct cVector3;

// The in-level screen itself.
class iGameScreenService
{
public:
    virtual ~iGameScreenService() = default;
    // Frozen, paused, or an options, goals or transition window, a minigame or a document shown.
    virtual bool IsBusy() const = 0;
    // The freeze flag: set while the level opens, cleared by the player's actions.
    virtual void SetFrozen(bool frozen) = 0;
    // The level the screen shows; null when it goes.
    virtual void SetLevel(cLevel* level) = 0;
    // Back from the shop's building page to the page shown before it.
    virtual void LeaveShopPage() = 0;
    // The world box of the screen's bottom line; false when the screen has none.
    virtual bool GetLineBounds(cBoundingBox& box) const = 0;
    virtual bool IsFrozen() const = 0;
    // Stops the income animation where it is and sets the pause flag, which makes the screen busy.
    virtual void SetPaused(bool paused) = 0;
    // Resets the pending counters and shows the record's money, workers, materials and tourists.
    virtual void RefreshCounters() = 0;
    // The first page opened, the others closed.
    virtual void ResetPages() = 0;
    // The level state of the counters, the goals and the pending lists cleared; pages hidden.
    virtual void ResetLevelState() = 0;
    virtual void RefreshPages() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void HideScreen() = 0;
    // The level's handlers of the screen's "on_build", "on_cancel_build" and of its
    // options window's "on_restart" and "on_map"; an empty reference clears one.
    virtual void SetLevelHandler(const std::string& event, const cDelegateRef& handler) = 0;
    // The info page of a building family ("income", "rating", "support") made visible.
    virtual void ShowInfoPage(const std::string& page) = 0;
    // A property of the page's child; a child the page lacks is skipped.
    virtual void SetInfoPageProperty(const std::string& page, const std::string& child, const std::string& property,
                                     const std::string& value) = 0;
    virtual void ShowInfoPageChild(const std::string& page, const std::string& child, bool visible) = 0;
    // The in-game options window shown: quest bubbles then ignore clicks. None without the
    // in-level screen.
    virtual bool IsOptionsVisible() const { return false; }
    // A window over the level (the pause or the goals window) shown: the building in hand
    // then waits out of sight. None without the in-level screen.
    virtual bool IsLevelCovered() const { return false; }
    // Closes the in-game options window: a level that ends or opens must not stay under it.
    virtual void CloseOptions() {}
    // A document or a minigame a script opened covers the level: nothing of the level
    // moves under it. None without the in-level screen.
    virtual bool IsLevelUnderScriptWindow() const { return false; }
    // A window a script opened is drawn, its hiding included: the level's results wait
    // for it to go, as they would be drawn under it while taking the input.
    virtual bool IsScriptWindowDrawn() const { return false; }
    // The level's own script stopped working (switched off for running away, or its set-up
    // failed), so that the level cannot end: the player is told and offered the level's
    // "on_restart" or its "on_map", as its options window offers them. Asked at every frame
    // while it holds; an offer already shown stays as it is. None without the in-level screen.
    virtual void OfferRestartOrMap() {}
};

// The counters and the worker figures.
class iLevelHudService
{
public:
    virtual ~iLevelHudService() = default;
    // Adds to the level money; a flying text of the amount unless noText or 0.
    virtual void AddMoney(int32_t amount, bool noText) = 0;
    // Adds to the level materials (negative to spend).
    virtual void AddMaterials(int32_t amount) = 0;
    virtual void SetWorkerTotals(int32_t free, int32_t total) = 0;
    // Sends count idle workers that can reach the site; false, with nothing
    // sent, when one is on its way already or too few can come.
    virtual bool SendWorkers(int32_t count, iWorkSite& site) = 0;
    // Releases every worker assigned to the site.
    virtual bool ReturnWorkers(iWorkSite& site) = 0;
    virtual void UpdateMinusState() = 0;
    // Adds to the record's level workers and shows them.
    virtual void AddWorkers(int32_t amount) = 0;

    enum eMedal : int32_t
    {
        MEDAL_NONE = 0,
        MEDAL_GOLD = 1,
        MEDAL_SILVER = 2,
        MEDAL_BRONZE = 3,
    };
    // The best medal whose time, in whole seconds, the record's level time has not passed.
    virtual int32_t GetMedal() const = 0;
    // Seconds for the gold, silver or bronze medal.
    virtual float MedalTime(int32_t medal) const = 0;
    virtual void SetMedalTime(int32_t medal, float seconds) = 0;
    // The tourists the resort draws, never below 0.
    virtual void AddPeople(int32_t amount) = 0;
    virtual int32_t People() const = 0;
    // The tourists in the resort, never below 0; arrivals are also announced.
    virtual void AddHousedTourists(int32_t amount) = 0;
    virtual int32_t HousedTourists() const = 0;
    // Takes the record's level people as the people count.
    virtual void SyncPeople() = 0;
    // Clears the counters and shows them.
    virtual void Reset() = 0;
    // The income of the current frame: cleared by the level, summed by the buildings.
    virtual void AddIncome(int32_t amount) = 0;
    virtual void SetIncomeText() = 0;
    virtual int32_t Income() const = 0;
    virtual void ClearIncome() = 0;
    // The tourists still to arrive.
    virtual void SetBagText(int32_t waiting) = 0;
    // The arrivals counted so far are not announced.
    virtual void ClearArrivalsToAnnounce() = 0;
};

// The progress record's result for a medal of the HUD: gold 4, silver 3, bronze 2, none 1.
int32_t ResultOfMedal(int32_t medal);

// The shop's building menu and its cost popups.
class iBuildingShopService
{
public:
    virtual ~iBuildingShopService() = default;
    virtual void Open(cBuilding& building) = 0;
    // Hides the sections; whether the shop was opened for this building.
    virtual bool HideSections(cBuilding& building) = 0;
    virtual void UpdatePage() = 0;
    // "sell", "remove", "buy", "cancel_sell", "cancel_demolish" or a scripted button.
    virtual void BindButton(const std::string& name, const cDelegateRef& action) = 0;
    virtual void SetButtonState(const std::string& name, bool visible, bool enabled) = 0;
    virtual void ShowBuyCost(int32_t price) = 0;
    virtual void ShowRemoveCost(int32_t materials) = 0;
    virtual void ShowSellPrice(int32_t price) = 0;
    // The upgrade popup's costs of the next level.
    virtual void SetUpgradeMaterialCost(int32_t materials) = 0;
    virtual void SetUpgradeWorkerCost(int32_t workers) = 0;
    // The upgrade popup stays at that world x; its y is free.
    virtual void SetUpgradePopupX(float x) = 0;
    // The popup takes the box of the shop button of that name and is shown while the
    // mouse rests on the button; nothing when no button has the name.
    virtual void CopyButtonBox(const std::string& name, cPopupForm& popup) = 0;
    // The shop's page is shown under the mouse: a click there is not a click on the field.
    virtual bool IsUnderMouse() const { return false; }
    // The section of the selected building is shown: field clicks then neither place,
    // demolish nor clear the selection.
    virtual bool IsBuildVisible() const { return false; }
};

// The tool cursor.
class iToolCursorService
{
public:
    enum eMode : int32_t
    {
        MODE_NONE = 0,
        MODE_BUILDING = 1,
        MODE_ROAD = 2,
        MODE_DEMOLISH = 3,
    };

    virtual ~iToolCursorService() = default;
    virtual int32_t Mode() const = 0;
    // The type of the building carried; null when none is.
    virtual const BuildingConfig* Carried() const = 0;
    // Drops what the cursor carries and restores the normal cursor.
    virtual void Cancel() = 0;
    // Moves the carried preview so that its box centre lies at the point's x and y.
    virtual void MoveCarried(const cVector3& point) = 0;
    // The carried preview's box.
    virtual cBoundingBox Box() const = 0;
};

// The goals window and the tasks of the record it shows.
class iGoalsService
{
public:
    // The goals a level may set: the screen has a place for each, and no more.
    static constexpr size_t kMaxTasks = 3;

    virtual ~iGoalsService() = default;
    // Refreshes the rewards and calls the callback once the window is closed (or at its
    // next update when it is not shown).
    virtual void OpenWithCallback(const cDelegateRef& onClosed) = 0;
    // Sets the record's task of that id, made when missing.
    virtual void SetTask(const std::string& id, const std::string& text, int32_t target, int32_t kind,
                         const std::string& argument) = 0;
    // Sets an unfinished task's value; it is complete once the value reaches its target,
    // and the level plays "goal_complete".
    virtual void SetTaskProgress(const std::string& id, int32_t value) = 0;
    // Every task of the record complete, else the window's completion mark.
    virtual bool IsComplete() const = 0;
    virtual void ForceComplete() = 0;
    virtual void ShowRewards() = 0;
};

// What the game around the level provides: the results window, the transition shade
// and the island map's location records.
class iGameFlowService
{
public:
    virtual ~iGameFlowService() = default;
    // Shows the results of the location; the handler runs when the player closes them.
    virtual void ShowResults(const cLevelInfo& info, const cDelegateRef& onClose) = 0;
    // The shade's form state; without a shade, hidden.
    virtual int32_t ShadeState() const = 0;
    virtual void ShowShade() = 0;
    virtual void HideShade() = 0;
    // The island map's record of the location; an empty one for an unknown name.
    virtual cLevelInfo LevelInfoFor(const std::string& name) const = 0;
};

// The screen's popup kinds that buildings make.
class iPopupService
{
public:
    virtual ~iPopupService() = default;
    // A price popup from the scene of that name, a child of the owner; null when
    // the scene is missing.
    virtual cPopupForm* MakeBuyPopup(const std::string& name, cGameObject& owner) = 0;
    virtual void SetCost(cPopupForm& popup, int32_t amount) = 0;
    // The repair cost popup of that name, a child of the owner; null when its scene is missing.
    virtual cPopupForm* MakeRepairPopup(const std::string& name, cGameObject& owner) = 0;
    // The repair materials, coloured by whether the level's materials cover them.
    virtual void SetRepairCost(cPopupForm& popup, int32_t materials) = 0;
    // The plain number of the popup's first text (the repair popup's workers).
    virtual void SetText(cPopupForm& popup, int32_t value) = 0;
    // A hotel's hover popup from the scene of that name, a child of the hotel; null
    // when the scene is missing.
    virtual cPopupForm* MakeHotelInfoPopup(const std::string& name, cHotel& hotel) = 0;
    // Its level markers, income at full occupancy, price and "tourists / capacity".
    virtual void FillHotelInfoPopup(cPopupForm& popup, const cHotel& hotel) = 0;
    // The screen's hint manager, the parent of the hint popups of shop buttons; null
    // without one.
    virtual cGameObject* HintParent() = 0;
    // The hover popup of an income building from the scene of that name, a child of the
    // owner; null when the scene is missing.
    virtual cPopupForm* MakeBuildingInfoPopup(const std::string& name, cGameObject& owner) = 0;
    // Its "name", its income "m" (the current income; 0/full while it earns nothing of
    // a full income) and the markers of the upgrade level.
    virtual void FillBuildingInfoPopup(cPopupForm& popup, const std::string& name, int32_t upgradeLevel,
                                       int32_t currentIncome, int32_t fullIncome) = 0;
};

// What the quests ask of the screens: their message bubbles, the global panel with the
// characters' portraits, the island map, the story dialog and the hover hint.
class iQuestScreenService
{
public:
    virtual ~iQuestScreenService() = default;
    // A new bubble built from the scene of that name, without a parent; null when the
    // screens make none.
    virtual cMessageBubble* MakeMessageBubble(const std::string& sceneName) = 0;
    // "_r" or "_l" for the side of the panel the character's portrait is on; empty for a
    // character not on the panel.
    virtual std::string CharacterSide(const std::string& character) const = 0;
    // Shows the form as a bubble beside the character's portrait.
    virtual void ShowHelperBubble(cGameForm& form, const std::string& character) = 0;
    // Shows the portraits of the record's enabled characters, in their order.
    virtual void ArrangeCharacters() = 0;
    virtual bool IsPanelVisible() const = 0;
    virtual bool IsMapVisible() const = 0;
    virtual bool IsStoryDialogOpen() const = 0;
    // Hides the in-level screen's hover hint.
    virtual void HideHoverHint() = 0;
    // Deletes every window scripts opened, without calling them back (a new level).
    virtual void CloseScriptWindows() = 0;
};

class iScreenServices
{
public:
    virtual ~iScreenServices() = default;
    virtual iGameScreenService& Screen() = 0;
    virtual iLevelHudService& Hud() = 0;
    virtual iBuildingShopService& Shop() = 0;
    virtual iToolCursorService& ToolCursor() = 0;
    virtual iPopupService& Popups() = 0;
    virtual iGoalsService& Goals() = 0;
    virtual iGameFlowService& Flow() = 0;
    virtual iQuestScreenService& Quests() = 0;
};

// The installed services, or the inert ones.
iScreenServices& ScreenServices();
// Services that answer for a simulation without screens: nothing busy, sent or shown.
iScreenServices& InertScreenServices();
// Installs the services (null: back to the inert ones); the caller keeps ownership.
void InstallScreenServices(iScreenServices* services);
// What was installed last; null for the inert ones.
iScreenServices* InstalledScreenServices();
// The game's quest screens (the panel, the map's place, the story dialogs and the bubbles)
// answer Quests() for every set of services while installed; null: each set answers itself.
// The caller keeps ownership.
void InstallQuestScreens(iQuestScreenService* quests);
iQuestScreenService* InstalledQuestScreens();

// The game's own results window and building info popups, which the screen services
// hand these calls to while one is installed.
class iGameWindowService
{
public:
    virtual ~iGameWindowService() = default;
    // Shows the results of the location; the handler runs once when the player closes them.
    virtual bool ShowResults(const cLevelInfo& info, const cDelegateRef& onClose) = 0;
    virtual cPopupForm* MakeHotelInfoPopup(const std::string& name, cHotel& hotel) = 0;
    virtual cPopupForm* MakeBuildingInfoPopup(const std::string& name, cGameObject& owner) = 0;
    // Refills an info popup it made from its building; false for any other popup.
    virtual bool FillInfoPopup(cPopupForm& popup) = 0;
};

// Null: none. The caller keeps ownership.
void InstallGameWindows(iGameWindowService* windows);
iGameWindowService* InstalledGameWindows();

// Installs for its lifetime. Scopes may end in any order (a level that goes after the
// next one has started): one that ends under a newer scope hands what it replaced to
// that scope, and only the newest puts back what it replaced, so that an owner leaving
// (early on an error path, or late) leaves no pointer to what it destroys.
template <class T, T* (*Installed)(), void (*Install)(T*)>
class cScopedInstall
{
public:
    explicit cScopedInstall(T* installed) : m_previous(Installed()), m_below(sNewest)
    {
        sNewest = this;
        Install(installed);
    }
    ~cScopedInstall()
    {
        if (sNewest == this) {
            sNewest = m_below;
            Install(m_previous);
            return;
        }
        for (cScopedInstall* above = sNewest; above; above = above->m_below)
            if (above->m_below == this) {
                above->m_below = m_below;
                above->m_previous = m_previous;
                return;
            }
    }
    cScopedInstall(const cScopedInstall&) = delete;
    cScopedInstall& operator=(const cScopedInstall&) = delete;

private:
    T* m_previous;
    cScopedInstall* m_below;
    static inline cScopedInstall* sNewest = nullptr;
};

using cScopedScreenServices = cScopedInstall<iScreenServices, InstalledScreenServices, InstallScreenServices>;
using cScopedGameWindows = cScopedInstall<iGameWindowService, InstalledGameWindows, InstallGameWindows>;
using cScopedQuestScreens = cScopedInstall<iQuestScreenService, InstalledQuestScreens, InstallQuestScreens>;
