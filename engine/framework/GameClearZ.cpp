#include "framework/GameClearZ.h"

cGameClearZ::cGameClearZ(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
{
    SetVisual(&m_clearZ);
}

cGameClearZ::~cGameClearZ()
{
    // The base destructor must not reach the visual once it is gone.
    SetVisual(nullptr);
}
