// A hotel: houses the tourists the arrival point sends and earns per tourist by its
// upgrade level; shows its free places on "no_tourist" and its range marker
// "parent/area" while a selected income building reaches it.
#pragma once

#include "sim/UpgradableBuilding.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cHotel;
class cPopupForm;

// Every live hotel, in the order of construction; a hotel the player buys moves last.
class HotelRegistry
{
public:
    static const std::vector<cHotel*>& All();
    // Appends the hotel unless it is listed.
    static void Add(cHotel& hotel);
    // Removes the first occurrence.
    static void Remove(const cHotel& hotel);
    // A listed hotel moves to the end; an unlisted one is not added.
    static void MoveToEnd(cHotel& hotel);
};

class cHotel : public cUpgradableBuilding
{
public:
    // The type names the hotels are made for: this prefix and the class's number.
    static constexpr const char* kTypePrefix = "hotel_button_";

    cHotel(const std::string& typeName, cGameObject* parent);
    ~cHotel() override;

    // Finds the free-place indicator and the range marker, which starts hidden.
    void OnLoaded() override;
    // The indicator stays hidden while the hotel is built or not the player's.
    void Update(float dt) override;
    // The upgrade menu and the info popup, unless the hotel is broken.
    void UpdateMenu() override;
    // Moves the hotel to the end of the registry: it is served after all others.
    void Buy() override;
    // The number after "hotel_button_" plus 10.
    int32_t GetFallOrder() const override;
    void SetPlayerOwn(bool own) override;
    void OnDemolished() override;
    // The screen's hotel page: name, tourists, income and the income after the next upgrade.
    void FillInfoPage() override;
    // 0 while broken; else the level's income per tourist for every tourist, raised by
    // the improvement factor.
    int32_t GetIncome() const override;
    // What the tourists earn now, broken or not.
    int32_t GetCurrentIncome() const override;
    // The breakdown event counts a hotel whether it earns or not.
    bool CountsWithoutIncome() const override { return true; }
    // The tourists of the working hotel when it overlaps the area (the marker then shows
    // when asked); 0 otherwise.
    virtual int32_t CountTouristsInArea(const cOverlapArea& area, bool mark);
    int32_t CountTouristsInArea(const cGameObject& area, bool mark);

    // Sets the tourists and refreshes the indicator and the income sign.
    void SetTourists(int32_t count);
    // A tourist carried here arrives: one reservation less, one tourist more, the
    // script's "OnInsertTourist" and the level's "insert_tourist" sound. The capacity is
    // not checked.
    void InsertTourist();
    // A walker starts for the hotel, or gives up on the way (never below 0).
    void AddOnTheWay() { ++m_onTheWay; }
    void RemoveOnTheWay();
    // The income with every place taken.
    int32_t ComputeIncome() const;
    // Owned, working and with a place left after the tourists and those on the way.
    bool HasRoom() const;
    // Places not taken by tourists or reservations.
    int32_t FreePlaces() const { return m_capacity - m_tourists - m_onTheWay; }
    void HideRangeMarker();

    int32_t Capacity() const { return m_capacity; }
    int32_t Tourists() const { return m_tourists; }
    int32_t OnTheWay() const { return m_onTheWay; }
    const std::array<int32_t, 4>& IncomePerTourist() const { return m_incomePerTourist; }
    cPopupForm* InfoPopup() const { return m_infoPopup; }
    cGameObject* RangeMarker() const { return m_rangeMarker; }

protected:
    // The end of a sale or demolition sends the hotel's tourists away.
    void OnProcessDone() override;

private:
    // The income per tourist at the level, the top level beyond it.
    int32_t IncomeAtLevel(int32_t level) const;
    // Income per tourist times the tourists, raised by the improvement factor.
    int32_t TouristIncome(int32_t level) const;
    // Owned, with tourists and not broken.
    void RefreshIncomeSign();
    // The tourists leave the level's count and the hotel.
    void DropTourists();

    cPopupForm* m_infoPopup = nullptr;
    cGameObject* m_freePlaces = nullptr;
    cGameObject* m_rangeMarker = nullptr;
    int32_t m_capacity = 1;
    int32_t m_tourists = 0;
    int32_t m_onTheWay = 0;
    std::array<int32_t, 4> m_incomePerTourist{1, 1, 1, 1};
};
