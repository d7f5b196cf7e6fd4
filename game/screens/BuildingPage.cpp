#include "screens/BuildingPage.h"

#include "framework/HintController.h"
#include "screens/BuildingShopHost.h"
#include "screens/GameScreen.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"

namespace {

enum eBuildState : int32_t
{
    BUILD_ENABLED = 0,
    BUILD_SHORT = 1,
    BUILD_UNAVAILABLE = 2,
};

} // namespace

void cBuildingPage::OnLoaded()
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Instance();
    for (cGameObject* button : GetChildren()) {
        if (catalogue->GetConfig(button->GetName()))
            button->SetEventHandler("on_click", MakeDelegate(this, &cBuildingPage::OnBuildingButtonClick));
        if (cGameObject* push = button->FindChild("push"))
            push->SetVisible(false);
    }
}

void cBuildingPage::Update(float dt)
{
    if (IsRefresh(dt))
        Refresh();
    else
        cGamePage::Update(dt);
}

void cBuildingPage::Refresh()
{
    if (cGameScreen* screen = cGameScreen::Current()) {
        cGameScreenHost host(*screen);
        RefreshWith(host);
    }
}

void cBuildingPage::RefreshWith(iBuildingScreenHost& screen)
{
    available = false;
    cHintController* hints = screen.Hints();
    for (cGameObject* button : GetChildren()) {
        if (button->GetPropertyByName("ignore") == "true")
            continue;
        // While the tool cursor holds one of its buttons the page is disabled and the mark stays.
        cGameObject* push = button->FindChild("push");
        if (push && IsEnabled())
            push->SetVisible(false);
        const int32_t state = screen.CanBuild(*button);
        const bool offered = state != BUILD_UNAVAILABLE;
        if (offered)
            available = true;
        button->SetVisible(offered);
        if (offered)
            button->SetEnabled(state == BUILD_ENABLED);
        if (hints)
            hints->SetHintEnabled(button, offered);
        if (cGameObject* lock = button->FindChild("lock"))
            lock->SetVisible(!offered);
    }
}

void cBuildingPage::PickWith(iBuildingScreenHost& screen, cGameObject* button)
{
    cBuilding::ClearSelection();
    if (iScreenToolCursor* cursor = screen.ToolCursor())
        cursor->Select(iToolCursorService::MODE_BUILDING, button);
}

void cBuildingPage::OnBuildingButtonClick(cGameObject* sender)
{
    if (cGameScreen* screen = cGameScreen::Current()) {
        cGameScreenHost host(*screen);
        PickWith(host, sender);
    }
}
