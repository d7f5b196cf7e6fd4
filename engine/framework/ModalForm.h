// A form that takes the scene's input for itself from its showing until its
// disappearing starts.
#pragma once

#include "framework/GameForm.h"

class cModalForm : public cGameForm
{
public:
    using cGameForm::cGameForm;

    void Show() override
    {
        cGameForm::Show();
        SetInputCapture(true);
    }
    void Hide() override
    {
        cGameForm::Hide();
        SetInputCapture(false);
    }
};
