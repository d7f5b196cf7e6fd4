/*
 * Forwards each call to the in-level screen, held by reference, so the screen must outlive the
 * host; only SelectPageExclusive adds something, the true that asks SelectPage for the exclusive
 * switch.
 */
#include "screens/BuildingShopHost.h"

#include "screens/GamePage.h"
#include "screens/GameScreen.h"

cGameObject* cGameScreenHost::Page(int32_t index)
{
    return m_screen.Page(index);
}

int32_t cGameScreenHost::CurrentPage() const
{
    return m_screen.currentPage;
}

void cGameScreenHost::SelectPageExclusive(int32_t index)
{
    m_screen.SelectPage(index, true);
}

cHintController* cGameScreenHost::Hints()
{
    return m_screen.Hints();
}

int32_t cGameScreenHost::CanBuild(const cGameObject& button) const
{
    return m_screen.CanBuild(button);
}

iScreenToolCursor* cGameScreenHost::ToolCursor()
{
    return m_screen.ToolCursor();
}
