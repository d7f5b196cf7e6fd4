/*
 * Loads the credits scene and closes the window on a press, while a static pointer lets other code
 * find the live form.
 */
#include "screens/CreditsForm.h"

#include "framework/SceneLoading.h"
#include "input/InputManager.h"

namespace {

constexpr int kLeftButton = 0;
constexpr int kEscape = 0x01;

} // namespace

cCreditsForm::cCreditsForm(const std::string& name, cGameObject* parent) : cModalForm(name, parent)
{
    LoadSceneInto(*this, name);
    s_existing = this;
}

cCreditsForm::~cCreditsForm()
{
    // Cleared only by the form it points to, so that a form made later stays findable when an
    // older one is destroyed.
    if (s_existing == this)
        s_existing = nullptr;
}

bool cCreditsForm::HandleInput()
{
    const cInputManager* input = cInputManager::Exists() ? cInputManager::Instance() : nullptr;
    // A press while the window is already going away must not start the hiding again.
    const bool up = GetState() == STATE_APPEARING || GetState() == STATE_WORKING;
    // Escape closes them as it closes the other windows.
    if (up && input && (input->GetMouse().WasPressed(kLeftButton) || input->GetKeyboard().WasPressed(kEscape)))
        Hide();
    return cModalForm::HandleInput();
}

void cCreditsForm::OnStateEntered(uint32_t state)
{
    if (state == STATE_HIDDEN || state == STATE_CLOSED)
        SetInputCapture(false);
}
