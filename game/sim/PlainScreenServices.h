// The screen services without the in-level screen: the counters live in the current
// progress record and show as one line of text, the workers come from a pool of its
// own, and the shop's buttons are pressed by name. Tests and the demo run the
// simulation on it.
#pragma once

#include "sim/ScreenServices.h"
#include "sim/WorkerPool.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class cPlainScreenServices final : public iScreenServices,
                                   public iGameScreenService,
                                   public iLevelHudService,
                                   public iBuildingShopService,
                                   public iToolCursorService,
                                   public iPopupService
{
public:
    struct ButtonState
    {
        bool visible = true;
        bool enabled = true;
    };

    // The workers are children of the parent.
    explicit cPlainScreenServices(cGameObject& parent);
    cPlainScreenServices(const cPlainScreenServices&) = delete;
    cPlainScreenServices& operator=(const cPlainScreenServices&) = delete;

    // The object (a "text" object, or any with a "text" property) that shows the
    // counters from now on; null for none. Written at once.
    void SetCounterText(cGameObject* text);
    // "money M  materials N  workers F/T" of the current record and the worker totals.
    std::string CounterLine() const;

    cWorkerPool& Workers() { return m_workers; }
    bool IsPaused() const { return m_paused; }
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

    void SetMode(int32_t mode) { m_mode = mode; }
    void SetCarried(const BuildingConfig* config) { m_carried = config; }

    // iScreenServices
    iGameScreenService& Screen() override { return *this; }
    iLevelHudService& Hud() override { return *this; }
    iBuildingShopService& Shop() override { return *this; }
    iToolCursorService& ToolCursor() override { return *this; }
    iPopupService& Popups() override { return *this; }

    // iGameScreenService
    bool IsBusy() const override { return m_paused; }
    void SetPaused(bool paused) override { m_paused = paused; }
    void SetLevel(cLevel* level) override { m_level = level; }
    void LeaveShopPage() override {}
    bool GetLineBounds(cBoundingBox&) const override { return false; }

    // iLevelHudService
    void AddMoney(int32_t amount, bool noText) override;
    void AddMaterials(int32_t amount) override;
    void SetWorkerTotals(int32_t free, int32_t total) override;
    bool SendWorkers(int32_t count, iWorkSite& site) override;
    bool ReturnWorkers(iWorkSite& site) override;
    void UpdateMinusState() override {}

    // iBuildingShopService
    void Open(cBuilding& building) override { m_shopBuilding = &building; }
    bool HideSections(cBuilding& building) override;
    void UpdatePage() override {}
    void BindButton(const std::string& name, const cDelegateRef& action) override;
    void SetButtonState(const std::string& name, bool visible, bool enabled) override;
    void ShowBuyCost(int32_t price) override { m_buyCost = price; }
    void ShowRemoveCost(int32_t materials) override { m_removeCost = materials; }
    void ShowSellPrice(int32_t price) override { m_sellPrice = price; }

    // iToolCursorService
    int32_t Mode() const override { return m_mode; }
    const BuildingConfig* Carried() const override { return m_carried; }
    void Cancel() override;

    // iPopupService
    cPopupForm* MakeBuyPopup(const std::string& name, cGameObject& owner) override;
    void SetCost(cPopupForm& popup, int32_t amount) override;

private:
    void OnWorkerTotals(int32_t total, int32_t busy);
    void WriteCounters();

    cWorkerPool m_workers;
    int32_t m_workersFree = 0;
    int32_t m_workersTotal = 0;
    // The text object by its script id, so that one deleted meanwhile is not written.
    int32_t m_counterTextId = 0;
    bool m_paused = false;
    cLevel* m_level = nullptr;
    std::map<std::string, cDelegateRef> m_actions;
    std::map<std::string, ButtonState> m_buttonStates;
    const cBuilding* m_shopBuilding = nullptr;
    std::optional<int32_t> m_buyCost;
    std::optional<int32_t> m_removeCost;
    std::optional<int32_t> m_sellPrice;
    int32_t m_mode = MODE_NONE;
    const BuildingConfig* m_carried = nullptr;
};
