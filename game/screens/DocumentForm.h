// A document a script shows: a page laid out in the scene of its layout name. A press
// outside the page's own shape ("back") or a click on "back/ok" dismisses it; the script is
// called back as the page starts to hide.
#pragma once

#include "screens/ScriptWindow.h"

class cDocumentForm : public cScriptWindow
{
public:
    // Builds itself from the scene resource of the layout's name; hidden until shown.
    cDocumentForm(const std::string& layout, const cScriptInterface* caller, const std::string& callback,
                  cGameObject* parent);

    bool HandleInput() override;
    void Show() override;
    // Once per show: the ok button's release after a press that already hid the page
    // does nothing more.
    void Hide() override;

private:
    void OnOk(cGameObject*) { Hide(); }

    // Without a page, any press dismisses the document.
    cGameObject* m_page = nullptr;
};
