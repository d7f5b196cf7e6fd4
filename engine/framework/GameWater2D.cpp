/*
 * Advances a flip-book time on each update and writes the matching matrix into the model's shader
 * effect, when there is one.
 */
#include "framework/GameWater2D.h"

#include "graphics/effect/DirectXShaderEffect.h"
#include "graphics/model/MeshInstance.h"

cGameWater2D::cGameWater2D(const std::string& name, cGameObject* parent) : cGameGeometry(name, parent)
{
    Properties().BindInt("frames", &m_book.frames);
    Properties().BindInt("frames_per_line", &m_book.framesPerLine);
    Properties().BindFloat("speed", &m_book.speed);
}

void cGameWater2D::Update(float dt)
{
    cGameObject::Update(dt);
    m_time = m_book.Advance(m_time, dt);
    const cVisual* visual = GetVisual();
    const cMeshInstance* mesh = visual ? visual->GetMeshInstance() : nullptr;
    cDirectXShaderEffect* effect = mesh ? mesh->GetEffectParameters() : nullptr;
    // A parameter belongs to its effect, so it is replaced when the effect changes; without an
    // effect it is reset and the write below is skipped, while the time still runs on.
    if (effect != m_cachedEffect) {
        m_cachedEffect = effect;
        m_bumpMatrix = effect && effect->HasEffect() ? effect->GetParameter("g_BumpMatrix") : cShaderParameter();
    }
    if (m_bumpMatrix.IsValid())
        m_bumpMatrix.SetMatrix(m_book.MatrixAt(m_time));
}
