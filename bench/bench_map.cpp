// The island map of a late game: 60 locations on 12 islands behind 12 sea routes, each
// location with its cups, its glow, its goals popup and its description.
// map_refresh: the map's Refresh with 40 locations finished and 80 unlock flags set, against
// the same rules on plain arrays writing the same flags through pointers the yardstick holds;
// both digest every flag written and the two totals.
// map_build: the map built from its compiled scene and its 61 descriptions, against the same
// scenes loaded into plain objects and the same files parsed; both digest the records' values.
// Every resource comes from a file in a temporary folder, so each build reads them afresh.
#include "BenchTiming.h"
#include "core/StringHelpers.h"
#include "framework/ObjectFactory.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "screens/IslandMap.h"
#include "screens/LevelButton.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"
#include "support/IslandMapScenes.h"
#include "xml/XmlDocument.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Locations count from 1 and fill the islands five at a time, so 60 of them need islands 0 to 11.
constexpr int kLocations = 60;
constexpr int kRoutes = 12;
constexpr int kCompleted = 40;
// RoutePrerequisite goes up to type 60 and indexes an array of this size, so the number must stay
// above 60.
constexpr int kTypes = 68; // with the routes, 80 unlock flags
constexpr int kBonuses = 6;
constexpr int kRefreshesPerRound = 500;
const int kRefreshRounds = BenchRounds(15);
const int kBuildRounds = BenchRounds(15);
// In the order of medals 1 to 4: medal m belongs to entry m - 1.
constexpr std::array<const char*, 4> kCupNames = {"passed", "bronze", "silver", "gold"};
constexpr const char* kLayoutPath = "zoom_parent/zoom_parent_scale";

std::string LocationName(int i)
{
    return "location" + std::to_string(i);
}
std::string TypeName(int t)
{
    return "type_" + std::to_string(t);
}
// Locations 1 to 5 give island 0, 6 to 10 give island 1 and 60 gives island 11. Island 0 needs no
// route; island n waits for route n.
int IslandOf(int location)
{
    return (location - 1) / 5;
}
// Seven open routes reach islands 0 to 7, which are locations 1 to 40, exactly the finished ones.
// Location 41 lies on island 8 behind the closed route 8.
bool IsRouteUnlocked(int route)
{
    return route <= 7;
}
// Multiples of three stay locked, so locations and buy buttons meet both outcomes of the type
// test.
bool IsTypeUnlocked(int type)
{
    return type % 3 != 0;
}
int RoutePrerequisite(int route)
{
    return route * 5;
}
int RouteMoney(int route)
{
    return route * 100;
}
// Cycles through medals 1 to 4 for finished locations: location 3 has 4, location 4 has 1. Zero
// means not finished.
int MedalOf(int location)
{
    return location <= kCompleted ? location % 4 + 1 : 0;
}
int PeopleOf(int location)
{
    return location <= kCompleted ? location * 5 : 0;
}
// The building types a location asks to be unlocked; none on odd locations.
std::vector<int> TypesOf(int location)
{
    if (location % 2)
        return {};
    return {location % kTypes, location * 7 % kTypes};
}
// The location's income by medal index 0 to 4.
std::array<int32_t, 5> IncomeTable(int location)
{
    return {0, location, 2 * location, 3 * location, 4 * location};
}
// Location names in byte order, the order of the map's records.
std::vector<int> LocationsInRecordOrder()
{
    std::vector<int> order;
    for (int i = 1; i <= kLocations; ++i)
        order.push_back(i);
    // The names have no leading zeros, so location10 comes before location2. Visiting the
    // locations by number would digest equal records in another order.
    std::sort(order.begin(), order.end(), [](int a, int b) { return LocationName(a) < LocationName(b); });
    return order;
}

// Locations, routes, shadows and bonuses sit below zoom_parent/zoom_parent_scale, while the buy
// buttons hang directly from the root. HoldObjects looks them up by these paths. The cups and the
// sfx child it also expects are absent here, because the map attaches them from scenes of their
// own.
std::string MapXml()
{
    std::string xml = R"(<resource type="scene_resource" name="map"><object name="zoom_parent">)"
                      R"(<object name="zoom_parent_scale">)";
    for (int i = 1; i <= kLocations; ++i)
        xml += "<level_button name=\"" + LocationName(i) + "\" hint=\"goals\" check1=\"money," + std::to_string(i * 40) +
               "\" check2=\"building, " + TypeName(i % kTypes) +
               "\"><object name=\"route\"><object name=\"available\"/><object name=\"complete\"/></object>"
               "</level_button>";
    for (int r = 1; r <= kRoutes; ++r)
        xml += "<object name=\"route_" + std::to_string(r) + "\"/>";
    xml += "<object name=\"shadow\">";
    for (int i = 1; i <= kLocations; ++i)
        xml += "<object name=\"" + LocationName(i) + "\"/>";
    xml += "</object><object name=\"bonus\">";
    for (int b = 0; b < kBonuses; ++b)
        xml += "<object name=\"bonus_" + std::to_string(b) + "\"/>";
    xml += "</object></object></object>";
    for (int r = 1; r <= kRoutes; ++r)
        xml += "<button name=\"buy_route_" + std::to_string(r) + "\"/>";
    return xml + "</resource>";
}

// One element per location, named after it. The gold value, i + 3, is the one both sides of
// map_build digest as research points.
std::string LevelsDescXml()
{
    std::string xml = "<levels><locations_desc>";
    for (int i = 1; i <= kLocations; ++i)
        xml += std::string("<").append(LocationName(i)) + " common=\"" + std::to_string(i) + "\" bronze=\"" +
               std::to_string(i + 1) + "\" silver=\"" + std::to_string(i + 2) + "\" gold=\"" + std::to_string(i + 3) +
               "\"/>";
    return xml + "</locations_desc></levels>";
}

// The thresholds i * 40, i * 20 and i * 5 and the demand for the previous location are repeated in
// cPlainMap, so a change here needs the same change there. Location 1 has no previous location and
// gets no level attribute.
std::string LocationXml(int i)
{
    const std::array<int32_t, 5> income = IncomeTable(i);
    std::string xml = "<level><settings none_money=\"" + std::to_string(income[1]) + "\" bronze_money=\"" +
                      std::to_string(income[2]) + "\" silver_money=\"" + std::to_string(income[3]) +
                      "\" gold_money=\"" + std::to_string(income[4]) + "\"/><availability island=\"" +
                      std::to_string(IslandOf(i)) + "\" money=\"" + std::to_string(i * 40) + "\" tourist=\"" +
                      std::to_string(i * 20) + "\" income=\"" + std::to_string(i * 5) + "\"";
    if (i > 1)
        xml += " level=\"" + std::to_string(i - 1) + "\"";
    xml += "/><available_building_types>";
    for (int type : TypesOf(i))
        xml += "<building name=\"" + TypeName(type) + "\"/>";
    return xml + "</available_building_types></level>";
}

// Gives each route its price and the type it waits for: route 8 costs 800 and needs type_40. The
// plain map applies the same two helpers to its buy buttons.
std::string CatalogueXml()
{
    std::string xml = "<catalogue><building_config/><researches>";
    for (int r = 1; r <= kRoutes; ++r)
        xml += "<research building=\"route_" + std::to_string(r) + "\" money_fast=\"" +
               std::to_string(RouteMoney(r)) + "\" building_0=\"" + TypeName(RoutePrerequisite(r)) + "\"/>";
    return xml + "</researches></catalogue>";
}

bool WriteFile(const fs::path& path, const void* bytes, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(bytes), std::streamsize(size));
    return static_cast<bool>(out);
}

// The resources the map reads, each registered from its own file.
class cMapFiles
{
public:
    // Called once, before anything looks up a resource. After the first failure the && chain
    // writes nothing more; what was made so far is cleaned up by the destructor.
    bool Write()
    {
        // A modifiable array, because mkdtemp writes the unique name over the six X characters.
        char pattern[] = "/tmp/bench_map_XXXXXX";
        if (!::mkdtemp(pattern))
            return false;
        m_folder = pattern;
        bool written = AddScene(MapXml()) && AddScene(IslandMapGoalsSceneXml(TypeName(2), TypeName(4)));
        for (const char* scene : kIslandMapSideScenes)
            written = written && AddScene(scene);
        written = written && AddXml("levels_desc", LevelsDescXml()) && AddXml("building_config", CatalogueXml());
        for (int i = 1; i <= kLocations; ++i)
            written = written && AddXml(LocationName(i), LocationXml(i));
        return written;
    }
    ~cMapFiles()
    {
        // Unregistered while the objects still exist; the vector frees them only after this body
        // has run.
        for (auto& resource : m_resources)
            resource->Unregister();
        if (!m_folder.empty())
            fs::remove_all(m_folder);
    }
    fs::path PathOf(const std::string& name) const { return m_folder / (name + ".xml"); }

private:
    // Compiles the XML into a temporary scene, stores its binary form and registers a second,
    // empty resource that points at the file. Later loads thus read the stored form and not the
    // XML.
    bool AddScene(const std::string& xml)
    {
        XmlDocument document;
        if (!document.Parse(xml.data(), xml.size()))
            return false;
        const std::string name = GetXmlAttribute(&document.GetRoot(), "name");
        cSceneResource compiled(name, cResourceSource());
        compiled.LoadFromXml(&document.GetRoot());
        cMemoryStream stored;
        const fs::path path = m_folder / (name + ".scene");
        if (!compiled.WriteData(stored) || !WriteFile(path, stored.Data(), stored.Size()))
            return false;
        Add(std::make_unique<cSceneResource>(name, cResourceSource(cCountedRef<cStream>(), path, "", false)));
        return true;
    }
    // The file is placed where PathOf finds it, because the yardstick opens and parses the same
    // files by that path.
    bool AddXml(const std::string& name, const std::string& text)
    {
        const fs::path path = PathOf(name);
        if (!WriteFile(path, text.data(), text.size()))
            return false;
        Add(std::make_unique<cXmlResource>(name, cResourceSource(cCountedRef<cStream>(), path, "", false)));
        return true;
    }
    // Moving the pointer into the vector, or the vector growing, does not move the resource
    // itself, so the registered object keeps its address.
    void Add(std::unique_ptr<cResource> resource)
    {
        resource->Register();
        m_resources.push_back(std::move(resource));
    }

    fs::path m_folder;
    std::vector<std::unique_ptr<cResource>> m_resources;
};

// Builds the same state the plain map computes from the helpers. Bonuses 0, 2 and 4 are applied,
// which cPlainMap repeats as b % 2 == 0.
void FillProgress(cPlayerProgress& progress)
{
    for (int i = 1; i <= kCompleted; ++i)
        progress.completedLocations[LocationName(i)] = {MedalOf(i), PeopleOf(i)};
    for (int r = 1; r <= kRoutes; ++r)
        progress.unlockFlags["route_" + std::to_string(r)] = IsRouteUnlocked(r);
    for (int t = 0; t < kTypes; ++t)
        progress.unlockFlags[TypeName(t)] = IsTypeUnlocked(t);
    for (int b = 0; b < kBonuses; b += 2)
        progress.appliedBonuses.push_back("bonus_" + std::to_string(b));
    // Enough for locations up to 37, which needs 1480, but not for 38, which needs 1520.
    progress.wealth = 1500;
}

// What a refresh writes, read from the objects both sides share.
struct sMapObjects
{
    std::vector<cLevelButton*> locations; // by number
    std::vector<cGameObject*> catchers, sfx, route, available, complete;
    std::vector<std::array<cGameObject*, 4>> cups;
    std::vector<cGameObject*> routes, buyButtons, bonuses;
};

// Collects the pointers first and looks for nulls at the end. Success means that no list holds a
// null, which is why the digest and the plain map use the entries without testing them. After a
// failure the lists are only partly filled.
bool HoldObjects(cIslandMap& map, sMapObjects& held)
{
    cGameObject* scale = map.FindByPath(kLayoutPath);
    if (!scale)
        return false;
    for (int i = 1; i <= kLocations; ++i) {
        const std::string name = LocationName(i);
        auto* location = dynamic_cast<cLevelButton*>(scale->FindChild(name));
        if (!location)
            return false;
        held.locations.push_back(location);
        held.catchers.push_back(scale->FindByPath("shadow/" + name));
        held.sfx.push_back(location->FindChild("sfx"));
        held.route.push_back(location->FindChild("route"));
        held.available.push_back(location->FindByPath("route/available"));
        held.complete.push_back(location->FindByPath("route/complete"));
        std::array<cGameObject*, 4> cups{};
        for (size_t c = 0; c < cups.size(); ++c)
            cups[c] = location->FindByPath(std::string("cups/") + kCupNames[c]);
        held.cups.push_back(cups);
    }
    for (int r = 1; r <= kRoutes; ++r) {
        const std::string name = "route_" + std::to_string(r);
        held.routes.push_back(scale->FindChild(name));
        held.buyButtons.push_back(map.FindChild("buy_" + name));
    }
    for (int b = 0; b < kBonuses; ++b)
        held.bonuses.push_back(scale->FindByPath("bonus/bonus_" + std::to_string(b)));
    const auto isMissing = [](const std::vector<cGameObject*>& list) {
        return std::find(list.begin(), list.end(), nullptr) != list.end();
    };
    for (const auto* list : {&held.catchers, &held.sfx, &held.route, &held.available, &held.complete, &held.routes,
                             &held.buyButtons, &held.bonuses})
        if (isMissing(*list))
            return false;
    for (const auto& cups : held.cups)
        if (std::find(cups.begin(), cups.end(), nullptr) != cups.end())
            return false;
    return true;
}

// Visible counts 2 and enabled counts 1, so the four combinations give 0 to 3.
uint64_t DigestObject(uint64_t digest, const cGameObject* object)
{
    return BenchDigest(digest, uint64_t(object->IsVisible()) * 2 + uint64_t(object->IsEnabled()));
}

// Used by both sides on the same objects, in a fixed order. Only the two totals come from
// different places: the real progress for the map, a temporary one for the plain map.
uint64_t DigestRefresh(const sMapObjects& held, const cPlayerProgress& progress)
{
    uint64_t digest = kBenchDigestStart;
    for (size_t i = 0; i < held.locations.size(); ++i) {
        digest = BenchDigest(DigestObject(digest, held.locations[i]), held.locations[i]->IsPassed());
        for (const cGameObject* object : {held.catchers[i], held.sfx[i], held.route[i], held.available[i],
                                          held.complete[i]})
            digest = DigestObject(digest, object);
        for (const cGameObject* cup : held.cups[i])
            digest = DigestObject(digest, cup);
    }
    for (const auto* list : {&held.routes, &held.buyButtons, &held.bonuses})
        for (const cGameObject* object : *list)
            digest = DigestObject(digest, object);
    return BenchDigest(BenchDigest(digest, uint64_t(progress.income)), uint64_t(progress.peopleTotal));
}

// The refresh's rules on plain arrays: flags and medals by index, objects through held pointers.
class cPlainMap
{
public:
    // Copies medals, people and flags once, so later changes to the progress do not reach it. The
    // held objects are kept by reference and must outlive this object.
    explicit cPlainMap(const sMapObjects& held) : m_held(held)
    {
        for (int i = 1; i <= kLocations; ++i) {
            m_medal[i] = MedalOf(i);
            m_peopleOf[i] = PeopleOf(i);
        }
        for (int r = 1; r <= kRoutes; ++r)
            m_routeUnlocked[r] = IsRouteUnlocked(r);
        for (int t = 0; t < kTypes; ++t)
            m_typeUnlocked[t] = IsTypeUnlocked(t);
    }

    void Refresh(int32_t wealth)
    {
        m_income = 0;
        m_people = 0;
        for (int b = 0; b < kBonuses; ++b)
            m_held.bonuses[b]->SetVisible(b % 2 == 0);
        // The totals first: every location's lock reads them whole.
        for (int i = 1; i <= kLocations; ++i) {
            m_income += IncomeTable(i)[size_t(m_medal[i])];
            m_people += m_peopleOf[i];
        }
        for (int i = 1; i <= kLocations; ++i)
            RefreshLocation(i, wealth);
        for (int r = 1; r <= kRoutes; ++r) {
            const bool open = m_routeUnlocked[r];
            m_held.routes[r - 1]->SetVisible(open);
            cGameObject* button = m_held.buyButtons[r - 1];
            button->SetVisible(!open);
            // Left untouched while the route is open, so the flag keeps its former value, which
            // the digest still reads. With 1500 to spend, route 8 costs 800 and its type 40 is
            // unlocked, so its button is enabled; route 9 waits for type 45 and stays disabled.
            if (!open)
                button->SetEnabled(m_typeUnlocked[RoutePrerequisite(r)] && RouteMoney(r) <= wealth);
        }
    }
    int32_t Income() const { return m_income; }
    int32_t People() const { return m_people; }

private:
    // The previous location must be finished and the island's route open. Location 41 follows a
    // finished one but stays hidden behind route 8. For location 1 the test stops before reading
    // the unused entry 0.
    bool IsRevealed(int i) const
    {
        const int island = IslandOf(i);
        return (i == 1 || m_medal[i - 1] > 0) && (island == 0 || m_routeUnlocked[island]);
    }
    void RefreshLocation(int i, int32_t wealth)
    {
        const size_t at = size_t(i - 1);
        bool typesUnlocked = true;
        for (int type : TypesOf(i))
            typesUnlocked = typesUnlocked && m_typeUnlocked[type];
        const bool revealed = IsRevealed(i);
        // The income totals 2040 and the people 4100, far above what location 60 asks for, so
        // wealth and types decide among the revealed ones: 10 is available, 6 fails on its type
        // and 38 on its price.
        const bool available = typesUnlocked && revealed && i * 40 <= wealth && i * 20 <= m_people && i * 5 <= m_income;
        cLevelButton* location = m_held.locations[at];
        location->SetEnabled(available);
        m_held.catchers[at]->SetVisible(revealed);
        m_held.catchers[at]->SetEnabled(!available);
        const int medal = m_medal[i];
        // At most one cup shows: medal 3 shows entry 2, silver, and medal 0 compares with -1 and
        // shows none.
        for (size_t c = 0; c < 4; ++c)
            m_held.cups[at][c]->SetVisible(int(c) == medal - 1);
        m_held.sfx[at]->SetVisible(revealed && medal <= 0);
        location->SetPassed(medal > 0);
        m_held.route[at]->SetVisible(revealed);
        // For a hidden location the two parts keep their former state, and only their parent, the
        // route object, is hidden. Setting them anyway could change flags that the digest reads.
        if (revealed) {
            m_held.available[at]->SetVisible(medal <= 0);
            m_held.complete[at]->SetVisible(medal > 0);
        }
    }
    // Arrays for locations and routes have one entry more than needed so that they can be indexed
    // by number from 1; types count from 0.
    const sMapObjects& m_held;
    std::array<int, kLocations + 1> m_medal{};
    std::array<int, kLocations + 1> m_peopleOf{};
    std::array<bool, kRoutes + 1> m_routeUnlocked{};
    std::array<bool, kTypes> m_typeUnlocked{};
    int32_t m_income = 0;
    int32_t m_people = 0;
};

// Both sides write to the same objects, so each takes its digest before it returns, ahead of the
// other overwriting the flags. One digest follows 500 refreshes, which keeps its share of the time
// small.
bool CompareRefresh(cIslandMap& map, const sMapObjects& held, cPlayerProgress& progress)
{
    cPlainMap plain(held);
    cBenchComparison comparison("map_refresh");
    for (int round = 0; comparison.WantsRound(kRefreshRounds); ++round)
        comparison.Round(
            [&] {
                for (int i = 0; i < kRefreshesPerRound; ++i)
                    map.Refresh();
                return BenchResult(DigestRefresh(held, progress));
            },
            [&] {
                for (int i = 0; i < kRefreshesPerRound; ++i)
                    plain.Refresh(progress.wealth);
                // Carries just the two totals into DigestRefresh; its other values are not read
                // there.
                cPlayerProgress totals;
                totals.income = plain.Income();
                totals.peopleTotal = plain.People();
                return BenchResult(DigestRefresh(held, totals));
            });
    std::printf("%d locations, %d routes, %d finished, %zu unlock flags, %d refreshes a round\n", kLocations,
                kRoutes, kCompleted, progress.unlockFlags.size(), kRefreshesPerRound);
    // Turns the seconds of a round into microseconds for one refresh: 1e6 / 500 = 2000, so 0.005
    // seconds become 10.
    return comparison.Report("us per refresh", 1e6 / kRefreshesPerRound);
}

uint64_t DigestRecord(uint64_t digest, int32_t island, int32_t money, int32_t income, int32_t research)
{
    for (int32_t value : {island, money, income, research})
        digest = BenchDigest(digest, uint64_t(uint32_t(value)));
    return digest;
}

// Builds, digests and deletes the map inside the measured call; the yardstick also deletes its
// tree there. The records come in name order, which LocationsInRecordOrder reproduces for the
// other side.
BenchResult BuildOurs()
{
    auto* map = new cIslandMap("map", nullptr);
    uint64_t digest = BenchDigest(BenchDigest(kBenchDigestStart, map->Locations().size()), map->Routes().size());
    for (const auto& [name, record] : map->Records().Records())
        digest = DigestRecord(digest, record.island, record.requiredMoney, record.IncomeFor(cLevelInfo::RESULT_GOLD),
                              record.ResearchPointsFor(cLevelInfo::RESULT_GOLD));
    delete map;
    return digest;
}

// A null element or a missing attribute gives 0, so the result of a FindChild can be passed in
// untested.
int32_t IntAttribute(const XmlNode* element, std::string_view name)
{
    const XmlNode* attribute = element ? element->FindAttribute(name) : nullptr;
    return attribute ? StringToInt(attribute->GetValue()) : 0;
}

// Null stands for a missing, empty or unparsable file alike.
std::unique_ptr<XmlDocument> ParseFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto document = std::make_unique<XmlDocument>();
    if (text.empty() || !document->Parse(text.data(), text.size()))
        return nullptr;
    return document;
}

// The same scenes loaded into plain objects and the same files parsed, held until the end.
BenchResult BuildYardstick(const cMapFiles& files)
{
    auto* root = new cGameObject("map", nullptr);
    if (!LoadSceneInto(*root, "map")) {
        delete root;
        return {};
    }
    cGameObject* scale = root->FindByPath(kLayoutPath);
    std::vector<cGameObject*> locations, routes;
    if (scale) {
        scale->FindNumberedChildren(locations, "location", 1);
        scale->FindNumberedChildren(routes, "route_", 1);
    }
    // These handles live until the function returns, so the two scenes stay held across the 60
    // locations that use them.
    cSceneResourceHandle cup, sfx;
    cup.SetByName("cup");
    sfx.SetByName("level_sfx");
    // The new objects are handed to a parent and deleted with root. Cups and sfx go below their
    // location, goals and bubbles directly below root, which makes 60 of each of the first three
    // and 12 bubbles.
    for (cGameObject* location : locations) {
        LoadSceneInto(*new cGameObject("cups", location), "cup");
        LoadSceneInto(*new cGameObject("sfx", location), "level_sfx");
        LoadSceneInto(*new cGameObject("goals", root), "goals");
    }
    for (size_t r = 0; r < routes.size(); ++r)
        LoadSceneInto(*new cGameObject("bubble", root), "route_bubble");

    uint64_t digest = BenchDigest(BenchDigest(kBenchDigestStart, locations.size()), routes.size());
    const std::unique_ptr<XmlDocument> levels = ParseFile(files.PathOf("levels_desc"));
    std::vector<std::unique_ptr<XmlDocument>> held;
    const XmlNode* table = levels ? levels->GetRoot().FindChild("locations_desc") : nullptr;
    for (int i : LocationsInRecordOrder()) {
        held.push_back(ParseFile(files.PathOf(LocationName(i))));
        // A missing table or an unreadable file ends the round with an empty result, after the
        // tree has been freed.
        if (!held.back() || !table) {
            delete root;
            return {};
        }
        const XmlNode& level = held.back()->GetRoot();
        const XmlNode* availability = level.FindChild("availability");
        // Location 7 gives island 1, money 280, gold income 28 and 10 research points, in the
        // order BuildOurs passes its record's values.
        digest = DigestRecord(digest, IntAttribute(availability, "island"), IntAttribute(availability, "money"),
                              IntAttribute(level.FindChild("settings"), "gold_money"),
                              IntAttribute(table->FindChild(LocationName(i)), "gold"));
    }
    delete root;
    return digest;
}

bool CompareBuild(const cMapFiles& files)
{
    cBenchComparison comparison("map_build");
    for (int round = 0; comparison.WantsRound(kBuildRounds); ++round)
        comparison.Round([&] { return BuildOurs(); }, [&] { return BuildYardstick(files); });
    std::printf("%d location records, %d routes built a round\n", kLocations, kRoutes);
    return comparison.Report();
}

} // namespace

int main()
{
    // Declared before the other locals, so it is destroyed after them and the registered resources
    // outlast the progress. This holds for the early returns too.
    cMapFiles files;
    if (!files.Write()) {
        std::fprintf(stderr, "the map's files cannot be written\n");
        return 1;
    }
    auto* scene = new cSceneManager(sSceneSetup{false});
    // The map scene contains level_button elements, so their class must be known before the first
    // map is built.
    scene->Factory().Register("level_button", &CreateObjectOf<cLevelButton>);
    cBuildingCatalogue::Instance();
    cPlayerProgress progress;
    FillProgress(progress);
    // The map's constructor and Refresh receive no progress as an argument, so the filled one has
    // to be current before the map exists.
    progress.MakeCurrent();

    auto* map = new cIslandMap("map", nullptr);
    sMapObjects held;
    if (!HoldObjects(*map, held)) {
        std::fprintf(stderr, "map_refresh: the map lacks some of its objects\n");
        return 1;
    }
    const bool refreshCompared = CompareRefresh(*map, held, progress);
    // Only now, since held points into this map; the build rounds make maps of their own.
    delete map;
    const bool buildCompared = CompareBuild(files);
    // Both comparisons have already run at this point, so a failed refresh comparison does not
    // keep the build comparison from being reported.
    return refreshCompared && buildCompared ? 0 : 1;
}
