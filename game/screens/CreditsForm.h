// The credits: a modal window built from the scene of its name that closes on the
// next press of the left mouse button or of Escape. One exists at most; it is kept once made.
#pragma once

#include "framework/ModalForm.h"

#include <string>

class cCreditsForm : public cModalForm
{
public:
    // A missing scene leaves the window empty; it still closes on a press.
    cCreditsForm(const std::string& name, cGameObject* parent);
    ~cCreditsForm() override;

    // The live credits form, or none.
    static cCreditsForm* Existing() { return s_existing; }

    bool HandleInput() override;
    void OnStateEntered(uint32_t state) override;

private:
    static inline cCreditsForm* s_existing = nullptr;
};
