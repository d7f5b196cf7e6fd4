#include "sim/Level.h"

#include "input/InputManager.h"
#include "profile/ProfileManager.h"
#include "sim/Building.h"
#include "sim/QuestManager.h"
#include "sim/ScreenServices.h"

namespace {

// The key F8 by its scan code: completes the goals and ends the level while cheats are on.
constexpr int kGoalsCheatKey = 0x42;
constexpr int kFieldClickButton = 0;

bool IsCheatOn()
{
    return cProfileManager::Exists() && cProfileManager::Instance()->IsCheatMode();
}

} // namespace

bool cLevel::HandleInput()
{
    const cQuestManager* quests = cQuestManager::Get();
    if ((quests && quests->IsInputBlocked()) || !m_opening.IsStarted())
        return true;
    if (!cInputManager::Exists())
        return cGameObject::HandleInput();
    const cInputManager* input = cInputManager::Instance();
    if (IsCheatOn() && input->GetKeyboard().WasPressed(kGoalsCheatKey)) {
        ScreenServices().Goals().ForceComplete();
        // Ended here: the script looks at its goals only while the clock runs, and the
        // clock stands until the player first builds.
        CompleteLevel();
        return false;
    }
    const sInputRecord& mouse = input->GetMouse();
    iToolCursorService& cursor = ScreenServices().ToolCursor();
    if (mouse.WasPressed(kFieldClickButton) && !ScreenServices().Shop().IsUnderMouse()) {
        if (m_rescue->TryClick()) {
            PlaySound("helicopter");
            PlaySound("save_tourist");
            return false;
        }
        if (ScreenServices().Shop().IsBuildVisible()) {
            // The selected building's options stay open.
        } else if (cursor.Mode() == iToolCursorService::MODE_DEMOLISH) {
            m_ground.DemolishUnderMouse();
        } else {
            cBuilding::ClearSelection();
            m_ground.PlaceCarriedBuilding();
        }
    }
    if (mouse.IsDown(kFieldClickButton) && cursor.Mode() == iToolCursorService::MODE_ROAD)
        m_ground.PlaceRoadUnderMouse();
    return cGameObject::HandleInput();
}
