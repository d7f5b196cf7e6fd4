// "level_preview": a live picture of the running level on the object's model part, as a
// photo pinned to a window. The level is drawn into a pooled screen-sized target only
// when the object itself is drawn, so only while its window shows.
#pragma once

#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/SpriteVisual.h"

class cLevelPreview : public cGameObject
{
public:
    // The subtree pictured, looked up at every draw so that a level that went is never drawn.
    using SourceLookup = cGameObject* (*)();

    cLevelPreview(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "level_preview"; }
    // One item for the picture; nothing while the picture is being taken, so a source that
    // holds the preview does not picture it again.
    void CollectRenderItems(cRenderList& list, const cCamera*& camera) override;
    void Render() override;

    void SetSourceLookup(SourceLookup lookup) { m_lookup = lookup; }
    cSpriteVisual& Sprite() { return m_sprite.Visual(); }

private:
    cEmbeddedVisual<cSpriteVisual> m_sprite{*this};
    cRenderList m_items;
    SourceLookup m_lookup;
    bool m_drawing = false;
};
