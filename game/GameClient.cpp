#include "GameClient.h"

#include "app/Win32Application.h"
#include "core/Logger.h"
#include "platform/GlFrame.h"

cGameClient::cGameClient() = default;
cGameClient::~cGameClient() = default;

bool cGameClient::Init(cWin32Application& application)
{
    std::string failure;
    m_frame = cGlFrame::Create(*application.GetWindow(), failure);
    if (!m_frame) {
        LOG_ERROR("Could not create the drawing context: %s", failure.c_str());
        return false;
    }
    return true;
}

bool cGameClient::IsReady()
{
    return m_frame != nullptr;
}

bool cGameClient::Update(float)
{
    return true;
}

int cGameClient::Render()
{
    m_frame->Clear(0.0f, 0.0f, 0.0f, 1.0f);
    m_frame->Present();
    return 0;
}
