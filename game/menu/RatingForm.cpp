/*
 * Turns the two buttons of the rating window into result codes for the stored callback. Both
 * answers hide the window before the callback runs.
 */
#include "menu/RatingForm.h"

#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "menu/RateController.h"

// The base gets no parent; the finished window joins its real one through the re-parent queue.
cRatingForm::cRatingForm(const std::string& name, cGameObject* parent) : cModalForm(name, nullptr)
{
    LoadSceneInto(*this, kScene);
    SetHandlerOfDescendant("rate_now", "on_click", MakeDelegate(this, &cRatingForm::OnRateNow));
    SetHandlerOfDescendant("cancel", "on_click", MakeDelegate(this, &cRatingForm::OnCancel));
    if (parent)
        cSceneManager::Instance()->QueueReparent(this, parent, {});
}

void cRatingForm::Show()
{
    // No children means the scene gave no window. Level -1 passes the controller's level check,
    // but a game already rated gets no answer.
    if (GetChildren().empty()) {
        cRateController::Instance()->RequestRating(std::string(), m_resultCallback, -1);
        return;
    }
    cModalForm::Show();
}

void cRatingForm::OnRateNow(cGameObject*)
{
    cRateController::Instance()->OnRateNow();
    Hide();
    InvokeDelegate(m_resultCallback, cRateController::kRateNow);
}

void cRatingForm::OnCancel(cGameObject*)
{
    Hide();
    InvokeDelegate(m_resultCallback, cRateController::kCancel);
}
