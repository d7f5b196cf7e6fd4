#include "sim/PlainScreenServices.h"

#include "framework/PopupForm.h"
#include "framework/SceneResource.h"
#include "script/ScriptObjectTable.h"
#include "sim/PlayerProgress.h"

cPlainScreenServices::cPlainScreenServices(cGameObject& parent) : m_workers(parent)
{
    m_workers.SetTotalsListener([this](int32_t total, int32_t busy) { OnWorkerTotals(total, busy); });
}

void cPlainScreenServices::SetCounterText(cGameObject* text)
{
    m_counterTextId = cScriptObjectTable::Get().IdOf(text);
    WriteCounters();
}

std::string cPlainScreenServices::CounterLine() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    const int32_t money = record ? record->levelMoney : 0;
    const int32_t materials = record ? record->levelMaterials : 0;
    return "money " + std::to_string(money) + "  materials " + std::to_string(materials) + "  workers " +
           std::to_string(m_workersFree) + "/" + std::to_string(m_workersTotal);
}

void cPlainScreenServices::WriteCounters()
{
    if (cGameObject* text = cScriptObjectTable::Get().Find(m_counterTextId))
        text->SetPropertyByName("text", CounterLine());
}

void cPlainScreenServices::OnWorkerTotals(int32_t total, int32_t busy)
{
    m_workersFree = total - busy;
    m_workersTotal = total;
    WriteCounters();
}

void cPlainScreenServices::AddMoney(int32_t amount, bool)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    record->levelMoney += amount;
    WriteCounters();
}

void cPlainScreenServices::AddMaterials(int32_t amount)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    record->levelMaterials += amount;
    WriteCounters();
}

void cPlainScreenServices::SetWorkerTotals(int32_t free, int32_t total)
{
    m_workers.SetWorkerTotals(total, total - free);
}

// The pool counts the record's busy workers and reports the new totals.
bool cPlainScreenServices::SendWorkers(int32_t count, iWorkSite& site)
{
    return m_workers.SendWorkers(count, site);
}

bool cPlainScreenServices::ReturnWorkers(iWorkSite& site)
{
    return m_workers.ReturnWorkers(site);
}

bool cPlainScreenServices::HideSections(cBuilding& building)
{
    const bool openedForIt = m_shopBuilding == &building;
    m_shopBuilding = nullptr;
    return openedForIt;
}

void cPlainScreenServices::BindButton(const std::string& name, const cDelegateRef& action)
{
    m_actions[name] = action;
}

void cPlainScreenServices::SetButtonState(const std::string& name, bool visible, bool enabled)
{
    m_buttonStates[name] = {visible, enabled};
}

bool cPlainScreenServices::IsBound(const std::string& name) const
{
    const auto found = m_actions.find(name);
    return found != m_actions.end() && found->second;
}

cPlainScreenServices::ButtonState cPlainScreenServices::GetButtonState(const std::string& name) const
{
    const auto found = m_buttonStates.find(name);
    return found == m_buttonStates.end() ? ButtonState{} : found->second;
}

bool cPlainScreenServices::Press(const std::string& name)
{
    const ButtonState state = GetButtonState(name);
    if (!IsBound(name) || !state.visible || !state.enabled)
        return false;
    // A copy: the action may bind the button anew.
    const cDelegateRef action = m_actions[name];
    InvokeDelegate(action);
    return true;
}

void cPlainScreenServices::Cancel()
{
    m_mode = MODE_NONE;
    m_carried = nullptr;
}

cPopupForm* cPlainScreenServices::MakeBuyPopup(const std::string& name, cGameObject& owner)
{
    cSceneResourceHandle scene;
    if (!scene.SetByName(name) || !scene->Data())
        return nullptr;
    auto* popup = new cPopupForm(name, &owner);
    popup->Load(scene->Root());
    return popup;
}

void cPlainScreenServices::SetCost(cPopupForm& popup, int32_t amount)
{
    if (cGameObject* cost = popup.FindDescendant("cost"))
        cost->SetPropertyByName("text", std::to_string(amount));
}
