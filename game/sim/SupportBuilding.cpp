/*
 * Applies an effect over the child "range" on every update while Covers allows it: one kind
 * protects repairable buildings, one marks cells of the field, and one has no effect. OnLoaded
 * finds the child and must run first. Selecting shows the range and deselecting hides it, but
 * Update does not ask whether it is shown.
 */
#include "sim/LevelSession.h"
#include "sim/SupportBuilding.h"

#include "core/Logger.h"
#include "sim/Level.h"
#include "sim/OverlapArea.h"
#include "sim/RepairableBuilding.h"
#include "sim/ScreenServices.h"

cSupportBuilding::cSupportBuilding(eKind kind, const std::string& typeName, cGameObject* parent)
    : cBuilding(typeName, parent), m_kind(kind)
{
}

void cSupportBuilding::OnLoaded()
{
    cBuilding::OnLoaded();
    m_range = FindChild("range");
    if (m_range)
        m_range->SetVisible(false);
    else
        LOG_WARNING("Support building \"%s\" has no \"range\": it covers nothing", GetName().c_str());
}

const char* cSupportBuilding::TypeName() const
{
    switch (m_kind) {
    case KIND_PROTECT:
        return "help_button_0";
    case KIND_PLAIN:
        return "help_button_1";
    case KIND_COVER:
        return "help_button_2";
    }
    // Reached only with a value outside the enum, which then passes for the plain kind.
    return "help_button_1";
}

bool cSupportBuilding::Covers() const
{
    // Update dereferences m_range relying on this test, so the null check has to stay part of it.
    return m_range && !cLevelSession::LeavingLevel() && IsPlayerOwn();
}

void cSupportBuilding::Update(float dt)
{
    cBuilding::Update(dt);
    if (!Covers())
        return;
    if (m_kind == KIND_PROTECT) {
        // The range's boxes once for every building.
        const cOverlapArea area(*m_range);
        for (cRepairableBuilding* building : RepairableRegistry::All())
            building->Protect(area);
    } else if (m_kind == KIND_COVER && OwnerLevel()) {
        OwnerLevel()->GetField().MarkCoveredCells(*m_range);
    }
}

void cSupportBuilding::ShowRange()
{
    if (!m_range)
        return;
    cTransformNode& transform = m_range->Transform();
    // Works on the world matrix and replaces only z: the range keeps its place and rotation and
    // lands at kRangeDepth whatever the depth of its parents.
    cMatrix4 world = transform.GetWorldMatrix();
    cVector3 position = world.GetTranslation();
    position.z = kRangeDepth;
    world.SetTranslation(position);
    transform.SetWorldMatrix(world);
    m_range->SetVisible(true);
}

void cSupportBuilding::HideRange()
{
    if (m_range)
        m_range->SetVisible(false);
}

void cSupportBuilding::OnSelected()
{
    ShowRange();
    iBuildingShopService& shop = ScreenServices().Shop();
    shop.BindButton("sell", SellAction());
    shop.BindButton("remove", DemolishAction());
    // Sell and remove are bound by now even if the shop turns this down; only the upgrade state
    // and the page update are skipped.
    if (!shop.HideSections(*this))
        return;
    shop.SetButtonState("upgrade", false, false);
    shop.UpdatePage();
}

void cSupportBuilding::FillInfoPage()
{
    iGameScreenService& screen = ScreenServices().Screen();
    screen.ShowInfoPage("support");
    screen.SetInfoPageProperty("support", "name", "text_id", GetName());
    // The object's name doubles as a text id: a building named "tower" asks for "tower" and
    // "tower_info".
    screen.SetInfoPageProperty("support", "desc", "text_id", GetName() + "_info");
}
