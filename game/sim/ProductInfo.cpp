/*
 * Puts the product between the application's close callback and the game's own handler, and hides
 * one main menu button.
 */
#include "sim/ProductInfo.h"

#include "framework/FrameworkHost.h"
#include "framework/GameObject.h"
#include "resource/ResourceManager.h"

void cProductInfo::AddProductResourceGroup()
{
    cResourceManager::Instance()->AddGroup("product");
}

void cProductInfo::InstallCloseHandler(const cDelegateRef& previous)
{
    if (cFrameworkHost* host = cFrameworkHost::Get())
        host->SetCloseCallback(MakeDelegate(this, &cProductInfo::OnCloseRequest));
    // Stored even when there is no host to take the callback.
    m_previousCloseHandler = previous;
}

void cProductInfo::OnCloseRequest(bool closing)
{
    // The delegate carries a word, so the flag travels as 1 or 0.
    InvokeDelegate(m_previousCloseHandler, closing ? 1 : 0);
}

void cProductInfo::HookMainMenu(cGameObject* menu)
{
    if (!menu)
        return;
    if (cGameObject* button = menu->FindDescendant("more_games"))
        button->SetVisible(false);
}
