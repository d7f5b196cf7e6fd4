/*
 * Keeps the build buttons in step with what the screen says can be built, and hands a clicked
 * button to the tool cursor. OnLoaded binds the clicks and caches each child's marks. Update turns
 * a refresh step into Refresh, which wraps the current screen in a host for RefreshWith; that
 * method renews the cache if needed, then sets each button and the page's own "available" flag.
 */
#include "screens/BuildingPage.h"

#include "framework/HintController.h"
#include "screens/BuildingShopHost.h"
#include "screens/GameScreen.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"

namespace {

// These have to match the numbers the host's CanBuild returns. RefreshWith tests only for 0 and 2,
// so any other value shows the button disabled.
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
    // A child whose name is not in the catalogue gets no click handler, though it is still cached
    // below.
    for (cGameObject* button : GetChildren())
        if (catalogue->GetConfig(button->GetName()))
            button->SetEventHandler("on_click", MakeDelegate(this, &cBuildingPage::OnBuildingButtonClick));
    ReadChildren();
    for (const sChild& child : m_children)
        if (child.push)
            child.push->SetVisible(false);
}

void cBuildingPage::ReadChildren()
{
    m_children.clear();
    for (cGameObject* object : GetChildren())
        m_children.push_back({object, object->FindChild("push"), object->FindChild("lock"),
                              object->GetPropertyByName("ignore") == "true"});
}

bool cBuildingPage::ChildrenChanged() const
{
    // The size test comes first so that the loop can index both lists. Only the children's
    // identity and order are compared: a new "ignore" value or mark on a child that stays is not
    // noticed.
    const std::vector<cGameObject*>& objects = GetChildren();
    if (objects.size() != m_children.size())
        return true;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] != m_children[i].object)
            return true;
    return false;
}

void cBuildingPage::Update(float dt)
{
    // A refresh step replaces the base update, so the page's normal update never gets that step.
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
    // Starts false and turns true with the first offered button; ignored children do not count.
    available = false;
    // Done before the loop, since the cached pointers may belong to children that are gone.
    if (ChildrenChanged())
        ReadChildren();
    cHintController* hints = screen.Hints();
    for (const sChild& child : m_children) {
        if (child.ignored)
            continue;
        cGameObject& button = *child.object;
        // While the tool cursor holds one of its buttons the page is disabled and the mark stays.
        if (child.push && IsEnabled())
            child.push->SetVisible(false);
        // State 0 gives a visible, enabled button; 1 a visible, disabled one; 2 hides it, turns
        // its hint off and shows the lock.
        const int32_t state = screen.CanBuild(button);
        const bool offered = state != BUILD_UNAVAILABLE;
        if (offered)
            available = true;
        button.SetVisible(offered);
        // A button redraws its look when enabled or disabled: only a change is passed on.
        if (offered && button.IsEnabled() != (state == BUILD_ENABLED))
            button.SetEnabled(state == BUILD_ENABLED);
        if (hints)
            hints->SetHintEnabled(&button, offered);
        if (child.lock)
            child.lock->SetVisible(!offered);
    }
}

void cBuildingPage::PickWith(iBuildingScreenHost& screen, cGameObject* button)
{
    // The selection is cleared even when the screen has no tool cursor to take the button.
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
