// The hover windows of the build buttons: the materials and workers a building type
// needs, in the warning font with a sign while the player is short, read at every show.
// Each kind of build button also fills one info panel of its page, shared by every popup
// of the kind: the popup that showed it last is the one that hides it.
#pragma once

#include "framework/PopupForm.h"

#include <cstdint>
#include <string>

struct BuildingConfig;

class cButtonPopup : public cPopupForm
{
public:
    // Named like the type, built from the scene "button_popup"; the type's needs from the catalogue.
    cButtonPopup(const std::string& typeName, cGameObject* parent);
    ~cButtonPopup() override;

    void ShowNear(cGameObject* target) override;
    void Hide() override;

    int32_t MaterialsNeeded() const { return m_materialsNeeded; }
    cGameObject* Panel() const { return m_panel; }

protected:
    // A kind with a panel: shownSlot is the kind's record of the popup that showed it last.
    cButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent, cButtonPopup*& shownSlot);
    // The panel's texts for this type, when it has just shown the panel.
    virtual void FillPanel() {}
    cGameObject* PanelChild(const char* name) const;

    const BuildingConfig* m_config = nullptr;

private:
    int32_t m_workersNeeded = 0;
    int32_t m_materialsNeeded = 0;
    cGameObject* m_noWorker = nullptr;
    cGameObject* m_noMaterial = nullptr;
    cGameObject* m_materialsText = nullptr;
    cGameObject* m_workersText = nullptr;
    cGameObject* m_panel = nullptr;
    cButtonPopup** m_shownSlot = nullptr;
};

// "help_button_N" on page 3, panel "support_info": the name and "<type>_desc".
class cSupportButtonPopup final : public cButtonPopup
{
public:
    cSupportButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent);
    static cButtonPopup* Shown() { return s_shown; }

private:
    void FillPanel() override;
    static inline cButtonPopup* s_shown = nullptr;
};

// "hotel_button_N" on page 0, panel "build_info": the name, the income of a full hotel
// (its "income_0" times its "max_people") and its places.
class cHotelButtonPopup final : public cButtonPopup
{
public:
    cHotelButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent);
    static cButtonPopup* Shown() { return s_shown; }

private:
    void FillPanel() override;
    static inline cButtonPopup* s_shown = nullptr;
    std::string m_income;
    std::string m_tourists;
};

// "income_button_N" on page 2, panel "income_info": the name and the type's income.
class cIncomeButtonPopup final : public cButtonPopup
{
public:
    cIncomeButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent);
    static cButtonPopup* Shown() { return s_shown; }

private:
    void FillPanel() override;
    static inline cButtonPopup* s_shown = nullptr;
};

// "raiting_button_N" on page 1, panel "rating_info": the name and the tourists it draws
// (its "people", 1 when unset).
class cRatingButtonPopup final : public cButtonPopup
{
public:
    cRatingButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent);
    static cButtonPopup* Shown() { return s_shown; }

private:
    void FillPanel() override;
    static inline cButtonPopup* s_shown = nullptr;
};

// The popup of a build button by its type's family ("hotel_button_", "raiting_button_",
// "income_button_", "help_button_"), filling that family's info panel on the page, under
// the hint controller; a plain one without a panel for any other name.
cButtonPopup* MakeBuildButtonPopup(const std::string& typeName, cGameObject& page, cGameObject* hints);
