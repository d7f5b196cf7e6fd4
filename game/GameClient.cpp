#include "GameClient.h"

#include "graphics/DirectXGraphics.h"
#include "input/InputManager.h"
#include "math/Color.h"
#include "sound/SoundPlayer.h"

namespace {

struct sPatternVertex
{
    float x, y, z;
    uint32_t color;
};

// Coloured bars across the design screen (y up, as the 2-D camera sees it).
constexpr struct
{
    float left, bottom, right, top;
    float r, g, b;
} kBars[] = {
    {112, 284, 312, 484, 1.0f, 0.2f, 0.2f},
    {412, 284, 612, 484, 0.2f, 1.0f, 0.2f},
    {712, 284, 912, 484, 0.2f, 0.4f, 1.0f},
    {112, 184, 912, 224, 1.0f, 0.85f, 0.2f},
};

}  // namespace

cGameClient::cGameClient() : m_pattern(D3DFVF_XYZ | D3DFVF_DIFFUSE) {}
cGameClient::~cGameClient() = default;

bool cGameClient::Init()
{
    std::vector<sPatternVertex> vertices;
    for (const auto& bar : kBars) {
        const uint32_t color = PackArgb(1.0f, bar.r, bar.g, bar.b);
        // The order of the shared quad indices.
        vertices.push_back({bar.left, bar.bottom, 0, color});
        vertices.push_back({bar.left, bar.top, 0, color});
        vertices.push_back({bar.right, bar.top, 0, color});
        vertices.push_back({bar.right, bar.bottom, 0, color});
    }
    m_pattern.Assign(vertices.data(), uint32_t(vertices.size()));
    return m_pattern.GetCount() == vertices.size();
}

bool cGameClient::IsReady()
{
    return cDirectXGraphics::Instance()->IsDeviceReady();
}

bool cGameClient::Update(float dt)
{
    cInputManager::Instance()->Update(dt);
    cSoundPlayer::Instance()->Update();
    return true;
}

void cGameClient::Idle()
{
    cSoundPlayer::Instance()->Update();
}

int cGameClient::Render()
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    graphics->BeginFrame();
    graphics->Clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    DrawTestPattern();
    graphics->EndFrame();
    return 0;
}

void cGameClient::DrawTestPattern()
{
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    const sGfxRect& design = graphics->GetDesignRect();
    cMatrix4 projection;
    projection.SetOrthoOffCenter(float(design.left), float(design.right), float(design.top), float(design.bottom),
                                 -1.0f, 1.0f);
    graphics->SetViewTransform(cMatrix4::Identity);
    graphics->SetWorldTransform(cMatrix4::Identity);
    graphics->SetProjectionMatrix(projection);

    cTextureStageDesc vertexColour;
    vertexColour.colorOp = vertexColour.alphaOp = D3DTOP_SELECTARG1;
    vertexColour.colorArg1 = vertexColour.alphaArg1 = D3DTA_DIFFUSE;
    graphics->ApplyTextureStage(0, vertexColour);
    m_pattern.Bind();
    graphics->GetQuadIndexBuffer().Bind();
    const uint32_t quads = m_pattern.GetCount() / 4;
    graphics->DrawIndexedPrimitive(m_pattern.GetCount(), quads * 2, 0);
}
