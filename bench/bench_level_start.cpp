// Starting a level: constructing and showing a headless 128 x 128 level whose script's
// Initialize loads a description of 16,384 cells, 1,000 buildings and 500 events, against
// reading and parsing the same XML file and loading the same records into plain objects
// (cells, buildings with their owned parts, and merged events), measured in the same run.
#include "BenchTiming.h"
#include "framework/ObjectFactory.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "script/ScriptArgs.h"
#include "script/ScriptResource.h"
#include "script/ScriptServer.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/LevelEvent.h"
#include "sim/LevelSession.h"
#include "xml/XmlDocument.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Cells are numbered row by row, so index = row * kSide + column. The 4 x 4 blocks of the
// description need kSide to be a multiple of 4, and the field scene in main repeats the value as
// literal width and height, so all of them change together.
constexpr int kSide = 128;
// The blocks give 32 * 32 = 1024 places for a building, so this may not exceed 1024 at the present
// side without indices running past the last row.
constexpr int kBuildings = 1000;
constexpr int kEvents = 500;
const int kRounds = BenchRounds(9);

// Field object for the headless level, created by the factory from the scene's bench_level_field
// element. It sets its own bounds to 1280 x 1280, which is 10 units a cell, the same scale
// LoadPlain uses for a building's x and y.
class cBenchLevelField : public cGameObject
{
public:
    cBenchLevelField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {kSide * 10.0f, kSide * 10.0f, 0}));
    }
};

// The two footprints here must agree with kPlainTypes, otherwise the yardstick marks other cells
// as built on and the digests differ.
const char* const kBenchCatalogue = R"(<catalogue><building_config>
  <building name="hut" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="villa" size="2, 2" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config><cell_type_values>
  <cell_type_value cell_type="sand" value="10"/><cell_type_value cell_type="grass" value="5"/>
</cell_type_values></catalogue>)";

// The argument is the name under which main registers the layout resource, and the function called
// is the command bound to DescribeBenchLevel.
const char* const kBenchScript = R"(function Initialize() bench_describe("bench_layout") end)";

// Buildings on the top left 2 x 2 of every 4 x 4 block, huts and villas in turn; a road on
// every 32nd cell of the blocks' last rows, water on the right, sand, grass and unavailable
// cells between; events of 50 times, two kinds each.
std::string MakeDescription()
{
    std::string xml = R"(<level><settings money="5000" workers="6" materials="40" drown_probability="3"/>)";
    xml += R"(<available_building_types><building name="hut"/><building name="villa"/></available_building_types>)";
    xml += "<buildings>";
    for (int i = 0; i < kBuildings; ++i) {
        // Block row times four rows of cells, plus block column times four. For i = 33 this is 1 *
        // 4 * 128 + 1 * 4 = 516, the cell at row 4, column 4; being odd, i = 33 is a villa and
        // covers rows 4 and 5, columns 4 and 5.
        const int index = (i / (kSide / 4)) * 4 * kSide + (i % (kSide / 4)) * 4;
        xml += "<building index=\"" + std::to_string(index) + "\" type=\"" + (i % 2 ? "villa" : "hut") +
               "\" player_own=\"" + (i % 3 ? "True" : "False") + "\" cost=\"" + std::to_string(100 + i) + "\"/>";
    }
    xml += "</buildings><cells>";
    for (int index = 0; index < kSide * kSide; ++index) {
        const int column = index % kSide, row = index / kSide;
        xml += "<cell index=\"" + std::to_string(index) + "\"";
        // The order of the tests decides overlaps: the last eight columns are water whatever their
        // row, even under a building. Roads come next, in columns 2, 34, 66 and 98 of rows 3, 7,
        // 11 and so on. Those rows hold no building, so a road never competes with one.
        if (column >= kSide - 8)
            xml += " water=\"True\"";
        else if (row % 4 == 3 && column % 32 == 2)
            xml += " road=\"True\"";
        else if (row % 4 == 2)
            xml += column % 7 ? " sand=\"True\"" : " unavailable=\"True\"";
        else
            xml += " grass=\"True\" water=\"False\"";
        // Added to whatever the cell already has. It hits indices 0, 4001, 8002, 12003 and 16004,
        // so the expected number of work cells is five.
        if (index % 4001 == 0)
            xml += " work=\"True\"";
        xml += "/>";
    }
    xml += "</cells><events>";
    // 37 and 50 share no factor, so fifty consecutive events get fifty different times in a
    // shuffled order: i = 1 gives 370, i = 2 gives 240, i = 3 gives 110. Events 0, 50, 100 up to
    // 450 all fall on time 0. The loader therefore has both sorting and merging to do.
    for (int i = 0; i < kEvents; ++i)
        xml += "<event time=\"" + std::to_string(i * 37 % 50 * 10) + "\" duration=\"20\" type=\"" +
               (i % 2 ? "sale_by_type" : "building_sale") + "\" target=\"" + std::to_string(i) + "\"/>";
    return xml + "</events></level>";
}

// Reduces a text to one number before folding it in. std::hash gives equal results for equal
// contents only within one run of the program, so these digests can be compared between the two
// sides but not stored for a later run.
uint64_t DigestText(uint64_t digest, std::string_view text)
{
    return BenchDigest(digest, std::hash<std::string_view>()(text));
}

// What both sides produce, in one form.
struct sPlainCell
{
    bool available = true;
    bool water = false;
    int32_t kind = CellFree;
    int32_t index = -1;
    std::string cellType;
};
// A hand-written game's building: what ours holds for the start of a level (its type's name,
// footprint and place, costs, owner) with its two hint lists and its sale popup as parts it
// owns. Ours makes scene objects for these; a plain start would still make one object each.
struct sPlainHints
{
    std::string name;
    float delay = 0;
    std::vector<int32_t> watched;
};
struct sPlainPopup
{
    std::string name;
    int32_t anchor = 0;
    bool verticalFlip = true;
};
struct sPlainBuilding
{
    std::string type;
    // Right and bottom are exclusive: a villa at column 4, row 4 holds {4, 4, 6, 6}.
    CellRect cells;
    float x = 0;
    float y = 0;
    int32_t minCost = 1000;
    int32_t maxCost = 10000;
    bool owned = true;
    std::unique_ptr<sPlainHints> hints;
    std::unique_ptr<sPlainHints> supportHints;
    std::unique_ptr<sPlainPopup> sellPopup;
};
struct sPlainEvent
{
    float time = 0;
    float duration = 0;
    std::vector<std::string_view> targets;
};

// Packs the two flags into bits 0 and 1 and the kind from bit 2 upwards, so that they cannot
// overlap. The index is widened with its sign, so the -1 of a free cell becomes the same 64-bit
// value on both sides.
uint64_t DigestCell(uint64_t digest, bool available, bool water, int32_t kind, int32_t index, std::string_view type)
{
    digest = BenchDigest(digest, uint64_t(available) | uint64_t(water) << 1 | uint64_t(kind) << 2);
    return DigestText(BenchDigest(digest, uint64_t(int64_t(index))), type);
}
// A template because the two sides keep their targets in different containers; either element type
// converts to a string view. Times are scaled by 1000 before the cut to an integer, so fractions
// down to a thousandth still count.
template <class Targets>
uint64_t DigestEvent(uint64_t digest, float time, float duration, const Targets& targets)
{
    digest = BenchDigest(BenchDigest(digest, uint64_t(time * 1000)), uint64_t(duration * 1000));
    for (const auto& target : targets)
        digest = DigestText(digest, target);
    return digest;
}

// Folds in cells, buildings, events and the number of work cells, in that order. The end of
// LoadPlain must use the same order and the same packing, or equal levels would give different
// digests.
uint64_t DigestLevel(cLevel& level)
{
    uint64_t digest = kBenchDigestStart;
    for (const FieldCell& cell : level.GetField().Cells())
        digest = DigestCell(digest, cell.available, cell.water != 0, cell.kind, cell.index, cell.cellType);
    for (iFieldBuilding* placed : level.GetField().Buildings()) {
        // The cast's result is used directly, so the field may hold only buildings that are
        // cBuilding objects. The owner flag goes in bit 32, just above the 32 bits of the cost.
        const auto* building = dynamic_cast<cBuilding*>(placed);
        digest = BenchDigest(digest, uint64_t(building->IsPlayerOwn()) << 32 | uint32_t(building->MinCost()));
    }
    for (const cLevelEvent* event : level.PendingEvents())
        digest = DigestEvent(digest, event->period, event->duration, event->targets);
    return BenchDigest(digest, level.WorkCells().size());
}

// Reads in binary mode, so the bytes reach the parser unchanged. A file that cannot be opened
// gives an empty string.
std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A missing attribute reads as an empty view, which compares unequal to "True" and which ToInt
// turns into 0, so callers need no test of their own.
std::string_view Attribute(const XmlNode& element, std::string_view name)
{
    const XmlNode* attribute = element.FindAttribute(name);
    return attribute ? attribute->GetValue() : std::string_view();
}

// atoi needs a terminating zero, which a view does not promise, hence the copy. Text that does not
// begin with a number gives 0.
int32_t ToInt(std::string_view text)
{
    return std::atoi(std::string(text).c_str());
}

// Result of LoadPlain, supplied by the caller so that destroying it stays out of the timing. The
// settings are loaded like the rest but take no part in the digest.
struct sPlainLevel
{
    std::vector<sPlainCell> cells;
    std::vector<std::unique_ptr<sPlainBuilding>> buildings;
    std::vector<sPlainEvent> events;
    std::map<std::string, std::string> settings;
};

struct sPlainType
{
    std::string_view name;
    // One number serves both directions, since both footprints are square.
    int32_t size;
};
constexpr sPlainType kPlainTypes[] = {{"hut", 1}, {"villa", 2}};

// The yardstick: the same file parsed and its records loaded into plain objects, one
// allocated object per building with its parts, as a straightforward hand-written start of
// the level would make them. The level outlives the measured time, as ours does.
BenchResult LoadPlain(const std::string& path, sPlainLevel& level)
{
    const std::string bytes = ReadWhole(path);
    XmlDocument document;
    if (!document.Parse(bytes.data(), bytes.size()))
        return {};
    std::vector<sPlainCell>& cells = level.cells;
    // Sized before the sections are walked because buildings and cells write into it by index. The
    // indices in the file must lie between 0 and kSide * kSide - 1.
    cells.resize(size_t(kSide * kSide));
    std::vector<std::unique_ptr<sPlainBuilding>>& buildings = level.buildings;
    std::vector<sPlainEvent> events;
    std::map<std::string, std::string>& settings = level.settings;
    size_t workCells = 0;
    // Sections are handled in file order. Buildings come before cells in the description, so a
    // cell's kind already says whether a building stands on it when the road attribute is tested.
    for (const XmlNode* section = document.GetRoot().GetFirstChild(); section; section = section->GetNextSibling()) {
        if (section->GetName() == "settings")
            for (const XmlNode* a = section->GetFirstAttribute(); a; a = a->GetNextSibling())
                settings[std::string(a->GetName())] = a->GetValue();
        if (section->GetName() == "buildings")
            for (const XmlNode* e = section->GetFirstChild(); e; e = e->GetNextSibling()) {
                const int32_t index = ToInt(Attribute(*e, "index"));
                const std::string_view typeName = Attribute(*e, "type");
                const auto type = std::find_if(std::begin(kPlainTypes), std::end(kPlainTypes),
                                               [&](const sPlainType& t) { return t.name == typeName; });
                // A building of an unknown type is left out before anything is marked, so it takes
                // no number in the building list.
                if (type == std::end(kPlainTypes))
                    continue;
                auto building = std::make_unique<sPlainBuilding>();
                building->type = typeName;
                const int32_t column = index % kSide, row = index / kSide;
                building->cells = {column, row, column + type->size, row + type->size};
                // The centre of the footprint at 10 units a cell. A villa at column 4 gives (4 +
                // 1) * 10 = 50, a hut at column 0 gives 5.
                building->x = (float(column) + float(type->size) / 2) * 10;
                building->y = (float(row) + float(type->size) / 2) * 10;
                building->hints = std::make_unique<sPlainHints>(sPlainHints{"hints", 1.0f, {}});
                building->supportHints = std::make_unique<sPlainHints>(sPlainHints{"support_hints", 0.5f, {}});
                building->sellPopup = std::make_unique<sPlainPopup>(sPlainPopup{"sell_hint", 2, false});
                for (int32_t r = row; r < building->cells.bottom; ++r)
                    for (int32_t c = column; c < building->cells.right; ++c) {
                        sPlainCell& cell = cells[size_t(r * kSide + c)];
                        cell.kind = CellBuilding;
                        // The size before the push is the position this building is about to take.
                        // Marking the cells after the push would make the number one too high.
                        cell.index = int32_t(buildings.size());
                    }
                building->owned = Attribute(*e, "player_own") == "True";
                building->minCost = building->maxCost = ToInt(Attribute(*e, "cost"));
                buildings.push_back(std::move(building));
            }
        if (section->GetName() == "cells")
            for (const XmlNode* e = section->GetFirstChild(); e; e = e->GetNextSibling()) {
                sPlainCell& cell = cells[size_t(ToInt(Attribute(*e, "index")))];
                // Attributes take effect in the order they are written: a road is refused if the
                // cell is already water or built on. For sand and grass it is the attribute's name
                // that is stored, not its value.
                for (const XmlNode* a = e->GetFirstAttribute(); a; a = a->GetNextSibling()) {
                    const bool on = a->GetValue() == "True";
                    if (a->GetName() == "water")
                        cell.water = on;
                    else if (a->GetName() == "unavailable")
                        cell.available = !on;
                    else if (a->GetName() == "road" && on && cell.kind == CellFree && !cell.water) {
                        cell.kind = CellRoad;
                        // A placeholder: the real number is given in the pass over all cells at
                        // the end.
                        cell.index = 0;
                    } else if (a->GetName() == "work")
                        workCells += on;
                    else if (a->GetName() == "sand" || a->GetName() == "grass")
                        cell.cellType = a->GetName();
                }
            }
        if (section->GetName() == "events")
            for (const XmlNode* e = section->GetFirstChild(); e; e = e->GetNextSibling())
                events.push_back({float(ToInt(Attribute(*e, "time"))), float(ToInt(Attribute(*e, "duration"))),
                                  {Attribute(*e, "type"), Attribute(*e, "target")}});
    }
    // Stable, so events of equal time keep their file order and their targets are merged in that
    // order: 0, 50, 100 and so on for time 0.
    std::stable_sort(events.begin(), events.end(),
                     [](const sPlainEvent& a, const sPlainEvent& b) { return a.time < b.time; });
    // Merged by time and type (the first target names the type until merged).
    std::vector<sPlainEvent>& merged = level.events;
    // Maps a type to its record in merged, for the current time only. Clearing it when the time
    // changes makes the same type start a new record later.
    std::map<std::string_view, size_t> ofType;
    for (size_t i = 0; i < events.size(); ++i) {
        if (i > 0 && events[i - 1].time != events[i].time)
            ofType.clear();
        // merged.size() is the position the new record gets from the push below. The ten events of
        // time 0 share one type: the first creates the record and gives it its duration, the other
        // nine only add their targets.
        const auto [slot, isNew] = ofType.try_emplace(events[i].targets[0], merged.size());
        if (isNew)
            merged.push_back({events[i].time, events[i].duration, {}});
        merged[slot->second].targets.push_back(events[i].targets[1]);
    }
    uint64_t digest = kBenchDigestStart;
    // Roads keep their place in the road list.
    int32_t roads = 0;
    // Roads are numbered in cell order, so the one at row 3, column 2 (index 386) becomes 0 and
    // the one at column 34 becomes 1.
    for (sPlainCell& cell : cells) {
        if (cell.kind == CellRoad)
            cell.index = roads++;
        digest = DigestCell(digest, cell.available, cell.water, cell.kind, cell.index, cell.cellType);
    }
    for (const auto& building : buildings)
        digest = BenchDigest(digest, uint64_t(building->owned) << 32 | uint32_t(building->minCost));
    for (const sPlainEvent& event : merged)
        digest = DigestEvent(digest, event.time, event.duration, event.targets);
    return BenchDigest(digest, workCells);
}

// Script arguments are counted from 1. A level must be the shown one when the script calls this,
// as the description is loaded into it.
void DescribeBenchLevel(cScriptArgs* args)
{
    std::string name;
    args->GetString(1, name);
    cLevelSession::ShownLevel()->LoadXml(name);
}

// The scene is registered under the name on its root element. The caller owns the result; main
// keeps the scenes in a vector throughout its run.
std::unique_ptr<cSceneResource> RegisterScene(const std::string& xml)
{
    XmlDocument document;
    document.Parse(xml.data(), xml.size());
    auto scene = std::make_unique<cSceneResource>(GetXmlAttribute(&document.GetRoot(), "name"), cResourceSource());
    scene->LoadFromXml(&document.GetRoot());
    scene->Register();
    return scene;
}

} // namespace

int main()
{
    // The process id keeps two runs at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_level_start_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string cataloguePath = (folder / "building_config.xml").string();
    const std::string layoutPath = (folder / "bench_layout.xml").string();
    // The stream is a temporary that ends with the statement, so the file is flushed and closed
    // before anything reads it.
    std::ofstream(cataloguePath, std::ios::binary) << kBenchCatalogue;
    const std::string description = MakeDescription();
    std::ofstream(layoutPath, std::ios::binary) << description;

    auto* manager = new cSceneManager(sSceneSetup{false});
    manager->Factory().Register("bench_level_field", &CreateObjectOf<cBenchLevelField>);
    std::vector<std::unique_ptr<cSceneResource>> scenes;
    scenes.push_back(RegisterScene("<resource type=\"scene_resource\" name=\"bench_bay\"><bench_level_field "
                                   "name=\"field\" width=\"128\" height=\"128\"/></resource>"));
    scenes.push_back(RegisterScene(R"(<resource type="scene_resource" name="buildings">
      <object name="hut"/><object name="villa"/></resource>)"));
    cXmlResource catalogue("building_config", cResourceSource(cCountedRef<cStream>(), cataloguePath, "", false));
    catalogue.Register();
    cXmlResource layout("bench_layout", cResourceSource(cCountedRef<cStream>(), layoutPath, "", false));
    layout.Register();
    auto* scriptSource = new cMemoryStream();
    scriptSource->Write(kBenchScript, uint32_t(std::char_traits<char>::length(kBenchScript)));
    // The script, the scene and the level constructed in the rounds share the name bench_bay,
    // while the description has a name of its own and is reached only through the script.
    cScriptResource script("bench_bay", cResourceSource(cCountedRef<cStream>(scriptSource), "", "", false));
    script.Register();
    cScriptServer::Instance()->RegisterCommand("bench_describe", MakeDelegate(&DescribeBenchLevel));
    cLevelEventTypes::Instance()->AddStandardKinds();
    // Asked for after building_config is registered and before the first round, so that setting up
    // the catalogue does not fall into a measured time.
    cBuildingCatalogue::Instance();

    // The level goes outside the measured time: only its start is compared.
    cBenchComparison comparison("level_start");
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        std::unique_ptr<cLevel> level;
        BenchResult ours, yardstick;
        double oursSeconds = 0, yardstickSeconds = 0;
        const auto runOurs = [&] {
            oursSeconds = Seconds([&] {
                level = std::make_unique<cLevel>("bench_bay");
                level->Show();
                // With another number of buildings ours stays an empty result instead of a digest.
                // Digesting lies inside the timing here and in LoadPlain, so both sides pay for
                // it.
                if (level->GetField().Buildings().size() == size_t(kBuildings))
                    ours = DigestLevel(*level);
            });
            level.reset();
        };
        const auto runYardstick = [&] {
            sPlainLevel plain;
            yardstickSeconds = Seconds([&] { yardstick = LoadPlain(layoutPath, plain); });
        };
        // The sides take turns at going first, so neither always profits from a file cache and
        // heap warmed by the other.
        if (round % 2 == 0) {
            runOurs();
            runYardstick();
        } else {
            runYardstick();
            runOurs();
        }
        comparison.AddRound(oursSeconds, ours, yardstickSeconds, yardstick);
    }
    std::printf("%d cells, %d buildings, %d events: %zu bytes of XML\n", kSide * kSide, kBuildings, kEvents,
                description.size());
    // Only after the last round, since the yardstick reads the layout file anew each time.
    std::filesystem::remove_all(folder);
    const bool reported = comparison.Report();
    // The catalogue holds handles on the resources registered here: it goes before them.
    DestroySingleton(cBuildingCatalogue::Instance());
    return reported ? 0 : 1;
}
