// Level events: when they come due, which target they act on, the registry of
// their kinds and what the sale and drowning kinds do to a level.
#include "BuildingFixture.h"
#include "RecordingScreenServices.h"

#include "core/Random.h"
#include "sim/Building.h"
#include "sim/Level.h"
#include "sim/LevelEventKinds.h"
#include "sim/PlayerProgress.h"

#include <memory>
#include <set>

namespace {

// Answers the targets that start with "yes" and records what it acts on.
class cTargetRecordingEvent : public cLevelEvent
{
public:
    using cLevelEvent::cLevelEvent;
    // Notes every question before answering it, so a test can see where the search for a target
    // stopped as well as what was chosen.
    bool Condition(const std::string& target) override
    {
        asked.push_back(target);
        return target.starts_with("yes");
    }
    void Apply(const std::string& target) override { applied.push_back(target); }

    std::vector<std::string> asked;
    std::vector<std::string> applied;
};

// A building whose offer state the test sets and whose offers it records.
class cOfferRecordingBuilding : public cBuilding
{
public:
    using cBuilding::cBuilding;
    // Has the shape the catalogue's factory expects, so that buildings placed through the field
    // come out as this recording type.
    static cBuilding* Make(const std::string& typeName, cGameObject* parent)
    {
        return new cOfferRecordingBuilding(typeName, parent);
    }
    bool CanBeOffered() const override { return offerable; }
    // Only records the duration and does not call the base class, so no real offer starts and a
    // building can be offered again in the next case.
    void OnForSale(float duration) override { offers.push_back(duration); }

    bool offerable = true;
    std::vector<float> offers;
};

// Counts the drownings its events start.
class cDrownCountingLevel : public cLevel
{
public:
    using cLevel::cLevel;
    // Counts in place of the real drowning, so the test needs no tourists on the field.
    void DrownTourist() override { ++drowned; }

    int drowned = 0;
};

// The level scene's "field": 4 x 4 cells of 10 units.
class cEventTestField : public cGameObject
{
public:
    cEventTestField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        // 40 x 40 units over 4 x 4 cells give the same 10 unit cells that the fixture sets with
        // SetCellSize.
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {40, 40, 0}));
    }
};

// The registry of a test, off the process-wide one.
struct ScopedEventTypes
{
    // The registry is created and destroyed with this object, so kinds added or registered again
    // by one test do not reach other tests.
    ScopedEventTypes() : types(new cLevelEventTypes) {}
    ~ScopedEventTypes() { DestroySingleton(types); }
    cLevelEventTypes* types;
};

// Places four recording buildings on a 4 x 4 field, where index = row * 4 + column, and gives
// tests a short way to fire an event at them.
class LevelEventTest : public cBuildingFixture
{
protected:
    // The lodge (2 x 3) covers the cells 1, 2, 5, 6, 9 and 10; kiosks stand on 12
    // and 15, and the "shed", a type without a catalogue record, on 3.
    void SetUp() override
    {
        // Comes first, because the scene manager and the root used below are the base fixture's.
        cBuildingFixture::SetUp();
        SetCellSize(10, 10);
        m_manager->Factory().Register("event_test_field", &CreateObjectOf<cEventTestField>);
        AddScene(R"(<resource type="scene_resource" name="resort">
          <event_test_field name="field" width="4" height="4"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="buildings">
          <object name="lodge"/><object name="kiosk"/><object name="shed"/></resource>)");
        // The creators must be registered before Place() runs, or the dynamic_cast there would not
        // find the recording type.
        for (const char* type : {"lodge", "kiosk", "shed"})
            cBuildingCatalogue::Instance()->Factory().Register(type, &cOfferRecordingBuilding::Make);
        record.MakeCurrent();
        services = std::make_unique<cRecordingScreenServices>(*Root());
        level = std::make_unique<cDrownCountingLevel>("resort");
        lodge = Place(1, "lodge");
        kiosk = Place(12, "kiosk");
        farKiosk = Place(15, "kiosk");
        shed = Place(3, "shed");
    }
    void TearDown() override
    {
        // The level and then the services go before the base fixture takes down the scene they
        // were built on. The building pointers are not owned here and must not be used after this.
        level.reset();
        services.reset();
        cBuildingFixture::TearDown();
    }

    cOfferRecordingBuilding* Place(int32_t cell, const std::string& type)
    {
        // The cast gives null when nothing was placed or when another class was created. The check
        // is not fatal, so the test runs on with the null pointer that is returned.
        auto* building = dynamic_cast<cOfferRecordingBuilding*>(level->GetField().PlaceBuilding(cell, type, true));
        EXPECT_NE(building, nullptr) << type;
        return building;
    }
    // The due event of the kind with one target, stepped once.
    template <class Event> void Fire(const std::string& target, float duration)
    {
        // A fresh event is a one-shot with period 0, so a step at time 0 is already due. Step()
        // returns true even when the target does not qualify, which lets tests fire at bad targets
        // too.
        Event event(*level);
        event.targets = {target};
        event.duration = duration;
        EXPECT_TRUE(event.Step(0.0f)) << target;
    }

    cPlayerProgress record;
    std::unique_ptr<cRecordingScreenServices> services;
    std::unique_ptr<cDrownCountingLevel> level;
    cOfferRecordingBuilding* lodge = nullptr;
    cOfferRecordingBuilding* kiosk = nullptr;
    cOfferRecordingBuilding* farKiosk = nullptr;
    cOfferRecordingBuilding* shed = nullptr;
};

// For a repeating event the argument of Step() is the time passed since the last step; for a
// one-shot it is the current time, which is compared with the period and not gathered.
TEST_F(LevelEventTest, StepComesDueByPeriodOrTimeAndActsOnTheFirstQualifyingTargetOnly)
{
    // In the first case 4 + 4 + 4 = 12 passes the period of 10, and elapsed restarts at 0, not at
    // 2. In the second, 10 is due at once, 9.5 is not, and another 0.5 makes it due again.
    const struct
    {
        const char* name;
        bool repeat;
        float period;
        std::vector<float> steps;
        std::vector<bool> due;
        float elapsedAfter;
        std::vector<std::string> targets;
        std::vector<std::string> asked;
        std::vector<std::string> applied;
    } cases[] = {
        {"repeating drops the excess", true, 10, {4, 4, 4}, {false, false, true}, 0, {"yes"}, {"yes"}, {"yes"}},
        {"repeats", true, 10, {10, 9.5f, 0.5f}, {true, false, true}, 0, {"yes"}, {"yes", "yes"}, {"yes", "yes"}},
        {"repeating gathers", true, 10, {3, 2.5f}, {false, false}, 5.5f, {"yes"}, {}, {}},
        {"one-shot at its time", false, 30, {29.9f, 30.0f}, {false, true}, 0, {"yes"}, {"yes"}, {"yes"}},
        {"one-shot past its time", false, 30, {45}, {true}, 0, {"yes"}, {"yes"}, {"yes"}},
        {"no targets", true, 1, {1}, {true}, 0, {}, {}, {}},
        {"nothing qualifies", false, 0, {0}, {true}, 0, {"no", "never"}, {"no", "never"}, {}},
        {"first qualifying only", false, 0, {0}, {true}, 0, {"no", "yes_a", "yes_b"}, {"no", "yes_a"}, {"yes_a"}},
    };
    for (const auto& c : cases) {
        cTargetRecordingEvent event(*level);
        event.repeat = c.repeat;
        event.period = c.period;
        event.targets = c.targets;
        std::vector<bool> due;
        for (float step : c.steps)
            due.push_back(event.Step(step));
        EXPECT_EQ(due, c.due) << c.name;
        EXPECT_EQ(event.elapsed, c.elapsedAfter) << c.name;
        // The search ends at the first target that qualifies: with "no", "yes_a", "yes_b" the last
        // is never asked. An event that is not due asks nobody.
        EXPECT_EQ(event.asked, c.asked) << c.name;
        EXPECT_EQ(event.applied, c.applied) << c.name;
    }
}

// An index stays valid for good: adding a name again appends a new entry, and only the lookup by
// name moves on to it.
TEST_F(LevelEventTest, RegistryKeepsTheStartUpOrderAndARegisteredAgainNamePointsAtItsNewCreator)
{
    ScopedEventTypes scoped;
    cLevelEventTypes& types = *scoped.types;
    types.AddStandardKinds();
    const char* const names[] = {"breakdown", "drown_tourist", "run_out_of_stock", "building_sale", "sale_by_type"};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(types.IndexOf(names[index]), index) << names[index];
    EXPECT_EQ(types.IndexOf("earthquake"), -1);
    EXPECT_EQ(types.IndexOf(""), -1);

    // The second argument is a null pointer that only carries the type to test for. If Create()
    // returned null, the cast would give null as well and the answer would be false.
    auto createdIs = [&](int index, auto* kind) {
        std::unique_ptr<cLevelEvent> event(types.Create(index, *level));
        return dynamic_cast<decltype(kind)>(event.get()) != nullptr;
    };
    EXPECT_TRUE(createdIs(0, (cBreakdownEvent*)nullptr));
    EXPECT_TRUE(createdIs(1, (cDrownTouristEvent*)nullptr));
    EXPECT_TRUE(createdIs(2, (cRunOutOfStockEvent*)nullptr));
    EXPECT_TRUE(createdIs(3, (cBuildingSaleEvent*)nullptr));
    EXPECT_TRUE(createdIs(4, (cSaleByTypeEvent*)nullptr));
    // With five kinds registered, 5 is the first index past the end.
    for (int bad : {-1, 5, 1000})
        EXPECT_EQ(types.Create(bad, *level), nullptr) << bad;

    // A fresh event carries the base fields.
    std::unique_ptr<cLevelEvent> fresh(types.Create(3, *level));
    EXPECT_EQ(fresh->elapsed, 0.0f);
    EXPECT_EQ(fresh->period, 0.0f);
    EXPECT_FALSE(fresh->repeat);
    EXPECT_EQ(fresh->duration, 0.0f);
    EXPECT_TRUE(fresh->targets.empty());
    // Compares addresses: the event must refer to the level it was created for, not to a copy.
    EXPECT_EQ(&fresh->level, level.get());

    // The five standard kinds hold 0 to 4, so this second entry lands on 5, and the renewed
    // "breakdown" below on 6.
    types.AddDrownTourist();
    EXPECT_EQ(types.IndexOf("drown_tourist"), 5);
    types.Add("breakdown", &cSaleByTypeEvent::Create);
    EXPECT_EQ(types.IndexOf("breakdown"), 6);
    EXPECT_TRUE(createdIs(6, (cSaleByTypeEvent*)nullptr));
    // The old creators stay where they were.
    EXPECT_TRUE(createdIs(0, (cBreakdownEvent*)nullptr));
}

TEST_F(LevelEventTest, BuildingSaleOffersTheBuildingCoveringTheTargetCellForTheDuration)
{
    // The whole target must be a cell number: letters, a leading space, a trailing "x" or a number
    // too large to hold offer nothing. Neither do 16 and -1, which lie outside cells 0 to 15.
    const struct
    {
        const char* target;
        bool lodgeOfferable;
        // The top left cell of the offered building; -1 for none.
        int32_t offeredAt;
    } cases[] = {
        {"1", true, 1},    {"10", true, 1}, // covered, not the top left cell
        {"12", true, 12},  {"10", false, -1}, {"", true, -1},
        {"0", true, -1}, // no building
        {"16", true, -1},  {"-1", true, -1},  {"abc", true, -1},
        {"10x", true, -1}, {" 10", true, -1}, {"99999999999999999999", true, -1},
    };
    for (const auto& c : cases) {
        // The four buildings are shared by every case, so earlier offers are cleared before each
        // firing.
        for (auto* building : {lodge, kiosk, farKiosk, shed})
            building->offers.clear();
        lodge->offerable = c.lodgeOfferable;
        Fire<cBuildingSaleEvent>(c.target, 7.5f);
        for (auto* building : {lodge, kiosk, farKiosk, shed}) {
            // Turns the index into column and row: 12 gives left 0 and top 3, the first kiosk.
            // Target "10" expects 1, because the lodge covering column 2, row 2 has its top left
            // cell at column 1, row 0.
            const bool chosen = c.offeredAt >= 0 && building->Cells().left == c.offeredAt % 4 &&
                                building->Cells().top == c.offeredAt / 4;
            EXPECT_EQ(building->offers, chosen ? std::vector<float>{7.5f} : std::vector<float>{})
                << "target \"" << c.target << "\" building " << building->GetName();
        }
    }
    // An empty target never acts, even when applied directly.
    cBuildingSaleEvent event(*level);
    // Calls Apply() without asking Condition() first, so Apply() has to refuse the empty target by
    // itself. The last case above offered nothing, so the lists are still empty here.
    event.Apply("");
    EXPECT_TRUE(lodge->offers.empty() && kiosk->offers.empty() && shed->offers.empty());
}

TEST_F(LevelEventTest, SaleByTypeOffersOneRandomOfferableBuildingOfTheTypeOrWithoutRecordForTwentySeconds)
{
    // Leaves two candidates for "kiosk": the near kiosk, and the shed, which has no catalogue
    // record and so is not ruled out by type. The lodge has a record of another type and must
    // never be picked.
    farKiosk->offerable = false;
    std::set<cOfferRecordingBuilding*> offered;
    // Fixed seeds make the run repeatable, and 40 of them give the random choice ample chance to
    // land on both candidates.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        RandomSeedWith(seed);
        for (auto* building : {lodge, kiosk, farKiosk, shed})
            building->offers.clear();
        // The 5 seconds passed here must be ignored: the offers recorded below last 20.
        Fire<cSaleByTypeEvent>("kiosk", 5.0f);
        int offers = 0;
        for (auto* building : {lodge, kiosk, farKiosk, shed})
            if (!building->offers.empty()) {
                EXPECT_EQ(building->offers, std::vector<float>{20.0f}) << building->GetName();
                offered.insert(building);
                offers += int(building->offers.size());
            }
        EXPECT_EQ(offers, 1) << seed;
    }
    EXPECT_EQ(offered, (std::set<cOfferRecordingBuilding*>{kiosk, shed}));

    // Nothing offerable of the type: the event comes due and offers nothing.
    kiosk->offerable = shed->offerable = false;
    for (auto* building : {lodge, kiosk, farKiosk, shed})
        building->offers.clear();
    // Fire() itself checks that the event still comes due, so only the absence of offers is left
    // to check below.
    Fire<cSaleByTypeEvent>("kiosk", 5.0f);
    for (auto* building : {lodge, kiosk, farKiosk, shed})
        EXPECT_TRUE(building->offers.empty()) << building->GetName();
}

TEST_F(LevelEventTest, DrownTouristQualifiesAnyTargetAndStartsOneDrowningEachTimeItComesDue)
{
    cDrownTouristEvent event(*level);
    event.repeat = true;
    event.period = 10;
    // Two targets, but the first one already qualifies although it is empty, so each time the
    // event comes due it starts one drowning and not two.
    event.targets = {"", "anything"};
    // 5 + 5 reaches the period of 10 and starts one drowning; the count restarts at 0, and 3 + 7
    // reaches it again for the second.
    for (float step : {5.0f, 5.0f, 3.0f, 7.0f})
        event.Step(step);
    EXPECT_EQ(level->drowned, 2);
}

TEST_F(LevelEventTest, DeleteLevelEventsEmptiesTheList)
{
    std::vector<std::unique_ptr<cLevelEvent>> events;
    events.push_back(std::make_unique<cDrownTouristEvent>(*level));
    events.push_back(std::make_unique<cSaleByTypeEvent>(*level));
    // The list owns its events through unique_ptr, so emptying it also destroys them. Two
    // different kinds are used, both held through the base class.
    DeleteLevelEvents(events);
    EXPECT_TRUE(events.empty());
}

} // namespace
