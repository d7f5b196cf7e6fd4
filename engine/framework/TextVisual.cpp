/*
 * Turns a text into glyph geometry when it is needed and draws it with its owner's matrix and
 * colour. The setters, mostly reached through properties bound on the owner, store their value and
 * mark the layout dirty; Render and WordsBox lay out first if that mark is set or the vertices
 * were lost. The frame box gives the layout its corner, and the owner's local bounds are refreshed
 * from it. A counter moved by Update tracks how far the text has appeared, and the pick shape
 * answers rays from the owner's bounds.
 */
#include "framework/TextVisual.h"

#include "framework/GameObject.h"
#include "framework/MemberBinders.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/text/DirectXGraphicsText.h"
#include "graphics/text/TextLayout.h"
#include "text/TextManager.h"

namespace {

cDirectXGraphics* Graphics()
{
    return cDirectXGraphics::Exists() ? cDirectXGraphics::Instance() : nullptr;
}

// Every text binds the same names: their ids are found once.
struct sTextKeys
{
    cPropertyKey alignment{"alignment"};
    cPropertyKey textId{"text_id"};
    cPropertyKey fontId{"font_id"};
    cPropertyKey text{"text"};
    cPropertyKey replaceMissing{"replaceMissingCharacters"};
    cPropertyKey appearText{"appear_text"};
    cPropertyKey animText{"anim_text"};
    cPropertyKey animRestart{"anim_restart"};
    cPropertyKey shortText{"short_text"};
};

const sTextKeys& Keys()
{
    // Built on first use. The language makes this initialization thread-safe, which matters
    // because texts are created on the loading thread too.
    static const sTextKeys keys;
    return keys;
}

cMatrix4 TranslationTo(const cVector3& corner)
{
    cMatrix4 m = cMatrix4::Identity;
    m.SetTranslation(corner);
    return m;
}

} // namespace

// ---- Pick shape ----

const cBoundingBox& cTextPickShape::OwnerBox() const
{
    // Static because a reference is returned and has to outlive the call.
    static const cBoundingBox kNone;
    const cGameObject* owner = m_visual.GetOwnerObject();
    return owner ? owner->Transform().GetLocalBounds() : kNone;
}

cBoundingBox cTextPickShape::GetBounds() const
{
    return m_visual.GetFrameBox();
}

bool cTextPickShape::HitTest(const cRay& ray) const
{
    // The box is in the owner's local space, so the ray has to be given in that space as well.
    return OwnerBox().IntersectsSegment(ray);
}

bool cTextPickShape::Intersect(const cRay& ray, cVector3& point) const
{
    cRay unit = ray;
    // The copy is normalized so that t is a distance along the ray, and the same copy turns it
    // back into a point.
    unit.direction.Normalize();
    float t = 0.0f;
    if (!OwnerBox().IntersectsRay(unit, t))
        return false;
    point = unit.PointAt(t);
    return true;
}

// ---- Text visual ----

cTextVisual::cTextVisual()
{
    cDirectXGraphics* graphics = Graphics();
    // Texts are also built on the loading thread, while the main thread sets the device's viewport.
    SetFrame(graphics ? graphics->GetScreenViewportBox() : cBoundingBox(cVector3{}, cVector3{}));
}

cTextVisual::~cTextVisual()
{
    // The owner holds a pointer to the pick shape, a member of this object, so it has to be
    // withdrawn before the member goes.
    if (m_owner)
        m_owner->Transform().CollisionShape().SetCustom(nullptr);
}

void cTextVisual::BindLayoutProperties(cGameObject* owner)
{
    BindTextMemberProperty(owner, Keys().alignment, this, nullptr, &cTextVisual::SetAlignment);
    BindTextMemberProperty(owner, Keys().textId, this, nullptr, &cTextVisual::SetTextId);
    BindIntMemberProperty(owner, Keys().fontId, this, nullptr, &cTextVisual::SetFont);
}

void cTextVisual::BindTextProperty(cGameObject* owner)
{
    BindWideTextMemberProperty(owner, Keys().text, this, nullptr, &cTextVisual::SetText);
}

void cTextVisual::BindReplaceMissingProperty(cGameObject* owner)
{
    BindBoolMemberProperty(owner, Keys().replaceMissing, this, nullptr, &cTextVisual::SetReplaceMissing);
}

void cTextVisual::SetOwner(cVisualOwner* owner)
{
    cVisual::SetOwner(owner);
    m_owner = static_cast<cGameObject*>(owner);
    if (!m_owner)
        return;
    m_owner->Transform().CollisionShape().SetCustom(&m_pickShape);
    // These two flags are bound as plain fields: a change marks no layout and is seen by the next
    // Update. The restart and short text properties go through setters because they have work to
    // do.
    BindNamedProperty(m_owner, Keys().appearText, &m_appearText);
    BindNamedProperty(m_owner, Keys().animText, &m_animText);
    BindBoolMemberProperty(m_owner, Keys().animRestart, this, nullptr, &cTextVisual::RestartAppear);
    BindBoolMemberProperty(m_owner, Keys().shortText, this, nullptr, &cTextVisual::SetShortText);
}

void cTextVisual::MarkDirty()
{
    // With a negative font id there is nothing to lay out with. SetFont marks the layout itself
    // when a text is already present, so text and font may arrive in either order.
    if (m_fontId >= 0)
        m_dirty = true;
}

void cTextVisual::SetText(const WideString& text)
{
    m_text = text;
    MarkDirty();
}

void cTextVisual::SetTextId(const std::string& id)
{
    // The id is resolved at once and not kept, so a later change in the text manager needs another
    // call.
    SetText(TextManager::Exists() ? TextManager::Instance()->GetText(id) : TextManager::EmptyText());
}

void cTextVisual::SetFont(int32_t id)
{
    cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
    cFontResource* font = text->GetFont(id);
    // An unknown id falls back to font 0, and 0 is also what is remembered.
    if (!font) {
        font = text->GetFont(0);
        id = 0;
    }
    m_buffer.SetFont(font);
    m_fontId = id;
    if (!m_text.empty())
        MarkDirty();
}

void cTextVisual::SetAlignment(const std::string& text)
{
    // The first letter picks the horizontal part, the second the vertical one: "rc" gives right
    // plus middle. Letters not tested here add nothing, so an empty string leaves 0.
    int32_t alignment = 0;
    if (!text.empty() && text[0] == 'c')
        alignment = TEXT_ALIGN_CENTER;
    else if (!text.empty() && text[0] == 'r')
        alignment = TEXT_ALIGN_RIGHT;
    if (text.size() > 1 && text[1] == 'c')
        alignment += TEXT_ALIGN_MIDDLE;
    else if (text.size() > 1 && text[1] == 't')
        alignment += TEXT_ALIGN_BOTTOM;
    m_alignment = alignment;
    MarkDirty();
}

void cTextVisual::SetShortText(bool on)
{
    if (on == m_shortText)
        return;
    m_shortText = on;
    MarkDirty();
}

// The value is ignored: writing false restarts just as writing true does.
void cTextVisual::RestartAppear(bool)
{
    m_appearCounter = 0;
    m_appearTimer = kAppearStep;
    if (m_appearText)
        Update(0.0f);
}

bool cTextVisual::HasGlyph(char16_t character) const
{
    const cFontResource* font = m_buffer.GetFont();
    return font && font->HasGlyph(character);
}

uint32_t cTextVisual::GetVertexCount() const
{
    uint32_t vertices = 0;
    // A quad has four vertices for two triangles, so each primitive counts for two: ten primitives
    // give 20 vertices.
    for (const cTextBuffer::sRange& range : m_buffer.Ranges())
        vertices += uint32_t(range.primitiveCount) * 2;
    return vertices;
}

bool cTextVisual::IsPlaying() const
{
    return m_animText && m_appearText && uint32_t(m_appearCounter) < GetVertexCount();
}

void cTextVisual::SetFrame(const cBoundingBox& box)
{
    m_frameBox = box;
    // Glyphs are laid out from the origin, and this translation moves them to the frame's corner
    // when drawing.
    m_localTransform = TranslationTo(box.min);
}

void cTextVisual::Layout()
{
    m_dirty = false;
    m_buffer.SetFlags(m_alignment | (m_replaceMissing ? TEXT_REPLACE_MISSING : 0));
    const sGfxRect rect{0, 0, LayoutWidth(), LayoutHeight()};
    cDirectXGraphicsText::Instance()->LayoutText(rect, m_buffer, m_text, m_shortText ? kShortTextMode : 0);
    if (m_owner) {
        // Half of the glyphs' maximum is included on both sides of the origin: a maximum of 200 by
        // 40 makes the box reach at least from -100, -20 to 100, 20.
        const cVector3 half = m_buffer.Bounds().max * 0.5f;
        cBoundingBox box = m_frameBox;
        box.Include(-half);
        box.Include(half);
        m_owner->Transform().SetLocalBounds(box);
        m_owner->Transform().MarkMatrixDirty();
    }
    // An animated text keeps its progress over a new layout; otherwise the counter starts again.
    if (!m_animText) {
        m_appearCounter = 0;
        m_appearTimer = kAppearStep;
    }
    if (m_appearText)
        Update(0.0f);
}

void cTextVisual::UpdateLayout()
{
    // The layout is also what refills the vertex buffer, so lost contents need one even when no
    // setter was called.
    if (m_dirty || m_buffer.Vertices().IsContentsLost())
        Layout();
}

cBoundingBox cTextVisual::WordsBox()
{
    UpdateLayout();
    const cBoundingBox& glyphs = m_buffer.Bounds();
    if (m_buffer.Ranges().empty() || glyphs.IsEmpty())
        return {};
    const cVector3 offset =
        TextAlignmentOffset(m_buffer.GetFlags(), sGfxRect{0, 0, LayoutWidth(), LayoutHeight()}, glyphs,
                            cDirectXGraphicsText::Instance()->GetInvertHorizontal());
    // With the frame's corner at 10, 20, an offset of 30, 0 and glyphs from 0, 0 to 100, 16, the
    // words cover 40, 20 to 140, 36.
    const cVector3 corner = m_frameBox.min + offset;
    return {corner + glyphs.min, corner + glyphs.max};
}

void cTextVisual::Render()
{
    UpdateLayout();
    if (m_buffer.Ranges().empty() || !m_owner)
        return;
    cMatrix4 world;
    // The frame's translation is applied first and the owner's world matrix after it, so the
    // corner moves, turns and scales with the owner.
    m_localTransform.MultiplyTo(world, m_owner->Transform().GetWorldMatrix());
    if (cDirectXGraphics* graphics = Graphics())
        graphics->SetWorldTransform(world);
    cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
    // The layout rectangle is state of the shared text object, so it is put back for whoever uses
    // it next.
    const sGfxRect saved = text->GetLayoutRect();
    text->SetLayoutRect(sGfxRect{0, 0, LayoutWidth(), LayoutHeight()});
    text->DrawTextBuffer(m_buffer, m_owner->Transform().GetWorldColor());
    text->SetLayoutRect(saved);
}

void cTextVisual::Update(float dt)
{
    // Time counts only for an animated text. A step of exactly 0 passes as well, which is how
    // Layout and RestartAppear call in.
    if (!m_appearText || !(m_animText || dt == 0.0f))
        return;
    const uint32_t vertices = GetVertexCount();
    if (uint32_t(m_appearCounter) >= vertices)
        return;
    m_appearTimer -= dt;
    if (m_appearTimer < 0.0f) {
        // The timer is set anew and the overshoot dropped, so one call advances by at most two
        // vertices however long the frame was. A text of 20 vertices takes ten such steps.
        m_appearTimer = kAppearStep;
        m_appearCounter += 2;
    }
    if (uint32_t(m_appearCounter) >= vertices)
        m_appearText = false;
}

void cTextVisual::SetModel(const std::string& name)
{
    // If the name binds no part, the earlier frame and bounds stay in place.
    if (!m_modelPart.BindByName(name) || !m_modelPart.GetPart())
        return;
    const cBoundingBox& box = m_modelPart.GetPart()->bounds;
    SetFrame(box);
    if (m_owner) {
        m_owner->Transform().SetLocalBounds(box);
        m_owner->Transform().MarkMatrixDirty();
    }
    m_buffer.Bounds() = box;
}
