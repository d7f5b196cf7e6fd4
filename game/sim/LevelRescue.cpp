/*
 * Runs a rescue as a state machine that Update advances: a click accepted by TryClick sends the
 * helicopter, FlyToTourist brings it over the figure and starts the hover, the end of the hover
 * pays the reward and starts the climb, and FlyAway makes it idle again once it has left the
 * screen. The swimmer placed last (m_kind) and the one being fetched (m_rescueKind) are kept
 * apart, so a new drowning can begin during a rescue. The struggle, the hover and the climb last
 * as long as their named animation or motion plays, so the scenes set their length.
 */
#include "sim/LevelRescue.h"

#include "core/StringHelpers.h"
#include "framework/GameObject.h"
#include "framework/SceneLoading.h"
#include "graphics/GraphicsBase.h"
#include "sim/Field.h"
#include "sim/OptionalObjects.h"
#include "sim/ScreenServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<const char*, 4> kTouristFigureScenes{"tourist", "tourist_1", "tourist_2", "tourist_3"};
constexpr float kHelicopterSpeed = 400.0f; // units per second
constexpr float kHelicopterArrival = 0.0001f;
// Surface places a figure at this depth, while Drown places it at 0.
constexpr float kSurfacingZ = -1000.0f;
// Right of the design screen, at its middle height.
constexpr cVector3 kHelicopterStart{1200.0f, 384.0f, 0.0f};
// The design screen, for a frame drawn without graphics.
const cBoundingBox kUpdateDesignScreen{{0, 0, 0}, {1024, 768, 0}};

// Either half counts: a step is over only when both the animation and the motion of that name have
// stopped.
bool IsPlayingOn(cGameObject& object, const std::string& name)
{
    return object.VisualTree().IsAnimationPlaying(name) || object.Motion().IsMotionPlaying(name);
}

void PlayBothOn(cGameObject& object, const std::string& name)
{
    object.VisualTree().PlayAnimation(name);
    object.Motion().PlayMotion(name);
}

cBoundingBox ScreenBox()
{
    const cGraphicsBase* graphics = GetGraphics();
    return graphics ? graphics->GetViewportBox() : kUpdateDesignScreen;
}

// A child of the level holding the scene of that name, hidden.
cGameObject* MakeHiddenHolder(cGameObject& level, const char* name, const char* scene)
{
    auto* holder = new cGameObject(name, &level);
    LoadSceneInto(*holder, scene);
    holder->SetVisible(false);
    return holder;
}

// A new swimmer: not gone under, nor hanging from the rope of the last rescue.
void ShowSwimmer(cGameObject& figure)
{
    SetVisibleIfAny(figure.FindChild("tourist"), true);
    SetVisibleIfAny(figure.FindChild("rescue"), false);
}

} // namespace

cLevelRescue::cLevelRescue(cGameObject& level)
{
    m_helicopter = MakeHiddenHolder(level, "helicopter", "helicopter");
    m_incomeDisplay = MakeHiddenHolder(level, "income", "income_tourist");
    for (size_t kind = 0; kind < m_figures.size(); ++kind) {
        auto* holder = new cGameObject("tourist", &level);
        LoadSceneInto(*holder, kTouristFigureScenes[kind]);
        // A scene that gives no child leaves its slot null, so callers of Figure() must check the
        // result. Only the first child is shown and hidden later, not its holder.
        if (!holder->GetChildren().empty()) {
            m_figures[kind] = holder->GetChildren().front();
            m_figures[kind]->SetVisible(false);
        }
    }
}

void cLevelRescue::Reset()
{
    for (cGameObject* figure : m_figures)
        SetVisibleIfAny(figure, false);
    SetVisibleIfAny(m_helicopter, false);
    SetVisibleIfAny(m_incomeDisplay, false);
    // m_kind, m_rescueKind and the cell keep their old values. The stale rescue kind does no harm,
    // because RescuedFigure gives none while the state is idle.
    m_state = HELICOPTER_IDLE;
    m_goneUnder = false;
}

void cLevelRescue::HideSwimmer()
{
    // Two figures can be in view at once: the newest swimmer and the one a helicopter is still
    // fetching.
    SetVisibleIfAny(Figure(m_kind), false);
    SetVisibleIfAny(RescuedFigure(), false);
}

cGameObject* cLevelRescue::RescuedFigure() const
{
    return m_state == HELICOPTER_FLYING_IN || m_state == HELICOPTER_HOVERING ? Figure(m_rescueKind) : nullptr;
}

bool cLevelRescue::IsFigureFree(int32_t kind) const
{
    // While kind 2 is being fetched, 2 is taken and 0, 1 and 3 are free. From the climb on, kind 2
    // is free again as well, since its figure was hidden at the pickup.
    return !RescuedFigure() || kind != m_rescueKind;
}

void cLevelRescue::PlaceSwimmer(const cField& field, int32_t cell, float z)
{
    // Cells are numbered row by row: with a width of 20, cell 47 is column 7, row 2. Both are
    // stored even when the kind has no figure.
    m_column = cell % field.Width();
    m_row = cell / field.Width();
    cGameObject* figure = Figure(m_kind);
    if (!figure)
        return;
    cVector3 centre = field.CellCenter(m_column, m_row);
    centre.z = z;
    // Built from identity, the matrix carries the cell's position only and drops any rotation or
    // scale the figure had in the world.
    cMatrix4 place = cMatrix4::Identity;
    place.SetTranslation(centre);
    figure->Transform().SetWorldMatrix(place);
    // Its struggle and its going under play around the cell, not where its scene put it.
    figure->Motion().CaptureBaseTransform(false);
    figure->SetVisible(true);
}

cGameObject* cLevelRescue::Drown(const cField& field, int32_t cell, int32_t kind)
{
    m_goneUnder = false;
    // Must be set before PlaceSwimmer, which looks up the figure through m_kind.
    m_kind = kind;
    PlaceSwimmer(field, cell, 0.0f);
    cGameObject* figure = Figure(m_kind);
    if (figure) {
        for (const char* name : {"build", "working"})
            PlayBothOn(*figure, name);
        ShowSwimmer(*figure);
    }
    return figure;
}

void cLevelRescue::Surface(const cField& field, int32_t cell)
{
    // The kind is that of the last Drown, or 0 before any. Without a figure the cell and
    // m_goneUnder stay as they were.
    cGameObject* figure = Figure(m_kind);
    if (!figure)
        return;
    PlaceSwimmer(field, cell, kSurfacingZ);
    PlayBothOn(*figure, "build");
    m_goneUnder = false;
    ShowSwimmer(*figure);
}

bool cLevelRescue::IsSwimmerVisible() const
{
    const cGameObject* figure = Figure(m_kind);
    return figure && figure->IsVisible();
}

void cLevelRescue::Update(float playStep, bool paused)
{
    // The helicopter fetches the swimmer it was sent for, whoever has started drowning since.
    cGameObject* figure = m_state == HELICOPTER_IDLE ? Figure(m_kind) : RescuedFigure();
    if (m_helicopter) {
        cGameObject& helicopter = *m_helicopter;
        // A helicopter that has its tourist climbs and leaves even while a new swimmer
        // struggles: waiting for that one, both would stay for good.
        const bool carrying = m_state == HELICOPTER_CLIMBING || m_state == HELICOPTER_LEAVING;
        // Paused or without a visible figure, the idle, flying and hovering states stand still
        // here; only a climb or a departure moves on. The climb's end merely changes the state, so
        // the flight to the left starts with the next update.
        if (carrying || !figure || !figure->IsVisible() || paused) {
            if (m_state == HELICOPTER_CLIMBING && !IsPlayingOn(helicopter, "up"))
                m_state = HELICOPTER_LEAVING;
            else if (m_state == HELICOPTER_LEAVING)
                FlyAway(playStep);
        } else if (m_state == HELICOPTER_IDLE) {
            // m_goneUnder splits the idle state in two: first the wait for "build" to end, then
            // the wait for "disappear" to end, after which the figure is hidden.
            if (!m_goneUnder) {
                if (!IsPlayingOn(*figure, "build")) {
                    m_goneUnder = true;
                    PlayBothOn(*figure, "disappear");
                }
            } else if (!IsPlayingOn(*figure, "disappear")) {
                figure->SetVisible(false);
            }
        } else if (m_state == HELICOPTER_FLYING_IN) {
            FlyToTourist(*figure, playStep);
        } else if (m_state == HELICOPTER_HOVERING && !IsPlayingOn(helicopter, "safe")) {
            PlayBothOn(helicopter, "up");
            m_state = HELICOPTER_CLIMBING;
            // The local pointer is still needed here: with the state already climbing,
            // RescuedFigure would give none.
            figure->SetVisible(false);
            // Paid by the kind fetched, not by m_kind: a rescued kind 2 brings 2500 even if a kind
            // 0 has started drowning since.
            ScreenServices().Hud().AddMoney(kRewards[size_t(m_rescueKind)], false);
        }
    }
    // Stands outside the helicopter's branch, so the display also goes away during a pause. One
    // shown by FlyToTourist in this same update stays, as its motion has just been started.
    if (m_incomeDisplay && m_incomeDisplay->IsVisible() && !m_incomeDisplay->Motion().IsAnyMotionPlaying())
        m_incomeDisplay->SetVisible(false);
}

void cLevelRescue::FlyToTourist(cGameObject& figure, float playStep)
{
    const cGameObject* focus = figure.FindByPath("tourist/focus");
    if (!focus)
        return;
    cMatrix4 world = m_helicopter->Transform().GetWorldMatrix();
    cVector3 position = world.GetTranslation();
    const cVector3 target = focus->Transform().GetWorldMatrix().GetTranslation();
    // The zero z keeps the helicopter at its own depth while it moves across the screen.
    cVector3 way{target.x - position.x, target.y - position.y, 0.0f};
    const float distance = way.Length();
    // Clipped to the way left so the helicopter cannot overshoot: a playStep of 0.1 allows 40
    // units, but with 25 left it moves 25.
    const float move = std::min(kHelicopterSpeed * playStep, distance);
    way.Normalize();
    position += way * move;
    world.SetTranslation(position);
    m_helicopter->Transform().SetWorldMatrix(world);
    // Only a clipped step makes the two equal: 40 of 100 flies on, 25 of 25 has arrived.
    if (std::fabs(move - distance) >= kHelicopterArrival)
        return;
    m_state = HELICOPTER_HOVERING;
    PlayBothOn(*m_helicopter, "safe");
    if (!m_incomeDisplay)
        return;
    m_incomeDisplay->SetVisible(true);
    m_incomeDisplay->Transform().SetWorldMatrix(world);
    PlayBothOn(*m_incomeDisplay, "income_tourist");
    // The amount shown must match what Update pays when the hover ends, so both read kRewards by
    // m_rescueKind; kind 0 shows "+1500".
    if (cGameObject* money = m_incomeDisplay->FindByPath("income/money"))
        money->SetPropertyByName("text", std::string("+").append(IntToText(kRewards[size_t(m_rescueKind)])));
}

void cLevelRescue::FlyAway(float playStep)
{
    cMatrix4 world = m_helicopter->Transform().GetWorldMatrix();
    cVector3 position = world.GetTranslation();
    position.x -= kHelicopterSpeed * playStep;
    world.SetTranslation(position);
    m_helicopter->Transform().SetWorldMatrix(world);
    cGameObject* body = m_helicopter->FindChild("helicopter");
    cTransformNode& bodyTransform = body ? body->Transform() : m_helicopter->Transform();
    // The move above can leave the box out of date, and the screen test would then judge the
    // previous position.
    if (bodyTransform.IsWorldBoxDirty())
        bodyTransform.UpdateWorldBounds();
    if (bodyTransform.GetWorldBounds().OverlapsXY(ScreenBox()))
        return;
    m_helicopter->SetVisible(false);
    // Only now can TryClick send the helicopter again.
    m_state = HELICOPTER_IDLE;
}

bool cLevelRescue::TryClick()
{
    cGameObject* figure = Figure(m_kind);
    // A swimmer cannot be clicked while an earlier rescue is still flying, hovering, climbing or
    // leaving.
    if (!figure || !figure->IsVisible() || m_state != HELICOPTER_IDLE || !m_helicopter)
        return false;
    cGameObject* clickArea = figure->FindByPath("tourist/click_area");
    if (!clickArea || !clickArea->Transform().CollisionShape().HitTest(clickArea->GetLocalMouseRay()))
        return false;
    figure->VisualTree().PauseNamedAnimation("build");
    figure->Motion().StopNamedMotion("build");
    SetVisibleIfAny(figure->FindChild("tourist"), false);
    SetVisibleIfAny(figure->FindChild("rescue"), true);

    const cGameObject* focus = figure->FindByPath("tourist/focus");
    // Takes over the rotation and scale of the focus; just the position is replaced, and
    // FlyToTourist and FlyAway later change nothing else either.
    cMatrix4 start = (focus ? focus : figure)->Transform().GetWorldMatrix();
    start.SetTranslation(kHelicopterStart);
    m_helicopter->Transform().SetWorldMatrix(start);
    m_helicopter->SetVisible(true);
    // Held at the first frame of its hover until it arrives.
    m_helicopter->Motion().PlayMotion("safe");
    m_helicopter->Motion().StopNamedMotion("safe");
    m_helicopter->VisualTree().PlayAnimation("safe");
    m_helicopter->VisualTree().PauseNamedAnimation("safe");
    m_helicopter->VisualTree().PlayAnimation("spin");
    m_state = HELICOPTER_FLYING_IN;
    // Fixed at the click, so a later Drown that changes m_kind alters neither the figure fetched
    // nor the reward.
    m_rescueKind = m_kind;
    return true;
}

void cLevelRescue::PauseSwimmer(bool stop)
{
    cGameObject* figure = Figure(m_kind);
    if (!figure || !figure->IsVisible())
        return;
    if (stop) {
        figure->VisualTree().PauseNamedAnimation("build");
        figure->Motion().StopNamedMotion("build");
    } else {
        figure->VisualTree().ResumeNamedAnimation("build");
        figure->Motion().ResumeNamedMotion("build");
    }
}

// Sets these two values and nothing else: visibility, animations and the rescue kind are left for
// the caller to arrange.
void cLevelRescue::SetState(int32_t state, bool goneUnder)
{
    m_state = state;
    m_goneUnder = goneUnder;
}
