// The simulation's frame: cLevel::Update at 1/60 s on a 128 x 128 level laid out by a
// seeded description, with 1,000 owned working buildings (400 hotels, 100 income
// buildings with two range boxes, 200 rating, 50 protecting and 50 covering support
// buildings, 200 plain ones) and 1,000 walkers on routes too long to end (700 tourists,
// 300 workers), no level script. The yardstick is a flat loop over arrays filled from
// the same level after its set-up, doing the same arithmetic each frame: the income
// rules, every overlap test the simulation makes (income ranges x hotels, protection
// ranges x repairable buildings), the protection countdowns, the covered cells and the
// walker steps with their route lookups and world matrices. Both sides digest the
// frame's income, the people and every walker's position after each frame.
#include "BenchTiming.h"
#include "core/Random.h"
#include "framework/ObjectFactory.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "sim/BuildingConfig.h"
#include "sim/Hotel.h"
#include "sim/IncomeBuilding.h"
#include "sim/Level.h"
#include "sim/PlainScreenServices.h"
#include "sim/PlayerProgress.h"
#include "sim/RatingBuilding.h"
#include "sim/RepairableBuilding.h"
#include "sim/Suitcase.h"
#include "sim/SupportBuilding.h"
#include "sim/TouristWait.h"
#include "sim/Worker.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <array>
#include <cmath>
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
constexpr int32_t kFramesPerRound = 60;
constexpr int kRounds = 11;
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
constexpr int32_t kSuitcases = 700;
constexpr int32_t kWorkers = 300;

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
        types.insert(types.end(), size_t(entry.count), entry.type);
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

int32_t SaturatedAdd(int32_t sum, int64_t amount, int64_t low)
{
    return int32_t(std::clamp<int64_t>(int64_t(sum) + amount, low, std::numeric_limits<int32_t>::max()));
}

// ---- Our side ----

// One level as a round meets it: laid out, its opening over, its walkers on their way.
struct sOurLevel
{
    std::unique_ptr<cLevel> level;
    std::vector<cWalker*> walkers;
};

// Seconds of walking the set-up and one round take, with a margin: no route may end sooner.
constexpr float kWalkSeconds = (kFramesPerRound + 8) * kStep * 1.5f;

bool LongEnough(const cWalker& walker)
{
    return !walker.Path().Points().empty() && walker.Path().TotalLength() > walker.Speed() * kWalkSeconds;
}

bool MakeLevel(sOurLevel& made, cPlainScreenServices& services)
{
    RandomSeedWith(kSeed);
    made.level = std::make_unique<cLevel>("bench_sim");
    cLevel& level = *made.level;
    level.Show();
    if (!level.LoadXml("bench_sim_layout"))
        return false;
    for (int32_t medal :
         {iLevelHudService::MEDAL_GOLD, iLevelHudService::MEDAL_SILVER, iLevelHudService::MEDAL_BRONZE})
        services.SetMedalTime(medal, 1e6f);
    level.UpdateTransforms(true, true);
    // Two frames behind the opening freeze: the rating buildings count their people and
    // the arrival point puts the tourists into the hotels.
    level.Update(kStep);
    level.Update(kStep);
    services.SetFrozen(false);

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
    return level.started && ScreenServices().Hud().People() > 0;
}

BenchResult RunOurs(sOurLevel& made)
{
    cLevel& level = *made.level;
    iLevelHudService& hud = ScreenServices().Hud();
    uint64_t digest = kBenchDigestStart;
    for (int32_t frame = 0; frame < kFramesPerRound; ++frame) {
        level.Update(kStep);
        digest = DigestFrame(digest, hud.Income(), hud.People());
        for (const cWalker* walker : made.walkers) {
            const cVector3 at = walker->Transform().GetWorldMatrix().GetTranslation();
            digest = DigestFloat(DigestFloat(digest, at.x), at.y);
        }
    }
    return digest;
}

// ---- The yardstick ----

enum eFlatKind : int32_t
{
    FLAT_HOTEL,
    FLAT_INCOME,
    FLAT_RATING,
    FLAT_PROTECT,
    FLAT_COVER,
    FLAT_PLAIN,
};

// A box already shrunk and placed in the world, as the overlap tests compare them.
struct sFlatBox
{
    float minX, minY, maxX, maxY;
};

bool OverlapsXY(const sFlatBox& a, const sFlatBox& b)
{
    return b.maxX >= a.minX && b.minX <= a.maxX && b.maxY >= a.minY && b.minY <= a.maxY;
}

struct sFlatBuilding
{
    int32_t kind = FLAT_PLAIN;
    bool owned = false;
    bool working = false;
    bool demolishing = false;
    bool broken = false;
    bool counted = false;
    // The footprint, shrunk and placed.
    sFlatBox box{};
    // Hotels: tourists, income per tourist at the level, improvement factor.
    int32_t tourists = 0;
    int32_t perTourist = 0;
    float factor = 0.0f;
    // Income buildings: the type's income and the tourists counted last frame.
    int32_t income = 0;
    int32_t inRange = 0;
    // Rating buildings: people.
    int32_t people = 0;
    // Repairable buildings: the protection countdown; support buildings: their range boxes.
    float protection = 0.0f;
    uint32_t firstBox = 0, endBox = 0;
    // Covering support buildings: the world boxes of their range.
    uint32_t firstCover = 0, endCover = 0;
    bool rangeMarker = false;
};

struct sFlatPoint
{
    float x, y, z, start, end;
};

struct sFlatWalker
{
    uint32_t firstPoint = 0, endPoint = 0;
    float distance = 0.0f;
    float speed = 0.0f;
    float delay = 0.0f;
    bool worker = false;
    bool moving = true;
    // Suitcases: the hotel walked to, as a building index.
    int32_t hotel = -1;
    int32_t column = 0, row = 0;
    cMatrix4 parentInverse;
    cMatrix4 world;
    cMatrix4 local;
};

struct sFlatLevel
{
    std::vector<sFlatBuilding> buildings;
    std::vector<int32_t> hotels;      // in the registry's order
    std::vector<int32_t> repairables; // in the registry's order
    std::vector<sFlatBox> boxes;
    std::vector<cBoundingBox> covers;
    std::vector<uint8_t> covered;
    std::vector<sFlatPoint> points;
    std::vector<sFlatWalker> walkers;
    int32_t people = 0;
    int32_t present = 0;
    int32_t shownDifference = 0;
    float arrivalTimer = 0.0f;
    float levelClock = 0.0f;
    float fieldMinX = 0, fieldMaxX = 0, fieldMinY = 0, fieldMaxY = 0;
};

sFlatBox ShrunkAt(const cBoundingBox& box, const cGameObject& object)
{
    const cVector3 at = object.Transform().GetWorldMatrix().GetTranslation();
    return {box.min.x + at.x + 2.0f, box.min.y + at.y + 2.0f, box.max.x + at.x - 2.0f, box.max.y + at.y - 2.0f};
}

void AddAreaBoxes(sFlatLevel& flat, sFlatBuilding& building, const cGameObject* area)
{
    building.firstBox = uint32_t(flat.boxes.size());
    if (area)
        for (const cGameObject* child : area->GetChildren())
            flat.boxes.push_back(ShrunkAt(child->Transform().GetLocalBounds(), *child));
    building.endBox = uint32_t(flat.boxes.size());
}

void AddCoverBoxes(sFlatLevel& flat, sFlatBuilding& building, cGameObject* area)
{
    building.firstCover = uint32_t(flat.covers.size());
    for (cGameObject* child : area ? area->GetChildren() : std::vector<cGameObject*>()) {
        cTransformNode& transform = child->Transform();
        if (transform.IsWorldBoxDirty())
            transform.UpdateWorldBounds();
        flat.covers.push_back(transform.GetWorldBounds());
    }
    building.endCover = uint32_t(flat.covers.size());
}

bool FillFlat(sFlatLevel& flat, sOurLevel& made)
{
    cLevel& level = *made.level;
    cField& field = level.GetField();
    const cBoundingBox fieldBox = level.FindChild("field")->Transform().GetLocalBounds();
    flat.fieldMinX = fieldBox.min.x;
    flat.fieldMaxX = fieldBox.max.x;
    flat.fieldMinY = fieldBox.min.y;
    flat.fieldMaxY = fieldBox.max.y;
    flat.covered.assign(field.Cells().size(), 0);
    for (size_t i = 0; i < field.Cells().size(); ++i)
        flat.covered[i] = field.Cells()[i].covered;
    std::vector<const cGameObject*> order;
    for (iFieldBuilding* placed : field.Buildings()) {
        auto* building = dynamic_cast<cBuilding*>(placed);
        sFlatBuilding flatBuilding;
        flatBuilding.owned = building->IsPlayerOwn();
        flatBuilding.working = building->ProcessState() == cBuilding::STATE_WORKING;
        flatBuilding.demolishing = building->ProcessState() == cBuilding::STATE_DEMOLITION;
        flatBuilding.box = ShrunkAt(building->Footprint(), *building);
        if (auto* repairable = dynamic_cast<cRepairableBuilding*>(building)) {
            flatBuilding.broken = repairable->IsBroken();
            flatBuilding.protection = repairable->ProtectionCountdown();
        }
        if (auto* hotel = dynamic_cast<cHotel*>(building)) {
            flatBuilding.kind = FLAT_HOTEL;
            flatBuilding.tourists = hotel->Tourists();
            flatBuilding.perTourist =
                hotel->IncomePerTourist()[size_t(std::clamp(hotel->UpgradeLevel(), 0, 3))];
            flatBuilding.factor = hotel->ImprovementFactor();
        } else if (auto* earner = dynamic_cast<cIncomeBuilding*>(building)) {
            flatBuilding.kind = FLAT_INCOME;
            flatBuilding.income = earner->GetConfig()->income;
            flatBuilding.inRange = earner->TouristsInRange();
            AddAreaBoxes(flat, flatBuilding, earner->Range(earner->UpgradeLevel()));
        } else if (auto* rating = dynamic_cast<cRatingBuilding*>(building)) {
            flatBuilding.kind = FLAT_RATING;
            flatBuilding.people = rating->People();
            flatBuilding.counted = rating->IsCounted();
        } else if (auto* support = dynamic_cast<cSupportBuilding*>(building)) {
            flatBuilding.kind = support->Kind() == cSupportBuilding::KIND_PROTECT ? FLAT_PROTECT : FLAT_COVER;
            if (flatBuilding.kind == FLAT_PROTECT)
                AddAreaBoxes(flat, flatBuilding, support->Range());
            else
                AddCoverBoxes(flat, flatBuilding, support->Range());
        }
        order.push_back(building);
        flat.buildings.push_back(flatBuilding);
    }
    const auto indexOf = [&](const cGameObject* object) {
        return int32_t(std::find(order.begin(), order.end(), object) - order.begin());
    };
    for (const cHotel* hotel : HotelRegistry::All())
        flat.hotels.push_back(indexOf(hotel));
    for (const cRepairableBuilding* building : RepairableRegistry::All())
        flat.repairables.push_back(indexOf(building));

    for (cWalker* walker : made.walkers) {
        sFlatWalker flatWalker;
        flatWalker.firstPoint = uint32_t(flat.points.size());
        for (const cPolylinePoint& point : walker->Path().Points())
            flat.points.push_back({point.position.x, point.position.y, point.position.z, point.start, point.end});
        flatWalker.endPoint = uint32_t(flat.points.size());
        flatWalker.distance = walker->Distance();
        flatWalker.speed = walker->Speed();
        flatWalker.moving = walker->IsMoving();
        if (auto* worker = dynamic_cast<cWorker*>(walker)) {
            flatWalker.worker = true;
            flatWalker.delay = worker->Delay();
        } else {
            flatWalker.hotel = indexOf(static_cast<cSuitcase*>(walker)->Hotel());
        }
        flatWalker.parentInverse = walker->GetParent()->Transform().GetInverseWorldMatrix();
        flat.walkers.push_back(flatWalker);
    }
    iLevelHudService& hud = ScreenServices().Hud();
    flat.people = hud.People();
    flat.present = hud.HousedTourists();
    flat.shownDifference = level.ArrivalPoint().ShownDifference();
    flat.arrivalTimer = level.ArrivalPoint().ArrivalTimer();
    flat.levelClock = level.levelClock;
    return flat.buildings.size() == order.size() && flat.walkers.size() == made.walkers.size();
}

sFlatPoint PointAt(const sFlatLevel& flat, const sFlatWalker& walker)
{
    const float distance = walker.distance;
    for (uint32_t i = walker.firstPoint; i < walker.endPoint; ++i) {
        const sFlatPoint& point = flat.points[i];
        if (!(point.start <= distance && distance <= point.end))
            continue;
        if (i == walker.firstPoint || point.end - point.start <= 0.0001f)
            return point;
        const float t = (distance - point.start) / (point.end - point.start);
        const sFlatPoint& prev = flat.points[i - 1];
        return {prev.x + (point.x - prev.x) * t, prev.y + (point.y - prev.y) * t, prev.z + (point.z - prev.z) * t, 0,
                0};
    }
    return walker.endPoint > walker.firstPoint ? flat.points[walker.endPoint - 1] : sFlatPoint{};
}

// False when the walker arrived, which the set-up rules out.
bool StepWalker(sFlatLevel& flat, sFlatWalker& walker)
{
    if (walker.worker) {
        walker.delay -= kStep;
        walker.moving = walker.delay < 0.0f;
    }
    if (walker.moving) {
        walker.distance += kStep * walker.speed;
        const sFlatPoint point = PointAt(flat, walker);
        walker.world = cMatrix4::Identity;
        walker.world.SetTranslation({point.x, point.y, cWalker::kWalkZ});
        walker.world.MultiplyTo(walker.local, walker.parentInverse);
        if (walker.endPoint > walker.firstPoint && flat.points[walker.endPoint - 1].end <= walker.distance)
            return false;
    }
    if (walker.worker) {
        const float x = walker.world.m[3][0], y = walker.world.m[3][1];
        if (x >= flat.fieldMinX && x <= flat.fieldMaxX && y >= flat.fieldMinY && y <= flat.fieldMaxY) {
            const int32_t column = int32_t((x - flat.fieldMinX) / kCell);
            const int32_t row = int32_t((flat.fieldMaxY - y) / kCell);
            if (column < kSide && row < kSide) {
                walker.column = column;
                walker.row = row;
            }
        }
    } else if (walker.hotel < 0 || flat.buildings[size_t(walker.hotel)].demolishing) {
        return false;
    }
    return true;
}

int32_t TouristsInRange(const sFlatLevel& flat, const sFlatBuilding& earner)
{
    int64_t tourists = 0;
    for (int32_t index : flat.hotels) {
        const sFlatBuilding& hotel = flat.buildings[size_t(index)];
        if (!hotel.owned || !hotel.working)
            continue;
        for (uint32_t box = earner.firstBox; box < earner.endBox; ++box)
            if (OverlapsXY(hotel.box, flat.boxes[box])) {
                tourists += hotel.tourists;
                break;
            }
    }
    return int32_t(std::clamp<int64_t>(tourists, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

void Protect(sFlatLevel& flat, const sFlatBuilding& support)
{
    for (int32_t index : flat.repairables) {
        sFlatBuilding& building = flat.buildings[size_t(index)];
        if (!building.working)
            continue;
        for (uint32_t box = support.firstBox; box < support.endBox; ++box)
            if (OverlapsXY(building.box, flat.boxes[box])) {
                building.protection = cRepairableBuilding::kProtectionTime;
                break;
            }
    }
}

// Trunc within [0, high].
int32_t CellWithin(float value, int32_t high)
{
    if (!(value > 0.0f))
        return 0;
    return value < float(high) ? int32_t(value) : high;
}

// Marks the cells under each box of the range, as the field does.
void Cover(sFlatLevel& flat, const sFlatBuilding& support)
{
    for (uint32_t c = support.firstCover; c < support.endCover; ++c) {
        const cBoundingBox& box = flat.covers[c];
        if (box.IsEmpty())
            continue;
        const int32_t firstColumn = CellWithin((box.min.x - flat.fieldMinX) / kCell, kSide);
        const int32_t endColumn = CellWithin((box.max.x - flat.fieldMinX) / kCell, kSide);
        const int32_t firstRow = kSide - CellWithin((box.max.y - flat.fieldMinY) / kCell, kSide);
        const int32_t endRow = kSide - CellWithin((box.min.y - flat.fieldMinY) / kCell, kSide);
        for (int32_t row = firstRow; row < endRow; ++row)
            for (int32_t column = firstColumn; column < endColumn; ++column)
                flat.covered[size_t(row * kSide + column)] = 1;
    }
}

// The income the building adds to the frame's sum.
int32_t FlatIncome(const sFlatBuilding& building)
{
    if (building.kind == FLAT_HOTEL) {
        if (building.broken)
            return 0;
        const float value = float(building.perTourist) * float(building.tourists) * (1.0f + building.factor);
        return int32_t(std::clamp(std::trunc(double(value)), double(std::numeric_limits<int32_t>::min()),
                                  double(std::numeric_limits<int32_t>::max())));
    }
    if (building.broken || !building.owned)
        return 0;
    return int32_t(std::clamp<int64_t>(int64_t(building.income) * building.inRange,
                                       std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

BenchResult RunYardstick(sFlatLevel& flat)
{
    uint64_t digest = kBenchDigestStart;
    for (int32_t frame = 0; frame < kFramesPerRound; ++frame) {
        for (int32_t index : flat.hotels)
            if (flat.buildings[size_t(index)].owned)
                flat.buildings[size_t(index)].rangeMarker = false;
        flat.levelClock += kStep;
        int32_t income = 0;
        // The arrival point: its walkers, then the tourists still to come.
        for (sFlatWalker& walker : flat.walkers)
            if (!walker.worker && !StepWalker(flat, walker))
                return {};
        const int32_t difference = flat.people - flat.present;
        if (difference != flat.shownDifference)
            return {};
        flat.arrivalTimer -= kStep;
        if (flat.arrivalTimer < 0.0f && difference > 0)
            return {};
        for (sFlatBuilding& building : flat.buildings) {
            switch (building.kind) {
            case FLAT_HOTEL:
            case FLAT_INCOME:
                building.protection -= kStep;
                if (building.owned && building.working)
                    income = SaturatedAdd(income, FlatIncome(building), std::numeric_limits<int32_t>::min());
                if (building.kind == FLAT_INCOME)
                    building.inRange = TouristsInRange(flat, building);
                break;
            case FLAT_RATING:
                if (!building.counted && building.owned && building.working) {
                    building.counted = true;
                    flat.people = SaturatedAdd(flat.people, building.people, 0);
                }
                break;
            case FLAT_PROTECT:
                if (building.owned)
                    Protect(flat, building);
                break;
            case FLAT_COVER:
                if (building.owned)
                    Cover(flat, building);
                break;
            default:
                break;
            }
        }
        for (sFlatWalker& walker : flat.walkers)
            if (walker.worker && !StepWalker(flat, walker))
                return {};
        digest = DigestFrame(digest, income, flat.people);
        for (const sFlatWalker& walker : flat.walkers)
            digest = DigestFloat(DigestFloat(digest, walker.world.m[3][0]), walker.world.m[3][1]);
    }
    return digest;
}

// ---- Set-up ----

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

} // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_sim";
    std::filesystem::create_directories(folder);
    const std::string cataloguePath = (folder / "building_config.xml").string();
    const std::string layoutPath = (folder / "bench_sim_layout.xml").string();
    std::ofstream(cataloguePath, std::ios::binary) << kCatalogue;
    std::ofstream(layoutPath, std::ios::binary) << MakeDescription();

    auto* manager = new cSceneManager(sSceneSetup{false});
    manager->Factory().Register("bench_sim_field", &CreateObjectOf<cBenchSimField>);
    manager->Factory().Register("bench_box", &CreateObjectOf<cBenchBox>);
    std::vector<std::unique_ptr<cSceneResource>> scenes;
    scenes.push_back(RegisterScene(R"(<resource type="scene_resource" name="bench_sim">
      <bench_sim_field name="field" width="128" height="128"/></resource>)",
                                   folder));
    scenes.push_back(RegisterScene(BuildingsScene(), folder));
    cXmlResource catalogue("building_config", cResourceSource(cCountedRef<cStream>(), cataloguePath, "", false));
    catalogue.Register();
    cXmlResource layout("bench_sim_layout", cResourceSource(cCountedRef<cStream>(), layoutPath, "", false));
    layout.Register();

    cPlayerProgress record;
    record.MakeCurrent();
    // No research: no time factors, no bonus people.
    for (const char* perk : {"str_1", "str_2", "str_3", "tour_1", "tour_2", "tour_3", "dop_1", "dop_2", "dop_3"})
        record.unlockFlags[perk] = false;
    cPlainScreenServices services(*manager->GetRoot());
    InstallScreenServices(&services);

    cBenchComparison comparison("sim_frame");
    bool ready = true;
    for (int round = 0; round < kRounds && ready; ++round) {
        sOurLevel ours;
        sFlatLevel flat;
        ready = MakeLevel(ours, services) && FillFlat(flat, ours);
        if (!ready) {
            std::fprintf(stderr, "sim_frame: the level's set-up failed\n");
            break;
        }
        BenchResult oursResult, yardstickResult;
        double oursSeconds = 0, yardstickSeconds = 0;
        const auto runOurs = [&] { oursSeconds = Seconds([&] { oursResult = RunOurs(ours); }); };
        const auto runYardstick = [&] { yardstickSeconds = Seconds([&] { yardstickResult = RunYardstick(flat); }); };
        if (round % 2 == 0) {
            runOurs();
            runYardstick();
        } else {
            runYardstick();
            runOurs();
        }
        comparison.AddRound(oursSeconds, oursResult, yardstickSeconds, yardstickResult);
        ours.level.reset();
    }
    InstallScreenServices(nullptr);
    std::filesystem::remove_all(folder);
    if (!ready)
        return 1;
    std::printf("%d x %d cells, %d buildings, %d walkers, %d frames a round\n", kSide, kSide, 1000,
                kSuitcases + kWorkers, kFramesPerRound);
    return comparison.Report("us per frame", 1e6 / kFramesPerRound) ? 0 : 1;
}
