// A building on a level: its timed processes (build, sale, demolition), the
// workers they wait for, the money and materials they move and the level script
// events they raise; the hooks the building families override; the one building
// whose menu is open.
#pragma once

#include "core/Delegate.h"
#include "framework/WidgetSounds.h"
#include "sim/FieldHost.h"
#include "sim/OverlapArea.h"
#include "sim/Placeable.h"
#include "sim/WorkSite.h"

#include <cstdint>
#include <string>

class cHintController;
class cLevel;
class cPopupForm;
class cSceneResource;

class cBuilding : public cPlaceable, public iFieldBuilding, public iWorkSite
{
public:
    enum eProcessState : int32_t
    {
        STATE_BUILDING = 0,
        STATE_WORKING = 1,
        STATE_SALE = 3,
        STATE_DEMOLITION = 4,
    };

    // The level is the parent when it is one; elsewhere the processes run without it.
    cBuilding(const std::string& typeName, cGameObject* parent);
    ~cBuilding() override;

    // The building whose menu is open, or none.
    static cBuilding* Selected() { return sSelected; }
    // Closes the selected building's menu, when there is one, and leaves the shop page.
    static void ClearSelection();

    // Finds the signs of the building's scene and makes it the player's.
    void OnLoaded() override;
    // Whether the mouse is on the building, before the input pass reaches it.
    void PreInput() override;
    // A click opens the building menu: sell and remove for the player's building,
    // buy for another's, cancel while a sale or demolition runs.
    bool HandleInput() override;
    // Ends a demolition once its animations are over; keeps the open menu and the
    // offer up to date.
    void Update(float dt) override;

    // Processes.
    void StartBuild() override;
    virtual void StartSale();
    void StartDemolish();
    // The common start: the bar is shown and the building waits in the level's
    // list until its workers have arrived.
    void StartProcess(const cSceneResource* barScene, int32_t workers, float duration);
    // Polled while the building waits in the level's list: true once its workers
    // have all arrived and its bar runs.
    bool TryStartWork();
    void CancelProcess();

    // Opens the building menu for this building.
    void Select();
    // The shop's buy cost, and its page refreshed when it shows this building.
    void ShowOfferPrice();
    // The menu's button for the running process's cancel command.
    void ShowCancelButton();
    // The sign's buy button is enabled exactly while the level money covers the price.
    void UpdateBuyButton();
    // The popup becomes the building's hover hint, kept above the screen's bottom line.
    void AttachInfoPopup(cPopupForm& popup);
    // The world box of the in-level screen's bottom line; false without one.
    bool GetLineBounds(cBoundingBox& box) const;
    void SetClickSound(const std::string& name);
    // Shows or hides the income sign, resting at its first frame.
    void ShowIncomeSign(bool show);
    // Whether the footprint and the box of a direct child of the area overlap in x
    // and y, both shrunk by 2 units on every side (touching counts).
    bool Overlaps(const cGameObject& area) const;
    // The same against an area's boxes made once for many buildings.
    bool Overlaps(const cOverlapArea& area) const { return area.Overlaps(PlacedFootprint()); }

    // Hooks of the building families.
    virtual void OnSelected() {}
    virtual void UpdateMenu() {}
    virtual void OnProcessStarted() {}
    virtual void OnDeselected() {}
    // Pays the offer price and makes the building the player's.
    virtual void Buy();
    virtual int32_t GetFallOrder() const { return -1; }
    virtual int32_t GetMaterialsValue() const;
    virtual int32_t GetPrice() const;
    virtual bool IsOutOfService() const { return false; }
    // Belongs to nobody and shows no sale sign.
    virtual bool CanBeOffered() const;
    virtual bool CanBeDemolished() const { return true; }
    virtual void SetPlayerOwn(bool own);
    virtual void OnDemolished() {}
    // Puts the building up for sale at a price drawn from its cost range for that
    // many seconds.
    virtual void OnForSale(float duration);
    virtual bool MeetsRequirement(const std::string& name, int32_t value) const { return true; }
    virtual void FillInfoPage() {}

    // iFieldBuilding
    cGameObject& FieldObject() override { return *this; }
    CellRect& Cells() override { return m_cells; }
    // Final: the overlap loops ask it of every hotel many times a frame.
    bool IsPlayerOwn() const final { return m_playerOwn; }
    void AddImprovement(const std::string& cellType) override {}
    void ShowRange() override {}
    void HideRange() override {}
    // The Yes/No question before the player's building is demolished.
    void AskDemolish() override;

    // iWorkSite
    iFieldBuilding& SiteBuilding() override { return *this; }
    void OnWorkerArrived() override { ++m_arrivedWorkers; }
    void ReleaseWorkers() override;

    int32_t ProcessState() const { return m_processState; }
    bool IsDemolishing() const { return m_demolishing; }
    int32_t RequiredWorkers() const { return m_requiredWorkers; }
    int32_t ArrivedWorkers() const { return m_arrivedWorkers; }
    const std::string& ProcessSound() const { return m_processSound; }
    const std::string& CancelCommand() const { return m_cancelCommand; }
    int32_t MinCost() const { return m_minCost; }
    int32_t MaxCost() const { return m_maxCost; }
    int32_t OfferPrice() const { return m_price; }
    float OfferCountdown() const { return m_offerCountdown; }
    bool IsOfferExpired() const { return m_offerExpired; }
    bool IsHovered() const { return m_hovered; }
    // The handlers of the building menu's buttons.
    const cDelegateRef& SellAction();
    const cDelegateRef& CancelAction();
    const cDelegateRef& DemolishAction();
    cHintController& Hints() { return *m_hints; }
    cPopupForm* SellPopup() const { return m_sellPopup; }
    const cSoundHandle& ClickSound() const { return m_clickSound; }

protected:
    void OnProcessDone() override;
    // For the building families.
    cLevel* OwnerLevel() const { return m_level; }
    cHintController& SupportHints() { return *m_supportHints; }
    // The level sound slot the next process plays once its workers have arrived.
    void SetProcessSound(const std::string& slot) { m_processSound = slot; }
    // The animation and the motion of that name start together.
    void PlayAnimations(const std::string& name);
    void SetOfferExpired(bool expired) { m_offerExpired = expired; }
    // A shown range lies at this depth, in front of the ground and the building.
    static constexpr float kRangeDepth = -100.0f;

private:
    // Finishes a demolition: the building leaves the field and goes.
    void FinishDemolition();
    // False, told once per building, when the type has no config to run a process with.
    bool HasConfigFor(const char* process);
    void ShowChild(const char* name, bool show);
    // In a process or its bar, or the player's own with an expired offer: a click
    // can then only cancel.
    bool IsBusy() const;
    // A click on the free building: its menu for the player, its offer for another.
    void OpenOwnMenu();
    void OpenOfferMenu();
    // The open menu follows the building's process and offer.
    void UpdateSelection();
    // Runs the shown offer down; it ends once the countdown is below 0.
    void UpdateOffer(float dt);

    // The handler of the offer's buy button and the sale sign's.
    const cDelegateRef& BuyAction();

    static inline cBuilding* sSelected = nullptr;

    // Made when first asked for: a level lays out many buildings, few of them ever clicked.
    cDelegateRef m_sellAction;
    cDelegateRef m_cancelAction;
    cDelegateRef m_demolishAction;
    cDelegateRef m_buyAction;
    // The level's sound slot that runs with the current process.
    std::string m_processSound;
    cHintController* m_supportHints = nullptr;
    cSoundHandle m_clickSound;
    cPopupForm* m_sellPopup = nullptr;
    cGameObject* m_glow = nullptr;
    cLevel* m_level = nullptr;
    cGameObject* m_info = nullptr;
    cGameObject* m_light = nullptr;
    cHintController* m_hints = nullptr;
    cGameObject* m_saleSign = nullptr;
    cGameObject* m_cost = nullptr;
    int32_t m_minCost = 1000;
    int32_t m_maxCost = 10000;
    // The current offer's price and its seconds left.
    int32_t m_price = 0;
    float m_offerCountdown = 0.0f;
    bool m_offerExpired = false;
    bool m_hovered = false;
    bool m_playerOwn = true;
    // The building-menu button that cancels the current process.
    std::string m_cancelCommand;
    bool m_demolishing = false;
    int32_t m_requiredWorkers = -1;
    int32_t m_arrivedWorkers = -1;
    int32_t m_processState = STATE_WORKING;
    bool m_reportedNoConfig = false;
};
