// The rating window ("window_rating": "rate_now" and "cancel"). Without its scene it
// has no buttons and answers through the rate controller instead of showing.
#pragma once

#include "core/Delegate.h"
#include "framework/ModalForm.h"

#include <string>

class cRatingForm : public cModalForm
{
public:
    static constexpr const char* kScene = "window_rating";

    cRatingForm(const std::string& name, cGameObject* parent);

    // Hears cRateController's result codes.
    void SetResultCallback(const cDelegateRef& callback) { m_resultCallback = callback; }

    void Show() override;
    void OnRateNow(cGameObject*);
    void OnCancel(cGameObject*);

private:
    cDelegateRef m_resultCallback;
};
