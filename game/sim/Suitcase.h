// An arriving tourist carrying a suitcase from the level's work cells to a hotel.
// The owner binds "on_reach_target" (fired after the hotel took the tourist in) and
// "on_demolish_hotel" (fired on every update while the hotel is being demolished, once
// it is sold, or gone).
#pragma once

#include "sim/Walker.h"

#include <cstdint>

class cHotel;

class cSuitcase : public cWalker
{
public:
    static constexpr float kSpeed = 200.0f;

    // Built from the scene "suitcase"; the hotel counts one more tourist on the way.
    cSuitcase(const std::string& name, cHotel& hotel, cGameObject* parent);

    // The way from the level's work cells to the hotel's cells. Without one the
    // tourist gives up at once (false): the hotel's reservation goes and the walker
    // with it.
    bool SetRoute(cHotel& hotel);
    void Update(float dt) override;
    // The hotel takes the tourist in, then the owner hears "on_reach_target".
    void OnArrived() override;
    // The tourist turns back: the hotel's reservation goes (never below 0) and the
    // walker goes at its parent's next update.
    void CallBack();

    // The hotel walked to; none once it has gone.
    cHotel* Hotel() const;

private:
    static bool TakesTourists(const cHotel* hotel);

    // By its script id: the hotel may go while the tourist walks.
    int32_t m_hotelId = 0;
};
