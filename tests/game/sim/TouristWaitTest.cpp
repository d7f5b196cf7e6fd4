/*
 * Places hotels in a test level, sets how many people are wanted and how many are present, and
 * steps frames to see how the level's wait object closes the gap. While the screen is frozen,
 * tourists are put straight into the hotels. In the running level they are sent as walkers, each
 * holding a place in its hotel until it arrives, turns back or is called back. Most expectations
 * therefore compare three views of the same people: the waiting list, the hotels' own counts and
 * the walker objects in the scene.
 */
#include "HotelFixture.h"

#include "sim/Suitcase.h"

#include <array>

namespace {

class TouristWaitTest : public cHotelFixture
{
};

TEST_F(TouristWaitTest, TheLevelArrivesThroughItsChildWaitWhichInitEmpties)
{
    StartHotelLevel();
    EXPECT_EQ(level->FindChild("wait"), &Wait());
    EXPECT_STREQ(Wait().TypeName(), "tourist_wait");
    EXPECT_FALSE(Wait().CanBeOffered());
    EXPECT_FALSE(Wait().CanBeDemolished());
    EXPECT_FLOAT_EQ(Wait().Transform().GetWorldMatrix().GetTranslation().x, -1000.0f);

    cHotel& hotel = PlaceHotel(15, 5);
    SetCounts(1, 0);
    Frame(0.01f);
    ASSERT_EQ(Wait().Waiting().size(), 1u);
    EXPECT_EQ(hotel.OnTheWay(), 1);
    // Init is called with one walker still under way, so it has to drop both the list entry and
    // the walker's object.
    level->Init();
    EXPECT_TRUE(Wait().Waiting().empty());
    EXPECT_EQ(WalkerObjects(), 0u);
}

// Opening tourists fill the hotels from the end of the registry: of seven, five fill the second
// hotel and the first takes the remaining two.
TEST_F(TouristWaitTest, OpeningTouristsFillTheLastHotelsFirstWhileTheScreenIsFrozen)
{
    MakeLevel();
    ASSERT_TRUE(services->Plain().IsFrozen());
    cHotel& first = PlaceHotel(4, 0);
    cHotel& second = PlaceHotel(6, 0);
    SetCounts(7, 0);
    Frame(0.0f);
    EXPECT_EQ(second.Tourists(), 5);
    EXPECT_EQ(first.Tourists(), 2);
    EXPECT_EQ(Present(), 7);
    EXPECT_EQ(services->Plain().ArrivalsText(), 0);
    EXPECT_EQ(services->Plain().ArrivalsToAnnounce(), 0);
    EXPECT_EQ(InsertedTourists(), 7u);
    EXPECT_TRUE(Wait().Waiting().empty()) << "nobody walks while the screen is frozen";

    // Three tourists in and one on the way leave one place of five.
    first.SetTourists(3);
    first.AddOnTheWay();
    second.SetTourists(0);
    SetCounts(10, 3);
    Frame(0.0f);
    EXPECT_EQ(second.Tourists(), 5);
    EXPECT_EQ(first.Tourists(), 4);
    // Ten wanted less three present leaves seven to place. Five go to the second hotel and one to
    // the first, so one is left over for the arrivals text.
    EXPECT_EQ(services->Plain().ArrivalsText(), 1);

    services->Plain().SetFrozen(false);
    // Clearing the frozen flag is not enough by itself; the opening ends with the next update,
    // even one of zero length.
    Frame(0.0f);
    EXPECT_FALSE(level->Opening().PlacesOpeningTourists()) << "the first update of the running level ends the opening";
}

TEST_F(TouristWaitTest, ArrivalsGoToTheFirstHotelWithRoomOneEveryFifthOfASecondABoughtHotelLast)
{
    StartHotelLevel();
    cHotel& bought = PlaceHotel(11, 5, "hotel_button_1");
    bought.SetPlayerOwn(false);
    cHotel& first = PlaceHotel(13, 5, "hotel_button_1");
    cHotel& second = PlaceHotel(15, 5, "hotel_button_1");
    // Buying moves the hotel to the end of the registry although it was placed first, and the
    // walkers follow that order.
    bought.Buy();
    ASSERT_EQ(HotelRegistry::All(), (std::vector<cHotel*>{&first, &second, &bought}));
    SetCounts(3, 0);

    // Each row holds the walkers on the way to the first, the second and the bought hotel. The
    // first frame sends one at once. After 0.15 s it is too early for another, after 0.30 s the
    // next one goes. The surplus 0.10 s is not carried over, otherwise the third would already
    // leave in the fourth frame. A hotel whose place is reserved by a walker is passed over.
    const std::array<std::array<int32_t, 3>, 5> onTheWay{{{1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 1}}};
    for (size_t frame = 0; frame < onTheWay.size(); ++frame) {
        Frame(0.15f);
        EXPECT_EQ((std::array<int32_t, 3>{first.OnTheWay(), second.OnTheWay(), bought.OnTheWay()}), onTheWay[frame])
            << "frame " << frame;
    }
    EXPECT_EQ(Present(), 3) << "a tourist counts as present once sent";

    // The frame limit ends the loop even if a walker never arrives; the expectation after it then
    // reports the failure.
    for (int frame = 0; frame < 40 && !Wait().Waiting().empty(); ++frame)
        Frame(0.1f);
    EXPECT_TRUE(Wait().Waiting().empty());
    for (const cHotel* hotel : {&first, &second, &bought}) {
        EXPECT_EQ(hotel->Tourists(), 1);
        EXPECT_EQ(hotel->OnTheWay(), 0);
    }
    EXPECT_EQ(InsertedTourists(), 3u);
    // The waiting list empties before the walker objects are gone, so they get one more frame to
    // disappear.
    Frame(0.1f);
    EXPECT_EQ(WalkerObjects(), 0u) << "arrived walkers go";
}

TEST_F(TouristWaitTest, OnlyOwnedWorkingHotelsReceiveTourists)
{
    StartHotelLevel();
    const struct
    {
        const char* name;
        void (*prepare)(cHotel&);
    } cases[] = {
        {"not owned", [](cHotel& hotel) { hotel.SetPlayerOwn(false); }},
        {"being built", [](cHotel& hotel) { hotel.StartBuild(); }},
        {"on sale", [](cHotel& hotel) { hotel.StartSale(); }},
        {"being demolished", [](cHotel& hotel) { hotel.StartDemolish(); }},
    };
    SetCounts(1, 0);
    // All cases use the same cell, so each hotel is deleted before the next one is placed.
    for (const auto& c : cases) {
        cHotel& hotel = PlaceHotel(8, 3);
        c.prepare(hotel);
        // This frame is longer than the fifth of a second between two walkers, so an empty list
        // cannot be put down to the interval.
        Frame(0.3f);
        EXPECT_TRUE(Wait().Waiting().empty()) << c.name;
        EXPECT_EQ(hotel.OnTheWay(), 0) << c.name;
        delete &hotel;
    }
}

TEST_F(TouristWaitTest, FewerPeopleCallWalkersBackBeforeTouristsLeaveTheHotels)
{
    StartHotelLevel();
    cHotel& hotel = PlaceHotel(15, 5);
    cHotel& other = PlaceHotel(15, 3);
    hotel.SetTourists(3);
    other.SetTourists(1);
    SetCounts(6, 4);
    // Two people are missing from six. The first walker leaves in this frame, the second only once
    // the interval has passed.
    Frame(0.01f);
    Frame(0.25f);
    ASSERT_EQ(Wait().Waiting().size(), 2u);
    EXPECT_EQ(hotel.OnTheWay(), 2);
    EXPECT_EQ(Present(), 6);

    // Two too many are present, exactly the number of walkers under way, so the tourists already
    // in the hotels stay.
    SetCounts(4, 6);
    Frame(0.01f);
    EXPECT_TRUE(Wait().Waiting().empty());
    EXPECT_EQ(WalkerObjects(), 0u) << "called-back walkers go at once";
    EXPECT_EQ(hotel.OnTheWay(), 0);
    EXPECT_EQ(hotel.Tourists(), 3);
    EXPECT_EQ(other.Tourists(), 1);
    EXPECT_EQ(Present(), 4);
    EXPECT_EQ(services->Plain().ArrivalsText(), 0);
}

TEST_F(TouristWaitTest, WithoutWalkersTouristsLeaveTheLastHotelsFirst)
{
    StartHotelLevel();
    cHotel& first = PlaceHotel(4, 0);
    cHotel& second = PlaceHotel(6, 0);
    first.SetTourists(3);
    second.SetTourists(3);
    // Five of six have to go: all three from the second hotel, then two from the first.
    SetCounts(1, 6);
    Frame(0.01f);
    EXPECT_EQ(second.Tourists(), 0);
    EXPECT_EQ(first.Tourists(), 1);
    EXPECT_EQ(Present(), 1);
    EXPECT_EQ(services->Plain().ArrivalsText(), 0);
    EXPECT_TRUE(Wait().Waiting().empty()) << "nobody is sent for the balance";
}

TEST_F(TouristWaitTest, ACancelledDemolitionKeepsNoReservationOfTheWalkersItSentAway)
{
    StartHotelLevel();
    cHotel& hotel = PlaceHotel(15, 5);
    SetCounts(1, 0);
    Frame(0.01f);
    ASSERT_EQ(hotel.OnTheWay(), 1);

    // The walker is sent away on the next frame, and the place it had reserved must be given back
    // with it.
    hotel.StartDemolish();
    Frame(0.01f);
    EXPECT_TRUE(Wait().Waiting().empty());
    EXPECT_EQ(Present(), 0);
    EXPECT_EQ(hotel.OnTheWay(), 0);

    hotel.CancelProcess();
    Frame(0.3f);
    EXPECT_EQ(hotel.OnTheWay(), 1) << "one walker again, no phantom";
    for (int frame = 0; frame < 40 && !Wait().Waiting().empty(); ++frame)
        Frame(0.1f);
    EXPECT_EQ(hotel.Tourists(), 1);
    // Five places less one tourist leave four. A reservation left from the first walker would make
    // it three.
    EXPECT_EQ(hotel.FreePlaces(), 4);
    EXPECT_EQ(Present(), 1);
}

TEST_F(TouristWaitTest, AWalkerToAHotelSoldOnTheWayTurnsBack)
{
    StartHotelLevel();
    cHotel& hotel = PlaceHotel(15, 5);
    SetCounts(1, 0);
    Frame(0.01f);
    ASSERT_EQ(hotel.OnTheWay(), 1);

    hotel.StartSale();
    // The sale is a process that takes time; ownership is lost by the time the state is back to
    // working.
    for (int frame = 0; frame < 30 && hotel.ProcessState() != cBuilding::STATE_WORKING; ++frame)
        Frame(0.1f);
    ASSERT_FALSE(hotel.IsPlayerOwn());
    // Waits for the walker's object rather than for the list, because the tourist still has to
    // walk back.
    for (int frame = 0; frame < 60 && WalkerObjects() > 0; ++frame)
        Frame(0.1f);
    EXPECT_EQ(hotel.Tourists(), 0) << "nobody walks into the sold hotel";
    EXPECT_EQ(hotel.OnTheWay(), 0);
    EXPECT_EQ(Present(), 0);
    EXPECT_EQ(InsertedTourists(), 0u);
}

TEST_F(TouristWaitTest, ATouristWithoutAWayGivesUpAtOnce)
{
    StartLevel(); // no work cell: no way to any hotel
    cHotel& hotel = PlaceHotel(15, 5);
    SetCounts(1, 0);
    Frame(0.01f);
    // The reservation is gone in the very frame that tried to send the tourist; the walker's
    // object is checked one frame later.
    EXPECT_TRUE(Wait().Waiting().empty());
    EXPECT_EQ(hotel.OnTheWay(), 0);
    EXPECT_EQ(Present(), 0);
    Frame(0.01f);
    EXPECT_EQ(WalkerObjects(), 0u) << "never parked at the origin";
}

} // namespace
