// The hover popups of hotels and income buildings: the income text's three forms, the
// upgrade marks and the guests, refilled whenever they show.
#include "game/sim/HotelFixture.h"

#include "screens/BuildingInfoPopup.h"
#include "screens/GameWindowService.h"
#include "screens/HotelInfoPopup.h"
#include "sim/IncomeBuilding.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A current income other than zero is printed alone, whatever its sign: -5 of 104 gives "-5". Zero
// brings in the full income, 0 of 104 giving "0/104", unless that is zero too, which leaves a
// plain "0".
TEST(InfoPopupTextTest, TheIncomeIsTheCurrentOneElseZeroOutOfTheFullOne)
{
    const struct
    {
        int32_t current;
        int32_t full;
        const char* text;
    } cases[] = {
        {63, 104, "63"}, {63, 0, "63"}, {0, 104, "0/104"}, {0, 0, "0"}, {-5, 104, "-5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfoPopupIncomeText(c.current, c.full), c.text) << c.current << " " << c.full;
}

class InfoPopupTest : public cHotelFixture
{
protected:
    void SetUp() override
    {
        cHotelFixture::SetUp();
        // Held in an optional so that the installation starts after the base SetUp() and can be
        // ended by hand in TearDown().
        m_installed.emplace(&m_windows);
        AddScene(R"(<resource type="scene_resource" name="hotel_popup"><object name="back">
          <object name="name"/><object name="upgrade_3"/><object name="upgrade_2"/><object name="upgrade_1"/>
          <object name="cur_income"/><object name="tourist"/></object></resource>)");
        // Unlike the hotel's, this scene has no "upgrade_1", so Marks() ends in "-" for it.
        AddScene(R"(<resource type="scene_resource" name="income_popup"><object name="back">
          <object name="name"/><object name="m"/><object name="upgrade_3"/><object name="upgrade_2"/></object></resource>)");
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp(), while the level and its objects still stand.
        m_installed.reset();
        cHotelFixture::TearDown();
    }

    // The part must exist under "back": the lookup's result is used at once.
    static std::string Text(cPopupForm& popup, const char* name)
    {
        return popup.FindByPath(std::string("back/") + name)->GetPropertyByName("text");
    }
    // "1" for each shown mark, "0" for each hidden, "-" for each missing: "upgrade_3" first.
    static std::string Marks(cPopupForm& popup)
    {
        std::string marks;
        for (const char* name : {"upgrade_3", "upgrade_2", "upgrade_1"}) {
            const cGameObject* mark = popup.FindByPath(std::string("back/") + name);
            marks += !mark ? '-' : mark->IsVisible() ? '1' : '0';
        }
        return marks;
    }

    cGameWindowService m_windows;
    // Declared after m_windows, so it is destroyed before the service it points to.
    std::optional<cScopedGameWindows> m_installed;
};

// The figures follow from guests times the price of the level: 3 guests at level 0 earn 3 * 20 =
// 60. With nobody in, the income is zero and the full one shows, 5 * 20 = 100, as "0/100". A
// broken hotel earns nothing either, yet still counts its 3 guests.
TEST_F(InfoPopupTest, AHotelShowsItsNameMarksIncomeAndGuests)
{
    StartHotelLevel();
    cHotel& hotel = PlaceHotel(5, 2);
    auto* popup = dynamic_cast<cHotelInfoPopup*>(hotel.InfoPopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParent(), &hotel);
    const struct
    {
        int32_t level;
        int32_t tourists;
        bool broken;
        const char* marks;
        const char* income;
        const char* guests;
    } cases[] = {
        // 20 a guest at level 0, 30 at 1, 40 at 2, 50 at 3; five rooms.
        {0, 3, false, "000", "60", "3 / 5"},
        {0, 0, false, "000", "0/100", "0 / 5"},
        {1, 3, false, "100", "90", "3 / 5"},
        {2, 5, false, "110", "200", "5 / 5"},
        {3, 5, false, "111", "250", "5 / 5"},
        {0, 3, true, "000", "0/100", "3 / 5"},
    };
    // One hotel goes through all the rows and nothing repairs it between them, so the broken row
    // has to stay last.
    for (const auto& c : cases) {
        // Level in the tens, guests in the units: 25 is level 2 with 5 guests.
        SCOPED_TRACE(c.level * 10 + c.tourists);
        hotel.SetUpgradeLevel(c.level);
        hotel.SetTourists(c.tourists);
        if (c.broken)
            hotel.Break();
        // Shown by the hint controller, the popup refills itself.
        popup->ShowNear(&hotel);
        EXPECT_EQ(popup->FindByPath("back/name")->GetPropertyByName("text_id"), "hotel_button_0");
        EXPECT_EQ(Marks(*popup), c.marks);
        EXPECT_EQ(Text(*popup, "cur_income"), c.income);
        EXPECT_EQ(Text(*popup, "tourist"), c.guests);
    }
}

TEST_F(InfoPopupTest, AnIncomeBuildingShowsItsIncomeAndTheMarksItHas)
{
    StartHotelLevel();
    auto* building = new cIncomeBuilding("income_button_0", m_manager->GetRoot());
    auto* popup = dynamic_cast<cBuildingInfoPopup*>(building->InfoPopup());
    ASSERT_NE(popup, nullptr);
    building->SetUpgradeLevel(2);
    // ShowNear() is not called in this test; the menu is updated by hand after the level changes.
    building->UpdateMenu();
    EXPECT_EQ(popup->FindByPath("back/name")->GetPropertyByName("text_id"), "income_button_0");
    EXPECT_EQ(Text(*popup, "m"), "0") << "no income now and none configured";
    EXPECT_EQ(Marks(*popup), "11-") << "a missing mark is left out";
    // Deleted here, while the window service is still installed.
    delete building;
}

} // namespace
