/*
 * Gives a passer-by a random look and route when it is built, then keeps its figure in step with
 * the path. ChooseRoute leaves the path empty when it fails, and the constructor reads that as the
 * sign to drop the object. Update then runs the step cycle and picks a direction, SetDirection
 * shows the figure with that index, and StepFigureOffset slides it to its side of the way. Arrival
 * sets m_fading, after which Update lowers the alpha instead of turning the figure.
 */
#include "sim/Human.h"

#include "core/Random.h"
#include "framework/SceneResource.h"
#include "sim/Field.h"
#include "sim/WalkArea.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::array<const char*, 5> kHumanScenes{"human_1", "human_2", "human_3", "human_4", "human_5"};
// The order follows eDirection: a direction's value is the index of its figure.
constexpr std::array<const char*, 5> kHumanFigures{"up", "left", "right", "down", "stand"};
// Where the figure stands beside the walker for each way it walks (standing
// keeps its place).
constexpr std::array<cVector3, 4> kHumanFigureOffsets{{{-4, 0, 0}, {0, 6, 0}, {0, -10, 0}, {4, 0, 0}}};
constexpr float kHumanMinTripCells = 10.0f;
constexpr int32_t kHumanRouteSearches = 3;
// A small field has no cell far enough away: the draws stop somewhere.
constexpr int32_t kHumanDestinationDraws = 200;
// Out of 100 a step cycle ends with: above this the passer-by stops for a
// while.
constexpr int32_t kHumanWalkOnRoll = 90;
constexpr int32_t kHumanFrontDepth = 100;

// Newer passers-by are drawn in front of older ones.
int32_t sHumanDepth = kHumanFrontDepth;

// Hands out 100, 99 and so on down to 0, then starts again at 100.
int32_t NextHumanDepth()
{
    const int32_t depth = sHumanDepth;
    sHumanDepth = depth > 0 ? depth - 1 : kHumanFrontDepth;
    return depth;
}

} // namespace

cHuman::cHuman(const std::string& name, cGameObject* parent) : cWalker(name, parent)
{
    ++sCount;
    cSceneResourceHandle scene;
    if (scene.SetByName(kHumanScenes[size_t(Random() % int32_t(kHumanScenes.size()))]))
        Load(scene->Root());
    m_figure = FindChild("parent");
    if (m_figure) {
        for (size_t i = 0; i < kHumanFigures.size(); ++i)
            m_directionFigures[i] = m_figure->FindChild(kHumanFigures[i]);
        cMatrix4 local = m_figure->Transform().GetLocalMatrix();
        cVector3 position = local.GetTranslation();
        position.z -= float(NextHumanDepth());
        local.SetTranslation(position);
        m_figure->Transform().SetLocalMatrix(local);
    }
    ChooseRoute();
    SetDirection(DIRECTION_LEFT);
    SetSpeed(kWalkSpeed);
    SetVisibleOnArrival(true);
    // The path is empty when no area is active, it has no work cells, or no draw led to a route.
    if (Path().Points().empty()) {
        SetVisible(false);
        DeleteLater();
    }
}

cHuman::~cHuman()
{
    --sCount;
}

void cHuman::ChooseRoute()
{
    iWalkArea* area = iWalkArea::Active();
    if (!area || area->WorkCells().empty())
        return;
    const std::span<const CellRect> works = area->WorkCells();
    const CellRect start = works[size_t(Random() % int32_t(works.size()))];
    const cField& field = area->WalkField();
    const CellRect starts[1] = {start};
    int32_t searches = 0;
    for (int32_t draw = 0; draw < kHumanDestinationDraws && searches < kHumanRouteSearches; ++draw) {
        const int32_t column = field.Width() > 0 ? Random() % field.Width() : 0;
        const int32_t row = field.Height() > 0 ? Random() % field.Height() : 0;
        const float dc = float(column - start.left);
        const float dr = float(row - start.top);
        // The distance is a straight line in cells from the start's corner. From (5, 5) a draw of
        // (11, 13) gives 6 and 8, so exactly 10, and is accepted. A nearer draw does not count as
        // a search.
        if (std::sqrt(dc * dc + dr * dr) < kHumanMinTripCells)
            continue;
        ++searches;
        SetPath(starts, {column, row, column + 1, row + 1});
        if (!Path().Points().empty())
            return;
    }
}

void cHuman::SetDirection(int32_t direction)
{
    m_direction = direction;
    for (size_t i = 0; i < m_directionFigures.size(); ++i)
        if (m_directionFigures[i])
            m_directionFigures[i]->SetVisible(int32_t(i) == direction);
    // A direction outside the figures, or one whose child the scene lacks, ends here with every
    // figure hidden.
    if (direction < 0 || size_t(direction) >= m_directionFigures.size() || !m_directionFigures[size_t(direction)])
        return;
    cGameObject& shown = *m_directionFigures[size_t(direction)];
    if (!shown.Motion().IsAnyMotionPlaying() && !shown.VisualTree().IsAnyAnimationPlaying()) {
        shown.Motion().PlayMotion("move");
        shown.VisualTree().PlayAnimation("move");
    }
}

int32_t cHuman::DirectionIndex(const cVector3& v)
{
    // The clamp keeps a rounding error just above 1 from turning acos into NaN. The vector points
    // backwards: (0.6, 0.8) gives about 37 degrees and UP, (-0.8, 0.6) about 53 degrees and, with
    // x below 0, RIGHT.
    const float degrees = std::fabs(std::acos(std::clamp(v.y, -1.0f, 1.0f))) * 180.0f / std::numbers::pi_v<float>;
    if (degrees < 45.0f)
        return DIRECTION_UP;
    if (degrees > 135.0f)
        return DIRECTION_DOWN;
    return v.x < 0 ? DIRECTION_RIGHT : DIRECTION_LEFT;
}

void cHuman::AddPoint(const cVector3& point)
{
    iWalkArea* area = iWalkArea::Active();
    int32_t column = 0, row = 0;
    // WorldToCell has to come first, as it fills the cell that IsRoadCell reads.
    if (area && area->WalkField().WorldToCell(point, column, row) && area->WalkField().IsRoadCell(column, row))
        cWalker::AddPoint(point);
}

void cHuman::Update(float dt)
{
    // One step of the walking cycle has ended: walk on, or stop on a horizontal
    // stretch.
    if (!Motion().IsMotionPlaying("move") && !VisualTree().IsAnimationPlaying("move")) {
        if (m_direction == DIRECTION_LEFT || m_direction == DIRECTION_RIGHT || m_direction == DIRECTION_STAND) {
            // Rolls 0 to 90 walk on, which is 91 in 100. A standing figure rolls again whenever
            // its cycle ends, so a stop can last several cycles.
            if (Random() % 100 <= kHumanWalkOnRoll) {
                m_direction = m_previousDirection;
                SetSpeed(kWalkSpeed);
            } else if (m_direction != DIRECTION_STAND) {
                m_previousDirection = m_direction;
                m_direction = DIRECTION_STAND;
                SetSpeed(0.0f);
            }
        }
        SetDirection(m_direction);
    }
    // A standing figure neither turns nor fades; both go on once a roll sets it walking again.
    if (m_direction != DIRECTION_STAND) {
        if (m_fading) {
            const float alpha = GetWorldAlpha() - dt;
            if (alpha <= 0.0f)
                DeleteLater();
            cColor color = Transform().GetWorldColor();
            color.a = alpha;
            Transform().SetLocalColor(color);
        } else {
            cVector3 back = GetPosition() - GetLookAheadPosition();
            back.Normalize();
            const int32_t direction = DirectionIndex(back);
            if (direction != m_direction)
                SetDirection(direction);
            StepFigureOffset(dt);
        }
    }
    cWalker::Update(dt);
}

void cHuman::StepFigureOffset(float dt)
{
    if (m_direction < 0 || size_t(m_direction) >= kHumanFigureOffsets.size())
        return;
    cVector3 delta = kHumanFigureOffsets[size_t(m_direction)] - m_figureOffset;
    // The figure slides at a quarter of the walking speed: at speed 20 and dt 0.1 it moves 0.5.
    // The minimum prevents overshoot, and the length must be read before delta is normalised.
    const float step = std::min(delta.Length(), dt * Speed() * 0.25f);
    delta.Normalize();
    m_figureOffset += delta * step;
    if (m_figure) {
        cMatrix4 local = cMatrix4::Identity;
        local.SetTranslation(m_figureOffset);
        m_figure->Transform().SetLocalMatrix(local);
    }
}
