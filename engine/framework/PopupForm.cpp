#include "framework/PopupForm.h"

#include "framework/TextVisual.h"
#include "graphics/DirectXGraphics.h"

namespace {

// The world box, brought up to date first when the transform moved.
const cBoundingBox& CurrentWorldBox(cGameObject* object)
{
    cTransformNode& node = object->Transform();
    if (node.IsWorldBoxDirty())
        node.UpdateWorldBounds();
    return node.GetWorldBounds();
}

// The first object with a box of its own, depth first: a plain group has none, and its
// world box, made from an empty box, would reach to the float limits.
cGameObject* FirstWithBounds(const std::vector<cGameObject*>& objects)
{
    for (cGameObject* object : objects) {
        if (!object->Transform().GetLocalBounds().IsEmpty())
            return object;
        if (cGameObject* found = FirstWithBounds(object->GetChildren()))
            return found;
    }
    return nullptr;
}

// What the object and its visible descendants draw, in the space the matrix takes the object's
// own to: a picture by its box, a text by its laid-out words (its frame is larger than any line).
void IncludeDrawn(cGameObject& object, const cMatrix4& toSpace, cBoundingBox& extent)
{
    if (!object.IsVisible())
        return;
    auto* text = dynamic_cast<cTextVisual*>(object.GetVisual());
    cBoundingBox box = text ? text->WordsBox() : object.Transform().GetLocalBounds();
    if (!box.IsEmpty()) {
        box.Transform(toSpace);
        extent.Merge(box);
    }
    for (cGameObject* child : object.GetChildren()) {
        cMatrix4 childToSpace;
        child->Transform().GetLocalMatrix().MultiplyTo(childToSpace, toSpace);
        IncludeDrawn(*child, childToSpace, extent);
    }
}

// Where a vertical extent fits: at or inside the limits.
bool FitsVertically(float y, const cBoundingBox& own, const cBoundingBox& limits)
{
    return y + own.min.y >= limits.min.y && y + own.max.y < limits.max.y;
}

// The coordinate that keeps the extent [lo, hi] around it inside [min, max],
// the low side first.
float Clamp(float p, float lo, float hi, float min, float max)
{
    if (p + lo < min)
        return min - lo;
    if (p + hi > max)
        return max - hi;
    return p;
}

} // namespace

cPopupForm::cPopupForm(const std::string& name, cGameObject* parent) : cGameForm(name, parent)
{
    // Without a graphics object (tools, tests) the owner sets the limits.
    const sGfxRect design = cDirectXGraphics::Exists() ? cDirectXGraphics::Instance()->GetDesignRect() : sGfxRect{};
    m_limits = cBoundingBox({float(design.left), float(design.top), 0.0f},
                            {float(design.right), float(design.bottom), 0.0f});
}

void cPopupForm::OnLoaded()
{
    Restore();
    // Without a child the own box stays empty.
    if (GetChildren().empty())
        return;
    if (cGameObject* box = GetChildren().front()->FindChild("bbox")) {
        box->SetVisible(false);
        m_ownBox = CurrentWorldBox(box);
        return;
    }
    // Nothing with a box: the own box stays empty and the popup is placed as a point.
    if (cGameObject* measured = FirstWithBounds(GetChildren()))
        m_ownBox = CurrentWorldBox(measured);
}

const cBoundingBox& cPopupForm::Extent() const
{
    // A popup loaded without a child has nothing to measure: it is placed as a point.
    static const cBoundingBox kPoint({0, 0, 0}, {0, 0, 0});
    return m_ownBox.IsEmpty() ? kPoint : m_ownBox;
}

cBoundingBox cPopupForm::DrawnExtent()
{
    cBoundingBox extent = m_ownBox;
    for (cGameObject* child : GetChildren())
        IncludeDrawn(*child, child->Transform().GetLocalMatrix(), extent);
    return extent;
}

void cPopupForm::SetScreenLimits(float left, float top, float right, float bottom)
{
    // Written as "not negative" so that a value that is not a number keeps the limit too.
    if (left >= 0.0f)
        m_limits.min.x = left;
    if (top >= 0.0f)
        m_limits.min.y = top;
    if (right >= 0.0f)
        m_limits.max.x = right;
    if (bottom >= 0.0f)
        m_limits.max.y = bottom;
}

cVector3 cPopupForm::AnchorOffset(int32_t code) const
{
    const cBoundingBox& pl = m_placementBox;
    const cBoundingBox& bb = Extent();
    float x = 0.0f;
    float y = 0.0f;
    switch (code) {
    case 1: case 2: case 16: case 17: case 18: case 32: case 33: case 34:
        if (code & 16)
            x = pl.min.x + bb.min.x;
        else if (code & 32)
            x = pl.max.x + bb.max.x;
        if (code & 1)
            y = pl.max.y + bb.max.y;
        else if (code & 2)
            y = pl.min.y + bb.min.y;
        break;
    default:
        break;
    }
    return {x, y, 0.0f};
}

void cPopupForm::ShowNear(cGameObject* target)
{
    if (anchor != ANCHOR_NONE && target) {
        const cBoundingBox& own = Extent();
        const cVector3 t = target->Transform().GetWorldMatrix().GetTranslation();
        cVector3 p = t + AnchorOffset(anchor);
        if (fixedX >= 0.0f)
            p.x = fixedX;
        if (fixedY >= 0.0f)
            p.y = fixedY;
        if (verticalFlip && anchor != ANCHOR_MIN_X && !FitsVertically(p.y, own, m_limits)) {
            p = t + AnchorOffset(ANCHOR_MIN_X);
            if (p.x + own.min.x < m_limits.min.x)
                p = t + AnchorOffset(ANCHOR_MAX_X);
        }
        p.x = Clamp(p.x, own.min.x, own.max.x, m_limits.min.x, m_limits.max.x);
        p.y = Clamp(p.y, own.min.y, own.max.y, m_limits.min.y, m_limits.max.y);
        p.z = Transform().GetWorldMatrix().GetTranslation().z;
        p += offset;
        // Everything it draws stays within the limits, the offset included: a part beyond the
        // own box (a longer text, a sign beside the panel) moves it back in.
        if (const cBoundingBox drawn = DrawnExtent(); !drawn.IsEmpty()) {
            p.x = Clamp(p.x, drawn.min.x, drawn.max.x, m_limits.min.x, m_limits.max.x);
            p.y = Clamp(p.y, drawn.min.y, drawn.max.y, m_limits.min.y, m_limits.max.y);
        }
        cMatrix4 placement = cMatrix4::Identity;
        placement.SetTranslation(p);
        Transform().SetWorldMatrix(placement);
    }
    Show();
}
