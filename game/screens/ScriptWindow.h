// The base of every window a script opens and waits on (story dialog, document, minigames):
// it remembers the calling script by serial number, so a script unloaded meanwhile (or
// another one loaded at the same address) is never called, calls back at most once per
// show, and tells the dialog manager while it is on screen.
#pragma once

#include "framework/ModalForm.h"

#include <cstdint>
#include <string>

class cScriptInterface;

class cScriptWindow : public cModalForm
{
public:
    // The caller may be null (no callback).
    cScriptWindow(const std::string& name, cGameObject* parent, const cScriptInterface* caller,
                  const std::string& callback);
    // Leaves the manager's open list.
    ~cScriptWindow() override;

    // Every question goes first: the window takes the input, and a box left over it
    // would stay there unanswerable.
    void Show() override;
    bool IsOnScreen() const { return m_onScreen; }
    // Whether the window covers a running level, whose clock then stands still: documents
    // and minigames do, a story dialog speaks over the level.
    virtual bool CoversLevel() const { return true; }
    // Whether the scene of the window's layout was found.
    bool HasScene() const { return m_hasScene; }
    // Deleted later, off screen and without calling back (the manager's CloseAll).
    void Dismiss();
    // A minigame's "menu": asks as the pause window does. On yes every script window goes
    // first, so that none stays above the main menu holding the input.
    void AskToGoToMainMenu(cGameObject* sender);

protected:
    // Builds the window from the scene resource of its own name; false when there is none.
    bool LoadLayout();
    // On screen, and the callback armed for this show.
    void MarkOnScreen();
    void MarkOffScreen();
    // The caller's global function of the callback name, when the caller still lives and
    // this show has not called back yet.
    void CallBack();

private:
    uint64_t m_callerSerial = 0;
    std::string m_callback;
    bool m_onScreen = false;
    bool m_callbackArmed = false;
    bool m_hasScene = false;
};

// The motion and the animation of that name, played over the object's subtree.
void PlayMotionAndAnimation(cGameObject& object, const std::string& name);
// Whether a motion or an animation of that name plays anywhere in the object's subtree.
bool IsMotionOrAnimationPlaying(cGameObject& object, const std::string& name);
// Whether the mouse ray hits the object's own picking shape, its children's left aside.
bool IsOwnShapeUnderMouse(cGameObject& object);
// The left mouse button went down in this frame.
bool LeftButtonWentDown();
