#include "sim/ScreenServices.h"

namespace {

// Answers for a simulation without screens: nothing busy, nothing sent, nothing shown.
class cInertScreenServices final : public iScreenServices,
                                   iGameScreenService,
                                   iLevelHudService,
                                   iBuildingShopService,
                                   iToolCursorService,
                                   iPopupService
{
public:
    iGameScreenService& Screen() override { return *this; }
    iLevelHudService& Hud() override { return *this; }
    iBuildingShopService& Shop() override { return *this; }
    iToolCursorService& ToolCursor() override { return *this; }
    iPopupService& Popups() override { return *this; }

private:
    bool IsBusy() const override { return false; }
    void SetPaused(bool) override {}
    void SetLevel(cLevel*) override {}
    void LeaveShopPage() override {}
    bool GetLineBounds(cBoundingBox&) const override { return false; }

    void AddMoney(int32_t, bool) override {}
    void AddMaterials(int32_t) override {}
    void SetWorkerTotals(int32_t, int32_t) override {}
    bool SendWorkers(int32_t, iWorkSite&) override { return false; }
    bool ReturnWorkers(iWorkSite&) override { return false; }
    void UpdateMinusState() override {}

    void Open(cBuilding&) override {}
    bool HideSections(cBuilding&) override { return false; }
    void UpdatePage() override {}
    void BindButton(const std::string&, const cDelegateRef&) override {}
    void SetButtonState(const std::string&, bool, bool) override {}
    void ShowBuyCost(int32_t) override {}
    void ShowRemoveCost(int32_t) override {}
    void ShowSellPrice(int32_t) override {}

    int32_t Mode() const override { return MODE_NONE; }
    const BuildingConfig* Carried() const override { return nullptr; }
    void Cancel() override {}

    cPopupForm* MakeBuyPopup(const std::string&, cGameObject&) override { return nullptr; }
    void SetCost(cPopupForm&, int32_t) override {}
};

cInertScreenServices sInertScreenServices;
iScreenServices* sInstalledScreenServices = nullptr;

} // namespace

iScreenServices& ScreenServices()
{
    return sInstalledScreenServices ? *sInstalledScreenServices : sInertScreenServices;
}

void InstallScreenServices(iScreenServices* services)
{
    sInstalledScreenServices = services;
}
