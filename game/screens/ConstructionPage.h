// "construction_page", the shop's page of the in-level screen: shows what its scene puts
// into it; whoever owns its children wires them.
#pragma once

#include "screens/GamePage.h"

class cConstructionPage : public cGamePage
{
public:
    static constexpr const char* kType = "construction_page";

    using cGamePage::cGamePage;

    // The screen's refresh request moves nothing: its children see a step of 0.
    void Update(float dt) override { cGamePage::Update(IsRefresh(dt) ? 0.0f : dt); }
    const char* PageType() const override { return kType; }
};
