#include "menu/FormHolder.h"

#include "framework/GameForm.h"
#include "framework/SceneManager.h"

cFormHolder::cFormHolder() : m_onDelete(MakeDelegate(this, &cFormHolder::OnFormDeleted)) {}

cFormHolder::~cFormHolder()
{
    if (!m_form)
        return;
    if (m_form->GetParent()) {
        // The scene deletes it on its next update, after this holder is gone.
        m_form->SetEventHandler("on_delete", {});
        m_form->DeleteLater();
    } else {
        delete m_form;
    }
    m_form = nullptr;
}

void cFormHolder::Open(const Factory& factory, bool show)
{
    if (m_form || m_creating)
        return;
    m_creating = true;
    cGameForm* form = factory(name);
    Attach(form);
    if (!form)
        return;
    // The menu builds its windows on the loading thread; the queue attaches them on
    // the main thread.
    if (parent)
        cSceneManager::Instance()->QueueReparent(form, parent, {});
    if (show)
        form->Show();
}

void cFormHolder::Attach(cGameForm* form)
{
    m_creating = false;
    m_form = form;
    if (form)
        form->SetEventHandler("on_delete", m_onDelete);
}

void cFormHolder::OnFormDeleted(cGameObject*)
{
    m_form = nullptr;
}
