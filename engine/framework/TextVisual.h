// The visual that shows a wide text in one of the engine's fonts, in its owner's
// space and colour: the text is laid out lazily in the frame box (the viewport, or
// a model part's bounds) at the next render after a change, and the owner is picked
// by the box around frame and text. With appear_text and anim_text set the text
// counts as an animation that lasts 0.05 s per two vertices.
#pragma once

#include "core/TextConversion.h"
#include "framework/CustomShape.h"
#include "graphics/Visual.h"
#include "graphics/model/MeshInstance.h"
#include "graphics/text/TextBuffer.h"
#include "math/BoundingBox.h"
#include "math/Matrix4.h"

#include <cstdint>
#include <string>

class cGameObject;
class cTextVisual;

// Picks the owner by its local bounding box (frame and laid-out text).
class cTextPickShape : public cCustomShape
{
public:
    explicit cTextPickShape(const cTextVisual& visual) : m_visual(visual) {}

    cBoundingBox GetBounds() const override;
    bool HitTest(const cRay& ray) const override;
    // The entry point of the ray, origin included.
    bool Intersect(const cRay& ray, cVector3& point) const override;

private:
    const cBoundingBox& OwnerBox() const;

    const cTextVisual& m_visual;
};

class cTextVisual : public cVisual
{
public:
    static constexpr float kAppearStep = 0.05f;
    // Layout mode that shortens text which does not fit.
    static constexpr uint32_t kShortTextMode = 0x10;

    cTextVisual();
    ~cTextVisual() override;

    // The owner's "alignment", "text_id" and "font_id"; "text"; "replaceMissingCharacters".
    void BindLayoutProperties(cGameObject* owner);
    void BindTextProperty(cGameObject* owner);
    void BindReplaceMissingProperty(cGameObject* owner);

    void SetText(const WideString& text);
    void SetTextId(const std::string& id);
    void SetFont(int32_t id);
    void SetAlignment(const std::string& text);
    void SetShortText(bool on);
    void SetReplaceMissing(bool on) { m_replaceMissing = on; }
    void RestartAppear(bool);
    bool HasGlyph(char16_t character) const;
    // Lays the text out now when it changed or the device lost the laid-out vertices.
    void UpdateLayout();
    // The laid-out words in the owner's space, where they are drawn (not the frame, which is
    // larger than any line); empty without text or font.
    cBoundingBox WordsBox();

    const WideString& GetText() const { return m_text; }
    int32_t GetFontId() const { return m_fontId; }
    int32_t GetAlignment() const { return m_alignment; }
    bool IsDirty() const { return m_dirty; }
    // The vertices of the laid-out glyph quads.
    uint32_t GetVertexCount() const;
    const cBoundingBox& GetFrameBox() const { return m_frameBox; }
    cGameObject* GetOwnerObject() const { return m_owner; }
    // The layout rectangle's size: the frame box's, truncated.
    int32_t LayoutWidth() const { return int32_t(m_frameBox.max.x - m_frameBox.min.x); }
    int32_t LayoutHeight() const { return int32_t(m_frameBox.max.y - m_frameBox.min.y); }

    // cVisual.
    bool IsPlaying() const override;
    void SetOwner(cVisualOwner* owner) override;
    cTextBuffer* GetTextBuffer() const override { return &m_buffer; }
    const cMatrix4& GetLocalTransform() const override { return m_localTransform; }
    const cBoundingBox& GetBounds() const override { return m_frameBox; }
    void Render() override;
    void Update(float dt) override;
    void SetModel(const std::string& name) override;

private:
    void MarkDirty();
    void SetFrame(const cBoundingBox& box);
    void Layout();

    cGameObject* m_owner = nullptr;
    cTextPickShape m_pickShape{*this};
    cMeshInstance m_modelPart;
    cBoundingBox m_frameBox;
    cMatrix4 m_localTransform = cMatrix4::Identity;
    int32_t m_fontId = -1;
    WideString m_text;
    mutable cTextBuffer m_buffer;
    int32_t m_alignment = 0;
    bool m_dirty = false;
    bool m_appearText = false;
    bool m_animText = false;
    int32_t m_appearCounter = 0;
    float m_appearTimer = 0.0f;
    bool m_shortText = false;
    bool m_replaceMissing = false;
};
