#include "screens/TouristMeter.h"

#include "core/Logger.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneLoading.h"
#include "graphics/GraphicsBase.h"
#include "graphics/GraphicsSwitchScope.h"
#include "graphics/model/MeshInstance.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kFigureScene = "no_tourist";
const char* const kFigureName = "tourist";

} // namespace

cTouristMeter::cTouristMeter(const std::string& name, cGameObject* parent) : cGameGeometry(name, parent)
{
    // Drawn without a model of its own: the figures are its content.
    SetFlag(CollectWithoutVisual, true);
    if (!LoadSceneInto(*this, kFigureScene)) {
        LOG_ERROR("The tourist meter \"%s\" has no scene \"%s\": it draws nothing", name.c_str(), kFigureScene);
    } else if (!(m_figure = FindChild(kFigureName))) {
        LOG_ERROR("The scene \"%s\" has no figure \"%s\": the tourist meter draws nothing", kFigureScene, kFigureName);
    } else {
        m_figure->SetVisible(false);
        m_figure->Restore();
        m_figureBox = m_figure->Transform().GetLocalBounds();
    }
    BindIntProperty(this, "tourists", this, &cTouristMeter::Tourists, &cTouristMeter::SetTourists);
}

void cTouristMeter::OnLoaded()
{
    m_meterBox = Transform().GetLocalBounds();
}

void cTouristMeter::Update(float dt)
{
    cGameGeometry::Update(dt);
    if (m_figure)
        m_figure->Update(dt);
}

std::vector<cVector3> cTouristMeter::RowPositions(const cBoundingBox& figureBox, const cBoundingBox& worldBox,
                                                  int32_t count)
{
    const float width = figureBox.max.x - figureBox.min.x;
    const float available = worldBox.max.x - worldBox.min.x;
    // A damaged box must not turn into a division by 0 or positions that are not numbers.
    if (count <= 0 || figureBox.IsEmpty() || worldBox.IsEmpty() || !(width > 0.0f) || !std::isfinite(width) ||
        !std::isfinite(available))
        return {};
    const float total = float(count) * width;
    const float squeeze = std::clamp(available / total, 0.0f, 1.0f);
    const float step = width * squeeze;
    float x = squeeze != 1.0f ? worldBox.max.x : worldBox.min.x + total;
    const float y = 0.5f * (worldBox.min.y + worldBox.max.y);
    std::vector<cVector3> positions;
    positions.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i, x -= step)
        positions.push_back({x, y, worldBox.min.z});
    return positions;
}

std::vector<cVector3> cTouristMeter::Positions() const
{
    if (!m_figure || m_meterBox.IsEmpty())
        return {};
    cBoundingBox world = m_meterBox;
    world.Transform(Transform().GetWorldMatrix());
    return RowPositions(m_figureBox, world, m_tourists);
}

void cTouristMeter::Render()
{
    cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return;
    cDepthTestScope depthOff(*graphics, false);
    const std::vector<cVector3> positions = Positions();
    if (positions.empty())
        return;
    // The scene leaves the invisible figure's transforms as they were: bring them up to date.
    m_figure->UpdateTransforms(true, true);
    const cVisual* visual = m_figure->GetVisual();
    cMeshInstance* mesh = visual ? visual->GetMeshInstance() : nullptr;
    const cColor color = m_figure->Transform().GetWorldColor();
    cMatrix4 world = m_figure->Transform().GetWorldMatrix();
    for (const cVector3& position : positions) {
        world.SetTranslation(position);
        graphics->SetWorldTransform(world);
        if (mesh)
            mesh->Draw(color.r, color.g, color.b, color.a);
    }
}
