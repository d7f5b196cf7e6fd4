/*
 * Aims the scene's default camera at the design rectangle and switches on the drawn cursor; both
 * functions reach their objects through engine singletons without a null check, so the engine must
 * have created them first.
 */
#include "ScreenSetup.h"

#include "ProductInfo.h"

#include "framework/CursorManager.h"
#include "framework/GameCamera.h"
#include "framework/SceneManager.h"

void SetUpDefaultCamera()
{
    cGameCamera* camera = cSceneManager::Instance()->GetDefaultCamera();
    camera->Camera().SetOrthoOffCenter(0.0f, 0.0f, float(product::kDesignWidth), float(product::kDesignHeight), 1.0f,
                                       5000.0f);
    cMatrix4 eye = cMatrix4::Identity;
    // The position is set before the turn, which starts from it; 1800 back keeps the z = 0 plane
    // between 1 and 5000.
    eye.SetTranslation({0.0f, 0.0f, -1800.0f});
    eye.TurnTowards({0.0f, 0.0f, 0.0f});
    camera->Camera().SetTransform(eye);
    camera->SetPropertyByName("zenable", "false");
}

void ShowCursor()
{
    cCursorManager* cursor = cCursorManager::Instance();
    cursor->SetCursor("cursor");
    cursor->SetVisible(true);
    cursor->InitCamera();
}
