// "water2d": geometry whose model's effect scrolls a flip-book of bump frames
// through "g_BumpMatrix" ("frames", "frames_per_line", "speed" in seconds per cycle).
#pragma once

#include "framework/FlipBook.h"
#include "framework/GameGeometry.h"
#include "graphics/effect/ShaderParameter.h"

class cDirectXShaderEffect;

class cGameWater2D : public cGameGeometry
{
public:
    cGameWater2D(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "water2d"; }
    void Update(float dt) override;

    const sFlipBook& FlipBook() const { return m_book; }
    float GetTime() const { return m_time; }

private:
    sFlipBook m_book;
    // The parameter is looked up again only when the model's effect changes.
    const cDirectXShaderEffect* m_cachedEffect = nullptr;
    cShaderParameter m_bumpMatrix;
    float m_time = 0.0f;
};
