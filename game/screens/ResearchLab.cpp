/*
 * Runs the research lab window, where research points buy unlocks and timed research. The
 * constructor builds the items with their signs and hint popups, and the buying methods change the
 * shared player record and then call RefreshItems. Update watches that record each frame and
 * switches between ShowRunning and HideRunning, so changes made outside the window show up too.
 * Opening and closing are timed by the application's transition shade, which covers the switch.
 */
#include "screens/ResearchLab.h"

#include "screens/LevelHud.h"
#include "screens/GameApplication.h"
#include "screens/GlobalPanel.h"
#include "screens/ResearchItemPopup.h"
#include "screens/ResearchPopup.h"

#include "core/Logger.h"
#include "core/StringHelpers.h"
#include "framework/HintController.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "sim/BuildingCatalogue.h"
#include "sim/OptionalObjects.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sim/UnlockFlags.h"

#include <algorithm>

namespace {

const char* const kFinishPopup = "research_buy_bubble";
const char* const kEffectScene = "research_sfx";
constexpr int32_t kEffectSortKey = 10;
constexpr float kLabZ = -700.0f;

cGameForm* TransitionForm()
{
    return gameApplication ? gameApplication->TransitionForm() : nullptr;
}

int32_t TransitionState()
{
    const cGameForm* shade = TransitionForm();
    return shade ? shade->GetState() : cGameForm::STATE_HIDDEN;
}

void SetPanelVisible(bool visible)
{
    if (cGlobalPanel* panel = gameApplication ? gameApplication->GlobalPanel() : nullptr)
        panel->SetVisible(visible);
}

// A child of the owner filled from a held scene; an empty one when the scene is missing.
cGameObject* AddSceneChild(cGameObject& owner, const std::string& name, const cSceneResourceHandle& scene)
{
    auto* child = new cGameObject(name, &owner);
    if (scene && scene->Data())
        child->Load(scene->Root());
    return child;
}

// A scene that cannot be set is logged and its handle returned as it is; AddSceneChild tests it
// before loading.
cSceneResourceHandle HeldScene(const std::string& name)
{
    cSceneResourceHandle scene;
    if (!scene.SetByName(name))
        LOG_MESSAGE("Research lab: no scene \"%s\"", name.c_str());
    return scene;
}

} // namespace

// The base gets no parent; the given one is attached through the scene manager's queue as the last
// step, when the window is fully built.
cResearchLab::cResearchLab(const std::string& name, cGameObject* parent) : cModalForm(name, nullptr)
{
    // Held for the whole construction: the popups' records live in its data.
    cSceneResourceHandle scene;
    if (scene.SetByName(kScene) && scene->Data()) {
        Load(scene->Root());
        m_hints = new cHintController("hints", this);
        m_hints->delay = 0.0f;
        m_items = FindChild("back");
        if (m_items) {
            m_pointsText = m_items->FindChild("rp");
            m_progress = m_items->FindChild("research_progress");
        }
        // Created before the finish button is wired, because that button's hint shows this popup.
        m_popup = new cResearchPopup(kFinishPopup, name, this);
        // These children are the patterns for the item popups. Only the copies built from their
        // records are meant to be seen.
        for (const char* info : {"raiting_info", "hotel_info", "bonus_info", "income_info"})
            SetVisibleIfAny(FindChild(info), false);
        // Needs m_items and m_hints, both set above: it walks the first and registers the popups
        // with the second.
        MakeItems(*scene.Get());
        if (cGameObject* finish = FindChild("buy")) {
            m_finishButton = finish;
            finish->SetEventHandler("on_click", MakeDelegate(this, &cResearchLab::FinishNow));
            m_hints->WatchObject(finish, cHintSource{m_popup, {}});
        }
        cMatrix4 placement = cMatrix4::Identity;
        placement.SetTranslation({0.0f, 0.0f, kLabZ});
        Transform().SetLocalMatrix(placement);
        SetHandlerAtPath("back/back", "on_click", MakeDelegate(this, &cResearchLab::OnBack));
        if (cGameObject* pictures = FindChild("pictures"))
            m_pictures = pictures->GetChildren();
        m_clock = FindByPath("back/time");
        m_nameText = FindByPath("back/name");
        m_left = FindByPath("back/left");
    } else {
        LOG_ERROR("Research lab: no scene \"%s\"", kScene);
    }
    if (parent)
        cSceneManager::Instance()->QueueReparent(this, parent, {});
}

cResearchLab::~cResearchLab() = default;

void cResearchLab::MakeItems(const cSceneResource& scene)
{
    if (!m_items)
        return;
    const cSceneResourceHandle effect = HeldScene(kEffectScene);
    const cSceneResourceHandle noStars = HeldScene("no_stars");
    const cSceneResourceHandle noStarsBig = HeldScene("no_stars_big");
    const cSceneResourceHandle available = HeldScene("research_available_sfx");
    const cSceneResourceHandle availableBig = HeldScene("research_available_big_sfx");
    // The items get children of their own: the list is taken first.
    const std::vector<cGameObject*> items = m_items->GetChildren();
    for (cGameObject* item : items) {
        item->SetEventHandler("on_click", MakeDelegate(this, &cResearchLab::StartResearch));
        AddSceneChild(*item, "effect", effect)->SetSortKeyRecursive(kEffectSortKey);
        const std::string kind = item->GetPropertyByName("hint");
        // An item without a kind can still be clicked but gets no signs, so RefreshItem leaves its
        // look alone.
        if (kind.empty())
            continue;
        const bool small = kind == "bonus";
        // The signs are added before the record is looked up, so an item whose popup cannot be
        // built still shows whether it can be bought.
        AddSceneChild(*item, "no_stars", small ? noStars : noStarsBig)->SetVisible(false);
        AddSceneChild(*item, "avail", small ? available : availableBig)->SetVisible(false);
        const char* path = cResearchItemPopup::RecordPath(kind);
        if (!path)
            continue;
        const cSceneRecord record = scene.FindRecord(path);
        if (!record) {
            LOG_MESSAGE("Research lab: no record \"%s\" for the item \"%s\"", path, item->GetName().c_str());
            continue;
        }
        cResearchItemPopup* popup = cResearchItemPopup::Create(kind, item->GetName(), record, this);
        popup->anchor = cPopupForm::ANCHOR_NONE;
        m_hints->WatchObject(item, cHintSource{popup, {}});
    }
}

// Closes a loop between map and lab: the map's "on_buy_route" calls BuyRoute, and a successful
// purchase fires "on_route_bought", which runs the given delegate.
void cResearchLab::ConnectMap(cGameObject& map, const cDelegateRef& refreshMap)
{
    map.SetEventHandler("on_buy_route", MakeDelegate(this, &cResearchLab::BuyRoute));
    SetEventHandler("on_route_bought", refreshMap);
}

// The points text is rewritten only when the number changed, but the items are gone through on
// each call, since unlocks and the running state can change without it.
void cResearchLab::RefreshItems()
{
    const cPlayerProgress* record = cPlayerProgress::Current();
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    if (!record)
        return;
    if (record->researchPoints != m_shownPoints) {
        m_shownPoints = record->researchPoints;
        SetObjectPropertyByName(m_pointsText, "text", IntToText(m_shownPoints));
    }
    if (!m_items || !catalogue)
        return;
    // The catalogue also holds researches that are not in this window, such as the map's routes;
    // those without a matching item are skipped.
    for (const auto& [name, research] : catalogue->Researches())
        if (cGameObject* item = m_items->FindChild(name))
            RefreshItem(*item, name, research, record->researchPoints, record->researchActive);
}

// Sets an item to one of three looks: hidden while a prerequisite is missing, done and disabled
// once unlocked, or priced and open to purchase. Both signs are cleared first, so the early
// returns leave none behind.
void cResearchLab::RefreshItem(cGameObject& item, const std::string& name, const ResearchConfig& research,
                               int32_t points, bool running)
{
    cGameObject* noStars = item.FindChild("no_stars");
    cGameObject* avail = item.FindChild("avail");
    // An item without its signs is left as its scene made it.
    if (!noStars || !avail)
        return;
    noStars->SetVisible(false);
    avail->SetVisible(false);
    if (!PrerequisitesUnlocked(research)) {
        item.SetVisible(false);
        return;
    }
    item.SetVisible(true);
    cGameObject* cost = item.FindChild("cost");
    cGameObject* done = item.FindChild("done");
    if (IsUnlocked(name)) {
        item.SetEnabled(false);
        SetVisibleIfAny(cost, false);
        SetVisibleIfAny(done, true);
        m_hints->SetHintEnabled(&item, false);
        return;
    }
    m_hints->SetHintEnabled(&item, true);
    SetVisibleIfAny(cost, true);
    SetObjectPropertyByName(cost, "text", IntToText(research.moneyTime));
    SetVisibleIfAny(done, false);
    const bool affordable = research.moneyTime <= points;
    // While a research runs only instant ones can be bought.
    const bool enabled = affordable && (!running || research.time <= 0.0f);
    item.SetEnabled(enabled);
    avail->SetVisible(enabled);
    noStars->SetVisible(!affordable);
}

// Checks everything again instead of relying on the item being disabled, and takes the points only
// after the last check has passed.
void cResearchLab::StartResearch(cGameObject* item)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    const ResearchConfig* research = item ? FindResearch(item->GetName()) : nullptr;
    if (!record || !research || IsUnlocked(item->GetName()))
        return;
    const bool timed = research->time > 0.0f;
    // Paid in research points, never beyond them; a running research is never replaced.
    if (research->moneyTime > record->researchPoints || (timed && record->researchActive))
        return;
    record->researchPoints -= research->moneyTime;
    if (timed) {
        record->currentResearch = item->GetName();
        record->researchElapsed = 0.0f;
        record->researchActive = true;
        // Set here as well as in ShowRunning, so that a research ending before the next Update
        // still leads to HideRunning.
        m_runningShown = true;
    } else {
        // An instant research unlocks at once and leaves the running one and its clock untouched.
        record->unlockFlags[item->GetName()] = true;
    }
    item->Motion().PlayMotion("research_buy");
    item->VisualTree().PlayAnimation("research_buy");
    RefreshItems();
}

// Buys the rest of the running research for its moneyFast price, in full however much time has
// passed. The points are compared first, so they cannot drop below zero.
void cResearchLab::FinishNow(cGameObject*)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    if (!record || !record->researchActive || IsUnlocked(record->currentResearch))
        return;
    const ResearchConfig* research = FindResearch(record->currentResearch);
    if (!research || research->moneyFast > record->researchPoints)
        return;
    record->researchPoints -= research->moneyFast;
    // m_runningShown stays true, so the next Update finds no active research and clears the
    // display through HideRunning.
    record->researchActive = false;
    record->unlockFlags[record->currentResearch] = true;
    RefreshItems();
}

// The map's counterpart to StartResearch: no clock is involved, the unlock is immediate and the
// lab need not be open.
void cResearchLab::BuyRoute(cGameObject* route)
{
    cPlayerProgress* record = cPlayerProgress::Current();
    const ResearchConfig* research = route ? FindResearch(route->GetName()) : nullptr;
    if (!record || !research || IsUnlocked(route->GetName()))
        return;
    // Routes are paid in wealth.
    if (research->moneyFast > record->wealth) {
        LOG_MESSAGE("Research lab: the route \"%s\" costs %d, more than the wealth %d", route->GetName().c_str(),
                    research->moneyFast, record->wealth);
        return;
    }
    record->wealth -= research->moneyFast;
    record->unlockFlags[route->GetName()] = true;
    RefreshItems();
    // Fired last, when the wealth and the unlock are already in the record, so the listener sees
    // the finished purchase.
    FireEvent("on_route_bought", route);
}

void cResearchLab::OnBack(cGameObject*)
{
    Hide();
    FireEvent("on_back", this);
}

void cResearchLab::Update(float dt)
{
    cModalForm::Update(dt);
    const cPlayerProgress* record = cPlayerProgress::Current();
    if (!record)
        return;
    // Catches points changed elsewhere; the buying methods have already refreshed, so the numbers
    // then match.
    if (record->researchPoints != m_shownPoints)
        RefreshItems();
    if (record->researchActive)
        ShowRunning(record->currentResearch, record->researchPoints, record->researchElapsed);
    else if (m_runningShown)
        HideRunning();
}

// Called each frame while a research runs. It also restores what Show() hid, so reopening the
// window in mid-research needs no special case.
void cResearchLab::ShowRunning(const std::string& current, int32_t points, float elapsed)
{
    SetVisibleIfAny(m_progress, true);
    // The popup is given its key only when the button turns from hidden to visible, that is once
    // per display and not each frame.
    if (m_finishButton && !m_finishButton->IsVisible()) {
        m_finishButton->SetVisible(true);
        if (m_popup)
            m_popup->SetResearchKey(current);
    }
    for (cGameObject* picture : m_pictures)
        picture->SetVisible(picture->GetName() == current);
    // The id is written only when the research changes; m_shownName remembers the last one
    // written.
    if (current != m_shownName) {
        m_shownName = current;
        SetObjectPropertyByName(m_nameText, "text_id", current);
    }
    SetVisibleIfAny(m_left, true);
    m_runningShown = true;
    const ResearchConfig* research = FindResearch(current);
    if (!research)
        return;
    // Compared each frame, so the button opens as soon as the points cover the fast price.
    if (m_finishButton)
        m_finishButton->SetEnabled(research->moneyFast <= points);
    // For a time of 120 with 30 elapsed the clock gets 90 and the phase below is 0.25.
    SetClockText(m_clock, research->time - elapsed, false);
    // A time of zero counts as complete, which avoids dividing by it; the clamp below holds the
    // phase at 1 if the elapsed time runs past the end.
    const float phase = research->time > 0.0f ? elapsed / research->time : 1.0f;
    VisualTree().SetNamedAnimationPhase("income", std::clamp(phase, 0.0f, 1.0f));
}

// Undoes ShowRunning once, on the first Update after the research stops; the cleared flag keeps it
// from repeating.
void cResearchLab::HideRunning()
{
    SetVisibleIfAny(m_progress, false);
    for (cGameObject* picture : m_pictures)
        picture->SetVisible(false);
    SetVisibleIfAny(m_finishButton, false);
    SetVisibleIfAny(m_left, false);
    SetObjectPropertyByName(m_clock, "text", "");
    SetObjectPropertyByName(m_nameText, "text", "");
    // The name text was emptied: the next research writes its id again.
    m_shownName.clear();
    VisualTree().SetNamedAnimationPhase("income", 0.0f);
    m_runningShown = false;
    // The end of a research may leave the points unchanged, so Update's comparison would miss it
    // and timed items would stay disabled.
    RefreshItems();
}

bool cResearchLab::HandleInput()
{
    // While the quests block input, true is returned and the base form's handling is skipped.
    const cQuestManager* quests = cQuestManager::Get();
    if (quests && quests->IsInputBlocked())
        return true;
    return cModalForm::HandleInput();
}

void cResearchLab::Show()
{
    cModalForm::Show();
    RefreshItems();
    // The running display starts out hidden; if a research is active, the next Update brings it
    // back.
    SetVisibleIfAny(m_progress, false);
    SetVisibleIfAny(m_finishButton, false);
    SetVisibleIfAny(m_left, false);
    // The animation serves as a gauge: it is started and paused at once, and from then on only the
    // phase set from the elapsed time moves it.
    VisualTree().PlayAnimation("income");
    VisualTree().PauseNamedAnimation("income");
    VisualTree().SetNamedAnimationPhase("income", 0.0f);
    for (cGameObject* picture : m_pictures)
        picture->SetVisible(false);
    if (cGameForm* shade = TransitionForm())
        shade->Show();
    VisualTree().PlayAnimation("main");
    Motion().PlayMotion("main");
}

// The shade is raised on closing as on opening, and IsDisappearFinished waits for it.
void cResearchLab::Hide()
{
    cModalForm::Hide();
    if (cGameForm* shade = TransitionForm())
        shade->Show();
}

// The window stays transparent until the shade has appeared, so the player never sees it pop up
// over the old screen.
bool cResearchLab::IsAppearFinished(float dt)
{
    const int32_t shade = TransitionState();
    if (shade == STATE_APPEARING) {
        Transform().SetLocalColor(cColor(1, 1, 1, 0));
        return false;
    }
    if (shade == STATE_WORKING) {
        // The shade begins to leave only now, and the global panel is hidden in the same step,
        // while the shade still covers the change.
        TransitionForm()->Hide();
        SetPanelVisible(false);
    }
    Transform().SetLocalColor(cColor(1, 1, 1, 1));
    return cModalForm::IsAppearFinished(dt);
}

// The mirror of the appearing: the window stays opaque until the shade covers it, then turns
// transparent before the shade leaves. The base check does not run while the shade is still
// appearing.
bool cResearchLab::IsDisappearFinished(float dt)
{
    const int32_t shade = TransitionState();
    if (shade == STATE_APPEARING) {
        Transform().SetLocalColor(cColor(1, 1, 1, 1));
        return false;
    }
    if (shade == STATE_WORKING)
        TransitionForm()->Hide();
    Transform().SetLocalColor(cColor(1, 1, 1, 0));
    return cModalForm::IsDisappearFinished(dt);
}
