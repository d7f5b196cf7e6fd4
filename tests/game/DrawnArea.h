// Where an object is drawn on the screen, in design pixels: a model's box, or the laid-out
// words of a text (not the frame it is laid out in, which is larger than any line).
#pragma once

#include "framework/GameObject.h"
#include "framework/TextVisual.h"
#include "graphics/model/MeshInstance.h"
#include "math/BoundingBox.h"

#include <ostream>

struct sDrawnArea
{
    float left = 0.0f, bottom = 0.0f, right = -1.0f, top = -1.0f;

    bool IsEmpty() const { return right < left || top < bottom; }
    // A pixel of slack: anti-aliased edges and hand-typed positions.
    bool Contains(const sDrawnArea& inner) const
    {
        constexpr float kSlack = 1.0f;
        return inner.left >= left - kSlack && inner.right <= right + kSlack && inner.bottom >= bottom - kSlack &&
               inner.top <= top + kSlack;
    }
    // Whether the two share more than the slack's pixel: a word over a button's edge.
    bool Overlaps(const sDrawnArea& other) const
    {
        constexpr float kSlack = 1.0f;
        return other.left < right - kSlack && other.right > left + kSlack && other.bottom < top - kSlack &&
               other.top > bottom + kSlack;
    }
    // Whether the other is centred on this one, as a label on its button or ring (its centre
    // in the middle half either way), not a badge on a corner or a word beside it.
    bool Centres(const sDrawnArea& inner) const
    {
        const float x = (inner.left + inner.right) * 0.5f, y = (inner.bottom + inner.top) * 0.5f;
        const float quarterX = (right - left) * 0.25f, quarterY = (top - bottom) * 0.25f;
        return x >= left + quarterX && x <= right - quarterX && y >= bottom + quarterY && y <= top - quarterY;
    }
    static sDrawnArea Screen() { return {0.0f, 0.0f, 1024.0f, 768.0f}; }
};

inline std::ostream& operator<<(std::ostream& out, const sDrawnArea& area)
{
    return out << area.left << "," << area.bottom << " to " << area.right << "," << area.top;
}

inline sDrawnArea WorldArea(cBoundingBox box, const cGameObject& object)
{
    box.Transform(object.Transform().GetWorldMatrix());
    return {box.min.x, box.min.y, box.max.x, box.max.y};
}

// The object's model box; empty without a model.
inline sDrawnArea ModelArea(const cGameObject& object)
{
    const cMeshInstance* mesh = object.GetVisual() ? object.GetVisual()->GetMeshInstance() : nullptr;
    if (!mesh || !mesh->GetPart())
        return {};
    return WorldArea(object.Transform().GetLocalBounds(), object);
}

// The text's words as its visual places them in the frame; empty for no text.
inline sDrawnArea TextArea(const cGameObject& object)
{
    auto* text = dynamic_cast<cTextVisual*>(object.GetVisual());
    if (!text || text->GetText().empty())
        return {};
    const cBoundingBox words = text->WordsBox();
    return words.IsEmpty() ? sDrawnArea{} : WorldArea(words, object);
}

inline sDrawnArea DrawnArea(const cGameObject& object)
{
    const sDrawnArea text = TextArea(object);
    return text.IsEmpty() ? ModelArea(object) : text;
}
