/*
 * Builds the hover window of a build button from a scene and the type's config, and refreshes it
 * as it is shown. The constructor looks up the texts and signs and writes the fixed amounts;
 * ShowNear then compares the needs with the stock and, for kinds with a panel, claims the panel
 * and fills it through FillPanel. Popups of one kind share a static slot naming the one that
 * showed the panel last, and Hide and the destructor clear the slot only while it names them.
 */
#include "screens/ButtonPopup.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "screens/CostPopup.h"
#include "sim/BuildingCatalogue.h"
#include "sim/BuildingParams.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kButtonPopupZ = -1000.0f;
constexpr int32_t kButtonPopupAnchor = 1;
const cVector3 kButtonPopupOffset{0.0f, 56.0f, 0.0f};

void SetIfThere(cGameObject* object, const char* property, const std::string& value)
{
    if (object)
        object->SetPropertyByName(property, value);
}

// The needed amount's text in the font for the stock, and its sign while short.
void ShowShortage(cGameObject* text, cGameObject* sign, int32_t needed, eStock stock)
{
    // One test drives both the sign and the font, so they can't disagree.
    const bool isShort = IsShort(needed, stock);
    if (sign)
        sign->SetVisible(isShort);
    SetIfThere(text, "font_id", CostFont(isShort));
}

} // namespace

cButtonPopup::cButtonPopup(const std::string& typeName, cGameObject* parent) : cPopupForm(typeName, parent)
{
    if (!LoadSceneInto(*this, "button_popup"))
        LOG_ERROR("Build button popup \"%s\": no scene \"button_popup\"", typeName.c_str());
    m_config = cBuildingCatalogue::Instance()->GetConfig(typeName);
    cMatrix4 local = cMatrix4::Identity;
    local.SetTranslation({0.0f, 0.0f, kButtonPopupZ});
    Transform().SetLocalMatrix(local);
    if (cGameObject* back = FindChild("back")) {
        SetIfThere(back->FindChild("name"), "text_id", typeName);
        m_materialsText = back->FindChild("m");
        m_workersText = back->FindChild("w");
        m_noWorker = back->FindChild("no_worker");
        m_noMaterial = back->FindChild("no_material");
    }
    // Without a config the needs stay 0 and the amount texts keep what the scene gave them.
    if (m_config) {
        SetIfThere(m_materialsText, "text", IntToText(m_config->materials));
        SetIfThere(m_workersText, "text", IntToText(m_config->worker));
        m_workersNeeded = m_config->worker;
        m_materialsNeeded = m_config->materials;
    }
    anchor = kButtonPopupAnchor;
    offset = kButtonPopupOffset;
}

cButtonPopup::cButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent,
                           cButtonPopup*& shownSlot)
    : cButtonPopup(typeName, parent)
{
    m_panel = panel;
    m_shownSlot = &shownSlot;
    if (m_panel)
        m_panel->SetVisible(false);
}

cButtonPopup::~cButtonPopup()
{
    // Clears the slot so it doesn't keep pointing at a destroyed popup; a slot taken over by
    // another popup is left alone.
    if (m_shownSlot && *m_shownSlot == this)
        *m_shownSlot = nullptr;
}

void cButtonPopup::ShowNear(cGameObject* target)
{
    cPopupForm::ShowNear(target);
    ShowShortage(m_workersText, m_noWorker, m_workersNeeded, eStock::Workers);
    ShowShortage(m_materialsText, m_noMaterial, m_materialsNeeded, eStock::Materials);
    if (!m_shownSlot)
        return;
    *m_shownSlot = this;
    if (m_panel)
        m_panel->SetVisible(true);
    // Virtual, so it is called here and not in the base constructor, where the derived version
    // wouldn't run yet.
    FillPanel();
}

void cButtonPopup::Hide()
{
    // If A shows and then B, the slot names B: hiding A leaves the panel up, hiding B takes it
    // down.
    cPopupForm::Hide();
    // Another popup of the kind may have taken the panel over meanwhile.
    if (!m_shownSlot || *m_shownSlot != this)
        return;
    *m_shownSlot = nullptr;
    if (m_panel)
        m_panel->SetVisible(false);
}

cGameObject* cButtonPopup::PanelChild(const char* name) const
{
    return m_panel ? m_panel->FindChild(name) : nullptr;
}

// The slot is a static member, so it can be handed to the base constructor before this object's
// own members exist.
cSupportButtonPopup::cSupportButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent)
    : cButtonPopup(typeName, panel, parent, s_shown)
{
}

void cSupportButtonPopup::FillPanel()
{
    SetIfThere(PanelChild("name01"), "text_id", GetName());
    SetIfThere(PanelChild("desc"), "text_id", GetName() + "_desc");
}

cHotelButtonPopup::cHotelButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent)
    : cButtonPopup(typeName, panel, parent, s_shown)
{
    // Held in 64 bits so that the product is too: 50,000 times 50,000 is 2,500,000,000, past the
    // int32 limit, and shows as 2147483647 where a 32-bit product would overflow.
    const int64_t perTourist = GetParamInt(m_config, "income_0", 0);
    const int32_t people = GetParamInt(m_config, "max_people", 0);
    // Content figures beyond the int range show at its ends.
    const int64_t full = std::clamp<int64_t>(perTourist * people, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max());
    m_income = IntToText(int32_t(full));
    m_tourists = IntToText(people);
}

void cHotelButtonPopup::FillPanel()
{
    SetIfThere(PanelChild("name"), "text_id", GetName());
    SetIfThere(PanelChild("income"), "text", m_income);
    SetIfThere(PanelChild("tourist"), "text", m_tourists);
}

cIncomeButtonPopup::cIncomeButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent)
    : cButtonPopup(typeName, panel, parent, s_shown)
{
}

void cIncomeButtonPopup::FillPanel()
{
    SetIfThere(PanelChild("name"), "text_id", GetName());
    // Shows 0 for a type without a config.
    SetIfThere(PanelChild("income"), "text", IntToText(m_config ? m_config->income : 0));
}

cRatingButtonPopup::cRatingButtonPopup(const std::string& typeName, cGameObject* panel, cGameObject* parent)
    : cButtonPopup(typeName, panel, parent, s_shown)
{
}

void cRatingButtonPopup::FillPanel()
{
    SetIfThere(PanelChild("name"), "text_id", GetName());
    SetIfThere(PanelChild("bag"), "text", IntToText(GetParamInt(m_config, "people", 1)));
}

// Picks the class by the start of the name: "hotel_button_3" gets the hotel popup. The spelling
// "raiting" has to match the type names, while its panel is "rating_info". When the page lacks the
// panel, null is passed on and the popup shows its own window alone.
cButtonPopup* MakeBuildButtonPopup(const std::string& typeName, cGameObject& page, cGameObject* hints)
{
    if (typeName.starts_with("hotel_button_"))
        return new cHotelButtonPopup(typeName, page.FindChild("build_info"), hints);
    if (typeName.starts_with("raiting_button_"))
        return new cRatingButtonPopup(typeName, page.FindChild("rating_info"), hints);
    if (typeName.starts_with("income_button_"))
        return new cIncomeButtonPopup(typeName, page.FindChild("income_info"), hints);
    if (typeName.starts_with("help_button_"))
        return new cSupportButtonPopup(typeName, page.FindChild("support_info"), hints);
    return new cButtonPopup(typeName, hints);
}
