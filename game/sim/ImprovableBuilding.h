// A building that earns its type's income, raised by the special cells it stands on;
// each such cell type shows as a decoration child of that name.
#pragma once

#include "sim/Building.h"

#include <cstdint>
#include <string>
#include <vector>

class cImprovableBuilding : public cBuilding
{
public:
    cImprovableBuilding(const std::string& typeName, cGameObject* parent);

    // Adds the income of the working owned building to the frame's income sum.
    void Update(float dt) override;
    // Each cell type counts once: its child shows and its catalogue value adds to the factor.
    void AddImprovement(const std::string& cellType) override;
    void OnProcessStarted() override;

    // The type's income raised by the improvement factor, truncated towards zero.
    virtual int32_t GetIncome() const;
    // What the building earns now; the families answer for their own state.
    virtual int32_t GetCurrentIncome() const;

    const std::vector<std::string>& Improvements() const { return m_improvements; }
    float ImprovementFactor() const { return m_improvementFactor; }

protected:
    void OnProcessDone() override;

private:
    void ShowImprovements(bool show);

    std::vector<std::string> m_improvements;
    float m_improvementFactor = 0.0f;
};
