// What the shop and the build pages ask of the in-level screen that holds them: its
// pages and which one is shown, its hover hints, the build state of a button and its
// tool cursor. The in-level screen answers through cGameScreenHost.
#pragma once

#include <cstdint>

class cGameObject;
class cGameScreen;
class cHintController;
class iScreenToolCursor;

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
    // 0 buildable, 1 short of materials or workers, 2 not on this level; the button is
    // named like its type.
    virtual int32_t CanBuild(const cGameObject& button) const = 0;
    // None until the screen has one.
    virtual iScreenToolCursor* ToolCursor() = 0;
};

class cGameScreenHost final : public iBuildingScreenHost
{
public:
    explicit cGameScreenHost(cGameScreen& screen) : m_screen(screen) {}

    cGameObject* Page(int32_t index) override;
    int32_t CurrentPage() const override;
    void SelectPageExclusive(int32_t index) override;
    cHintController* Hints() override;
    int32_t CanBuild(const cGameObject& button) const override;
    iScreenToolCursor* ToolCursor() override;

private:
    cGameScreen& m_screen;
};
