/*
 * Walks one tourist to a hotel for which the constructor has counted a tourist on the way.
 * SetRoute must follow to give the path, and the walk ends in OnArrived, CallBack or the
 * demolition event.
 */
#include "sim/Suitcase.h"

#include "framework/SceneResource.h"
#include "script/ScriptObjectTable.h"
#include "sim/Hotel.h"
#include "sim/WalkArea.h"

cSuitcase::cSuitcase(const std::string& name, cHotel& hotel, cGameObject* parent)
    : cWalker(name, parent), m_hotelId(cScriptObjectTable::Get().IdOf(&hotel))
{
    cSceneResourceHandle scene;
    if (scene.SetByName("suitcase"))
        Load(scene->Root());
    SetSpeed(kSpeed);
    hotel.AddOnTheWay();
}

bool cSuitcase::TakesTourists(const cHotel* hotel)
{
    // A hotel being demolished, sold or gone takes no more tourists.
    return hotel && hotel->IsPlayerOwn() && hotel->ProcessState() != cBuilding::STATE_DEMOLITION;
}

cHotel* cSuitcase::Hotel() const
{
    return cScriptObjectTable::Get().Resolve<cHotel>(m_hotelId);
}

bool cSuitcase::SetRoute(cHotel& hotel)
{
    if (const iWalkArea* area = iWalkArea::Active())
        SetPath(area->WorkCells(), hotel.Cells());
    // Parked at the origin the tourist would never arrive and the place stay taken.
    if (Path().Points().empty()) {
        // This also schedules the walker's deletion, so after false the caller must not keep it.
        CallBack();
        return false;
    }
    return true;
}

void cSuitcase::Update(float dt)
{
    cWalker::Update(dt);
    // The base update may have brought the walker to its end, and a walker already leaving must
    // not fire another event.
    if (IsDeletePending())
        return;
    if (!TakesTourists(Hotel()))
        FireEvent("on_demolish_hotel", this);
}

void cSuitcase::OnArrived()
{
    cHotel* hotel = Hotel();
    // Tested again on arrival. The event's handler, not this method, releases the reservation.
    if (!TakesTourists(hotel)) {
        FireEvent("on_demolish_hotel", this);
        return;
    }
    hotel->InsertTourist();
    FireEvent("on_reach_target", this);
}

void cSuitcase::CallBack()
{
    if (cHotel* hotel = Hotel())
        hotel->RemoveOnTheWay();
    DeleteLater();
}
