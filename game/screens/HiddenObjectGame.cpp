/*
 * Runs the search as a list of slots, each tying a hidden object to its inventory icon, silhouette
 * and effect. A click in HandleInput passes one slot to Find, which turns it into one flight and
 * two fades; Update advances both lists. The enabled flag of a hidden object is the record of what
 * is still to be found, so Show starts a new round by enabling them all again. Once nothing is
 * enabled and both lists are empty, the window plays its ending and hides, and the closed state
 * calls the script back.
 */
#include "screens/HiddenObjectGame.h"

#include "core/Logger.h"
#include "framework/SceneResource.h"

#include <algorithm>

namespace {

const std::string kEffect = "ispy_sfx";
const std::string kWin = "win";

cMatrix4 TranslationTo(const cVector3& position)
{
    cMatrix4 m;
    m.SetTranslation(position);
    return m;
}

// The world position of an object placed at local under its parent.
cVector3 WorldPositionAt(const cGameObject& object, const cMatrix4& local)
{
    const cGameObject* parent = object.GetParent();
    // Without a parent, local space is already world space.
    if (!parent)
        return local.GetTranslation();
    cMatrix4 world;
    // Vectors are rows here, with the translation in row 3, so the local matrix comes first and
    // the parent's world matrix second.
    local.MultiplyTo(world, parent->Transform().GetWorldMatrix());
    return world.GetTranslation();
}

} // namespace

cHiddenObjectGame::cHiddenObjectGame(const std::string& layout, const cScriptInterface* caller,
                                     const std::string& callback, cGameObject* parent)
    : cScriptWindow(layout, parent, caller, callback)
{
    if (!LoadLayout())
        return;
    CollectSlots(layout);
    SetHandlerAtPath("back/interface/skip", "on_click", MakeDelegate(this, &cHiddenObjectGame::OnSkip));
    SetHandlerAtPath("back/interface/menu", "on_click", MakeDelegate(this, &cScriptWindow::AskToGoToMainMenu));
}

void cHiddenObjectGame::CollectSlots(const std::string& layout)
{
    cGameObject* picture = FindChild("back");
    cGameObject* inventory = picture ? picture->FindByPath("interface/inventory") : nullptr;
    if (!inventory) {
        LOG_WARNING("Hidden-object game \"%s\" has no \"back/interface/inventory\": nothing to find", layout.c_str());
        // With no slots, the first Update finds nothing pending and goes straight to "win".
        return;
    }
    cSceneResourceHandle effectScene;
    if (!effectScene.SetByName(kEffect) || !effectScene->Data())
        LOG_WARNING("The scene \"%s\" is missing: finds play no effect", kEffect.c_str());
    for (cGameObject* slotObject : inventory->GetChildren()) {
        sSlot slot;
        slot.hidden = picture->FindChild(slotObject->GetName());
        slot.item = slotObject->FindChild("item");
        slot.contour = slotObject->FindChild("contour");
        if (!slot.hidden || !slot.item || !slot.contour) {
            LOG_WARNING("Hidden-object game \"%s\": slot \"%s\" lacks its hidden object, \"item\" or \"contour\" and "
                        "is left out",
                        layout.c_str(), slotObject->GetName().c_str());
            continue;
        }
        // Taken before a flight can move the icon: Show puts the icon back here, and Find works
        // out the end of the flight from it.
        slot.placement = slot.item->Transform().GetLocalMatrix();
        // Each slot has an effect object of its own, so a second find can play while the first
        // one's effect still runs.
        slot.effect = new cGameObject("effect", this);
        if (effectScene && effectScene->Data())
            slot.effect->Load(effectScene->Root());
        m_slots.push_back(slot);
    }
    effectScene.Release();
}

void cHiddenObjectGame::Show()
{
    cScriptWindow::Show();
    // Flights and fades left from an earlier round would go on moving and hiding the objects reset
    // below.
    m_flights.clear();
    m_fades.clear();
    const cColor opaque(1, 1, 1, 1);
    for (sSlot& slot : m_slots) {
        slot.contour->SetVisible(true);
        slot.contour->Transform().SetLocalColor(opaque);
        slot.item->SetVisible(false);
        // A finished flight leaves the icon at the flight depth without the layout's rotation and
        // scale, so the whole matrix is restored.
        slot.item->Transform().SetLocalMatrix(slot.placement);
        slot.hidden->SetVisible(true);
        slot.hidden->SetEnabled(true);
        slot.hidden->Transform().SetLocalColor(opaque);
    }
    m_finished = false;
    MarkOnScreen();
}

void cHiddenObjectGame::SelectState(uint32_t state)
{
    cScriptWindow::SelectState(state);
    if (state != STATE_CLOSED)
        return;
    MarkOffScreen();
    CallBack();
}

bool cHiddenObjectGame::HandleInput()
{
    // The flag also blocks finds while "win" plays and after a skip.
    if (!m_finished && LeftButtonWentDown()) {
        // The first matching slot wins, so a click over overlapping objects finds one. The enabled
        // test leaves out objects already found, which can still be seen while they fade.
        const auto found = std::find_if(m_slots.begin(), m_slots.end(), [](const sSlot& slot) {
            return slot.hidden->IsEnabled() && IsOwnShapeUnderMouse(*slot.hidden);
        });
        if (found != m_slots.end())
            Find(*found);
    }
    return cScriptWindow::HandleInput();
}

void cHiddenObjectGame::Find(sSlot& slot)
{
    // From here on the object cannot be clicked again, and Update counts it as found.
    slot.hidden->SetEnabled(false);
    const cVector3 at = slot.hidden->Transform().GetWorldMatrix().GetTranslation();
    const cVector3 home = WorldPositionAt(*slot.item, slot.placement);
    // The icon waits at the object's own depth while the effect plays; its path then runs at
    // kFlightZ.
    slot.item->Transform().SetWorldMatrix(TranslationTo(at));
    slot.item->SetVisible(true);
    slot.effect->Transform().SetWorldMatrix(TranslationTo({at.x, at.y, kFlightZ}));
    slot.effect->VisualTree().PlayAnimation(kEffect);
    slot.effect->Motion().PlayMotion(kEffect);
    sFlight flight;
    flight.start = {at.x, at.y, kFlightZ};
    flight.target = {home.x, home.y, kFlightZ};
    flight.icon = slot.item;
    flight.effect = slot.effect;
    AimFlight(flight);
    m_flights.push_back(flight);
    // The fades start at once and do not wait for the effect, unlike the flight.
    m_fades.push_back({0.0f, slot.hidden});
    m_fades.push_back({0.0f, slot.contour});
}

void cHiddenObjectGame::Update(float dt)
{
    cScriptWindow::Update(dt);
    // A skip sets the same flag without starting "win", so the window hides at its next update in
    // the working state; after a win this waits until "win" has played out.
    if (m_finished) {
        if (GetState() == STATE_WORKING && !IsMotionOrAnimationPlaying(*this, kWin))
            Hide();
        return;
    }
    AdvanceFlights(dt);
    AdvanceFades(dt);
    // All three are needed: the lists are also empty between two finds, and the last object is
    // disabled while its icon still has to fly.
    if (m_flights.empty() && m_fades.empty() && !IsAnyHiddenEnabled()) {
        m_finished = true;
        PlayMotionAndAnimation(*this, kWin);
    }
}

void cHiddenObjectGame::AdvanceFlights(float dt)
{
    std::erase_if(m_flights, [dt](sFlight& flight) {
        // The icon sets off once the find's effect has played.
        if (!flight.departed) {
            if (IsMotionOrAnimationPlaying(*flight.effect, kEffect))
                return false;
            flight.departed = true;
        }
        flight.elapsed += dt;
        // The last step sets the target itself, so a long frame cannot carry the icon past its
        // slot.
        if (flight.elapsed >= kFlightSeconds) {
            flight.icon->Transform().SetWorldMatrix(TranslationTo(flight.target));
            return true;
        }
        PlaceInFlight(flight, flight.elapsed / kFlightSeconds);
        return false;
    });
}

void cHiddenObjectGame::AimFlight(sFlight& flight)
{
    cGameObject* parent = flight.icon->GetParent();
    // PlaceInFlight compares this version to notice a parent that has moved since.
    flight.parentVersion = parent ? parent->Transform().GetWorldVersion() : 0;
    const cMatrix4& toParent = parent ? parent->Transform().GetInverseWorldMatrix() : cMatrix4::Identity;
    TranslationTo(flight.start).MultiplyTo(flight.localStart, toParent);
    const cVector3 travel = flight.target - flight.start;
    float local[3];
    // The travel is a direction, so it takes the rotation and scale of the inverse matrix but not
    // its translation row. Under a parent scaled by 2, a world travel of 100 becomes 50.
    for (int c = 0; c < 3; ++c)
        local[c] = travel.x * toParent.m[0][c] + travel.y * toParent.m[1][c] + travel.z * toParent.m[2][c];
    flight.localTravel = {local[0], local[1], local[2]};
}

// The icon at start + (target - start) x share in the world, as long as its parent stays
// where the path was worked out; a parent that moved has the path worked out again. Only
// the translation of the icon's local matrix moves along the path.
void cHiddenObjectGame::PlaceInFlight(sFlight& flight, float share)
{
    const cGameObject* parent = flight.icon->GetParent();
    cTransformNode& node = flight.icon->Transform();
    const bool moved = parent && parent->Transform().GetWorldVersion() != flight.parentVersion;
    if (moved)
        AimFlight(flight);
    // The full matrix is written once per aiming; the frames after that change its translation row
    // alone.
    if (moved || !flight.placed) {
        node.SetLocalMatrix(flight.localStart);
        flight.placed = true;
    }
    cMatrix4& local = node.LocalMatrix();
    // With a local start of 200, a local travel of 50 and a share of 0.2, x becomes 210.
    local.m[3][0] = flight.localStart.m[3][0] + flight.localTravel.x * share;
    local.m[3][1] = flight.localStart.m[3][1] + flight.localTravel.y * share;
    local.m[3][2] = flight.localStart.m[3][2] + flight.localTravel.z * share;
    // The matrix was changed through a reference, so the node has to be told that its translation
    // is new.
    node.MarkTranslationDirty();
}

void cHiddenObjectGame::AdvanceFades(float dt)
{
    std::erase_if(m_fades, [dt](sFade& fade) {
        fade.elapsed += dt;
        // After 0.1 s of 0.4 s the alpha is 1 - 0.25 = 0.75.
        fade.object->Transform().SetLocalColor({1, 1, 1, 1 - fade.elapsed / kFadeSeconds});
        // Strictly past its time: a fade that reaches it exactly stays one more frame.
        if (fade.elapsed <= kFadeSeconds)
            return false;
        // A long frame overshoots: 0.5 s gives an alpha of -0.25 above, so the final color is set
        // to exactly 0.
        fade.object->Transform().SetLocalColor({1, 1, 1, 0});
        fade.object->SetVisible(false);
        return true;
    });
}

bool cHiddenObjectGame::IsAnyHiddenEnabled() const
{
    return std::any_of(m_slots.begin(), m_slots.end(), [](const sSlot& slot) { return slot.hidden->IsEnabled(); });
}
