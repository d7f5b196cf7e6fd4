// The in-level screen's page for the selected building ("page_6"): its info panel and
// option buttons in three sections ("buy", "building", "special"), the page to return to
// when it closes, and the four cost popups of the standard buttons. The buildings decide
// what shows; the shop finds the buttons, switches the sections and the pages.
#pragma once

#include "screens/BuildingShopHost.h"
#include "screens/GameScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class cBuyPopup;
class cDemolishPopup;
class cGameObject;
class cSellPopup;
class cUpgradePopup;

class cBuildingShop final : public iScreenShop
{
public:
    static constexpr int32_t kShopPage = 6;

    // The popups under the screen's hover hints as hints of the standard buttons, the
    // sections and the panels of page 6; no building selected.
    void Init(cGameScreen& screen) override;
    // The same over any screen; it outlives the shop.
    void Attach(iBuildingScreenHost& screen);
    // The building's options from now on; its info panel shown by the building itself.
    void Open(cBuilding& building) override;
    // Back to the page shown before the shop, when the shop page is shown.
    void LeaveShopPage() override;
    // The sections and the special buttons hidden; whether the building is the one opened.
    bool HideSections(cBuilding& building) override;
    // The section holding the button left visible alone.
    void SetButtonState(const std::string& name, bool visible, bool enabled) override;
    void BindButton(const std::string& name, const cDelegateRef& handler) override;
    // Page 6 while a section shows, else the page before it.
    void UpdatePage() override;
    // The popup as the hover hint of the button of that name, in its box.
    void AttachHint(const std::string& name, cPopupForm& popup);
    // Page 6 shown and under the mouse: a click there is not a click on the field.
    bool IsUnderMouse() const override;
    // Page 6 shown with its building section.
    bool IsBuildVisible() const override;

    void ShowBuyCost(int32_t price) override;
    void ShowRemoveCost(int32_t materials) override;
    void ShowSellPrice(int32_t price) override;
    void SetUpgradeMaterialCost(int32_t materials) override;
    void SetUpgradeWorkerCost(int32_t workers) override;
    void SetUpgradePopupX(float x) override;
    void CopyButtonBox(const std::string& name, cPopupForm& popup) override { AttachHint(name, popup); }

    // "hotel_info", "rating_info", "income_info" or "support_info" by its family's word
    // ("hotel", "rating", "income", "support"); none for another word or a missing panel.
    cGameObject* InfoPanel(const std::string& family) const override;
    // That family's panel shown, the others hidden.
    void ShowInfoPanel(const std::string& family) override;

    int32_t RememberedPage() const { return m_rememberedPage; }
    cUpgradePopup* UpgradePopup() const { return m_upgradePopup; }
    cDemolishPopup* DemolishPopup() const { return m_demolishPopup; }
    cBuyPopup* BuyPopup() const { return m_buyPopup; }
    cSellPopup* SellPopup() const { return m_sellPopup; }

private:
    enum eSection
    {
        SECTION_BUY,
        SECTION_BUILDING,
        SECTION_SPECIAL,
        SECTION_COUNT,
    };
    void HideInfoPanels();
    bool AnySectionVisible() const;

    std::unique_ptr<iBuildingScreenHost> m_ownHost;
    iBuildingScreenHost* m_screen = nullptr;
    cUpgradePopup* m_upgradePopup = nullptr;
    cDemolishPopup* m_demolishPopup = nullptr;
    cBuyPopup* m_buyPopup = nullptr;
    cSellPopup* m_sellPopup = nullptr;
    int32_t m_rememberedPage = 0;
    cGameObject* m_page = nullptr;
    std::array<cGameObject*, 4> m_infoPanels{};
    std::array<cGameObject*, SECTION_COUNT> m_sections{};
    const cBuilding* m_currentBuilding = nullptr;
};
