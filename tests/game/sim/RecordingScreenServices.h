// Plain screen services that write one line per call into a log, e.g.
// "hud.AddMoney 500 0" or "shop.BindButton sell", and then do what the plain
// services do. Installed while they live.
#pragma once

#include "framework/PopupForm.h"
#include "sim/Building.h"
#include "sim/BuildingConfig.h"
#include "sim/Level.h"
#include "sim/PlainScreenServices.h"

#include <string>
#include <vector>

class cRecordingScreenServices final : public iScreenServices,
                                       public iGameScreenService,
                                       public iLevelHudService,
                                       public iBuildingShopService,
                                       public iToolCursorService,
                                       public iPopupService
{
public:
    explicit cRecordingScreenServices(cGameObject& parent) : m_plain(parent) { InstallScreenServices(this); }
    ~cRecordingScreenServices() override { InstallScreenServices(nullptr); }
    cRecordingScreenServices(const cRecordingScreenServices&) = delete;
    cRecordingScreenServices& operator=(const cRecordingScreenServices&) = delete;

    cPlainScreenServices& Plain() { return m_plain; }

    iGameScreenService& Screen() override { return *this; }
    iLevelHudService& Hud() override { return *this; }
    iBuildingShopService& Shop() override { return *this; }
    iToolCursorService& ToolCursor() override { return *this; }
    iPopupService& Popups() override { return *this; }

    bool IsBusy() const override { return m_plain.IsBusy(); }
    void SetPaused(bool paused) override
    {
        Log("screen.SetPaused " + Flag(paused));
        m_plain.SetPaused(paused);
    }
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
    bool GetLineBounds(cBoundingBox& box) const override { return m_plain.GetLineBounds(box); }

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
    void SetWorkerTotals(int32_t free, int32_t total) override
    {
        Log("hud.SetWorkerTotals " + std::to_string(free) + " " + std::to_string(total));
        m_plain.SetWorkerTotals(free, total);
    }
    bool SendWorkers(int32_t count, iWorkSite& site) override
    {
        Log("hud.SendWorkers " + std::to_string(count) + " " + SiteName(site));
        return m_plain.SendWorkers(count, site);
    }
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

    void Open(cBuilding& building) override
    {
        Log("shop.Open " + building.GetName());
        m_plain.Open(building);
    }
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
    void BindButton(const std::string& name, const cDelegateRef& action) override
    {
        Log("shop.BindButton " + name);
        m_plain.BindButton(name, action);
    }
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

    int32_t Mode() const override { return m_plain.Mode(); }
    const BuildingConfig* Carried() const override { return m_plain.Carried(); }
    void Cancel() override
    {
        Log("cursor.Cancel");
        m_plain.Cancel();
    }

    cPopupForm* MakeBuyPopup(const std::string& name, cGameObject& owner) override
    {
        Log("popups.MakeBuyPopup " + name + " " + owner.GetName());
        return m_plain.MakeBuyPopup(name, owner);
    }
    void SetCost(cPopupForm& popup, int32_t amount) override
    {
        Log("popups.SetCost " + popup.GetName() + " " + std::to_string(amount));
        m_plain.SetCost(popup, amount);
    }

    std::vector<std::string> log;

private:
    static std::string Flag(bool on) { return on ? "1" : "0"; }
    static std::string SiteName(iWorkSite& site) { return site.SiteBuilding().FieldObject().GetName(); }
    void Log(std::string line) { log.push_back(std::move(line)); }

    cPlainScreenServices m_plain;
};
