// What the simulation asks of the in-level screen: one narrow interface per
// screen part, reached through one process-wide pointer. The screens implement
// them; until they exist, and in tests, a plain implementation does. While none
// is installed an inert one answers (nothing busy, no workers sent).
#pragma once

#include "core/Delegate.h"

#include <cstdint>
#include <string>

class cBuilding;
class cGameObject;
class cLevel;
class cPopupForm;
class iWorkSite;
struct BuildingConfig;
struct cBoundingBox;

// The in-level screen itself.
class iGameScreenService
{
public:
    virtual ~iGameScreenService() = default;
    // Frozen, animating income, or an options, goals or transition window shown.
    virtual bool IsBusy() const = 0;
    // The freeze flag: set while the level opens, cleared by the player's actions.
    virtual void SetPaused(bool paused) = 0;
    // The level the screen shows; null when it goes.
    virtual void SetLevel(cLevel* level) = 0;
    // Back from the shop's building page to the page shown before it.
    virtual void LeaveShopPage() = 0;
    // The world box of the screen's bottom line; false when the screen has none.
    virtual bool GetLineBounds(cBoundingBox& box) const = 0;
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
};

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
};

// The installed services, or the inert ones.
iScreenServices& ScreenServices();
// Installs the services (null: back to the inert ones); the caller keeps ownership.
void InstallScreenServices(iScreenServices* services);
