// The yard's figures that move by vertex keys: people whose feet and arms swing over one
// stride, swimmers waving their arms, the helicopter's turning rotor. Every clip loops and
// has one key per eighth of its cycle (the rotor one per sixth of its quarter turn), so
// that a figure posed by a fraction of its cycle shows the same step whatever the clip's
// length.
#pragma once

#include "YardPlan.h"

#include <vector>

// A plan and the vertex ranges of it that move together: each limb moves reach units along
// y and turns by turn radians about its pivot, both times the sine of the cycle.
struct sFigurePlan
{
    struct sLimb
    {
        uint32_t first, end;
        float reach, turn;
        sPoint pivot;
    };

    sPlan plan;
    std::vector<sLimb> limbs;

    // The faces that draw adds to the plan form one limb.
    template <class Draw>
    void Limb(float reach, float turn, sPoint pivot, Draw&& draw)
    {
        const uint32_t first = uint32_t(plan.mesh.vertices.size());
        draw(plan);
        limbs.push_back({first, uint32_t(plan.mesh.vertices.size()), reach, turn, pivot});
    }
};

// The figure as the part name, its limbs swinging once over the looping clip.
sGScenePart& AddSwingingFigure(cGSceneBuilder& b, const std::string& name, const sFigurePlan& figure,
                               const std::string& clip, float seconds);
// The plan as the part name, turning a quarter turn about the origin over the looping clip:
// for shapes that look alike every quarter turn.
sGScenePart& AddQuarterTurningPlan(cGSceneBuilder& b, const std::string& name, const sPlan& plan,
                                   const std::string& clip, float seconds);
