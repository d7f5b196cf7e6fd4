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
#include "BenchSimLevel.h"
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
#include "sim/PlayerProgress.h"
#include "sim/RatingBuilding.h"
#include "sim/RepairableBuilding.h"
#include "sim/Suitcase.h"
#include "sim/SupportBuilding.h"
#include "sim/TouristWait.h"
#include "sim/Worker.h"
#include "support/PlainScreenServices.h"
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
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Adds in 64 bits, so the sum cannot wrap before it is clamped. The lower limit depends on the
// quantity: income may go down to the 32-bit minimum, while the count of people stops at 0. With
// low = 0, 5 plus -8 gives 0, and 2,147,483,600 plus 100 gives 2,147,483,647.
int32_t SaturatedAdd(int32_t sum, int64_t amount, int64_t low)
{
    return int32_t(std::clamp<int64_t>(int64_t(sum) + amount, low, std::numeric_limits<int32_t>::max()));
}

// ---- Our side ----

BenchResult RunOurs(sOurLevel& made)
{
    cLevel& level = *made.level;
    iLevelHudService& hud = ScreenServices().Hud();
    uint64_t digest = kBenchDigestStart;
    for (int32_t frame = 0; frame < kFramesPerRound; ++frame) {
        level.Update(kStep);
        digest = DigestFrame(digest, hud.Income(), hud.People());
        // FillFlat copies the walkers in this same order. The digest depends on order, so changing
        // the iteration on one side alone would make equal frames look different.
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

// Touching edges count as an overlap: a box ending at x = 10 meets one starting at x = 10.
bool OverlapsXY(const sFlatBox& a, const sFlatBox& b)
{
    return b.maxX >= a.minX && b.minX <= a.maxX && b.maxY >= a.minY && b.minY <= a.maxY;
}

// One record serves every kind of building, so the frame loop can walk a single array; kind tells
// which groups of fields carry data. The box and cover ranges are half-open indices into the
// level's shared arrays, and equal ends mean no box at all.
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

// start and end are distances along the route: between them the walker is on the stretch from the
// previous point to this one.
struct sFlatPoint
{
    float x, y, z, start, end;
};

// Holds both sorts of walker. The delay and the cell belong to workers, the hotel to suitcases.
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
    // The last cell the worker stood on; it stays as it was while the worker is outside the field.
    int32_t column = 0, row = 0;
    // Taken once when the copy is filled, so it is right only while the walker's parent does not
    // move during the round.
    cMatrix4 parentInverse;
    cMatrix4 world;
    cMatrix4 local;
};

struct sFlatLevel
{
    // Kept in the order of the field's own list. The two index lists below and the walkers' hotels
    // refer to positions here, so this array must not be reordered once they are filled.
    std::vector<sFlatBuilding> buildings;
    std::vector<int32_t> hotels;      // in the registry's order
    std::vector<int32_t> repairables; // in the registry's order
    std::vector<sFlatBox> boxes;
    std::vector<cBoundingBox> covers;
    // One byte per cell, row by row: the cell at row 2, column 5 is at 2 * kSide + 5.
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

// Uses only the object's world translation, so rotation and scale do not enter. Each side moves in
// by 2: a box from -20 to 20 on an object at x = 100 becomes 82 to 118. When both boxes of a test
// have been shrunk this way, the unshrunk ones must overlap by at least 4 to count.
sFlatBox ShrunkAt(const cBoundingBox& box, const cGameObject& object)
{
    const cVector3 at = object.Transform().GetWorldMatrix().GetTranslation();
    return {box.min.x + at.x + 2.0f, box.min.y + at.y + 2.0f, box.max.x + at.x - 2.0f, box.max.y + at.y - 2.0f};
}

// Appends one box per child of the area, so a building's boxes lie next to each other in the
// shared array. A null area leaves an empty range, and the overlap loops then find nothing.
void AddAreaBoxes(sFlatLevel& flat, sFlatBuilding& building, const cGameObject* area)
{
    building.firstBox = uint32_t(flat.boxes.size());
    if (area)
        for (const cGameObject* child : area->GetChildren())
            flat.boxes.push_back(ShrunkAt(child->Transform().GetLocalBounds(), *child));
    building.endBox = uint32_t(flat.boxes.size());
}

// Keeps the full world bounds, unlike AddAreaBoxes, because these boxes are turned into cells and
// not compared with shrunk footprints. A null area gives an empty range.
void AddCoverBoxes(sFlatLevel& flat, sFlatBuilding& building, cGameObject* area)
{
    building.firstCover = uint32_t(flat.covers.size());
    for (cGameObject* child : area ? area->GetChildren() : std::vector<cGameObject*>()) {
        cTransformNode& transform = child->Transform();
        // Without this refresh a child moved since its last update would hand over outdated
        // bounds.
        if (transform.IsWorldBoxDirty())
            transform.UpdateWorldBounds();
        flat.covers.push_back(transform.GetWorldBounds());
    }
    building.endCover = uint32_t(flat.covers.size());
}

// Copies the level's state by value, so it has to run after the set-up and before either side is
// timed. Once RunOurs has advanced the level, a copy would start some frames later than the level
// did.
bool FillFlat(sFlatLevel& flat, sOurLevel& made)
{
    cLevel& level = *made.level;
    cField& field = level.GetField();
    // The local box is later compared directly with world positions, which fits only a field whose
    // node adds no offset.
    const cBoundingBox fieldBox = level.FindChild("field")->Transform().GetLocalBounds();
    flat.fieldMinX = fieldBox.min.x;
    flat.fieldMaxX = fieldBox.max.x;
    flat.fieldMinY = fieldBox.min.y;
    flat.fieldMaxY = fieldBox.max.y;
    flat.covered.assign(field.Cells().size(), 0);
    for (size_t i = 0; i < field.Cells().size(); ++i)
        flat.covered[i] = field.Cells()[i].covered;
    // Runs parallel to flat.buildings, so that an object's position in it is also the index of its
    // flat record.
    std::vector<const cGameObject*> order;
    for (iFieldBuilding* placed : field.Buildings()) {
        auto* building = dynamic_cast<cBuilding*>(placed);
        sFlatBuilding flatBuilding;
        flatBuilding.owned = building->IsPlayerOwn();
        flatBuilding.working = building->ProcessState() == cBuilding::STATE_WORKING;
        flatBuilding.demolishing = building->ProcessState() == cBuilding::STATE_DEMOLITION;
        flatBuilding.box = ShrunkAt(building->Footprint(), *building);
        // Read apart from the kind chosen below; a building that cannot be repaired keeps the
        // defaults, unbroken and with a countdown of 0.
        if (auto* repairable = dynamic_cast<cRepairableBuilding*>(building)) {
            flatBuilding.broken = repairable->IsBroken();
            flatBuilding.protection = repairable->ProtectionCountdown();
        }
        if (auto* hotel = dynamic_cast<cHotel*>(building)) {
            flatBuilding.kind = FLAT_HOTEL;
            flatBuilding.tourists = hotel->Tourists();
            // The table is read with the level clamped to 0 to 3, so a level of 5 would take entry
            // 3. The value is fixed here for the whole round, as is the improvement factor.
            flatBuilding.perTourist =
                hotel->IncomePerTourist()[size_t(std::clamp(hotel->UpgradeLevel(), 0, 3))];
            flatBuilding.factor = hotel->ImprovementFactor();
        } else if (auto* earner = dynamic_cast<cIncomeBuilding*>(building)) {
            flatBuilding.kind = FLAT_INCOME;
            flatBuilding.income = earner->GetConfig()->income;
            // Seeds the count for the first frame: income is earned from the previous frame's
            // tourists before they are counted again.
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
    // A linear search, affordable because filling lies outside the timed part. An object missing
    // from the field yields order.size(), one past the last record, so registry entries must all
    // be buildings of this field.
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
        // A walker that is not a worker is cast to a suitcase without a check, so the list may
        // hold only these two types.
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
    flat.levelClock = level.Clock().Time();
    return flat.buildings.size() == order.size() && flat.walkers.size() == made.walkers.size();
}

// Takes the first stretch containing the distance, both ends included, so a distance on a shared
// end belongs to the earlier stretch. With stretches 0-0, 0-100 and 100-150, a distance of 125
// falls in the third, t is 25 / 50 = 0.5, and the result is halfway between the second and third
// points.
sFlatPoint PointAt(const sFlatLevel& flat, const sFlatWalker& walker)
{
    const float distance = walker.distance;
    for (uint32_t i = walker.firstPoint; i < walker.endPoint; ++i) {
        const sFlatPoint& point = flat.points[i];
        if (!(point.start <= distance && distance <= point.end))
            continue;
        // The first point has no predecessor to interpolate from, and a stretch of nearly no
        // length would divide by almost zero.
        if (i == walker.firstPoint || point.end - point.start <= 0.0001f)
            return point;
        const float t = (distance - point.start) / (point.end - point.start);
        const sFlatPoint& prev = flat.points[i - 1];
        return {prev.x + (point.x - prev.x) * t, prev.y + (point.y - prev.y) * t, prev.z + (point.z - prev.z) * t, 0,
                0};
    }
    // A distance outside every stretch falls back to the last point, and a route without points to
    // the origin.
    return walker.endPoint > walker.firstPoint ? flat.points[walker.endPoint - 1] : sFlatPoint{};
}

// False when the walker arrived, which the set-up rules out.
bool StepWalker(sFlatLevel& flat, sFlatWalker& walker)
{
    // The worker sets off only once the delay is below zero; at exactly zero it still waits. The
    // countdown goes on afterwards, which keeps moving true.
    if (walker.worker) {
        walker.delay -= kStep;
        walker.moving = walker.delay < 0.0f;
    }
    if (walker.moving) {
        walker.distance += kStep * walker.speed;
        const sFlatPoint point = PointAt(flat, walker);
        walker.world = cMatrix4::Identity;
        // The height comes from the constant, not from the route, whose z is interpolated but not
        // used for the matrix.
        walker.world.SetTranslation({point.x, point.y, cWalker::kWalkZ});
        // The local matrix follows from the world matrix through the parent's inverse, so the
        // world translation must be set first.
        walker.world.MultiplyTo(walker.local, walker.parentInverse);
        // Checked after the step, so the frame that reaches the end of the route is itself
        // reported as an arrival.
        if (walker.endPoint > walker.firstPoint && flat.points[walker.endPoint - 1].end <= walker.distance)
            return false;
    }
    if (walker.worker) {
        // The translation sits in the fourth row of the matrix.
        const float x = walker.world.m[3][0], y = walker.world.m[3][1];
        if (x >= flat.fieldMinX && x <= flat.fieldMaxX && y >= flat.fieldMinY && y <= flat.fieldMaxY) {
            const int32_t column = int32_t((x - flat.fieldMinX) / kCell);
            // Rows count downwards from the upper edge: a point 2.5 cells below fieldMaxY is in
            // row 2.
            const int32_t row = int32_t((flat.fieldMaxY - y) / kCell);
            // A worker exactly on the right or lower edge passes the range test above but gets an
            // index of kSide, one past the last cell. It then keeps its previous cell.
            if (column < kSide && row < kSide) {
                walker.column = column;
                walker.row = row;
            }
        }
    } else if (walker.hotel < 0 || flat.buildings[size_t(walker.hotel)].demolishing) {
        // A suitcase without a hotel, or with one being demolished, has nowhere to go, and the
        // yardstick has no rule for that case.
        return false;
    }
    return true;
}

// Sums in 64 bits over the owned, working hotels and clamps only the total, so the order of the
// hotels cannot change the result.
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
                // A hotel counts once even if several range boxes reach it: 40 tourists touched by
                // two boxes add 40, not 80.
                break;
            }
    }
    return int32_t(std::clamp<int64_t>(tourists, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Sets the countdown back to its full time instead of adding to it, so several protectors reaching
// one building do not accumulate. Only the building's working state is checked here; the support
// building's ownership is the caller's test.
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
    // Written as a negation so that NaN also lands on 0 and never reaches the integer conversion.
    if (!(value > 0.0f))
        return 0;
    // The comparison comes before the conversion because a float too large for int32_t has no
    // defined result. With high = 128, 7.9 gives 7 and 130 gives 128.
    return value < float(high) ? int32_t(value) : high;
}

// Marks the cells under each box of the range, as the field does.
void Cover(sFlatLevel& flat, const sFlatBuilding& support)
{
    for (uint32_t c = support.firstCover; c < support.endCover; ++c) {
        const cBoundingBox& box = flat.covers[c];
        if (box.IsEmpty())
            continue;
        // Both ends are truncated and the end is exclusive: a box from 2.5 to 5.5 cells marks
        // columns 2, 3 and 4, not the partly reached column 5.
        const int32_t firstColumn = CellWithin((box.min.x - flat.fieldMinX) / kCell, kSide);
        const int32_t endColumn = CellWithin((box.max.x - flat.fieldMinX) / kCell, kSide);
        // Distances are measured up from the lower edge but rows count down from the upper one, so
        // the box's top gives the first row. With 128 rows, a box from 2.5 to 5.5 cells above the
        // lower edge marks rows 123 to 125.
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
    // A hotel's ownership is not tested here, because the caller adds income only for owned,
    // working buildings.
    if (building.kind == FLAT_HOTEL) {
        if (building.broken)
            return 0;
        // Computed in float and then truncated towards zero: 15 per tourist, 3 tourists and a
        // factor of 0.25 give 56.25, so 56. The clamp works in double because float cannot hold
        // the largest 32-bit integer exactly and would round it up out of range.
        const float value = float(building.perTourist) * float(building.tourists) * (1.0f + building.factor);
        return int32_t(std::clamp(std::trunc(double(value)), double(std::numeric_limits<int32_t>::min()),
                                  double(std::numeric_limits<int32_t>::max())));
    }
    if (building.broken || !building.owned)
        return 0;
    return int32_t(std::clamp<int64_t>(int64_t(building.income) * building.inRange,
                                       std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Changes the flat level as it runs, so each copy serves one round. An empty result means that
// something happened which this loop does not model, such as an arrival.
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
        // The people and the housed tourists must stay as far apart as the shown difference, or
        // the level would have had more to do than this loop does.
        if (difference != flat.shownDifference)
            return {};
        flat.arrivalTimer -= kStep;
        // The timer may run below zero as long as nobody is waiting; with tourists to come it
        // would mean an arrival.
        if (flat.arrivalTimer < 0.0f && difference > 0)
            return {};
        for (sFlatBuilding& building : flat.buildings) {
            switch (building.kind) {
            case FLAT_HOTEL:
            case FLAT_INCOME:
                // Runs for every hotel and income building, owned or not, and before the income,
                // with no floor at zero.
                building.protection -= kStep;
                if (building.owned && building.working)
                    income = SaturatedAdd(income, FlatIncome(building), std::numeric_limits<int32_t>::min());
                // Counted after the income was added, so a change in the tourists pays from the
                // next frame on. Swapping the two steps would pay one frame early and change the
                // digest.
                if (building.kind == FLAT_INCOME)
                    building.inRange = TouristsInRange(flat, building);
                break;
            case FLAT_RATING:
                // The flag lets a building add its people only once. A building still uncounted
                // here would raise the people and so trip the difference check in the next frame,
                // which is why the set-up has to have counted them already.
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
        // Suitcases stepped before the buildings and workers step after them; each pass skips the
        // other sort.
        for (sFlatWalker& walker : flat.walkers)
            if (walker.worker && !StepWalker(flat, walker))
                return {};
        digest = DigestFrame(digest, income, flat.people);
        for (const sFlatWalker& walker : flat.walkers)
            digest = DigestFloat(DigestFloat(digest, walker.world.m[3][0]), walker.world.m[3][1]);
    }
    return digest;
}

} // namespace

int main()
{
    cBenchSimWorld world;
    cPlainScreenServices services(*cSceneManager::Instance()->GetRoot());
    // Held in an optional so that the services can be uninstalled before the report and before
    // they are destroyed.
    std::optional<cScopedScreenServices> installed(&services);

    cBenchComparison comparison("sim_frame");
    bool ready = true;
    for (int round = 0; comparison.WantsRound(kRounds) && ready; ++round) {
        // Each round builds a new level and a new copy, because both runs advance the state they
        // work on.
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
        // The order alternates so that whatever the first run leaves behind, such as warm caches,
        // does not always help the same side.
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
    installed.reset();
    if (!ready)
        return 1;
    std::printf("%d x %d cells, %d buildings, %d walkers, %d frames a round\n", kSide, kSide, 1000,
                kSuitcases + kWorkers, kFramesPerRound);
    // Turns seconds per round into microseconds per frame: 0.05 s over 100 frames would be 500.
    return comparison.Report("us per frame", 1e6 / kFramesPerRound) ? 0 : 1;
}
