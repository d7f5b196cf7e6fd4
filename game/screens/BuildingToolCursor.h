// The in-level screen's build mode: which tool the player holds (a building type from a
// build page, the road or the demolish tool), the half-transparent preview the level
// moves under the mouse, the build button shown pushed and the mouse cursor's look. The
// screen's events "on_build" and "on_cancel_build" tell when a tool is taken up or put down.
#pragma once

#include "math/BoundingBox.h"
#include "screens/GameScreen.h"

#include <cstdint>
#include <vector>

class cGameObject;
struct BuildingConfig;

class cBuildingToolCursor final : public iScreenToolCursor
{
public:
    void Init(cGameScreen& screen) override { Attach(screen); }
    // Builds the previews, one per building type, from the catalogue's scene under a
    // container "buildings" of the screen, out of view; the screen fires the events.
    void Attach(cGameObject& screen);
    // Takes up a tool of that mode; the road and demolish tools toggle. A building comes
    // from its button, named like its type.
    void Select(int32_t kind, cGameObject* button) override;
    // Puts the tool down; nothing in mode 0.
    void Cancel() override;
    // When the screen is shown: no tool and no pushed button, silently.
    void Reset() override;
    void MoveCarried(const cVector3& point) override;
    // The button's "push" shown and its page disabled; the earlier button restored.
    void SetPushedButton(cGameObject* button);

    int32_t Mode() const override { return m_mode; }
    const BuildingConfig* Carried() const override { return m_carriedConfig; }
    cBoundingBox Box() const override { return m_carriedBox; }
    cGameObject* CarriedPreview() const { return m_carried; }
    const std::vector<cGameObject*>& Previews() const { return m_previews; }

private:
    void SelectBuilding(cGameObject* button);
    void ToggleTool(int32_t mode, const char* cursor);
    // Hides the carried preview and moves it out of view.
    void PutAwayCarried();
    void Fire(const char* event);

    cGameObject* m_screen = nullptr;
    std::vector<cGameObject*> m_previews;
    int32_t m_mode = MODE_NONE;
    cBoundingBox m_carriedBox;
    const BuildingConfig* m_carriedConfig = nullptr;
    cGameObject* m_carried = nullptr;
    cGameObject* m_pushedButton = nullptr;
};

// Asks the cursor manager, when there is one, for the cursor of that name.
void RequestCursor(const char* name);
