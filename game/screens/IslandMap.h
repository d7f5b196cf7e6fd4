// The level-selection screen between levels: islands with their locations, the sea
// routes between them, the medal won on every location and the story objects scripts
// switch. A click on an available location zooms onto its island, lets the map go and
// raises "on_level_run" with the location; a "buy_" button raises "on_buy_route" with its
// route. Every refresh rebuilds the player's income per period and tourist total from the
// medals. Built on the loading thread; everything else on the main thread.
#pragma once

#include "framework/GameForm.h"
#include "resource/ResourceHandle.h"
#include "resource/XmlResource.h"
#include "sim/LevelInfo.h"
#include "sim/ProgressEntries.h"

#include <array>
#include <string>
#include <vector>

class cHintController;
class cLevelButton;
class cPlayerProgress;
class cScriptArgs;

class cIslandMap : public cGameForm
{
public:
    static constexpr const char* kScene = "map";

    // Loads the scene "map" and the records of its locations; queued under the parent
    // when one is given. Registers "run_level", "apply_bonus" and "remove_bonus".
    cIslandMap(const std::string& name, cGameObject* parent);
    ~cIslandMap() override;

    // Marks, visibility, enabled states and the two progress totals, all from the
    // current record; only the bonus objects' hide animations carry over.
    void Refresh();
    // The object's children join the bonus objects.
    void SetBonusButton(cGameObject* object);
    // Fills the record of the location from "levels_desc" and its own description.
    void LoadLocations(const std::string& name);

    cLevelInfoMap& Records() { return m_records; }
    const std::vector<cGameObject*>& Locations() const { return m_locations; }
    const std::vector<cGameObject*>& Routes() const { return m_routes; }
    cHintController* Hints() const { return m_hints; }

    // The rules on a record against a progress record.
    static bool IsLocationRevealed(const cLevelInfo& record, const cPlayerProgress& progress);
    static bool IsLocationAvailable(const cLevelInfo& record, const cPlayerProgress& progress);
    // Whether the location the record asks to finish first (when any) has a medal.
    static bool IsRequiredLevelDone(const cLevelInfo& record, const cPlayerProgress& progress);
    // The amounts a location asks for, met at equality: the one rule of the lock, the
    // goals popup's check marks and the assistant's word.
    enum eAmount
    {
        AMOUNT_MONEY,
        AMOUNT_TOURISTS,
        AMOUNT_INCOME,
    };
    static bool IsAmountMet(const cLevelInfo& record, const cPlayerProgress& progress, eAmount amount);
    // What a revealed location still lacks, the first of: a building type the lab has not
    // opened ("research"), "money", "tourists", "income"; empty when it lacks nothing.
    static std::string MissingCondition(const cLevelInfo& record, const cPlayerProgress& progress);
    // Whether the object's location has a record on an island the player can reach.
    bool IsIslandOpen(const cGameObject* location) const;

    // Handlers: a location's and a route button's "on_click".
    void OnLocationClick(cGameObject* sender);
    void OnBuyRouteClick(cGameObject* button);

    bool HandleInput() override;
    void Update(float dt) override;
    void Show() override;
    void Hide() override;
    void SelectState(uint32_t state) override;
    bool IsAppearFinished(float dt) override;
    bool IsDisappearFinished(float dt) override;

private:
    // What Refresh writes for one record's location, found once after the records change.
    struct LocationView
    {
        const std::string* key = nullptr;
        const cLevelInfo* record = nullptr;
        cGameObject* location = nullptr;
        cLevelButton* button = nullptr;
        cGameObject* catcher = nullptr;
        std::array<cGameObject*, 4> cups{};
        cGameObject* sfx = nullptr;
        cGameObject* route = nullptr;
        cGameObject* routeAvailable = nullptr;
        cGameObject* routeComplete = nullptr;
        int8_t hintEnabled = -1; // as last set; -1 before the first refresh
        // The view of the required level's record for the required level last seen; -1 when
        // that location has no view.
        int32_t requiredLevel = -1;
        int32_t requiredView = -1;
        const LocationResult* keyResult = nullptr; // the record's result under the key, as resolved
        std::vector<uint32_t> typeIndexes; // of the record's building types in m_flagNames
        int32_t island = 0;                // as last seen, with the index of its route's flag
        uint32_t islandRoute = 0;
    };

    void BuildFromScene();
    void BuildViews();
    void WatchRouteButton(cGameObject* route);
    void DecorateLocation(cGameObject* location);
    // Offers the clicked location to the quests, else starts zooming onto its island.
    void OpenLocation();
    void ClickLockedLocation();
    void RefreshBonuses(const cPlayerProgress& progress);
    // Adds the location's medal income and tourists to the record's totals.
    void AddToTotals(const LocationView& view, cPlayerProgress& progress) const;
    void RefreshLocation(LocationView& view, const cPlayerProgress& progress);
    void FindRequiredView(LocationView& view) const;
    // Find the entries the views read; kept until the map's version changes.
    void ResolveResults(const ResultMap& results);
    void ResolveFlags(const FlagMap& flags);
    bool IsResolvedFlagLocked(uint32_t index) const;
    uint32_t FlagIndex(const std::string& name) const;
    // The walked flag, unless the name it was gathered for has changed since.
    bool IsFlagLockedCached(uint32_t index, const std::string& name, const cPlayerProgress& progress) const;
    bool IsIslandOpenCached(const LocationView& view, const cPlayerProgress& progress) const;
    bool IsRequiredLevelDoneCached(LocationView& view, const cPlayerProgress& progress);
    bool AreTypesUnlockedCached(const LocationView& view, const cPlayerProgress& progress) const;
    void RefreshRoutes(const cPlayerProgress& progress);
    // A direct child of the form by that name, else a location or route of that name.
    cGameObject* FindLocationOrRoute(const std::string& name) const;
    cGameObject* FindLocation(const std::string& name) const;
    void RaiseLevelRun(cGameObject* location);
    void RunLevelCommand(cScriptArgs* args);
    void ApplyBonusCommand(cScriptArgs* args);
    void RemoveBonusCommand(cScriptArgs* args);
    void SetOpaque(bool opaque);

    std::vector<cGameObject*> m_bonuses;
    std::vector<cGameObject*> m_locations;
    std::vector<cGameObject*> m_routes;
    std::vector<cGameObject*> m_routeButtons; // by route; null for a route without one
    std::vector<LocationView> m_views;
    // Every unlock flag a refresh reads (building types, routes), in byte order, and
    // each one's entry in the record's flags (null when not listed).
    std::vector<std::string> m_flagNames;
    std::vector<const bool*> m_flagValues;
    // The versions of the record's maps the held entries were found in; 0 for none.
    uint64_t m_resultsVersion = 0;
    uint64_t m_flagsVersion = 0;
    std::vector<uint32_t> m_routeFlags; // by route
    // By route: the flags of its research's prerequisites, as the catalogue had them.
    std::vector<std::vector<uint32_t>> m_routeNeeds;
    size_t m_viewedRecords = 0;
    bool m_viewsBuilt = false;
    cGameObject* m_zoomScale = nullptr;
    cGameObject* m_shadow = nullptr;
    cLevelInfoMap m_records;
    cResourceHandleOf<cXmlResource> m_levelsDesc;
    cHintController* m_hints = nullptr;
    std::string m_runName;
    std::string m_zoomName;
    cGameObject* m_clickedLocation = nullptr;
    bool m_playZoom = false;
};
