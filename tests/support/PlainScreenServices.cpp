/*
 * Stands in for the in-level screen with plain texts: the services keep shop bindings, button
 * states, results and shade as data, and a panel of text buttons shows them. The panel reads that
 * state at each update, rebuilds a row only when its names change, and sends clicks back through
 * PickTool, Press and CloseResults. Money, materials and tasks live in the current
 * cPlayerProgress, and calls that change them do nothing without one. The panel, the counter text
 * and the hints are remembered by script table id and looked up at each use. Installed game
 * windows are asked first for info popups and results.
 */
#include "support/PlainScreenServices.h"

#include "screens/ScreenPopups.h"

#include "core/StringHelpers.h"
#include "core/TextConversion.h"
#include "framework/GameForm.h"
#include "framework/GameText.h"
#include "framework/GameTextButton.h"
#include "framework/HintController.h"
#include "framework/PopupForm.h"
#include "framework/SceneResource.h"
#include "script/ScriptObjectTable.h"
#include "sim/BuildingCatalogue.h"
#include "sim/FieldCell.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/OptionalObjects.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sim/SaturatedSum.h"
#include "sim/ShortageWarning.h"
#include "support/PlainMessageBubble.h"
#include "text/TextManager.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// PickTool matches these names by their text, so a change here needs one there.
constexpr const char* kPlainTools[] = {"road", "remove", "cancel"};
// These always have a place in the shop row, but stay hidden until an action is bound to them.
constexpr const char* kPlainShopButtons[] = {"sell", "remove", "buy", "cancel_sell", "cancel_demolish"};
// Design pixels: the tool row below the field, the shop row below it, the goals at the top.
constexpr float kPlainButtonStep = 126.0f;
constexpr float kPlainToolRowY = 110.0f;
constexpr float kPlainShopRowY = 60.0f;
// More buttons than fit the screen's width wrap onto rows further down.
constexpr size_t kPlainRowCapacity = size_t(1024.0f / kPlainButtonStep);
// 1024 / 126 gives 8 buttons to a row. Tool rows lie at 110 and 85; a third would reach 60, the
// shop row's own height.
constexpr float kPlainRowStep = 25.0f;
constexpr float kPlainGoalTopY = 745.0f;
constexpr float kPlainGoalStep = 24.0f;
constexpr float kPlainFront = -300.0f;

// The localised text of the id, or the id itself.
std::string PlainText(const std::string& id)
{
    if (!TextManager::Exists())
        return id;
    const WideString& text = TextManager::Instance()->GetText(id);
    return text.empty() ? id : WideToUtf8(text);
}

void PlacePlain(cGameObject& object, float x, float y)
{
    // Starts from the identity, so the object keeps no earlier scale or rotation.
    cMatrix4 local = cMatrix4::Identity;
    local.SetTranslation({x, y, kPlainFront});
    object.Transform().SetLocalMatrix(local);
}

// Frames texts are laid out in, which also pick a button: one for a word, one for a line.
constexpr const char* kPlainWordFrame = "yard_buildings.caption";
constexpr const char* kPlainLineFrame = "ui.caption";

// T is the text class to make. The object becomes a child of the parent, through whose child list
// the panel later finds and deletes it.
template <class T>
T* MakePlainText(cGameObject& parent, const std::string& name, const std::string& text, float x, float y,
                 const char* frame)
{
    auto* object = new T(name, &parent);
    object->SetModel(frame);
    object->SetPropertyByName("font_id", "0");
    object->SetPropertyByName("alignment", "cc");
    object->SetPropertyByName("text", text);
    PlacePlain(*object, x, y);
    return object;
}

// The name is more than a label: the panel's click handlers read it back to learn which tool or
// shop button was meant.
cGameTextButton* MakePlainButton(cGameObject& parent, const std::string& name, const std::string& text, float x,
                                 float y, const cDelegateRef& onClick, const char* frame = kPlainWordFrame)
{
    auto* button = MakePlainText<cGameTextButton>(parent, name, text, x, y, frame);
    button->SetPropertyByName("color_s", "FFFFE060");
    button->SetEventHandler("on_click", onClick);
    return button;
}

void SetDescendantText(cGameObject& root, const char* name, const std::string& text)
{
    // A scene without an object of that name is left as it is.
    if (cGameObject* object = root.FindDescendant(name))
        object->SetPropertyByName("text", text);
}

// The place of the index-th of count buttons in rows centred on the screen, the first at y.
std::pair<float, float> PlainRowPlace(size_t index, size_t count, float y)
{
    // The index must be below the count. With 10 buttons the first row holds 8, from x = 512 - 3.5
    // * 126 = 71 to 953; the other two stand at 449 and 575, 25 lower.
    const size_t row = index / kPlainRowCapacity;
    const size_t inRow = std::min(kPlainRowCapacity, count - row * kPlainRowCapacity);
    const float x = 512.0f + (float(index % kPlainRowCapacity) - float(inRow - 1) / 2.0f) * kPlainButtonStep;
    return {x, y - float(row) * kPlainRowStep};
}

} // namespace

// The on-screen parts of the plain services: rebuilt or refreshed from their state at
// every update, so that a click never deletes the button it came from.
class cPlainScreenPanel final : public cGameObject
{
public:
    cPlainScreenPanel(cPlainScreenServices& services, cGameObject& parent)
        : cGameObject("plain_screen", &parent), m_services(&services)
    {
        m_tools = new cGameObject("tools", this);
        m_shop = new cGameObject("shop", this);
        m_goals = new cGameObject("goals", this);
        // Made once and kept; Refresh hides it while there is no results line.
        m_results = MakePlainButton(*this, "results", "", 512.0f, 384.0f,
                                    MakeDelegate(this, &cPlainScreenPanel::OnResultsClick), kPlainLineFrame);
        // Comes last, as it uses all the parts made above.
        Refresh();
    }

    // The services call this when they go, because the panel belongs to its parent object and may
    // outlive them. From then on Refresh and the click handlers find null and do nothing.
    void Detach() { m_services = nullptr; }

    // The player's clicks wait while the quests hold the game.
    bool HandleInput() override
    {
        // While input is blocked this returns true without calling the base class, so the click
        // goes no further here.
        const cQuestManager* quests = cQuestManager::Get();
        return (quests && quests->IsInputBlocked()) || cGameObject::HandleInput();
    }

    void Update(float dt) override
    {
        Refresh();
        cGameObject::Update(dt);
    }

private:
    void Refresh()
    {
        if (!m_services)
            return;
        // The rows come first: the loop below walks the shop's children and must meet the new
        // ones.
        RebuildTools();
        RebuildShop();
        for (cGameObject* button : m_shop->GetChildren()) {
            const auto state = m_services->GetButtonState(button->GetName());
            // Visible takes both a bound action and a state that allows it; a bound button can
            // still be hidden by its state.
            button->SetVisible(m_services->IsBound(button->GetName()) && state.visible);
            button->SetEnabled(state.enabled);
            AttachButtonHint(*button);
        }
        const std::vector<std::string> lines = m_services->GoalLines();
        // Rows are reused and change only at the end: going from five lines to three deletes the
        // last two. The loop relies on a deleted child leaving its parent's list.
        while (m_goals->GetChildren().size() > lines.size())
            delete m_goals->GetChildren().back();
        for (size_t i = m_goals->GetChildren().size(); i < lines.size(); ++i)
            MakePlainText<cGameText>(*m_goals, "goal_" + std::to_string(i), "", 512.0f,
                                     kPlainGoalTopY - float(i) * kPlainGoalStep, kPlainLineFrame);
        // Child i shows line i, so nothing else may be put under m_goals.
        for (size_t i = 0; i < lines.size(); ++i)
            m_goals->GetChildren()[i]->SetPropertyByName("text", lines[i]);
        const std::string results = m_services->ResultsLine();
        m_results->SetPropertyByName("text", results);
        m_results->SetVisible(!results.empty());
    }

    void RebuildTools()
    {
        const std::vector<std::string> names = m_services->ToolNames();
        // The usual case: with the same names the buttons stay, and a row is not made anew at each
        // update.
        if (names == m_toolNames)
            return;
        m_toolNames = names;
        while (!m_tools->GetChildren().empty())
            delete m_tools->GetChildren().back();
        for (size_t i = 0; i < names.size(); ++i) {
            const auto [x, y] = PlainRowPlace(i, names.size(), kPlainToolRowY);
            MakePlainButton(*m_tools, names[i], PlainText(names[i]), x, y,
                            MakeDelegate(this, &cPlainScreenPanel::OnToolClick));
        }
    }

    void RebuildShop()
    {
        const std::vector<std::string> names = m_services->ShopButtonNames();
        if (names == m_shopNames)
            return;
        m_shopNames = names;
        // Forgotten together with the buttons: the new ones have no hint yet, and an old entry
        // would make AttachButtonHint pass them over.
        m_shopHints.clear();
        while (!m_shop->GetChildren().empty())
            delete m_shop->GetChildren().back();
        for (size_t i = 0; i < names.size(); ++i) {
            const auto [x, y] = PlainRowPlace(i, names.size(), kPlainShopRowY);
            MakePlainButton(*m_shop, names[i], PlainText(names[i]), x, y,
                            MakeDelegate(this, &cPlainScreenPanel::OnShopClick));
        }
    }

    // The button's hint popup, once attached, shows while the mouse rests on the button.
    void AttachButtonHint(cGameObject& button)
    {
        cPopupForm* popup = m_services->ButtonHint(button.GetName());
        auto* hints = dynamic_cast<cHintController*>(m_services->HintParent());
        // A reference into the map, null for a name not met before. Setting it below marks the
        // popup as attached, so the next update does not attach it again.
        cPopupForm*& attached = m_shopHints[button.GetName()];
        if (!popup || !hints || popup == attached)
            return;
        attached = popup;
        // The box is the button's own bounds; CopyButtonBox in the services only remembers the
        // popup.
        popup->SetPlacementBox(button.Transform().GetLocalBounds());
        hints->SetHint(&button, cHintSource{popup, {}});
    }

    void OnToolClick(cGameObject* button)
    {
        if (m_services && button)
            m_services->PickTool(button->GetName());
    }
    void OnShopClick(cGameObject* button)
    {
        if (m_services && button)
            m_services->Press(button->GetName());
    }
    void OnResultsClick(cGameObject*)
    {
        if (m_services)
            m_services->CloseResults();
    }

    // Null once the services are gone.
    cPlainScreenServices* m_services;
    cGameObject* m_tools;
    cGameObject* m_shop;
    cGameObject* m_goals;
    cGameTextButton* m_results;
    // The names the present tool buttons were built from, compared at each update to see whether
    // the row is out of date.
    std::vector<std::string> m_toolNames;
    std::vector<std::string> m_shopNames;
    // The popup last attached to each shop button. The pointers are only compared, so an entry may
    // name a popup that is gone.
    std::map<std::string, cPopupForm*> m_shopHints;
};

// The parent is kept as an id because the hint controller is made under it later, when the parent
// may no longer be there.
cPlainScreenServices::cPlainScreenServices(cGameObject& parent)
    : m_workers(parent), m_parentId(cScriptObjectTable::Get().IdOf(&parent))
{
    // The listener captures this object, which holds the pool as a member, so the two go together.
    m_workers.SetTotalsListener([this](int32_t total, int32_t busy) { OnWorkerTotals(total, busy); });
}

cPlainScreenServices::~cPlainScreenServices()
{
    // Detached and not deleted, as the panel belongs to the object it was shown on.
    if (auto* panel = dynamic_cast<cPlainScreenPanel*>(cScriptObjectTable::Get().Find(m_panelId)))
        panel->Detach();
    // The hint popups of shop buttons go with it.
    delete cScriptObjectTable::Get().Find(m_hintParentId);
}

void cPlainScreenServices::ShowOnScreen(cGameObject& parent)
{
    // A second call while the panel exists changes nothing, even with another parent.
    if (!cScriptObjectTable::Get().Find(m_panelId))
        m_panelId = cScriptObjectTable::Get().IdOf(new cPlainScreenPanel(*this, parent));
}

// Building types come first, then the fixed tools. Availability is asked anew at each call, so a
// building that becomes available changes the list and with it the panel's row.
std::vector<std::string> cPlainScreenServices::ToolNames() const
{
    std::vector<std::string> names;
    if (const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
        for (const auto& [type, config] : catalogue->Configs())
            if (catalogue->IsAvailable(type))
                names.push_back(type);
    names.insert(names.end(), std::begin(kPlainTools), std::end(kPlainTools));
    return names;
}

bool cPlainScreenServices::PickTool(const std::string& name)
{
    if (name == "road" || name == "remove") {
        // Drops a carried building before the new mode is set.
        Cancel();
        m_mode = name == "road" ? MODE_ROAD : MODE_DEMOLISH;
        return true;
    }
    if (name == "cancel") {
        // The mode is cleared before the event, so its handler finds nothing carried. The answer
        // is true even when no handler is set.
        Cancel();
        FireLevelHandler("on_cancel_build");
        return true;
    }
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    const BuildingConfig* config = catalogue ? catalogue->GetConfig(name) : nullptr;
    // An unknown name leaves the present mode and building as they were.
    if (!config)
        return false;
    m_mode = MODE_BUILDING;
    m_carried = config;
    const cVector3 cell = FieldCellBox.max - FieldCellBox.min;
    // Half the footprint, so that the box is centred on the origin and flat: a sizeX of 3 spans
    // from -1.5 to 1.5 cell widths.
    const cVector3 half{cell.x * float(config->sizeX) / 2.0f, cell.y * float(config->sizeY) / 2.0f, 0.0f};
    m_box = cBoundingBox({-half.x, -half.y, 0.0f}, half);
    // Fired last, when the mode, the building and the box are all in place for the handler.
    FireLevelHandler("on_build");
    return true;
}

// One line for each task of the record, from its argument and not its text: the argument "house"
// with 2 of 5 done reads "house 2/5" when it has no localised text.
std::vector<std::string> cPlainScreenServices::GoalLines() const
{
    std::vector<std::string> lines;
    if (const cPlayerProgress* record = cPlayerProgress::Current())
        for (const auto& [id, task] : record->tasks)
            lines.push_back(PlainText(task.argument) + " " + std::to_string(task.current) + "/" +
                            std::to_string(task.target));
    return lines;
}

std::string cPlainScreenServices::ResultsLine() const
{
    // An empty line tells the panel to hide the results button.
    if (!m_results)
        return {};
    static constexpr const char* kMedalNames[] = {"no medal", "gold", "silver", "bronze"};
    const int32_t medal = GetMedal();
    // The medal's number is the index, so the names must keep the order of the constants from
    // MEDAL_NONE to MEDAL_BRONZE. A number outside them reads as no medal.
    const char* medalName = medal >= MEDAL_NONE && medal <= MEDAL_BRONZE ? kMedalNames[medal] : kMedalNames[0];
    return m_results->name + " complete: " + medalName + " (click to close)";
}

void cPlainScreenServices::SetCounterText(cGameObject* text)
{
    m_counterTextId = cScriptObjectTable::Get().IdOf(text);
    // Written at once, so the text need not wait for the first change.
    WriteCounters();
}

std::string cPlainScreenServices::CounterLine() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // Money and materials show as 0 without a record; the worker numbers come from the pool's last
    // report, free before total, as in "workers 3/5".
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
    // A total of 5 with 2 busy leaves 3 free.
    m_workersFree = total - busy;
    m_workersTotal = total;
    WriteCounters();
}

void cPlainScreenServices::AddMoney(int32_t amount, bool)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    // A negative amount spends; no lower limit is applied here. The counter line is written again
    // after each change.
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
    // The pool wants the busy ones, not the free: 3 free of 5 become a total of 5 with 2 busy. Its
    // listener then turns them back for the counters.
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

// Forgets the building, the actions and the states together, so no button of the old page stays
// bound. Names outside the fixed ones drop out of ShopButtonNames, and the panel rebuilds its row
// at the next update.
void cPlainScreenServices::LeaveShopPage()
{
    m_shopBuilding = nullptr;
    m_actions.clear();
    m_buttonStates.clear();
}

bool cPlainScreenServices::HideSections(cBuilding& building)
{
    // Hides nothing here: the answer only says whether this building is the one the shop page
    // holds.
    return m_shopBuilding == &building;
}

void cPlainScreenServices::BindButton(const std::string& name, const cDelegateRef& action)
{
    // Binding a name again replaces its action, and an empty delegate unbinds it.
    m_actions[name] = action;
}

void cPlainScreenServices::SetButtonState(const std::string& name, bool visible, bool enabled)
{
    m_buttonStates[name] = {visible, enabled};
}

bool cPlainScreenServices::IsBound(const std::string& name) const
{
    const auto found = m_actions.find(name);
    // Being in the map is not enough, since the entry may hold an empty delegate.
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
    // The conditions are those the panel shows: pressing by name cannot reach a button that is
    // unbound, hidden or disabled.
    if (!IsBound(name) || !state.visible || !state.enabled)
        return false;
    // A copy: the action may bind the button anew.
    const cDelegateRef action = m_actions[name];
    InvokeDelegate(action);
    return true;
}

void cPlainScreenServices::Cancel()
{
    // Fires no event; PickTool does that itself for its "cancel" tool. The box stays as it was.
    m_mode = MODE_NONE;
    m_carried = nullptr;
}

cPopupForm* cPlainScreenServices::MakeBuyPopup(const std::string& name, cGameObject& owner)
{
    return MakeScenePopup(name, owner);
}

std::vector<std::string> cPlainScreenServices::ShopButtonNames() const
{
    // The fixed names keep their places, and other bound names follow, each once: binding "sell"
    // adds nothing, while binding "extra" puts a sixth button at the end.
    std::vector<std::string> names(std::begin(kPlainShopButtons), std::end(kPlainShopButtons));
    for (const auto& [name, action] : m_actions)
        if (action && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    return names;
}

void cPlainScreenServices::CopyButtonBox(const std::string& name, cPopupForm& popup)
{
    // No box is copied here: the popup's id is noted under the button's name, and the panel places
    // and attaches the popup at its next refresh.
    m_buttonHints[name] = cScriptObjectTable::Get().IdOf(&popup);
}

cPopupForm* cPlainScreenServices::ButtonHint(const std::string& name) const
{
    const auto found = m_buttonHints.find(name);
    // Null for a button without a hint, and when the id no longer leads to a popup.
    return found == m_buttonHints.end() ? nullptr
                                        : dynamic_cast<cPopupForm*>(cScriptObjectTable::Get().Find(found->second));
}

cGameObject* cPlainScreenServices::HintParent()
{
    // Made on first need and found by its id afterwards. If it is gone while the parent is still
    // there, a new one is made; without the parent the answer is null.
    if (cGameObject* hints = cScriptObjectTable::Get().Find(m_hintParentId))
        return hints;
    cGameObject* parent = cScriptObjectTable::Get().Find(m_parentId);
    if (!parent)
        return nullptr;
    auto* hints = new cHintController("hint_manager", parent);
    m_hintParentId = cScriptObjectTable::Get().IdOf(hints);
    return hints;
}

void cPlainScreenServices::SetCost(cPopupForm& popup, int32_t amount)
{
    if (cGameObject* cost = popup.FindDescendant("cost"))
        cost->SetPropertyByName("text", std::to_string(amount));
}

cPopupForm* cPlainScreenServices::MakeRepairPopup(const std::string& name, cGameObject& owner)
{
    cSceneResourceHandle scene;
    // Without the scene there is no popup, so callers must be ready for null.
    if (!scene.SetByName("repair_popup") || !scene->Data())
        return nullptr;
    auto* popup = new cPopupForm(name, &owner);
    popup->Load(scene->Root());
    return popup;
}

void cPlainScreenServices::SetRepairCost(cPopupForm& popup, int32_t materials)
{
    cGameObject* text = popup.FindDescendant("m");
    if (!text)
        return;
    const cPlayerProgress* record = cPlayerProgress::Current();
    // Having exactly the cost is enough: 5 materials for a cost of 5 do not fall short. Without a
    // record nothing does.
    const bool fallsShort = record && record->levelMaterials < materials;
    text->SetPropertyByName("text", std::to_string(materials));
    text->SetPropertyByName("font_id", fallsShort ? "31" : "29");
}

void cPlainScreenServices::SetText(cPopupForm& popup, int32_t value)
{
    if (cGameObject* text = popup.FindDescendant("w"))
        text->SetPropertyByName("text", std::to_string(value));
}

cPopupForm* cPlainScreenServices::MakeBuildingInfoPopup(const std::string& name, cGameObject& owner)
{
    // Installed windows make the popup themselves; the plain one is the fallback.
    if (iGameWindowService* windows = InstalledGameWindows())
        return windows->MakeBuildingInfoPopup(name, owner);
    return MakeBuyPopup(name, owner);
}

void cPlainScreenServices::FillBuildingInfoPopup(cPopupForm& popup, const std::string& name, int32_t upgradeLevel,
                                                 int32_t currentIncome, int32_t fullIncome)
{
    // Installed windows may decline by answering false, and the popup is then filled here.
    if (iGameWindowService* windows = InstalledGameWindows(); windows && windows->FillInfoPopup(popup))
        return;
    cGameObject* back = popup.FindChild("back");
    if (!back)
        return;
    if (cGameObject* text = back->FindChild("name"))
        text->SetPropertyByName("text_id", name);
    if (cGameObject* text = back->FindChild("m")) {
        // The full income is added only when nothing comes in now: 0 of 40 reads "0/40", 25 of 40
        // just "25", and 0 of 0 just "0".
        const bool idle = currentIncome == 0 && fullIncome != 0;
        text->SetPropertyByName("text", IntToText(currentIncome) + (idle ? "/" + IntToText(fullIncome) : ""));
    }
    // The markers count down: "upgrade_3" shows from level 1 on.
    for (int32_t marker = 3; marker >= 1; --marker)
        if (cGameObject* text = back->FindChild("upgrade_" + std::to_string(marker)))
            text->SetVisible(upgradeLevel > 3 - marker);
}

void cPlainScreenServices::SetInfoPageProperty(const std::string& page, const std::string& child,
                                               const std::string& property, const std::string& value)
{
    // Only noted, no object is touched: child "name" with property "text" is kept under
    // "name.text", the key InfoPageValue takes.
    m_infoPageValues[page][child + "." + property] = value;
}

void cPlainScreenServices::ShowInfoPageChild(const std::string& page, const std::string& child, bool visible)
{
    // Shares the map with the properties, so visibility is read back as the text "1" or "0" under
    // the child's ".visible" key.
    m_infoPageValues[page][child + ".visible"] = visible ? "1" : "0";
}

std::string cPlainScreenServices::InfoPageValue(const std::string& page, const std::string& key) const
{
    const auto found = m_infoPageValues.find(page);
    // An unknown page, an unknown key and a value stored empty all read as an empty string.
    if (found == m_infoPageValues.end())
        return {};
    const auto value = found->second.find(key);
    return value == found->second.end() ? std::string() : value->second;
}

bool cPlainScreenServices::IsBusy() const
{
    // Any one of these is enough. The shade counts in each state but hidden.
    return m_frozen || m_paused || m_optionsVisible || m_scriptWindowOnScreen ||
           m_shadeState != cGameForm::STATE_HIDDEN;
}

void cPlainScreenServices::SetLevelHandler(const std::string& event, const cDelegateRef& handler)
{
    m_levelHandlers[event] = handler;
}

bool cPlainScreenServices::IsLevelHandlerSet(const std::string& event) const
{
    const auto found = m_levelHandlers.find(event);
    return found != m_levelHandlers.end() && found->second;
}

bool cPlainScreenServices::FireLevelHandler(const std::string& event)
{
    if (!IsLevelHandlerSet(event))
        return false;
    // A copy, as in Press: the handler may set this event's handler anew while it runs.
    const cDelegateRef handler = m_levelHandlers[event];
    InvokeDelegate(handler);
    return true;
}

void cPlainScreenServices::AddWorkers(int32_t amount)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    record->levelWorkers += amount;
    // The busy number is passed on unchanged, so the added workers are free: 3 with 1 busy, plus
    // 2, become 5 with 1 busy.
    m_workers.SetWorkerTotals(record->levelWorkers, record->busyWorkers);
}

int32_t cPlainScreenServices::GetMedal() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    const int32_t seconds = record ? int32_t(record->levelTime) : 0;
    // The best medal is tried first, so the limits must rise from gold to bronze. Both sides are
    // cut to whole seconds: a time of 60.9 still meets a limit of 60.
    for (int32_t medal : {MEDAL_GOLD, MEDAL_SILVER, MEDAL_BRONZE})
        if (int32_t(MedalTime(medal)) >= seconds)
            return medal;
    return MEDAL_NONE;
}

float cPlainScreenServices::MedalTime(int32_t medal) const
{
    // Gold has index 0 in the array; a number that is no medal gets 0 seconds.
    return medal >= MEDAL_GOLD && medal <= MEDAL_BRONZE ? m_medalTimes[size_t(medal - MEDAL_GOLD)] : 0.0f;
}

void cPlainScreenServices::SetMedalTime(int32_t medal, float seconds)
{
    if (medal >= MEDAL_GOLD && medal <= MEDAL_BRONZE)
        m_medalTimes[size_t(medal - MEDAL_GOLD)] = seconds;
}

void cPlainScreenServices::AddPeople(int32_t amount)
{
    m_people = SaturatedSum(m_people, amount, 0);
}

void cPlainScreenServices::AddIncome(int32_t amount)
{
    m_income = SaturatedSum(m_income, amount);
}

void cPlainScreenServices::AddHousedTourists(int32_t amount)
{
    // The number present stops at 0, while arrivals only add up: 3 coming and 5 leaving give 0
    // present and 3 to announce.
    m_touristsPresent = std::max(0, m_touristsPresent + amount);
    if (amount > 0)
        m_arrivalsToAnnounce += amount;
}

void cPlainScreenServices::SyncPeople()
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    // Replaces the running sum with the record's number, or 0 without a record.
    m_people = record ? record->levelPeople : 0;
}

void cPlainScreenServices::Reset()
{
    // Only these sums of the services are cleared; the record's money and materials stay, and the
    // counter line still shows them.
    m_people = 0;
    m_touristsPresent = 0;
    m_income = 0;
    WriteCounters();
}

void cPlainScreenServices::SetTask(const std::string& id, const std::string& text, int32_t target, int32_t kind,
                                   const std::string& argument)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    // Makes the task when the id is new. A known one gets the new text, target, kind and argument
    // but keeps its progress and its complete mark.
    TaskRecord& task = record->tasks[id];
    task.text = text;
    task.target = target;
    task.kind = kind;
    task.argument = argument;
}

void cPlainScreenServices::SetTaskProgress(const std::string& id, int32_t value)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    // The empty iterator only gives both branches one type; the test for the record comes before
    // any use of it.
    const auto found = record ? record->tasks.find(id) : TaskMap::iterator();
    // A complete task is final: a later, lower value does not reopen it, and the sound is not
    // played again.
    if (!record || found == record->tasks.end() || found->second.complete)
        return;
    found->second.current = value;
    // Reaching the target completes it: with a target of 5, a value of 4 is only stored, while 5
    // or more goes on.
    if (value < found->second.target)
        return;
    found->second.complete = true;
    if (m_level)
        m_level->PlaySound("goal_complete");
}

bool cPlainScreenServices::IsComplete() const
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return m_completeMark;
    // True for a record without tasks as well, since all_of finds none that is open.
    const bool allDone = std::all_of(record->tasks.begin(), record->tasks.end(),
                                     [](const auto& entry) { return entry.second.complete; });
    return allDone || m_completeMark;
}

void cPlainScreenServices::ShowResults(const cLevelInfo& info, const cDelegateRef& onClose)
{
    // When the windows take the results they get the close handler too, and nothing is kept here:
    // ResultsLine stays empty and CloseResults answers false.
    if (iGameWindowService* windows = InstalledGameWindows(); windows && windows->ShowResults(info, onClose))
        return;
    m_results = info;
    m_resultsClosed = onClose;
}

bool cPlainScreenServices::CloseResults()
{
    if (!m_results)
        return false;
    // Cleared before the handler runs, so a second close, even from inside it, finds no results.
    m_results.reset();
    // Dropped before the call: the handler may end the level and the services' level with it.
    const cDelegateRef handler = std::move(m_resultsClosed);
    InvokeDelegate(handler);
    return true;
}

void cPlainScreenServices::ShowShade()
{
    // A plain shade has nothing to animate: it is up at once.
    m_shadeState = cGameForm::STATE_WORKING;
}

void cPlainScreenServices::HideShade()
{
    m_shadeState = cGameForm::STATE_HIDDEN;
}

cLevelInfo cPlainScreenServices::LevelInfoFor(const std::string& name) const
{
    const auto found = m_levelInfos.find(name);
    // A name without an entry gets a default info, so the caller sets the name itself, as
    // cLocationDemo does.
    return found == m_levelInfos.end() ? cLevelInfo() : found->second;
}

cMessageBubble* cPlainScreenServices::MakeMessageBubble(const std::string& sceneName)
{
    return new cPlainMessageBubble(sceneName);
}

std::string cPlainScreenServices::CharacterSide(const std::string& character) const
{
    const auto found = m_sides.find(character);
    return found == m_sides.end() ? std::string() : found->second;
}

void cPlainScreenServices::ShowHelperBubble(cGameForm& form, const std::string&)
{
    // Shown straight away; the second argument is not used here.
    form.Show();
}

cPopupForm* cPlainScreenServices::MakeHotelInfoPopup(const std::string& name, cHotel& hotel)
{
    if (iGameWindowService* windows = InstalledGameWindows())
        return windows->MakeHotelInfoPopup(name, hotel);
    return MakeScenePopup(name, hotel);
}

void cPlainScreenServices::FillHotelInfoPopup(cPopupForm& popup, const cHotel& hotel)
{
    if (iGameWindowService* windows = InstalledGameWindows(); windows && windows->FillInfoPopup(popup))
        return;
    // These markers count up, unlike those of the building popup: level 2 shows "level_1" and
    // "level_2" and hides the ones above.
    for (int32_t level = 1; level <= cUpgradableBuilding::kMaxLevel; ++level)
        SetVisibleIfAny(popup.FindDescendant("level_" + std::to_string(level)), hotel.UpgradeLevel() >= level);
    SetDescendantText(popup, "income", std::to_string(hotel.ComputeIncome()));
    SetDescendantText(popup, "price", std::to_string(hotel.GetPrice()));
    SetDescendantText(popup, "tourists",
                      std::to_string(hotel.Tourists()) + " / " + std::to_string(hotel.Capacity()));
}

void cPlainScreenServices::UpdateMinusState()
{
    // Worked out only when this is called, from the sums AddPeople and AddHousedTourists keep; a
    // change in either does not show before.
    m_minusState = IsResortShortOfGuests(m_people, m_touristsPresent);
}
