/*
 * Finds a page's option buttons and info panels by name and turns requests about one button into
 * section visibility and page switches. Attach must run first: it stores the screen, page,
 * sections and panels and creates the popups, and later calls work from those pointers. A pointer
 * is null where the screen lacks the part, and calls that need it then do nothing. To rebuild the
 * options, hide the sections, set the wanted buttons and then call UpdatePage, which decides by
 * section visibility alone.
 */
#include "screens/BuildingShop.h"

#include "core/Logger.h"
#include "framework/GameObject.h"
#include "framework/HintController.h"
#include "screens/BuildingShopHost.h"
#include "screens/CostPopup.h"
#include "sim/Building.h"
#include "sim/OptionalObjects.h"

namespace {

// The info panels in the order their families are named.
constexpr const char* kPanelFamilies[] = {"hotel", "rating", "income", "support"};
// Indexed by eSection, so the order must match SECTION_BUY, SECTION_BUILDING, SECTION_SPECIAL.
constexpr const char* kSectionNames[] = {"buy", "building", "special"};

// Shown at the position its own scene gives it, never flipped.
template <class Popup>
Popup* MakeShopPopup(const char* name, cGameObject& hints)
{
    auto* popup = new Popup(name, &hints);
    popup->anchor = cPopupForm::ANCHOR_NONE;
    popup->verticalFlip = false;
    return popup;
}

} // namespace

void cBuildingShop::Init(cGameScreen& screen)
{
    // The adapter is owned here because Attach keeps only a raw pointer to it; a host passed
    // straight to Attach stays the caller's.
    m_ownHost = std::make_unique<cGameScreenHost>(screen);
    Attach(*m_ownHost);
}

void cBuildingShop::Attach(iBuildingScreenHost& screen)
{
    m_screen = &screen;
    m_page = screen.Page(kShopPage);
    if (!m_page)
        LOG_ERROR("Building shop: the screen has no \"page_6\"; no building options show");
    if (cHintController* hints = screen.Hints()) {
        m_upgradePopup = MakeShopPopup<cUpgradePopup>("upgrade_popup", *hints);
        m_demolishPopup = MakeShopPopup<cDemolishPopup>("demolish_popup", *hints);
        m_buyPopup = MakeShopPopup<cBuyPopup>("buy_popup", *hints);
        m_sellPopup = MakeShopPopup<cSellPopup>("sell_popup", *hints);
        if (m_page) {
            const std::pair<const char*, cPopupForm*> watched[] = {
                {"building/upgrade", m_upgradePopup},
                {"building/sell", m_sellPopup},
                {"building/remove", m_demolishPopup},
                {"buy/buy", m_buyPopup},
            };
            for (const auto& [path, popup] : watched)
                if (cGameObject* button = m_page->FindByPath(path))
                    hints->WatchObject(button, cHintSource{popup, {}});
        }
    } else {
        LOG_ERROR("Building shop: the screen has no hover hints; the option buttons show no costs");
    }
    // Runs without a page too and then stores nulls, so a repeated Attach can't keep pointers into
    // an earlier page.
    for (int32_t i = 0; i < SECTION_COUNT; ++i)
        m_sections[i] = m_page ? m_page->FindChild(kSectionNames[i]) : nullptr;
    for (size_t i = 0; i < m_infoPanels.size(); ++i)
        m_infoPanels[i] = m_page ? m_page->FindChild(std::string(kPanelFamilies[i]) + "_info") : nullptr;
    cBuilding::ClearSelection();
}

void cBuildingShop::LeaveShopPage()
{
    // Guarded by the current page, so a player who has already moved to another page isn't pulled
    // back to the remembered one.
    if (m_screen && m_screen->CurrentPage() == kShopPage)
        m_screen->SelectPageExclusive(m_rememberedPage);
}

void cBuildingShop::Open(cBuilding& building)
{
    // Comes before FillInfoPage, where the building shows its own panel; in the other order that
    // panel would be hidden again.
    HideInfoPanels();
    cBuilding::ClearSelection();
    m_currentBuilding = &building;
    building.FillInfoPage();
}

bool cBuildingShop::HideSections(cBuilding& building)
{
    for (cGameObject* section : m_sections)
        SetVisibleIfAny(section, false);
    // The special buttons are hidden one by one because SetButtonState shows the whole section
    // when it finds a button there, and buttons left from the previous building would show with
    // it.
    if (cGameObject* special = m_sections[SECTION_SPECIAL])
        for (cGameObject* button : special->GetChildren())
            button->SetVisible(false);
    return &building == m_currentBuilding;
}

void cBuildingShop::SetButtonState(const std::string& name, bool visible, bool enabled)
{
    // "buy" is looked for in its own section only. Other names go to the building section first
    // and to the special one when missing there; index follows the section where the button was
    // found.
    int32_t index = name == "buy" ? SECTION_BUY : SECTION_BUILDING;
    cGameObject* button = m_sections[index] ? m_sections[index]->FindChild(name) : nullptr;
    if (!button && index == SECTION_BUILDING && m_sections[SECTION_SPECIAL]) {
        index = SECTION_SPECIAL;
        button = m_sections[index]->FindChild(name);
    }
    if (!button)
        return;
    button->SetEnabled(enabled);
    button->SetVisible(visible);
    // Only the section of the last button set stays visible: setting "upgrade" and then a button
    // found in special hides the building section again.
    for (int32_t i = 0; i < SECTION_COUNT; ++i)
        SetVisibleIfAny(m_sections[i], i == index);
}

void cBuildingShop::BindButton(const std::string& name, const cDelegateRef& handler)
{
    // Same search as SetButtonState, except that a "buy" missing from its section is looked for in
    // special as well.
    cGameObject* section = m_sections[name == "buy" ? SECTION_BUY : SECTION_BUILDING];
    cGameObject* button = section ? section->FindChild(name) : nullptr;
    if (!button && m_sections[SECTION_SPECIAL])
        button = m_sections[SECTION_SPECIAL]->FindChild(name);
    if (button)
        button->SetEventHandler("on_click", handler);
}

void cBuildingShop::UpdatePage()
{
    if (!m_screen)
        return;
    const int32_t current = m_screen->CurrentPage();
    if (AnySectionVisible()) {
        // Remembered only when coming from another page: from page 2 it stores 2 and shows 6, a
        // second call finds 6 and keeps 2, and once the sections are hidden the last branch
        // returns to 2. Without the check the second call would store 6 and lose the way back.
        if (current != kShopPage)
            m_rememberedPage = current;
        m_screen->SelectPageExclusive(kShopPage);
    } else if (current == kShopPage) {
        m_screen->SelectPageExclusive(m_rememberedPage);
    }
}

void cBuildingShop::AttachHint(const std::string& name, cPopupForm& popup)
{
    cHintController* hints = m_screen ? m_screen->Hints() : nullptr;
    if (!hints)
        return;
    for (cGameObject* section : m_sections) {
        cGameObject* button = section ? section->FindChild(name) : nullptr;
        if (!button)
            continue;
        popup.SetPlacementBox(button->Transform().GetLocalBounds());
        hints->SetHint(button, cHintSource{&popup, {}});
        return;
    }
}

bool cBuildingShop::IsUnderMouse() const
{
    return m_page && m_page->IsVisible() && m_page->IsUnderMouse();
}

bool cBuildingShop::IsBuildVisible() const
{
    const cGameObject* section = m_sections[SECTION_BUILDING];
    return m_page && m_page->IsVisible() && section && section->IsVisible();
}

void cBuildingShop::ShowBuyCost(int32_t price)
{
    if (m_buyPopup)
        m_buyPopup->SetCost(price);
}

void cBuildingShop::ShowRemoveCost(int32_t materials)
{
    if (m_demolishPopup)
        m_demolishPopup->SetText(materials);
}

void cBuildingShop::ShowSellPrice(int32_t price)
{
    if (m_sellPopup)
        m_sellPopup->SetText(price);
}

void cBuildingShop::SetUpgradeMaterialCost(int32_t materials)
{
    if (m_upgradePopup)
        m_upgradePopup->SetMaterialCost(materials);
}

void cBuildingShop::SetUpgradeWorkerCost(int32_t workers)
{
    if (m_upgradePopup)
        m_upgradePopup->SetWorkerCost(workers);
}

void cBuildingShop::SetUpgradePopupX(float x)
{
    // Kept for an anchored placement only: the shop's popup stands where its scene puts
    // it, above its button, and moving it to the building took it away from the button.
    if (!m_upgradePopup)
        return;
    m_upgradePopup->fixedX = x;
    m_upgradePopup->fixedY = -1.0f;
}

cGameObject* cBuildingShop::InfoPanel(const std::string& family) const
{
    for (size_t i = 0; i < m_infoPanels.size(); ++i)
        if (family == kPanelFamilies[i])
            return m_infoPanels[i];
    return nullptr;
}

void cBuildingShop::ShowInfoPanel(const std::string& family)
{
    // An unknown family matches no entry, so the call then hides all four panels.
    for (size_t i = 0; i < m_infoPanels.size(); ++i)
        SetVisibleIfAny(m_infoPanels[i], family == kPanelFamilies[i]);
}

void cBuildingShop::HideInfoPanels()
{
    for (cGameObject* panel : m_infoPanels)
        SetVisibleIfAny(panel, false);
}

bool cBuildingShop::AnySectionVisible() const
{
    for (cGameObject* section : m_sections)
        if (section && section->IsVisible())
            return true;
    return false;
}
