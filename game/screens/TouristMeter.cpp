/*
 * Shows a number as a row of copies of one hidden figure. The constructor loads the figure and
 * takes its local box, OnLoaded takes the meter's own box, and Render turns both boxes and the
 * count into a first place and a step. The row goes out as one prepared mesh when that can be
 * made, otherwise with one draw for each figure. Positions shares this layout with Render, so it
 * reports the places that are drawn.
 */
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

// Only the fourth row: the figure keeps its scale and rotation.
void ReplaceTranslation(cMatrix4& matrix, const cVector3& at)
{
    matrix.m[3][0] = at.x;
    matrix.m[3][1] = at.y;
    matrix.m[3][2] = at.z;
}

const char* const kFigureScene = "no_tourist";
const char* const kFigureName = "tourist";

// One step leftwards along the world's x, in the figure's own space: the row's copies lie
// that far apart in one mesh drawn at the first figure's place. False for a figure
// flattened to nothing.
bool StepInFigureSpace(const cMatrix4& figureWorld, float step, cVector3& offset)
{
    // The first row of the inverse is the world's x axis seen from the figure, so scaling it by
    // -step gives one step to the left. For an unrotated figure scaled by 2 and a step of 10,
    // m[0][0] is 0.5 and the offset is -5, which the figure's own scale draws as 10 units.
    cMatrix4 inverse = figureWorld;
    ReplaceTranslation(inverse, {0.0f, 0.0f, 0.0f});
    if (!inverse.Invert())
        return false;
    offset = {-step * inverse.m[0][0], -step * inverse.m[0][1], -step * inverse.m[0][2]};
    // A tiny scale can still invert, yet give numbers too large to hold; such a row is refused
    // here and Render draws its figures one by one.
    return std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z);
}

} // namespace

cTouristMeter::cTouristMeter(const std::string& name, cGameObject* parent) : cGameGeometry(name, parent)
{
    // Drawn without a model of its own: the figures are its content.
    SetFlag(CollectWithoutVisual, true);
    // After either failure m_figure stays null. Update and CurrentRow test for that, so the meter
    // remains a working object with an empty row.
    if (!LoadSceneInto(*this, kFigureScene)) {
        LOG_ERROR("The tourist meter \"%s\" has no scene \"%s\": it draws nothing", name.c_str(), kFigureScene);
    } else if (!(m_figure = FindChild(kFigureName))) {
        LOG_ERROR("The scene \"%s\" has no figure \"%s\": the tourist meter draws nothing", kFigureScene, kFigureName);
    } else {
        m_figure->SetVisible(false);
        m_figure->Restore();
        // Taken once, so the spacing does not change while the figure's animations run.
        m_figureBox = m_figure->Transform().GetLocalBounds();
    }
    BindIntProperty(this, "tourists", this, &cTouristMeter::Tourists, &cTouristMeter::SetTourists);
}

void cTouristMeter::SetTourists(int32_t count)
{
    if (count > kMostFigures)
        LOG_ERROR("Tourist meter \"%s\": %d tourists are drawn as %d", GetName().c_str(), count, kMostFigures);
    // Only the upper end is cut: 1500 becomes 1000, while a negative count is kept as it is and
    // LayOutRow refuses it.
    m_tourists = std::min(count, kMostFigures);
}

void cTouristMeter::OnLoaded()
{
    // Kept in local space; CurrentRow moves a copy into the world on each call, so the row follows
    // a meter that moves.
    m_meterBox = Transform().GetLocalBounds();
}

void cTouristMeter::Update(float dt)
{
    cGameGeometry::Update(dt);
    if (m_figure)
        m_figure->Update(dt);
}

bool cTouristMeter::LayOutRow(const cBoundingBox& figureBox, const cBoundingBox& worldBox, int32_t count, sRow& row)
{
    const float width = figureBox.max.x - figureBox.min.x;
    const float available = worldBox.max.x - worldBox.min.x;
    // A damaged box must not turn into a division by 0 or positions that are not numbers.
    if (count <= 0 || figureBox.IsEmpty() || worldBox.IsEmpty() || !(width > 0.0f) || !std::isfinite(width) ||
        !std::isfinite(available))
        return false;
    const float total = float(count) * width;
    // Figures 10 wide in a box from x 0 to 100: five need 50, the ratio 2 is clamped to 1, and
    // they stand at 50, 40, 30, 20 and 10. Twenty need 200, so the squeeze is 0.5 and the step 5,
    // and they run from 100 down to 5. A row that fits thus starts at its own width from the left
    // edge, a squeezed one at the right edge.
    const float squeeze = std::clamp(available / total, 0.0f, 1.0f);
    row.step = width * squeeze;
    row.first = {squeeze != 1.0f ? worldBox.max.x : worldBox.min.x + total, 0.5f * (worldBox.min.y + worldBox.max.y),
                 worldBox.min.z};
    row.count = count;
    return true;
}

std::vector<cVector3> cTouristMeter::ExpandRow(const sRow& row)
{
    std::vector<cVector3> positions;
    positions.reserve(size_t(row.count));
    cVector3 at = row.first;
    for (int32_t i = 0; i < row.count; ++i, at.x -= row.step)
        positions.push_back(at);
    return positions;
}

std::vector<cVector3> cTouristMeter::RowPositions(const cBoundingBox& figureBox, const cBoundingBox& worldBox,
                                                  int32_t count)
{
    sRow row;
    return LayOutRow(figureBox, worldBox, count, row) ? ExpandRow(row) : std::vector<cVector3>();
}

bool cTouristMeter::CurrentRow(sRow& row) const
{
    if (!m_figure || m_meterBox.IsEmpty())
        return false;
    cBoundingBox world = m_meterBox;
    world.Transform(Transform().GetWorldMatrix());
    return LayOutRow(m_figureBox, world, m_tourists, row);
}

std::vector<cVector3> cTouristMeter::Positions() const
{
    sRow row;
    return CurrentRow(row) ? ExpandRow(row) : std::vector<cVector3>();
}

void cTouristMeter::Render()
{
    cGraphicsBase* graphics = GetGraphics();
    if (!graphics)
        return;
    cDepthTestScope depthOff(*graphics, false);
    sRow row;
    if (!CurrentRow(row))
        return;
    // The scene leaves the invisible figure's transforms as they were: bring them up to date.
    m_figure->UpdateTransforms(true, true);
    const cVisual* visual = m_figure->GetVisual();
    cMeshInstance* mesh = visual ? visual->GetMeshInstance() : nullptr;
    if (!mesh)
        return;
    const cColor color = m_figure->Transform().GetWorldColor();
    cMatrix4 world = m_figure->Transform().GetWorldMatrix();
    ReplaceTranslation(world, row.first);
    graphics->SetWorldTransform(world);
    cVector3 offset;
    if (StepInFigureSpace(world, row.step, offset) && m_rowMesh.Prepare(*mesh, row.count, offset)) {
        m_rowMesh.Draw(color.r, color.g, color.b, color.a);
        return;
    }
    // The same steps along the world's x as in ExpandRow, with the world matrix set anew before
    // each draw.
    cVector3 at = row.first;
    for (int32_t i = 0; i < row.count; ++i, at.x -= row.step) {
        ReplaceTranslation(world, at);
        graphics->SetWorldTransform(world);
        mesh->Draw(color.r, color.g, color.b, color.a);
    }
}
