/*
 * Puts hotels on the field of a running level and checks what follows from their tourists:
 * incomes, signs, the info page, area counts, script answers and the shortage warning. A test
 * starts the level, places hotels, sets tourists or a process state directly, then reads the
 * result from the hotel, the registry or the screen services. Where a table places a hotel per
 * row, the row deletes it again so that the next can use the same cell.
 */
#include "HotelFixture.h"

#include "framework/PopupForm.h"
#include "resource/ResourceHandle.h"
#include "sim/LevelEventKinds.h"

#include <lua.hpp>

namespace {

class HotelTest : public cHotelFixture
{
protected:
    // Runs the chunk as a script of its own and answers its global "result".
    std::string Probe(const std::string& chunk)
    {
        // Nil is written first so that a chunk which sets nothing does not answer with an older
        // value. The probe must live until the text is read, because the handle finds the script
        // by its name.
        cTestScript probe("hotel_probe", "result = nil\n" + chunk);
        cResourceHandleOf<cScriptResource> handle;
        handle.SetByName("hotel_probe");
        return ScriptGlobalText(*handle.Get(), "result");
    }
};

TEST_F(HotelTest, TheRegistryListsLiveHotelsOnceABoughtOneLast)
{
    StartHotelLevel();
    cHotel& first = PlaceHotel(2, 0);
    cHotel& second = PlaceHotel(4, 0);
    // PlaceHotel has already listed both hotels, so this Add must change neither the order nor the
    // length of the list.
    HotelRegistry::Add(first);
    EXPECT_EQ(HotelRegistry::All(), (std::vector<cHotel*>{&first, &second}));
    HotelRegistry::MoveToEnd(first);
    EXPECT_EQ(HotelRegistry::All(), (std::vector<cHotel*>{&second, &first}));
    HotelRegistry::Remove(first);
    HotelRegistry::MoveToEnd(first);
    EXPECT_EQ(HotelRegistry::All(), (std::vector<cHotel*>{&second})) << "an unlisted hotel is not added";
    // Listed again so that deleting the other hotel leaves one entry: destruction takes a hotel
    // off the list without a call to Remove.
    HotelRegistry::Add(first);
    delete &second;
    EXPECT_EQ(HotelRegistry::All(), (std::vector<cHotel*>{&first}));
}

TEST_F(HotelTest, IncomeFormulasRoundEachTheirOwnWay)
{
    StartHotelLevel();
    // Three tourists at level 0 bring 60, exactly 63 with the 5 %; five places bring 100, exactly
    // 105. The rows pin 62 for GetIncome, 63 for GetCurrentIncome and 104 for ComputeIncome, so
    // merging their rounding would change results. At level 1 the exact 94.5 and 157.5 become 94
    // and 157. Breaking zeroes GetIncome alone.
    const struct
    {
        int32_t level;
        int32_t tourists;
        bool broken;
        int32_t income;
        int32_t current;
        int32_t full;
    } cases[] = {
        // 20 a tourist at level 0, 30 at level 1, raised by 5 %.
        {0, 3, false, 62, 63, 104},
        {1, 3, false, 94, 94, 157},
        {0, 3, true, 0, 63, 104},
        {0, 0, false, 0, 0, 104},
    };
    for (const auto& c : cases) {
        cHotel& hotel = PlaceHotel(3, 3);
        hotel.AddImprovement("palm");
        hotel.SetUpgradeLevel(c.level);
        hotel.SetTourists(c.tourists);
        if (c.broken)
            hotel.Break();
        EXPECT_EQ(hotel.GetIncome(), c.income) << c.level << " " << c.tourists << " " << c.broken;
        EXPECT_EQ(hotel.GetCurrentIncome(), c.current) << c.level << " " << c.tourists << " " << c.broken;
        EXPECT_EQ(hotel.ComputeIncome(), c.full) << c.level << " " << c.tourists << " " << c.broken;
        EXPECT_EQ(hotel.Tourists(), c.tourists) << "a broken hotel keeps its tourists";
        delete &hotel;
    }
}

TEST_F(HotelTest, FallOrderIsTheNumberAfterThePrefixPlusTen)
{
    // A name without the prefix counts as number 0 and gives 10. A repeated prefix still yields
    // the number at its end: 3 + 10 = 13.
    const struct
    {
        const char* name;
        int32_t order;
    } cases[] = {{"hotel_button_0", 10}, {"hotel_button_2", 12}, {"villa", 10}, {"hotel_button_hotel_button_3", 13}};
    for (const auto& c : cases)
        EXPECT_EQ(cHotel(c.name, nullptr).GetFallOrder(), c.order) << c.name;
}

TEST_F(HotelTest, TheEndOfASaleOrADemolitionSendsTheTouristsAway)
{
    StartHotelLevel();
    // In both rows six tourists are present and four of them live in the hotel, so two must remain
    // once the process has reached the state that "ended" tests.
    const struct
    {
        const char* name;
        void (*start)(cHotel&);
        bool (*ended)(const cHotel&);
    } cases[] = {
        {"sale", [](cHotel& hotel) { hotel.StartSale(); },
         [](const cHotel& hotel) { return hotel.ProcessState() == cBuilding::STATE_WORKING; }},
        {"demolition", [](cHotel& hotel) { hotel.StartDemolish(); },
         [](const cHotel& hotel) { return hotel.IsDemolishing(); }},
    };
    for (const auto& c : cases) {
        cHotel& hotel = PlaceHotel(5, 2);
        hotel.SetTourists(4);
        SetCounts(6, 6);
        c.start(hotel);
        // At most 30 frames of 0.1 s, so a process that does not get there fails the assertion
        // below instead of hanging the test.
        for (int frame = 0; frame < 30 && !c.ended(hotel); ++frame)
            Frame(0.1f);
        ASSERT_TRUE(c.ended(hotel)) << c.name;
        EXPECT_EQ(hotel.Tourists(), 0) << c.name;
        EXPECT_EQ(Present(), 2) << c.name;
        delete &hotel;
    }
}

TEST_F(HotelTest, TheFreePlaceSignShowsThePlacesLeftOfAnOwnedWorkingHotel)
{
    StartHotelLevel();
    cHotel& hotel = PlaceHotel(5, 2);
    cGameObject* sign = hotel.FindChild("no_tourist");
    ASSERT_NE(sign, nullptr);
    hotel.SetTourists(3);
    EXPECT_TRUE(sign->IsVisible());
    EXPECT_EQ(sign->GetPropertyByName("tourists"), "2");
    EXPECT_TRUE(hotel.FindChild("income")->IsVisible());
    hotel.SetTourists(5);
    EXPECT_FALSE(sign->IsVisible()) << "full";
    hotel.SetTourists(1);
    hotel.SetPlayerOwn(false);
    // SetTourists refreshes the sign without a frame, as the checks above show. The change of
    // owner is read after an update, and a length of zero gives one without moving time on.
    Frame(0.0f);
    EXPECT_FALSE(sign->IsVisible()) << "not owned";
    EXPECT_FALSE(hotel.FindChild("income")->IsVisible());
}

TEST_F(HotelTest, TheInfoPageAndPopupShowTouristsAndIncomes)
{
    AddScene(R"(<resource type="scene_resource" name="hotel_popup">
      <object name="level_1"/><object name="level_2"/><object name="level_3"/>
      <object name="income"/><object name="price"/><object name="tourists"/></resource>)");
    // The number after "#" is an upgrade level: 2 is open and 3 is not, which later hides
    // upg_income for a hotel at level 2.
    record.unlockFlags["hotel_button_0#2"] = true;
    record.unlockFlags["hotel_button_0#3"] = false;
    StartHotelLevel();
    cBuildingCatalogue::Instance()->MarkAvailable("hotel_button_0");
    cHotel& hotel = PlaceHotel(5, 2);
    // Three of five places at 20 each give 60 of 100, and the same three at the next level's 30
    // give 90. A full hotel, further down, shows single numbers instead of pairs.
    hotel.SetTourists(3);
    hotel.FillInfoPage();
    const cPlainScreenServices& plain = services->Plain();
    EXPECT_EQ(plain.InfoPage(), "hotel");
    EXPECT_EQ(plain.InfoPageValue("hotel", "name.text_id"), "hotel_button_0");
    EXPECT_EQ(plain.InfoPageValue("hotel", "tourists.text"), "3/5");
    EXPECT_EQ(plain.InfoPageValue("hotel", "cur_income.text"), "60/100");
    EXPECT_EQ(plain.InfoPageValue("hotel", "upg_income.visible"), "1");
    EXPECT_EQ(plain.InfoPageValue("hotel", "upg_income.text"), "90");

    hotel.SetTourists(5);
    hotel.SetUpgradeLevel(2);
    hotel.FillInfoPage();
    EXPECT_EQ(plain.InfoPageValue("hotel", "tourists.text"), "5");
    EXPECT_EQ(plain.InfoPageValue("hotel", "cur_income.text"), "200");
    EXPECT_EQ(plain.InfoPageValue("hotel", "upg_income.visible"), "0") << "no upgrade beyond what the research allows";

    ASSERT_NE(hotel.InfoPopup(), nullptr);
    hotel.UpdateMenu();
    EXPECT_EQ(hotel.InfoPopup()->FindDescendant("tourists")->GetPropertyByName("text"), "5 / 5");
    EXPECT_EQ(hotel.InfoPopup()->FindDescendant("income")->GetPropertyByName("text"), "200");
    EXPECT_TRUE(hotel.InfoPopup()->FindDescendant("level_2")->IsVisible());
    EXPECT_FALSE(hotel.InfoPopup()->FindDescendant("level_3")->IsVisible());
}

TEST_F(HotelTest, TouristsInAnAreaCountForWorkingHotelsAndMarkTheirRangeForAFrame)
{
    StartHotelLevel();
    cHotel& hotel = PlaceHotel(5, 2);
    hotel.SetTourists(3);
    cGameObject area("area", nullptr);
    auto* cover = new cGameObject("cover", &area);
    cover->Transform().SetLocalBounds(cBoundingBox({-1000, -1000, -10}, {1000, 1000, 10}));
    cGameObject elsewhere("elsewhere", nullptr);
    auto* far = new cGameObject("far", &elsewhere);
    far->Transform().SetLocalBounds(cBoundingBox({5000, 5000, -10}, {5100, 5100, 10}));

    ASSERT_NE(hotel.RangeMarker(), nullptr);
    EXPECT_FALSE(hotel.RangeMarker()->IsVisible());
    // The marker needs both a true flag and a hotel inside the area, so each condition is first
    // tried without the other.
    EXPECT_EQ(hotel.CountTouristsInArea(area, false), 3);
    EXPECT_FALSE(hotel.RangeMarker()->IsVisible()) << "a false flag leaves the marker";
    EXPECT_EQ(hotel.CountTouristsInArea(elsewhere, true), 0);
    EXPECT_FALSE(hotel.RangeMarker()->IsVisible());
    EXPECT_EQ(hotel.CountTouristsInArea(area, true), 3);
    EXPECT_TRUE(hotel.RangeMarker()->IsVisible());
    Frame(0.0f);
    EXPECT_FALSE(hotel.RangeMarker()->IsVisible()) << "every frame starts with the markers hidden";

    hotel.StartSale();
    EXPECT_EQ(hotel.CountTouristsInArea(area, true), 0) << "only a working hotel counts";
}

TEST_F(HotelTest, RunOutOfStockLooksForAnOwnedWholeHotelOfTheType)
{
    StartHotelLevel();
    cRunOutOfStockEvent event(*level);
    cHotel& hotel = PlaceHotel(5, 2);
    EXPECT_TRUE(event.Condition("hotel_button_0"));
    EXPECT_FALSE(event.Condition("hotel_button_1"));
    hotel.Break();
    EXPECT_FALSE(event.Condition("hotel_button_0")) << "broken";
    // The field now has an owned but broken hotel and a whole one that is not owned. Both
    // conditions must hold for the same hotel, so the answer stays false.
    cHotel& other = PlaceHotel(7, 2);
    other.SetPlayerOwn(false);
    EXPECT_FALSE(event.Condition("hotel_button_0")) << "not owned";
}

TEST_F(HotelTest, MaxTouristCountsThePlacesOfWorkingHotels)
{
    StartHotelLevel();
    PlaceHotel(2, 0);
    PlaceHotel(4, 0, "hotel_button_1");
    // These two have five places each but are being built and pulled down, so the sum is 5 + 1 =
    // 6; counting them would give 16.
    PlaceHotel(6, 0).StartBuild();
    PlaceHotel(8, 0).StartDemolish();
    EXPECT_EQ(Probe(R"(result = get_param("max_tourist"))"), "6");
}

TEST_F(HotelTest, TheShortageWarningWatchesFreePlacesAndBrokenBuildings)
{
    StartHotelLevel();
    cHotel& hotel = PlaceHotel(5, 2);
    hotel.SetTourists(2);
    hotel.AddOnTheWay();
    // Five places less two tourists and one on the way leave 2 free. One person to come leaves a
    // place over and warns; two fill them and do not. Three leave none over, so that warning comes
    // from the breakage. The broken row stands last because nothing repairs the hotel between
    // rows.
    const struct
    {
        int32_t toCome;
        bool broken;
        bool warning;
    } cases[] = {{1, false, true}, {2, false, false}, {3, true, true}};
    for (const auto& c : cases) {
        SetCounts(2 + c.toCome, 2);
        if (c.broken)
            hotel.Break();
        services->Plain().UpdateMinusState();
        EXPECT_EQ(services->Plain().IsMinusState(), c.warning) << c.toCome << " " << c.broken;
    }
}

} // namespace
