// The demo content's shop and build-button popups: every text and sign the popups look
// up is in their scenes.
#include "game/ContentScene.h"

#include "screens/ButtonPopup.h"
#include "screens/CostPopup.h"
#include "sim/BuildingCatalogue.h"

namespace {

class ShopPopupsContentTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_content.Open()); }
    // The popups made the catalogue; a later test makes its own.
    void TearDown() override
    {
        if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
            DestroySingleton(catalogue);
        m_content.Close();
    }

    cContentScene m_content;
};

TEST_F(ShopPopupsContentTest, EveryPopupFindsItsTextsAndSigns)
{
    cGameObject* root = m_content.scene->GetRoot();
    auto* buy = new cBuyPopup("buy", root);
    auto* sell = new cSellPopup("sell", root);
    auto* demolish = new cDemolishPopup("demolish", root);
    auto* upgrade = new cUpgradePopup("upgrade", root);
    for (cCostPopup* popup : std::initializer_list<cCostPopup*>{buy, sell, demolish})
        EXPECT_NE(popup->Text("cost"), nullptr) << popup->GetName();
    for (const char* text : {"m", "w", "no_material", "no_worker"})
        EXPECT_NE(upgrade->Text(text), nullptr) << text;
    auto* button = new cButtonPopup("hotel_button_0", root);
    for (const char* path : {"back/name", "back/m", "back/w", "back/no_worker", "back/no_material"})
        EXPECT_NE(button->FindByPath(path), nullptr) << path;
    EXPECT_FALSE(button->GetOwnBox().IsEmpty());
}

} // namespace
