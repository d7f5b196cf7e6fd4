// The simulation benchmarks' busy level: a 128 x 128 level laid out by a seeded description,
// with 1,000 owned working buildings and 1,000 walkers on routes too long to end, no level
// script; the world it is made from and the digests of its frames. One benchmark includes
// it per executable.
#pragma once

#include "BenchTiming.h"
#include "core/Random.h"
#include "framework/ObjectFactory.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "sim/BuildingCatalogue.h"
#include "sim/BuildingConfig.h"
#include "sim/Hotel.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"
#include "sim/Suitcase.h"
#include "sim/TouristWait.h"
#include "sim/Worker.h"
#include "xml/XmlDocument.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSide = 128;
constexpr float kCell = 10.0f;
constexpr float kStep = 1.0f / 60.0f;
const int32_t kFramesPerRound = BenchWork(60);
const int kRounds = BenchRounds(11);
constexpr uint32_t kSeed = 20261214;
// The work cell every route starts from, on the road across the middle.
constexpr int32_t kWorkColumn = 0;
constexpr int32_t kRoadRow = kSide / 2;
constexpr int32_t kRoadColumn = kSide / 2;

struct sTypeCount
{
    const char* type;
    int32_t count;
};
constexpr std::array<sTypeCount, 6> kTypeCounts{{
    {"hotel_button_0", 400},
    {"income_button_0", 100},
    {"raiting_button_0", 200},
    {"help_button_0", 50},
    {"help_button_2", 50},
    {"hut", 200},
}};
const int32_t kSuitcases = BenchWork(700);
const int32_t kWorkers = BenchWork(300);

const char* const kCatalogue = R"(<catalogue><building_config>
  <building name="hotel_button_0" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"
            max_people="4" income_0="20" income_1="30" income_2="40" income_3="55"/>
  <building name="income_button_0" size="1, 1" income="7" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="raiting_button_0" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"
            people="3"/>
  <building name="help_button_0" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="help_button_2" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="hut" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config><cell_type_values>
  <cell_type_value cell_type="palm" value="15"/><cell_type_value cell_type="sand" value="5"/>
</cell_type_values></catalogue>)";

// An object whose local box is its property "box": min x, y, z, then max x, y, z.
class cBenchBox : public cGameObject
{
public:
    cBenchBox(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        BindPropertyCallbacks(this, "box", nullptr, [this](const std::string& text) {
            cBoundingBox box;
            std::sscanf(text.c_str(), "%f %f %f %f %f %f", &box.min.x, &box.min.y, &box.min.z, &box.max.x,
                        &box.max.y, &box.max.z);
            Transform().SetLocalBounds(box);
        });
    }
};

// Two boxes a range level: one round the building, one beside it; both grow by level.
std::string IncomeRanges()
{
    std::string xml;
    for (int level = 0; level < 4; ++level) {
        const int near = 30 + 10 * level, far = 12 + 4 * level, offset = near + far;
        xml += "<object name=\"range_" + std::to_string(level) + "\"><bench_box name=\"a\" box=\"" +
               std::to_string(-near) + " " + std::to_string(-near) + " 0 " + std::to_string(near) + " " +
               std::to_string(near) + " 0\"/><bench_box name=\"b\" local=\"1 0 0 0 1 0 0 0 1 " +
               std::to_string(offset) + " 0 0\" box=\"" + std::to_string(-far) + " " + std::to_string(-far) + " 0 " +
               std::to_string(far) + " " + std::to_string(far) + " 0\"/></object>";
    }
    return xml;
}

std::string BuildingsScene()
{
    const std::string levels = R"(<object name="info"><object name="level_1"/><object name="level_2"/>
      <object name="level_3"/></object>)";
    return R"(<resource type="scene_resource" name="buildings">
      <object name="hotel_button_0"><object name="no_tourist"/><object name="income"/>)" +
           levels + R"(<object name="parent"><object name="area"/><object name="repair"/></object></object>
      <object name="income_button_0"><object name="income"/>)" +
           levels + IncomeRanges() + R"(</object>
      <object name="raiting_button_0"/>
      <object name="help_button_0"><object name="range"><bench_box name="a" box="-45 -45 0 45 45 0"/></object></object>
      <object name="help_button_2"><object name="range"><bench_box name="a" box="-30 -30 0 30 30 0"/></object></object>
      <object name="hut"/></resource>)";
}

// Roads across the middle both ways, the work cell at the left end of the row; the
// buildings on seeded free cells, the hotels and income buildings at seeded levels and
// every tenth of them on a palm or sand cell.
std::string MakeDescription()
{
    std::mt19937 random(kSeed);
    std::vector<const char*> types;
    for (const sTypeCount& entry : kTypeCounts)
        types.insert(types.end(), size_t(BenchWork(entry.count)), entry.type);
    std::shuffle(types.begin(), types.end(), random);
    std::vector<int32_t> cells;
    for (int32_t index = 0; index < kSide * kSide; ++index)
        if (index / kSide != kRoadRow && index % kSide != kRoadColumn)
            cells.push_back(index);
    std::shuffle(cells.begin(), cells.end(), random);

    std::string xml = R"(<level><settings money="5000" workers="6" materials="40"/><buildings>)";
    std::string improved;
    for (size_t i = 0; i < types.size(); ++i) {
        const std::string type = types[i];
        xml += "<building index=\"" + std::to_string(cells[i]) + "\" type=\"" + type + "\" player_own=\"True\"";
        if (type == "hotel_button_0" || type == "income_button_0") {
            xml += " upgrade=\"" + std::to_string(random() % 4) + "\"";
            if (random() % 10 == 0)
                improved += "<cell index=\"" + std::to_string(cells[i]) + "\" " + (random() % 2 ? "palm" : "sand") +
                            "=\"True\"/>";
        }
        xml += "/>";
    }
    xml += "</buildings><cells>" + improved;
    for (int32_t i = 0; i < kSide; ++i) {
        xml += "<cell index=\"" + std::to_string(kRoadRow * kSide + i) + "\" road=\"True\"" +
               (i == kWorkColumn ? " work=\"True\"" : "") + "/>";
        if (i != kRoadRow)
            xml += "<cell index=\"" + std::to_string(i * kSide + kRoadColumn) + "\" road=\"True\"/>";
    }
    return xml + "</cells></level>";
}

class cBenchSimField : public cGameObject
{
public:
    cBenchSimField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {kSide * kCell, kSide * kCell, 0}));
    }
};

uint64_t DigestFloat(uint64_t digest, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return BenchDigest(digest, bits);
}

uint64_t DigestFrame(uint64_t digest, int32_t income, int32_t people)
{
    return BenchDigest(BenchDigest(digest, uint32_t(income)), uint32_t(people));
}

// ---- Our side ----

// One level as a round meets it: laid out, its opening over, its walkers on their way.
struct sOurLevel
{
    std::unique_ptr<cLevel> level;
    std::vector<cWalker*> walkers;
};

// Seconds of walking the set-up and one round take, with a margin: no route may end sooner.
const float kWalkSeconds = (kFramesPerRound + 8) * kStep * 1.5f;

bool LongEnough(const cWalker& walker)
{
    return !walker.Path().Points().empty() && walker.Path().TotalLength() > walker.Speed() * kWalkSeconds;
}

bool MakeLevel(sOurLevel& made, iScreenServices& services)
{
    RandomSeedWith(kSeed);
    made.level = std::make_unique<cLevel>("bench_sim");
    cLevel& level = *made.level;
    level.Show();
    if (!level.LoadXml("bench_sim_layout"))
        return false;
    for (int32_t medal :
         {iLevelHudService::MEDAL_GOLD, iLevelHudService::MEDAL_SILVER, iLevelHudService::MEDAL_BRONZE})
        services.Hud().SetMedalTime(medal, 1e6f);
    level.UpdateTransforms(true, true);
    // Two frames behind the opening freeze: the rating buildings count their people and
    // the arrival point puts the tourists into the hotels.
    level.Update(kStep);
    level.Update(kStep);
    services.Screen().SetFrozen(false);

    const std::vector<cHotel*>& hotels = HotelRegistry::All();
    std::vector<cBuilding*> sites;
    for (iFieldBuilding* placed : level.GetField().Buildings())
        sites.push_back(dynamic_cast<cBuilding*>(placed));
    size_t next = 0;
    for (int32_t i = 0; i < kSuitcases && next < hotels.size() * 4; ++next) {
        cHotel& hotel = *hotels[(next * 37) % hotels.size()];
        auto* walker = new cSuitcase("tourist", hotel, &level.ArrivalPoint());
        if (!walker->SetRoute(hotel) || !LongEnough(*walker)) {
            walker->CallBack();
            delete walker;
            continue;
        }
        made.walkers.push_back(walker);
        ++i;
    }
    for (int32_t i = 0; i < kWorkers && next < sites.size() * 4; ++next) {
        cBuilding& site = *sites[(next * 53) % sites.size()];
        auto* worker = new cWorker("worker", &level);
        worker->SendTo(site, 0.0f);
        if (!LongEnough(*worker)) {
            delete worker;
            continue;
        }
        made.walkers.push_back(worker);
        ++i;
    }
    if (made.walkers.size() != size_t(kSuitcases + kWorkers)) {
        std::fprintf(stderr, "sim_frame: only %zu walkers have routes long enough\n", made.walkers.size());
        return false;
    }
    // One settling frame: the arrival point has seen the people it must bring.
    level.Update(kStep);
    return level.IsStarted() && ScreenServices().Hud().People() > 0;
}


// The scene compiled into a file of the folder: the level reloads its scenes from there
// once the previous round's level has let them go.
std::unique_ptr<cSceneResource> RegisterScene(const std::string& xml, const std::filesystem::path& folder)
{
    XmlDocument document;
    document.Parse(xml.data(), xml.size());
    const std::string name = GetXmlAttribute(&document.GetRoot(), "name");
    cSceneResource compiled(name, cResourceSource());
    compiled.LoadFromXml(&document.GetRoot());
    cMemoryStream bytes;
    compiled.WriteData(bytes);
    const std::string path = (folder / (name + ".scene")).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
    auto scene = std::make_unique<cSceneResource>(name, cResourceSource(cCountedRef<cStream>(), path, "", false));
    scene->Register();
    return scene;
}


// The files, scenes and current record every round's level is made from, with the scene
// manager that knows the bench's object types; gone with the world.
class cBenchSimWorld
{
public:
    cBenchSimWorld()
    {
        std::filesystem::create_directories(m_folder);
        const std::string cataloguePath = (m_folder / "building_config.xml").string();
        const std::string layoutPath = (m_folder / "bench_sim_layout.xml").string();
        std::ofstream(cataloguePath, std::ios::binary) << kCatalogue;
        std::ofstream(layoutPath, std::ios::binary) << MakeDescription();
        cSceneManager* manager = cSceneManager::Get() ? cSceneManager::Get() : new cSceneManager(sSceneSetup{false});
        manager->Factory().Register("bench_sim_field", &CreateObjectOf<cBenchSimField>);
        manager->Factory().Register("bench_box", &CreateObjectOf<cBenchBox>);
        m_scenes.push_back(RegisterScene(R"(<resource type="scene_resource" name="bench_sim">
      <bench_sim_field name="field" width="128" height="128"/></resource>)",
                                         m_folder));
        m_scenes.push_back(RegisterScene(BuildingsScene(), m_folder));
        m_catalogue = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), cataloguePath, "", false));
        m_catalogue->Register();
        m_layout = std::make_unique<cXmlResource>("bench_sim_layout",
                                                  cResourceSource(cCountedRef<cStream>(), layoutPath, "", false));
        m_layout->Register();
        record.MakeCurrent();
        // No research: no time factors, no bonus people.
        for (const char* perk : {"str_1", "str_2", "str_3", "tour_1", "tour_2", "tour_3", "dop_1", "dop_2", "dop_3"})
            record.unlockFlags[perk] = false;
    }
    ~cBenchSimWorld()
    {
        // The catalogue holds handles on the world's resources: it goes before them.
        if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
            DestroySingleton(catalogue);
        std::filesystem::remove_all(m_folder);
    }
    cBenchSimWorld(const cBenchSimWorld&) = delete;
    cBenchSimWorld& operator=(const cBenchSimWorld&) = delete;

    cPlayerProgress record;

private:
    // One folder per process: the benchmarks that share this world may run side by side.
    const std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("bench_sim_" + std::to_string(::getpid()));
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    std::unique_ptr<cXmlResource> m_catalogue;
    std::unique_ptr<cXmlResource> m_layout;
};

} // namespace
