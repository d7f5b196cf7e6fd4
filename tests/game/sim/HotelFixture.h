// A started level whose hotels the catalogue makes: five-place "hotel_button_0" and
// one-place "hotel_button_1" placed finished on the 16 x 6 field, tourists leaving
// from the work cell at column 0, row 0.
#pragma once

#include "LevelFrameFixture.h"

#include "sim/Hotel.h"
#include "sim/TouristWait.h"

class cHotelFixture : public cLevelFrameFixture
{
protected:
    void SetUp() override
    {
        cLevelFrameFixture::SetUp();
        for (const char* type : {"hotel_button_0", "hotel_button_1"})
            cBuildingCatalogue::Instance()->Factory().Register(
                type, [](const std::string& name, cGameObject* parent) -> cBuilding* { return new cHotel(name, parent); });
    }

    // Started and no longer frozen, with the work cell.
    cLevel& StartHotelLevel()
    {
        cLevel& started = StartLevel();
        started.AddWorkCell(0, 0);
        return started;
    }
    cHotel& PlaceHotel(int32_t column, int32_t row, const char* type = "hotel_button_0")
    {
        auto* hotel = dynamic_cast<cHotel*>(level->GetField().PlaceBuilding(row * kWidth + column, type, true));
        EXPECT_NE(hotel, nullptr);
        return *hotel;
    }
    // The level's people and tourists present become these.
    void SetCounts(int32_t people, int32_t present)
    {
        cPlainScreenServices& hud = services->Plain();
        hud.AddPeople(people - hud.People());
        hud.AddHousedTourists(present - hud.HousedTourists());
    }
    cTouristWait& Wait() { return level->ArrivalPoint(); }
    int32_t Present() { return services->Plain().HousedTourists(); }
    // The walkers under the arrival point, listed or not.
    size_t WalkerObjects()
    {
        const auto& children = Wait().GetChildren();
        return size_t(std::count_if(children.begin(), children.end(),
                                    [](const cGameObject* child) { return child->GetName() == "tourist"; }));
    }
    // How often the script heard "OnInsertTourist" since the log was last read.
    size_t InsertedTourists()
    {
        const std::string log = Global("log");
        size_t count = 0;
        for (size_t at = log.find("OnInsertTourist"); at != std::string::npos; at = log.find("OnInsertTourist", at + 1))
            ++count;
        return count;
    }
};
