// A form that places itself beside a target object, on the side its anchor names,
// kept inside the screen limits with all it draws, before it shows.
#pragma once

#include "framework/GameForm.h"
#include "math/BoundingBox.h"
#include "math/Vector3.h"

#include <cstdint>

class cPopupForm : public cGameForm
{
public:
    // Bit 1 the max-y side, 2 the min-y side, 16 the min-x side, 32 the max-x side.
    enum eAnchor : int32_t
    {
        ANCHOR_NONE = 0,
        ANCHOR_MIN_X = 16,
        ANCHOR_MAX_X = 32,
        ANCHOR_MAX_X_MAX_Y = 33,
    };

    cPopupForm(const std::string& name, cGameObject* parent);

    // The own box: the "bbox" child of the first child, else the box of the first object
    // that has one, depth first (a plain group is measured by what it holds).
    void OnLoaded() override;
    // Hiding starts at once, as for every form.
    virtual void HideNow() { Hide(); }
    virtual void ShowNear(cGameObject* target);

    // A negative (or not-a-number) argument keeps that limit.
    void SetScreenLimits(float left, float top, float right, float bottom);
    void SetPlacementBox(const cBoundingBox& box) { m_placementBox = box; }
    // The popup's origin relative to the target's position for an anchor.
    cVector3 AnchorOffset(int32_t anchor) const;

    const cBoundingBox& GetOwnBox() const { return m_ownBox; }
    const cBoundingBox& GetScreenLimits() const { return m_limits; }

    int32_t anchor = ANCHOR_MAX_X_MAX_Y;
    float fixedX = -1.0f;
    float fixedY = -1.0f;
    cVector3 offset{0, 0, 0};
    bool verticalFlip = true;

private:
    // The own box, or the origin's point while the own box is empty.
    const cBoundingBox& Extent() const;
    // The own box with all the popup draws now around its origin: its visible parts, the texts
    // by their laid-out words.
    cBoundingBox DrawnExtent();

    cBoundingBox m_ownBox;
    cBoundingBox m_placementBox{{0, 0, 0}, {0, 0, 0}};
    cBoundingBox m_limits;
};
