// The hidden-object minigame a script opens: the player finds the objects of a picture
// ("back/<slot>") whose silhouettes stand in the inventory ("back/interface/inventory/<slot>"
// with its "item" and "contour"). A find plays "ispy_sfx" at the object; once the effect has
// played, the slot's icon flies into its slot while the object and the silhouette fade out.
// When all is found and settled the window plays "win" and hides; "skip" hides it at once.
// The script is called back once the window has closed.
#pragma once

#include "math/Matrix4.h"
#include "math/Vector3.h"
#include "screens/ScriptWindow.h"

#include <vector>

class cHiddenObjectGame : public cScriptWindow
{
public:
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.4f;
    // The depth in front of the picture at which effects play and icons fly.
    static constexpr float kFlightZ = -1000.0f;

    // Builds itself from the scene resource of the layout's name; hidden until shown.
    // A slot without its hidden object, "item" or "contour" is left out (logged).
    cHiddenObjectGame(const std::string& layout, const cScriptInterface* caller, const std::string& callback,
                      cGameObject* parent);

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void SelectState(uint32_t state) override;

    size_t SlotCount() const { return m_slots.size(); }
    size_t FlightCount() const { return m_flights.size(); }
    size_t FadeCount() const { return m_fades.size(); }
    bool IsFinished() const { return m_finished; }

private:
    struct sSlot
    {
        cGameObject* hidden = nullptr;
        cGameObject* item = nullptr;
        cGameObject* contour = nullptr;
        cGameObject* effect = nullptr;
        // The icon's place as the layout builds it.
        cMatrix4 placement;
    };
    struct sFlight
    {
        cVector3 start;
        cVector3 target;
        cGameObject* icon = nullptr;
        // The flight waits while this plays "ispy_sfx".
        cGameObject* effect = nullptr;
        float elapsed = 0.0f;
        // The effect has played: only a find plays it, and a slot is found once per show,
        // so it is not asked again.
        bool departed = false;
        // The path in the icon's parent's space, worked out under that parent's world
        // matrix (of this version): each frame moves the icon's local translation alone.
        uint32_t parentVersion = 0;
        cMatrix4 localStart;
        cVector3 localTravel;
        // The icon's local matrix holds the path's rotation and scale.
        bool placed = false;
    };
    struct sFade
    {
        float elapsed = 0.0f;
        cGameObject* object = nullptr;
    };

    void CollectSlots(const std::string& layout);
    void Find(sSlot& slot);
    static void AimFlight(sFlight& flight);
    static void PlaceInFlight(sFlight& flight, float share);
    void AdvanceFlights(float dt);
    void AdvanceFades(float dt);
    bool IsAnyHiddenEnabled() const;
    void OnSkip(cGameObject*) { m_finished = true; }

    std::vector<sSlot> m_slots;
    std::vector<sFlight> m_flights;
    std::vector<sFade> m_fades;
    bool m_finished = false;
};
