/*
 * Shows the islands' locations and routes, works out from the player's progress which are open,
 * and leads from the map into a level. Refresh is the centre: it adds up the totals, then sets
 * locations, cups and routes through views that cache child objects, results and flags. A click
 * only stores a run name and a zoom name; Update waits for the panel, plays the zoom and hides the
 * map, and IsDisappearFinished fires "on_level_run" behind the shade. Show drops an unfinished
 * zoom and enables the map again.
 */
#include "screens/IslandMap.h"

#include "core/Delegate.h"
#include "core/Logger.h"
#include "framework/HintController.h"
#include "framework/MessageBoxes.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "input/InputManager.h"
#include "script/ScriptArgs.h"
#include "script/ScriptServer.h"
#include "screens/DialogManager.h"
#include "screens/GameApplication.h"
#include "screens/GlobalPanel.h"
#include "screens/LevelButton.h"
#include "screens/LevelGoalsPopup.h"
#include "screens/MoneyPopup.h"
#include "sim/BuildingCatalogue.h"
#include "sim/LevelScript.h"
#include "sim/OptionalObjects.h"
#include "sim/PlayerProgress.h"
#include "sim/QuestManager.h"
#include "sim/SaturatedSum.h"
#include "sim/ScriptObjectAllowance.h"
#include "sim/UnlockFlags.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kLayoutPath = "zoom_parent/zoom_parent_scale";
constexpr const char* kBuyPrefix = "buy_";
constexpr const char* kCommands[] = {"run_level", "apply_bonus", "remove_bonus"};
constexpr std::array<const char*, 4> kCups = {"passed", "bronze", "silver", "gold"};
// Its bubble is shown without the arrow to the research lab.
constexpr const char* kNoArrowLocation = "location42";

cGameForm* TransitionForm()
{
    return gameApplication ? gameApplication->TransitionForm() : nullptr;
}

int32_t TransitionState()
{
    const cGameForm* shade = TransitionForm();
    // Without a shade the state reads as hidden, so the waits for it in the appear and disappear
    // steps fall away.
    return shade ? shade->GetState() : cGameForm::STATE_HIDDEN;
}

cGlobalPanel* Panel()
{
    return gameApplication ? gameApplication->GlobalPanel() : nullptr;
}

int32_t MedalOf(const cPlayerProgress& progress, const std::string& name)
{
    const auto found = progress.completedLocations.find(name);
    // A location without a result counts as medal 0, the same as not passed.
    return found == progress.completedLocations.end() ? 0 : found->second.medal;
}

bool IsListedLocked(const cPlayerProgress& progress, const std::string& name)
{
    const auto found = progress.unlockFlags.find(name);
    // Only a flag that is listed and false locks; a name missing from the flags counts as open.
    return found != progress.unlockFlags.end() && !found->second;
}

// The prerequisites of the route's research; null without one.
const std::vector<std::string>* RouteNeeds(const cBuildingCatalogue* catalogue, const std::string& route)
{
    if (!catalogue)
        return nullptr;
    const auto research = catalogue->Researches().find(route);
    return research == catalogue->Researches().end() ? nullptr : &research->second.prerequisites;
}

std::string RouteName(int32_t island)
{
    return "route_" + std::to_string(island);
}

bool IsRouteOpen(const cPlayerProgress& progress, int32_t island)
{
    // Island 0 needs no route, so its locations never wait for one.
    return island == 0 || !IsListedLocked(progress, RouteName(island));
}

bool AreTypesUnlocked(const cLevelInfo& record, const cPlayerProgress& progress)
{
    for (const std::string& type : record.availableBuildingTypes)
        if (IsListedLocked(progress, type))
            return false;
    return true;
}

bool AreAmountsMet(const cLevelInfo& record, const cPlayerProgress& progress)
{
    return cIslandMap::IsAmountMet(record, progress, cIslandMap::AMOUNT_MONEY) &&
           cIslandMap::IsAmountMet(record, progress, cIslandMap::AMOUNT_TOURISTS) &&
           cIslandMap::IsAmountMet(record, progress, cIslandMap::AMOUNT_INCOME);
}

// The lab is where a locked building type opens: the assistant points there for it.
constexpr const char* kResearchMissing = "research";

// Plays a motion and an animation of that name on the object's subtree.
void PlayBoth(cGameObject& object, const std::string& name)
{
    object.Motion().PlayMotion(name);
    object.VisualTree().PlayAnimation(name);
}

bool IsPlayingEither(cGameObject& object, const std::string& name)
{
    return object.Motion().IsMotionPlaying(name) || object.VisualTree().IsAnimationPlaying(name);
}

std::string StringArgument(cScriptArgs* args)
{
    // Stays empty without arguments, and the lookups then search for an empty name.
    std::string name;
    if (args)
        args->GetString(1, name);
    return name;
}

} // namespace

cIslandMap::cIslandMap(const std::string& name, cGameObject* parent) : cGameForm(name, nullptr)
{
    // Set before the scene is built, because LoadLocations reads this document for each location.
    m_levelsDesc.SetByName("levels_desc");
    if (LoadSceneInto(*this, kScene))
        BuildFromScene();
    cScriptServer* server = cScriptServer::Instance();
    server->RegisterCommand("run_level", MakeDelegate(this, &cIslandMap::RunLevelCommand));
    server->RegisterCommand("apply_bonus", MakeDelegate(this, &cIslandMap::ApplyBonusCommand));
    server->RegisterCommand("remove_bonus", MakeDelegate(this, &cIslandMap::RemoveBonusCommand));
    // The base class got no parent: the map joins it through the queue, once it is fully built.
    if (parent)
        cSceneManager::Instance()->QueueReparent(this, parent, {});
}

cIslandMap::~cIslandMap()
{
    // The commands must not outlive the map they call, nor "load_level" its records.
    if (cScriptServer::Exists())
        for (const char* command : kCommands)
            cScriptServer::Instance()->RegisterCommand(command, cDelegateRef());
    if (cLevelScript::IsAlive())
        cLevelScript::Instance()->ForgetLocationRecords(&m_records);
}

void cIslandMap::BuildFromScene()
{
    // Made before the routes and locations, which register their popups with it below.
    m_hints = new cHintController("manager", this);
    m_hints->delay = 0.0f;
    m_zoomScale = FindByPath(kLayoutPath);
    if (m_zoomScale) {
        m_zoomScale->FindNumberedChildren(m_locations, "location", 1);
        m_zoomScale->FindNumberedChildren(m_routes, "route_", 1);
        m_shadow = m_zoomScale->FindChild("shadow");
    }
    for (cGameObject* route : m_routes)
        WatchRouteButton(route);

    // Held so that the two scenes load once for all the locations.
    cResourceHandleOf<cSceneResource> cup;
    cResourceHandleOf<cSceneResource> sfx;
    cup.SetByName("cup");
    sfx.SetByName("level_sfx");
    for (cGameObject* location : m_locations)
        DecorateLocation(location);

    if (cGameObject* bonus = m_zoomScale ? m_zoomScale->FindChild("bonus") : nullptr)
        m_bonuses = bonus->GetChildren();
}

void cIslandMap::WatchRouteButton(cGameObject* route)
{
    // The button of "route_2" is "buy_route_2", looked up under the map itself and not in the
    // zoomed layout.
    cGameObject* button = FindChild(kBuyPrefix + route->GetName());
    // Added even when null, so that m_routeButtons keeps the same indexes as m_routes;
    // RefreshRoutes reads both with one index.
    m_routeButtons.push_back(button);
    if (!button)
        return;
    auto* popup = new cMoneyPopup("route_bubble", route->GetName(), this);
    popup->anchor = 2;
    m_hints->WatchObject(button, cHintSource{popup, {}});
    button->SetEventHandler("on_click", MakeDelegate(this, &cIslandMap::OnBuyRouteClick));
}

void cIslandMap::DecorateLocation(cGameObject* location)
{
    location->SetEventHandler("on_click", MakeDelegate(this, &cIslandMap::OnLocationClick));
    // BuildViews finds this object and the next one again by the names "cups" and "sfx".
    LoadSceneInto(*new cGameObject("cups", location), "cup");
    auto* sfx = new cGameObject("sfx", location);
    LoadSceneInto(*sfx, "level_sfx");
    PlayBoth(*sfx, "level_sfx");
    // The effect runs from now on but unseen; RefreshLocation shows it on a revealed location that
    // has no medal yet.
    sfx->SetVisible(false);
    // Comes before the hint test, so a location without a goals popup still gets its record.
    LoadLocations(location->GetName());
    const std::string hint = location->GetPropertyByName("hint");
    if (hint.empty())
        return;
    HintEntry entry;
    entry.object = location;
    entry.source.form = new cLevelGoalsPopup(hint, location, this);
    entry.hasPlacementBox = true;
    m_hints->AddEntry(entry);
}

void cIslandMap::LoadLocations(const std::string& name)
{
    LoadLevelInfo(m_records, name, m_levelsDesc ? &m_levelsDesc->Document().GetRoot() : nullptr);
    // The views point into the records, so the next Refresh has to build them again.
    m_viewsBuilt = false;
}

void cIslandMap::SetBonusButton(cGameObject* object)
{
    // Adds to the bonuses of the layout instead of replacing them, and Refresh treats both alike.
    if (object)
        m_bonuses.insert(m_bonuses.end(), object->GetChildren().begin(), object->GetChildren().end());
}

bool cIslandMap::IsLocationRevealed(const cLevelInfo& record, const cPlayerProgress& progress)
{
    return IsRequiredLevelDone(record, progress) && IsRouteOpen(progress, record.island);
}

bool cIslandMap::IsRequiredLevelDone(const cLevelInfo& record, const cPlayerProgress& progress)
{
    // A negative level means no requirement. A required level of 5 asks for a medal other than 0
    // in "location5".
    return record.requiredLevel < 0 || MedalOf(progress, "location" + std::to_string(record.requiredLevel)) != 0;
}

bool cIslandMap::IsAmountMet(const cLevelInfo& record, const cPlayerProgress& progress, eAmount amount)
{
    switch (amount) {
    case AMOUNT_MONEY: return record.requiredMoney <= progress.wealth;
    case AMOUNT_TOURISTS: return record.requiredTourists <= progress.peopleTotal;
    case AMOUNT_INCOME: return record.requiredIncome <= progress.income;
    }
    // A value outside the enumeration counts as not met.
    return false;
}

// Names the first thing lacking in a fixed order: building types, money, tourists, income. The
// result is empty when all of these are met. It does not look at the route or the required level,
// and ClickLockedLocation uses the word as the end of a text id.
std::string cIslandMap::MissingCondition(const cLevelInfo& record, const cPlayerProgress& progress)
{
    if (!AreTypesUnlocked(record, progress))
        return kResearchMissing;
    if (!IsAmountMet(record, progress, AMOUNT_MONEY))
        return "money";
    if (!IsAmountMet(record, progress, AMOUNT_TOURISTS))
        return "tourists";
    if (!IsAmountMet(record, progress, AMOUNT_INCOME))
        return "income";
    return {};
}

bool cIslandMap::IsLocationAvailable(const cLevelInfo& record, const cPlayerProgress& progress)
{
    return IsLocationRevealed(record, progress) && AreTypesUnlocked(record, progress) && AreAmountsMet(record, progress);
}

bool cIslandMap::IsIslandOpen(const cGameObject* location) const
{
    const cLevelInfo* record = location ? m_records.Find(location->GetName()) : nullptr;
    const cPlayerProgress* progress = cPlayerProgress::Current();
    // A location without a record counts as closed, while a missing progress record leaves an
    // island open.
    return record && (record->island == 0 || !progress || IsRouteOpen(*progress, record->island));
}

// Ties each record to its objects on the map and turns the flag names the rules read into indexes,
// so that a refresh needs few lookups by name. The names are collected first and the indexes taken
// after sorting, since an index taken earlier would shift.
void cIslandMap::BuildViews()
{
    m_views.clear();
    m_flagNames.clear();
    // The views keep the key order of the records; the walk in ResolveResults and the binary
    // search in FindRequiredView depend on it.
    for (const auto& [name, record] : m_records.Records()) {
        cGameObject* location = FindLocation(name);
        // A record without an object on the map gets no view and so adds nothing to the totals.
        if (!location)
            continue;
        LocationView view;
        // The key and the record are pointers into the record table, valid only until the table
        // changes.
        view.key = &name;
        view.record = &record;
        view.location = location;
        view.button = dynamic_cast<cLevelButton*>(location);
        view.catcher = m_shadow ? m_shadow->FindChild(record.name) : nullptr;
        if (cGameObject* cups = location->FindChild("cups"))
            for (size_t i = 0; i < kCups.size(); ++i)
                view.cups[i] = cups->FindChild(kCups[i]);
        view.sfx = location->FindChild("sfx");
        view.route = location->FindChild("route");
        if (view.route) {
            view.routeAvailable = view.route->FindChild("available");
            view.routeComplete = view.route->FindChild("complete");
        }
        m_views.push_back(view);
        m_flagNames.insert(m_flagNames.end(), record.availableBuildingTypes.begin(), record.availableBuildingTypes.end());
        m_flagNames.push_back(RouteName(record.island));
    }
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    for (const cGameObject* route : m_routes) {
        m_flagNames.push_back(route->GetName());
        if (const std::vector<std::string>* needs = RouteNeeds(catalogue, route->GetName()))
            m_flagNames.insert(m_flagNames.end(), needs->begin(), needs->end());
    }
    // Several locations can name the same type or route. Sorting and removing duplicates leaves
    // one place per name, as the binary search in FlagIndex and the walk in ResolveFlags need.
    std::sort(m_flagNames.begin(), m_flagNames.end());
    m_flagNames.erase(std::unique(m_flagNames.begin(), m_flagNames.end()), m_flagNames.end());
    for (LocationView& view : m_views) {
        for (const std::string& type : view.record->availableBuildingTypes)
            view.typeIndexes.push_back(FlagIndex(type));
        view.island = view.record->island;
        view.islandRoute = FlagIndex(RouteName(view.island));
    }
    m_routeFlags.clear();
    m_routeNeeds.clear();
    for (const cGameObject* route : m_routes) {
        m_routeFlags.push_back(FlagIndex(route->GetName()));
        // A route without a research still gets an empty list, which keeps the indexes equal to
        // those of m_routes.
        std::vector<uint32_t>& indexes = m_routeNeeds.emplace_back();
        if (const std::vector<std::string>* needs = RouteNeeds(catalogue, route->GetName()))
            for (const std::string& need : *needs)
                indexes.push_back(FlagIndex(need));
    }
    // Refresh compares this count, so records added without LoadLocations also lead to new views.
    m_viewedRecords = m_records.Records().size();
    m_viewsBuilt = true;
    // The entries are found again for the new views.
    m_resultsVersion = 0;
    m_flagsVersion = 0;
}

void cIslandMap::Refresh()
{
    cPlayerProgress* progress = cPlayerProgress::Current();
    if (!progress)
        return;
    // The totals are derived afresh from the results at each refresh; without the reset every call
    // would add them once more.
    progress->income = 0;
    progress->peopleTotal = 0;
    RefreshBonuses(*progress);
    if (!m_viewsBuilt || m_viewedRecords != m_records.Records().size())
        BuildViews();
    // The views hold pointers to single results, so they are looked up again whenever the
    // container's version has changed.
    if (progress->completedLocations.Version() != m_resultsVersion)
        ResolveResults(progress->completedLocations);
    if (progress->unlockFlags.Version() != m_flagsVersion)
        ResolveFlags(progress->unlockFlags);
    // The totals first: a location's lock reads them whole, as its goals popup and the
    // assistant do, not as far as the locations before it in name order.
    for (const LocationView& view : m_views)
        AddToTotals(view, *progress);
    for (LocationView& view : m_views)
        RefreshLocation(view, *progress);
    RefreshRoutes(*progress);
}

void cIslandMap::AddToTotals(const LocationView& view, cPlayerProgress& progress) const
{
    // A location without a result still adds the income its record gives for medal 0, while people
    // come from a result alone.
    const LocationResult* result = view.keyResult;
    // Saved counts and content incomes are outside numbers: the totals stop at the limit.
    progress.income = SaturatedSum(progress.income, view.record->IncomeFor(result ? result->medal : 0));
    if (result)
        progress.peopleTotal = SaturatedSum(progress.peopleTotal, result->people);
}

void cIslandMap::ResolveResults(const ResultMap& results)
{
    // Records and results are both in byte order: one walk finds every location's result.
    auto next = results.begin();
    for (LocationView& view : m_views) {
        // Starts above 0 so that a walk already at its end gives null. With results for
        // "location1" and "location3", the view of "location2" stops at "location3" and gets null,
        // and the next view then matches that same entry without moving on.
        int order = 1;
        while (next != results.end() && (order = next->first.compare(*view.key)) < 0)
            ++next;
        view.keyResult = order == 0 ? &next->second : nullptr;
    }
    m_resultsVersion = results.Version();
}

void cIslandMap::ResolveFlags(const FlagMap& flags)
{
    // The flags too: one walk finds every flag the rules read.
    m_flagValues.assign(m_flagNames.size(), nullptr);
    auto flag = flags.begin();
    for (size_t i = 0; i < m_flagNames.size(); ++i) {
        int order = 1;
        while (flag != flags.end() && (order = flag->first.compare(m_flagNames[i])) < 0)
            ++flag;
        // A name the flags lack keeps its null, which IsResolvedFlagLocked reads as open.
        if (order == 0)
            m_flagValues[i] = &flag->second;
    }
    m_flagsVersion = flags.Version();
}

bool cIslandMap::IsResolvedFlagLocked(uint32_t index) const
{
    const bool* value = m_flagValues[index];
    return value && !*value;
}

void cIslandMap::RefreshBonuses(const cPlayerProgress& progress)
{
    static const std::string kHide = "hide";
    const bool mapSeen = IsEffectivelyVisible();
    for (cGameObject* bonus : m_bonuses) {
        const auto& applied = progress.appliedBonuses;
        const bool isApplied = std::find(applied.begin(), applied.end(), bonus->GetName()) != applied.end();
        // Visibility is set at once for a bonus that is applied, already invisible or not in the
        // player's sight. Only one taken away while it can be seen goes on to the "hide" steps.
        if (!bonus->IsVisible() || isApplied || !mapSeen) {
            bonus->SetVisible(isApplied);
            continue;
        }
        // Taken away on screen: "hide" plays out first, a later refresh makes it invisible.
        if (bonus->Motion().GetMotionName() != kHide)
            bonus->Motion().PlayMotion(kHide);
        // The name test keeps repeated refreshes from starting "hide" over again, which would
        // never let it end.
        if (bonus->VisualTree().GetAnimationName() != kHide)
            bonus->VisualTree().PlayAnimation(kHide);
        if (!IsPlayingEither(*bonus, kHide))
            bonus->SetVisible(false);
    }
}

void cIslandMap::FindRequiredView(LocationView& view) const
{
    // Remembered so that IsRequiredLevelDoneCached notices when the record asks for another level.
    view.requiredLevel = view.record->requiredLevel;
    // Stays -1 when nothing is required or the required level has no view; the check then goes by
    // the record and the name.
    view.requiredView = -1;
    if (view.requiredLevel < 0)
        return;
    const std::string name = "location" + std::to_string(view.requiredLevel);
    const auto found = std::lower_bound(m_views.begin(), m_views.end(), name,
                                        [](const LocationView& other, const std::string& key) { return *other.key < key; });
    // The search gives the first key not less than the name, which may be a different one, so the
    // key is compared as well.
    if (found != m_views.end() && *found->key == name)
        view.requiredView = int32_t(found - m_views.begin());
}

// For a name not in the list this gives the place where it would stand, which is another name's
// index or the list's size. Callers that cannot be sure of the name have to check it.
uint32_t cIslandMap::FlagIndex(const std::string& name) const
{
    return uint32_t(std::lower_bound(m_flagNames.begin(), m_flagNames.end(), name) - m_flagNames.begin());
}

bool cIslandMap::IsFlagLockedCached(uint32_t index, const std::string& name, const cPlayerProgress& progress) const
{
    // The index counts only while the name at its place is the one asked for. A record whose types
    // changed after the views were built falls back to the lookup by name.
    if (index < m_flagNames.size() && m_flagNames[index] == name)
        return IsResolvedFlagLocked(index);
    return IsListedLocked(progress, name);
}

bool cIslandMap::IsIslandOpenCached(const LocationView& view, const cPlayerProgress& progress) const
{
    const int32_t island = view.record->island;
    if (island == 0)
        return true;
    // The cached route belongs to the island the view was built with; if the record names another
    // by now, its route is looked up by name.
    if (island != view.island || view.islandRoute >= m_flagValues.size())
        return IsRouteOpen(progress, island);
    return !IsResolvedFlagLocked(view.islandRoute);
}

bool cIslandMap::IsRequiredLevelDoneCached(LocationView& view, const cPlayerProgress& progress)
{
    // Looks for the required view only when the level differs from the remembered one, so most
    // refreshes skip the search.
    if (view.requiredLevel != view.record->requiredLevel)
        FindRequiredView(view);
    if (view.requiredView < 0)
        return IsRequiredLevelDone(*view.record, progress);
    const LocationResult* result = m_views[size_t(view.requiredView)].keyResult;
    return result && result->medal != 0;
}

bool cIslandMap::AreTypesUnlockedCached(const LocationView& view, const cPlayerProgress& progress) const
{
    const auto& types = view.record->availableBuildingTypes;
    // A different number of types means the indexes no longer pair up with them, so the names are
    // read instead.
    if (types.size() != view.typeIndexes.size())
        return AreTypesUnlocked(*view.record, progress);
    for (size_t i = 0; i < types.size(); ++i) {
        if (IsFlagLockedCached(view.typeIndexes[i], types[i], progress))
            return false;
    }
    return true;
}

void cIslandMap::RefreshLocation(LocationView& view, const cPlayerProgress& progress)
{
    const cLevelInfo& record = *view.record;
    // A record is its location's under its key, the name lookups give it.
    const LocationResult* result = view.keyResult;
    const bool islandOpen = IsIslandOpenCached(view, progress);
    // Each state includes the one before: a location is revealed only on an open island, and
    // available only when revealed.
    const bool revealed = islandOpen && IsRequiredLevelDoneCached(view, progress);
    const bool available = revealed && AreTypesUnlockedCached(view, progress) && AreAmountsMet(record, progress);
    view.location->SetEnabled(available);
    // The shadow's child stands in for a location that is revealed but cannot start yet: visible
    // and enabled together only then, it takes the click that ClickLockedLocation answers.
    if (view.catcher) {
        view.catcher->SetVisible(revealed);
        view.catcher->SetEnabled(!available);
    }
    // Set only on a change: the controller finds an entry by a walk through all of them.
    if (m_hints && view.hintEnabled != int8_t(islandOpen)) {
        m_hints->SetHintEnabled(view.location, islandOpen);
        view.hintEnabled = int8_t(islandOpen);
    }

    const int32_t medal = result ? result->medal : 0;
    // Medal 1 shows "passed" and medal 4 shows "gold"; with medal 0 no cup matches and all four
    // are hidden.
    for (size_t i = 0; i < kCups.size(); ++i)
        SetVisibleIfAny(view.cups[i], int32_t(i) + 1 == medal);
    SetVisibleIfAny(view.sfx, revealed && medal <= 0);
    if (view.button)
        view.button->SetPassed(medal > 0);
    else
        view.location->SetPropertyByName("passed", medal > 0 ? "true" : "false");

    if (view.route) {
        view.route->SetVisible(revealed);
        if (revealed) {
            SetVisibleIfAny(view.routeAvailable, medal <= 0);
            SetVisibleIfAny(view.routeComplete, medal > 0);
        }
    }
}

void cIslandMap::RefreshRoutes(const cPlayerProgress& progress)
{
    const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get();
    for (size_t i = 0; i < m_routes.size(); ++i) {
        cGameObject* route = m_routes[i];
        // Routes beyond the cached indexes, as before the views are built, are looked up by name.
        const bool open = i < m_routeFlags.size() ? !IsFlagLockedCached(m_routeFlags[i], route->GetName(), progress)
                                                  : !IsListedLocked(progress, route->GetName());
        route->SetVisible(open);
        cGameObject* button = m_routeButtons[i];
        if (!button)
            continue;
        // The route and its buy button take turns: one shows exactly when the other does not.
        button->SetVisible(!open);
        if (open || !catalogue)
            continue;
        // Without a research for the route there is no price to compare, and the button keeps the
        // enabled state it has.
        const auto research = catalogue->Researches().find(route->GetName());
        if (research == catalogue->Researches().end())
            continue;
        const auto& needs = research->second.prerequisites;
        const std::vector<uint32_t>& indexes = m_routeNeeds[i];
        bool ready = true;
        // Stops at the first locked prerequisite; an empty list leaves the route ready.
        for (size_t n = 0; ready && n < needs.size(); ++n)
            ready = !(n < indexes.size() ? IsFlagLockedCached(indexes[n], needs[n], progress)
                                         : IsListedLocked(progress, needs[n]));
        // The price may use up the whole wealth: at a price of 500 a wealth of 500 is enough.
        button->SetEnabled(ready && research->second.moneyFast <= progress.wealth);
    }
}

cGameObject* cIslandMap::FindLocation(const std::string& name) const
{
    return m_zoomScale ? m_zoomScale->FindChild(name) : nullptr;
}

cGameObject* cIslandMap::FindLocationOrRoute(const std::string& name) const
{
    // A direct child of the map comes first, then the locations and routes of the zoomed layout.
    if (cGameObject* child = FindChild(name))
        return child;
    for (const auto* list : {&m_locations, &m_routes})
        for (cGameObject* object : *list)
            if (object->GetName() == name)
                return object;
    return nullptr;
}

void cIslandMap::RaiseLevelRun(cGameObject* location)
{
    if (location)
        FireEvent("on_level_run", location);
}

void cIslandMap::OnLocationClick(cGameObject* sender)
{
    m_clickedLocation = sender;
    OpenLocation();
}

void cIslandMap::OpenLocation()
{
    cGameObject* location = m_clickedLocation;
    // Taken out before anything else runs, so that one click opens one location at most.
    m_clickedLocation = nullptr;
    if (!location)
        return;
    // A quest can take over the start; nothing of the run has been stored by then, so the map
    // stays as it is.
    if (cQuestManager* quests = cQuestManager::Get(); quests && quests->CallOnLevelStart(location->GetName()))
        return;
    // Without its scene the level cannot start: zooming would leave the player on a black screen.
    if (!cSceneResource::TypeRegistry().Find(location->GetName())) {
        LOG_ERROR("The location \"%s\" has no scene: it does not start and the map stays",
                  location->GetName().c_str());
        cMessageBoxes::ShowOkByTextIds("location_missing_title", "location_missing_text");
        return;
    }
    const cLevelInfo* record = m_records.Find(location->GetName());
    // This only stores what is to happen. Update starts the zoom once the panel is gone, and
    // IsDisappearFinished uses the run name later.
    m_runName = location->GetName();
    // A location on island 2 plays "zoom_2"; one without a record plays "zoom_0".
    m_zoomName = "zoom_" + std::to_string(record ? record->island : 0);
    m_playZoom = true;
    if (cGlobalPanel* panel = Panel())
        panel->Hide();
    if (m_hints)
        m_hints->HideHint();
    if (cQuestManager* quests = cQuestManager::Get())
        quests->HideAllForms();
    // The map stays disabled through the zoom, until the next Show enables it.
    SetEnabled(false);
}

void cIslandMap::OnBuyRouteClick(cGameObject* button)
{
    // The length test keeps substr(4) within the name: "buy_route_2" gives "route_2".
    if (!button || button->GetName().size() < 4)
        return;
    cGameObject* route = FindLocationOrRoute(button->GetName().substr(4));
    if (!route)
        return;
    FireEvent("on_buy_route", route);
    // Shows at once what the event's handlers may have changed in the progress.
    Refresh();
}

void cIslandMap::ClickLockedLocation()
{
    const cInputManager* input = cInputManager::Exists() ? cInputManager::Instance() : nullptr;
    if (!input || !input->GetMouse().WasPressed(0) || !m_shadow)
        return;
    cGameObject* catcher = nullptr;
    // Takes the first child under the mouse in child order, and only one that RefreshLocation left
    // both visible and enabled.
    for (cGameObject* child : m_shadow->GetChildren())
        if (child->IsEnabled() && child->IsVisible() &&
            child->Transform().CollisionShape().HitTest(child->GetLocalMouseRay())) {
            catcher = child;
            break;
        }
    cQuestManager* quests = cQuestManager::Get();
    if (!catcher || !quests || quests->IsInputBlocked())
        return;
    // The assistant names what the location still lacks, and points at the lab only when
    // the lab can give it.
    const cLevelInfo* record = m_records.Find(catcher->GetName());
    const cPlayerProgress* progress = cPlayerProgress::Current();
    const std::string missing = record && progress ? MissingCondition(*record, *progress) : std::string();
    // Also ends here when the record or the progress is not there, since neither can name a
    // reason.
    if (missing.empty())
        return;
    // With money lacking, the line's id ends in "\money".
    quests->ShowDialogLine("assistant", "common", "level_inaccesible\\" + missing);
    if (missing == kResearchMissing && catcher->GetName() != kNoArrowLocation)
        quests->ShowFormAtMarker("build_button_arrow", "research_lab");
}

bool cIslandMap::HandleInput()
{
    // Can run before the test below because it checks for blocked input itself.
    ClickLockedLocation();
    // Returning true here leaves out the base class, so the map's own handling does not run while
    // a quest blocks input.
    if (const cQuestManager* quests = cQuestManager::Get(); quests && quests->IsInputBlocked())
        return true;
    return cGameForm::HandleInput();
}

void cIslandMap::Update(float dt)
{
    cGameForm::Update(dt);
    // Hints stay off from the moment a location is opened until its zoom has ended.
    if (m_hints)
        m_hints->SetEnabled(m_zoomName.empty());
    const cGlobalPanel* panel = Panel();
    // The zoom waits here until the panel, told to hide in OpenLocation, is out of sight.
    if (m_zoomName.empty() || (panel && panel->IsVisible()))
        return;
    // The first pass only starts the zoom; later passes wait for its motion and animation to end.
    if (m_playZoom) {
        PlayBoth(*this, m_zoomName);
        m_playZoom = false;
    } else if (!IsPlayingEither(*this, m_zoomName)) {
        // Cleared before the map hides, so that the hiding is asked for only once.
        m_zoomName.clear();
        if (gameApplication)
            gameApplication->HideMap();
        else
            Hide();
    }
}

void cIslandMap::Show()
{
    if (cDialogManager* dialogs = cDialogManager::Get())
        dialogs->CloseAll();
    // The map is a stage of its own for what its quests may make.
    cScriptObjectAllowance::Restart();
    PlayBoth(*this, "start");
    cPlayerProgress* progress = cPlayerProgress::Current();
    // Runs before Refresh, which reads a research missing from the flags as open.
    if (const cBuildingCatalogue* catalogue = cBuildingCatalogue::Get(); progress && catalogue)
        LockUnlistedResearches(*progress, catalogue->Researches());
    Refresh();
    cGameForm::Show();
    // An earlier zoom that did not finish must not hide the map again, and OpenLocation may have
    // left it disabled.
    m_zoomName.clear();
    SetEnabled(true);
    // Keeps the map invisible until the shade covers the screen; IsAppearFinished makes it opaque
    // again.
    if (TransitionState() == STATE_APPEARING)
        Transform().SetLocalColor(cColor(0, 0, 0, 0));
}

void cIslandMap::Hide()
{
    if (cDialogManager* dialogs = cDialogManager::Get())
        dialogs->CloseAll();
    cGameForm::Hide();
    if (cQuestManager* quests = cQuestManager::Get())
        quests->HideAllForms();
}

void cIslandMap::SelectState(uint32_t state)
{
    cGameForm::SelectState(state);
    // The shade starts to cover the screen as the map begins to go, and IsDisappearFinished waits
    // for it.
    if (state == STATE_DISAPPEARING)
        if (cGameForm* shade = TransitionForm())
            shade->Show();
}

bool cIslandMap::IsAppearFinished(float dt)
{
    // While the shade is still closing, the map is held transparent and its own appearing does not
    // advance.
    if (TransitionState() == STATE_APPEARING) {
        Transform().SetLocalColor(cColor(0, 0, 0, 0));
        return false;
    }
    // The working state is only reported by an existing shade, so the pointer is not null here.
    if (TransitionState() == STATE_WORKING)
        TransitionForm()->Hide();
    if (!cGameForm::IsAppearFinished(dt))
        return false;
    Transform().SetLocalColor(cColor(1, 1, 1, 1));
    // The panel returns only after the map has fully appeared.
    if (cGlobalPanel* panel = Panel())
        panel->Show();
    return true;
}

bool cIslandMap::IsDisappearFinished(float dt)
{
    // The level must not start before the shade has finished appearing and the map's own
    // disappearing is over.
    if (TransitionState() == STATE_APPEARING || !cGameForm::IsDisappearFinished(dt))
        return false;
    if (!m_runName.empty()) {
        // The name is taken out before the event fires, so that a handler showing the map again,
        // or a later call here, cannot start the level a second time. The clear is needed because
        // a moved-from string has no defined content.
        const std::string name = std::move(m_runName);
        m_runName.clear();
        RaiseLevelRun(FindLocation(name));
        // A location that did not start shows the map again: it stays, and hides the shade
        // as it appears.
        if (GetState() != STATE_DISAPPEARING)
            return false;
    }
    if (cGameForm* shade = TransitionForm())
        shade->Hide();
    return true;
}

void cIslandMap::RunLevelCommand(cScriptArgs* args)
{
    cGameObject* location = FindLocationOrRoute(StringArgument(args));
    // An unknown name uses up no allowance; RaiseLevelRun then ignores the null. The command fires
    // the event directly, without the zoom of a click.
    if (location && !cScriptObjectAllowance::Take(*args, eScriptObject::Level))
        return;
    RaiseLevelRun(location);
}

void cIslandMap::ApplyBonusCommand(cScriptArgs* args)
{
    cPlayerProgress* progress = cPlayerProgress::Current();
    const std::string name = StringArgument(args);
    if (!progress)
        return;
    auto& applied = progress->appliedBonuses;
    // A name is kept at most once, so applying it again changes nothing.
    if (std::find(applied.begin(), applied.end(), name) != applied.end())
        return;
    applied.push_back(name);
    Refresh();
}

void cIslandMap::RemoveBonusCommand(cScriptArgs* args)
{
    cPlayerProgress* progress = cPlayerProgress::Current();
    const std::string name = StringArgument(args);
    if (!progress)
        return;
    auto& applied = progress->appliedBonuses;
    const auto found = std::find(applied.begin(), applied.end(), name);
    if (found == applied.end())
        return;
    // Removing one entry is enough, since ApplyBonusCommand does not add a name twice.
    applied.erase(found);
    Refresh();
}
