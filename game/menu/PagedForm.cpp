/*
 * Turns pages by shifting the scroller's local x while the pages keep their own places under it.
 * HandleInput moves the scroller with the mouse during a drag, and on release EndDrag asks
 * ChoosePage where to settle. Both that and GoToPage hand the remaining way to StartAnimation,
 * which Update plays out frame by frame. The current page changes as soon as a glide starts, so it
 * names the page being approached. Dragging and gliding exclude each other.
 */
#include "menu/PagedForm.h"

#include "framework/SceneManager.h"
#include "input/InputManager.h"

#include <cmath>

namespace {

// Steps and displacements below this are no movement.
constexpr float kStill = 0.0001f;

} // namespace

cPagedForm::cPagedForm(const std::string& name, cGameObject* parent) : cGameForm(name, parent) {}

void cPagedForm::SetPages(const std::vector<cGameObject*>& pages)
{
    m_pages = pages;
    // Without a first page there is no scroller, and that switches off dragging, arrow keys and
    // gliding.
    m_scroller = (m_pages.empty() || !m_pages.front()) ? nullptr : m_pages.front()->GetParent();
}

float cPagedForm::PageX(uint32_t index) const
{
    return m_pages[index] ? m_pages[index]->Transform().GetLocalMatrix().m[3][0] : 0.0f;
}

float cPagedForm::ScrollerX() const
{
    return m_scroller->Transform().GetLocalMatrix().m[3][0];
}

void cPagedForm::SetScrollerX(float x)
{
    m_scroller->Transform().LocalMatrix().m[3][0] = x;
    // The matrix was written in place, so the transform has to be told of the change.
    m_scroller->Transform().MarkMatrixDirty();
}

void cPagedForm::StartAnimation(float targetX, float duration)
{
    m_animationStartX = ScrollerX();
    m_animationTargetX = targetX;
    m_timeLeft = duration;
    m_animationDuration = duration;
    m_animating = true;
}

void cPagedForm::GoToPage(uint32_t index, float duration)
{
    if (index == m_currentPage || m_dragging || m_animating || index >= m_pages.size() || !m_pages[index] ||
        !m_scroller)
        return;
    // With pages at 0 and 800 and the scroller at 0, going from the first to the second gives 0 +
    // 0 - 800 = -800, which puts the second page where the first stood.
    const float target = ScrollerX() + PageX(m_currentPage) - PageX(index);
    StartAnimation(target, duration);
    m_currentPage = index;
}

void cPagedForm::Update(float dt)
{
    cGameForm::Update(dt);
    if (!m_scroller || !m_animating)
        return;
    m_timeLeft -= dt;
    if (m_timeLeft > 0.0f) {
        // Reached only with time left, so a glide of zero duration goes to the other branch and
        // never divides by zero.
        const float done = 1.0f - m_timeLeft / m_animationDuration;
        SetScrollerX(m_animationStartX + done * (m_animationTargetX - m_animationStartX));
    } else {
        SetScrollerX(m_animationTargetX);
        m_animating = false;
    }
}

void cPagedForm::RecordDirection(float step)
{
    if (std::fabs(step) < kStill)
        return;
    // Only the sign matters to ChoosePage, so the value is replaced just on a reversal. Tiny steps
    // are skipped above so that holding still before release keeps the last direction.
    if (std::fabs(m_dragDirection) < kStill || std::signbit(m_dragDirection) != std::signbit(step))
        m_dragDirection = step;
}

bool cPagedForm::HandleInput()
{
    if (!m_scroller)
        return cGameObject::HandleInput();
    const cInputManager* input = cInputManager::Instance();
    const sInputRecord& mouse = input->GetMouse();
    cSceneManager* scene = cSceneManager::Instance();

    if (!m_dragging && mouse.WasPressed(0)) {
        m_dragOffset = cVector3();
        if (m_animating) {
            m_animating = false;
            // A grab in mid-glide stores the way still to go. Stopped at -500 on the way to -800,
            // the offset is -300; after dragging by 50, EndDrag gets 50 + 300 = 350, the true
            // distance from -800.
            m_dragOffset.x = m_animationTargetX - ScrollerX();
        }
        m_lastRay = scene->GetMouseRay();
        m_dragging = true;
        m_dragStart = m_lastRay.origin;
        m_lastDragPosition = m_lastRay.origin;
        m_dragDirection = 0.0f;
    }
    if (!m_animating) {
        if (m_dragging && mouse.IsDown(0)) {
            m_lastRay = scene->GetMouseRay();
            const float step = m_lastRay.origin.x - m_lastDragPosition.x;
            RecordDirection(step);
            SetScrollerX(ScrollerX() + step);
            m_lastDragPosition = m_lastRay.origin;
        } else if (m_dragging) {
            // The release frame's ray may already point elsewhere; the drag ends where it was held.
            scene->SetMouseRay(m_lastRay.origin, m_lastRay.direction);
            m_dragging = false;
            EndDrag();
            return cGameObject::HandleInput();
        } else {
            const sInputRecord& keys = input->GetKeyboard();
            if (keys.WasPressed(kKeyRight))
                GoToPage(m_currentPage + 1, m_pageTurnTime);
            if (keys.WasPressed(kKeyLeft))
                GoToPage(m_currentPage - 1, m_pageTurnTime);
        }
    }
    return cGameObject::HandleInput();
}

// The last drag direction decides, not the nearest page. p is the strip position now standing at
// the resting place: with pages at 0, 800 and 1600, page 1 current and d = 300, p is 500. Still
// moving right, page 0 is chosen; pulled back left, page 1 stays. The searches expect x to rise
// with the index.
uint32_t cPagedForm::ChoosePage(float d) const
{
    const uint32_t c = m_currentPage;
    const uint32_t count = static_cast<uint32_t>(m_pages.size());
    const float p = PageX(c) - d;
    if (d > 0.0f && m_dragDirection > 0.0f) {
        for (uint32_t i = c; i-- > 0;)
            if (PageX(i) < p)
                return i;
        return 0;
    }
    if (d > 0.0f) {
        uint32_t best = c;
        float nearest = 0.0f;
        for (uint32_t i = c; i-- > 0;) {
            const float gap = PageX(i) - p;
            if (gap > 0.0f && (best == c || gap < nearest)) {
                best = i;
                nearest = gap;
            }
        }
        return best;
    }
    if (m_dragDirection > 0.0f) {
        uint32_t best = c;
        float nearest = 0.0f;
        for (uint32_t i = c + 1; i < count; ++i) {
            const float gap = p - PageX(i);
            if (gap > 0.0f && (best == c || gap < nearest)) {
                best = i;
                nearest = gap;
            }
        }
        return best;
    }
    for (uint32_t i = c + 1; i < count; ++i)
        if (PageX(i) > p)
            return i;
    return c;
}

void cPagedForm::EndDrag()
{
    const float d = (m_lastRay.origin.x - m_dragStart.x) - m_dragOffset.x;
    if (std::fabs(d) < kStill)
        return;
    const uint32_t chosen = ChoosePage(d);
    if (chosen == m_currentPage) {
        // Undoing d brings the strip back to rest, in half the time of a full turn.
        StartAnimation(ScrollerX() - d, m_pageTurnTime * 0.5f);
        return;
    }
    // Taken before the current page changes, as it needs the old one. For a move from 800 to 0
    // with d = 300, diff is 800 and the remaining 500 take 500 * 0.3 / 800 = 0.1875.
    const float diff = PageX(m_currentPage) - PageX(chosen);
    m_currentPage = chosen;
    // The rest of the way at the speed of a full turn; pages at one place take no time.
    const float duration =
        diff == 0.0f ? 0.0f : std::fabs((std::fabs(diff) - std::fabs(d)) * m_pageTurnTime / diff);
    StartAnimation(ScrollerX() + diff - d, duration);
}
