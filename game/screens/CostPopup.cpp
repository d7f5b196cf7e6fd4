/*
 * Builds the cost windows from their scenes and fills their texts with numbers, choosing the font
 * by comparing each number with the player's current stock. The constructor looks the texts up
 * once and keeps them beside their names, and the setters reach them by position or by name. The
 * stock is read anew at each setter call, so a shown font does not follow later changes until the
 * setter runs again.
 */
#include "screens/CostPopup.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/SceneLoading.h"
#include "sim/OptionalObjects.h"
#include "sim/PlayerProgress.h"

#include <utility>

namespace {

constexpr float kShopPopupZ = -1250.0f;
constexpr float kRepairPopupZ = -1200.0f;

// The number as the text, in the font for whether it is short of the stock.
void ShowNeed(cGameObject* text, int32_t value, eStock stock)
{
    if (!text)
        return;
    text->SetPropertyByName("font_id", CostFont(IsShort(value, stock)));
    text->SetPropertyByName("text", IntToText(value));
}

} // namespace

int32_t PlayerStock(eStock stock)
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // Without a record every stock counts as 0, so any cost above 0 is short.
    if (!record)
        return 0;
    switch (stock) {
    case eStock::Money: return record->levelMoney;
    case eStock::Materials: return record->levelMaterials;
    case eStock::Workers: return record->levelWorkers;
    }
    return 0;
}

bool IsShort(int32_t needed, eStock stock)
{
    return needed > PlayerStock(stock);
}

const char* CostFont(bool isShort)
{
    return isShort ? "31" : "29";
}

cCostPopup::cCostPopup(const std::string& name, cGameObject* parent, const char* scene, float z,
                       std::vector<std::string> texts)
    : cPopupForm(name, parent), m_textNames(std::move(texts))
{
    if (!LoadSceneInto(*this, scene))
        LOG_ERROR("Cost popup \"%s\": no scene \"%s\"", name.c_str(), scene);
    // The scene has to be loaded by now, as the texts are looked up among its children.
    cGameObject* holder = FindChild("hotel_button_popup");
    cMatrix4 local = cMatrix4::Identity;
    local.SetTranslation({0.0f, 0.0f, z});
    Transform().SetLocalMatrix(local);
    // A text that is not found still takes its place as null, so that m_texts and m_textNames keep
    // the same indexes, which Text() relies on.
    for (const std::string& text : m_textNames)
        m_texts.push_back(holder ? holder->FindChild(text) : nullptr);
}

cGameObject* cCostPopup::Text(const std::string& name) const
{
    for (size_t i = 0; i < m_textNames.size(); ++i)
        if (m_textNames[i] == name)
            return m_texts[i];
    return nullptr;
}

void cCostPopup::SetCost(int32_t value)
{
    ShowNeed(m_texts.empty() ? nullptr : m_texts.front(), value, eStock::Money);
}

void cCostPopup::SetText(int32_t value)
{
    // The first text is the first name given to the constructor: "cost" for buying, "w" for the
    // repair popup, "m" for the upgrade popup.
    if (!m_texts.empty() && m_texts.front())
        m_texts.front()->SetPropertyByName("text", IntToText(value));
}

void cCostPopup::SetRepairCost(int32_t value)
{
    ShowNeed(Text("m"), value, eStock::Materials);
}

cBuyPopup::cBuyPopup(const std::string& name, cGameObject* parent)
    : cCostPopup(name, parent, "buy_popup", kShopPopupZ, {"cost"})
{
}

cDemolishPopup::cDemolishPopup(const std::string& name, cGameObject* parent)
    : cCostPopup(name, parent, "demolish_popup", kShopPopupZ, {"cost"})
{
}

cSellPopup::cSellPopup(const std::string& name, cGameObject* parent)
    : cCostPopup(name, parent, "sell_popup", kShopPopupZ, {"cost"})
{
}

cRepairPopup::cRepairPopup(const std::string& name, cGameObject* parent)
    : cCostPopup(name, parent, "repair_popup", kRepairPopupZ, {"w", "m"})
{
}

cUpgradePopup::cUpgradePopup(const std::string& name, cGameObject* parent)
    : cCostPopup(name, parent, "upgrade", kShopPopupZ, {"m", "w", "no_material", "no_worker"})
{
}

void cUpgradePopup::SetMaterialCost(int32_t value)
{
    ShowNeed(Text("m"), value, eStock::Materials);
    // The sign follows the same test as the font: with 50 materials a cost of 50 hides it and 51
    // shows it.
    SetVisibleIfAny(Text("no_material"), IsShort(value, eStock::Materials));
}

void cUpgradePopup::SetWorkerCost(int32_t value)
{
    ShowNeed(Text("w"), value, eStock::Workers);
    SetVisibleIfAny(Text("no_worker"), IsShort(value, eStock::Workers));
}
