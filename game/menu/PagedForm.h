// A window whose content is a horizontal strip of pages under one moving object, the
// scroller. The player turns pages by dragging the strip with the left button or with
// the arrow keys; the strip then glides linearly until a page stands where the current
// page stood.
#pragma once

#include "framework/GameForm.h"
#include "math/Ray.h"
#include "math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

class cPagedForm : public cGameForm
{
public:
    static constexpr uint8_t kKeyLeft = 203;
    static constexpr uint8_t kKeyRight = 205;

    cPagedForm(const std::string& name, cGameObject* parent);

    // The scroller becomes the first page's parent, none for no pages; the current page stays.
    void SetPages(const std::vector<cGameObject*>& pages);
    // Refused on the current page, while dragging or gliding, and past the last page.
    void GoToPage(uint32_t index, float duration);

    bool HandleInput() override;
    void Update(float dt) override;

    const std::vector<cGameObject*>& GetPages() const { return m_pages; }
    cGameObject* GetScroller() const { return m_scroller; }
    uint32_t GetCurrentPage() const { return m_currentPage; }
    bool IsAnimating() const { return m_animating; }
    bool IsDragging() const { return m_dragging; }
    float GetAnimationDuration() const { return m_animationDuration; }

private:
    float PageX(uint32_t index) const;
    float ScrollerX() const;
    void SetScrollerX(float x);
    void RecordDirection(float step);
    void EndDrag();
    // The page a release settles on, for a strip moved by d from its resting place.
    uint32_t ChoosePage(float d) const;
    void StartAnimation(float targetX, float duration);

    std::vector<cGameObject*> m_pages;
    cGameObject* m_scroller = nullptr;
    bool m_animating = false;
    bool m_dragging = false;
    float m_pageTurnTime = 0.3f;
    float m_timeLeft = 0.0f;
    float m_animationDuration = 0.0f;
    float m_dragDirection = 0.0f;
    cRay m_lastRay;
    uint32_t m_currentPage = 0;
    cVector3 m_dragStart;
    cVector3 m_lastDragPosition;
    float m_animationStartX = 0.0f;
    float m_animationTargetX = 0.0f;
    cVector3 m_dragOffset;
};
