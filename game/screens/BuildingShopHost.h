// What the shop, the build pages and their popups ask of the in-level screen that holds
// them: its pages and which one is shown, its hover hints, the build state of a type
// and its tool cursor. The build pages, made by the scene loader, reach the current screen.
#pragma once

#include <cstdint>
#include <string>

class cBuildingToolCursor;
class cGameObject;
class cHintController;

class iBuildingScreenHost
{
public:
    virtual ~iBuildingScreenHost() = default;
    // "page_N"; none when the screen lacks it.
    virtual cGameObject* Page(int32_t index) = 0;
    virtual int32_t CurrentPage() const = 0;
    // Shows that page alone.
    virtual void SelectPageExclusive(int32_t index) = 0;
    // None when the screen has no hover hints.
    virtual cHintController* Hints() = 0;
    // 0 buildable, 1 short of materials or workers (or blocked), 2 not on this level.
    virtual int32_t CanBuild(const std::string& type) const = 0;
    virtual cBuildingToolCursor& ToolCursor() = 0;
};

// The screen shown for a level, or none.
iBuildingScreenHost* CurrentBuildingScreen();
// The screen sets itself when made and clears itself (null) when it goes.
void SetCurrentBuildingScreen(iBuildingScreenHost* screen);
