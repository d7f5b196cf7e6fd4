// Product-wide state: the two counters that the profile list stores (the rate-prompt
// counter and a second one that nothing in the game changes), and the product's place
// in the close request and the main menu.
#pragma once

#include "core/Delegate.h"
#include "core/Singleton.h"

#include <cstdint>

class cGameObject;

class cProductInfo : public SingletoneBase, public cSingleton<cProductInfo>
{
public:
    // The resource group "product".
    static void AddProductResourceGroup();

    // Takes the application's close callback and passes each request on to the handler
    // (the game flow's exit question); a second call replaces the first handler.
    void InstallCloseHandler(const cDelegateRef& previous);
    // Without a handler the request is dropped.
    void OnCloseRequest(bool closing);
    // This product shows no "more_games" button.
    void HookMainMenu(cGameObject* menu);

    int32_t rateCounter = 2;
    int32_t secondCounter = 0;

private:
    cDelegateRef m_previousCloseHandler;
};
