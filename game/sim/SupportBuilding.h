// A building that covers the area of its child "range": "help_button_0" keeps the
// repairable buildings there from breaking down, "help_button_1" does nothing of its
// own, "help_button_2" marks the field's cells there as covered.
#pragma once

#include "sim/Building.h"

#include <cstdint>
#include <string>

class cSupportBuilding : public cBuilding
{
public:
    enum eKind : int32_t
    {
        KIND_PROTECT = 0,
        KIND_PLAIN = 1,
        KIND_COVER = 2,
    };

    cSupportBuilding(eKind kind, const std::string& typeName, cGameObject* parent);

    // Finds "range" and hides it; without one the building covers nothing.
    void OnLoaded() override;
    void Update(float dt) override;
    // Shows the range; sell and remove, whatever the level's demolition rule.
    void OnSelected() override;
    void OnDeselected() override { HideRange(); }
    void ShowRange() override;
    void HideRange() override;
    void FillInfoPage() override;

    // "help_button_0", "help_button_1" or "help_button_2".
    const char* TypeName() const override;
    eKind Kind() const { return m_kind; }
    cGameObject* Range() const { return m_range; }

private:
    // While the player owns it and no level is ending.
    bool Covers() const;

    eKind m_kind;
    cGameObject* m_range = nullptr;
};
