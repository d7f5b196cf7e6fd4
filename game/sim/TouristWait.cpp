#include "sim/LevelSession.h"
#include "sim/TouristWait.h"

#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/ScreenServices.h"
#include "sim/Suitcase.h"

#include <algorithm>

cTouristWait::cTouristWait(const std::string& name, cGameObject* parent) : cBuilding(name, parent) {}

void cTouristWait::Update(float dt)
{
    cBuilding::Update(dt);
    cLevel* level = OwnerLevel();
    const bool frozen = ScreenServices().Screen().IsFrozen();
    if (level && level->Opening().PlacesOpeningTourists() && frozen)
        PlaceOpeningTourists();
    if (cLevelSession::LeavingLevel() || frozen)
        return;
    if (level)
        level->Opening().EndOpeningPlacement();

    iLevelHudService& hud = ScreenServices().Hud();
    int32_t difference = hud.People() - hud.HousedTourists();
    if (difference != m_shownDifference) {
        difference = SendAway(difference);
        hud.SetBagText(difference);
        m_shownDifference = difference;
    }
    m_arrivalTimer -= dt;
    // Without a hotel with room the timer stays below 0: the next tourist leaves as
    // soon as a place frees up.
    if (m_arrivalTimer < 0.0f && difference > 0)
        SendTourist();
}

void cTouristWait::PlaceOpeningTourists()
{
    iLevelHudService& hud = ScreenServices().Hud();
    int32_t want = hud.People() - hud.HousedTourists();
    // A copy: the script hears every tourist and may build.
    const std::vector<cHotel*> hotels = HotelRegistry::All();
    for (auto hotel = hotels.rbegin(); hotel != hotels.rend(); ++hotel) {
        if (!(*hotel)->HasRoom())
            continue;
        const int32_t count = std::max(0, std::min(want, (*hotel)->FreePlaces()));
        want -= count;
        hud.AddHousedTourists(count);
        for (int32_t i = 0; i < count; ++i)
            (*hotel)->InsertTourist();
    }
    hud.SetBagText(want);
    hud.ClearArrivalsToAnnounce();
}

int32_t cTouristWait::SendAway(int32_t difference)
{
    iLevelHudService& hud = ScreenServices().Hud();
    while (difference < 0 && !m_waiting.empty()) {
        cSuitcase* walker = m_waiting.back();
        m_waiting.pop_back();
        walker->CallBack();
        hud.AddHousedTourists(-1);
        delete walker;
        ++difference;
    }
    if (difference >= 0)
        return difference;
    int32_t need = -difference;
    const std::vector<cHotel*>& hotels = HotelRegistry::All();
    for (auto hotel = hotels.rbegin(); hotel != hotels.rend() && need > 0; ++hotel) {
        const int32_t count = std::min(need, (*hotel)->Tourists());
        (*hotel)->SetTourists((*hotel)->Tourists() - count);
        need -= count;
        hud.AddHousedTourists(-count);
    }
    // A surplus the hotels cannot cover stays a surplus: no tourist is sent for it.
    return -need;
}

void cTouristWait::SendTourist()
{
    for (cHotel* hotel : HotelRegistry::All()) {
        if (!hotel->HasRoom())
            continue;
        m_arrivalTimer = kArrivalInterval;
        auto* walker = new cSuitcase("tourist", *hotel, this);
        // A hotel no road leads to is passed over: its walker has gone already.
        if (!walker->SetRoute(*hotel))
            continue;
        ScreenServices().Hud().AddHousedTourists(1);
        m_waiting.push_back(walker);
        walker->SetEventHandler("on_reach_target", MakeDelegate(this, &cTouristWait::OnTouristArrived));
        walker->SetEventHandler("on_demolish_hotel", MakeDelegate(this, &cTouristWait::OnHotelDemolished));
        return;
    }
}

void cTouristWait::ClearWaiting()
{
    for (cSuitcase* walker : m_waiting) {
        // A hotel still standing keeps no reservation for a walker that is gone.
        walker->CallBack();
        delete walker;
    }
    m_waiting.clear();
}

bool cTouristWait::Forget(cGameObject* walker)
{
    const auto found = std::find(m_waiting.begin(), m_waiting.end(), walker);
    if (found == m_waiting.end())
        return false;
    m_waiting.erase(found);
    return true;
}

void cTouristWait::OnTouristArrived(cGameObject* walker)
{
    if (!Forget(walker))
        return;
    walker->DeleteLater();
}

void cTouristWait::OnHotelDemolished(cGameObject* walker)
{
    if (!Forget(walker))
        return;
    ScreenServices().Hud().AddHousedTourists(-1);
    // The hotel's reservation goes too, or a cancelled demolition would keep it for good.
    if (cHotel* hotel = static_cast<cSuitcase*>(walker)->Hotel())
        hotel->RemoveOnTheWay();
    walker->DeleteLater();
}
