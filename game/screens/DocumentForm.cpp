/*
 * Finds the page and its button once the layout loads, then brings both ways of dismissing the
 * document, the outside press and the button, to Hide.
 */
#include "screens/DocumentForm.h"

#include "core/Logger.h"

cDocumentForm::cDocumentForm(const std::string& layout, const cScriptInterface* caller, const std::string& callback,
                             cGameObject* parent)
    : cScriptWindow(layout, parent, caller, callback)
{
    if (!LoadLayout())
        return;
    m_page = FindChild("back");
    if (!m_page)
        LOG_WARNING("Document \"%s\" has no page \"back\": any press dismisses it", layout.c_str());
    else if (cGameObject* ok = m_page->FindChild("ok"))
        ok->SetEventHandler("on_click", MakeDelegate(this, &cDocumentForm::OnOk));
    else
        LOG_WARNING("Document \"%s\" has no button \"back/ok\": a press outside the page dismisses it",
                    layout.c_str());
}

bool cDocumentForm::HandleInput()
{
    if (LeftButtonWentDown() && (!m_page || !IsOwnShapeUnderMouse(*m_page)))
        Hide();
    return cScriptWindow::HandleInput();
}

void cDocumentForm::Show()
{
    cScriptWindow::Show();
    MarkOnScreen();
}

void cDocumentForm::Hide()
{
    // A second dismissal stops here, so the script is not called back twice for one showing.
    if (!IsOnScreen())
        return;
    cScriptWindow::Hide();
    // The mark goes before the callback, so a Hide made from within that callback finds nothing
    // left to do.
    MarkOffScreen();
    CallBack();
}
