// The yard's scenes in the content folder: every child and motion that the resort
// simulation looks up by name is there, and the catalogue builds every building type of
// the content from them.
#include "ContentScene.h"

#include "framework/SceneResource.h"
#include "graphics/DirectXVertexBuffer.h"
#include "graphics/model/AnimationController.h"
#include "graphics/model/MeshInstance.h"
#include "screens/TouristMeter.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Building.h"
#include "sim/BuildingConfig.h"
#include "sim/Field.h"
#include "sim/FieldCell.h"
#include "sim/FieldHost.h"
#include "sim/Hotel.h"
#include "sim/LevelRescue.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct sYardNeeds
{
    std::string scene;
    // Paths below the scene's root object.
    std::vector<std::string> paths;
    // Each motion with the path of the object that plays it ("" for the root's subtree).
    std::vector<std::pair<std::string, std::string>> motions;
};

// What every building record holds, and what its type's family adds.
std::vector<std::string> YardBuildingPaths(const std::string& type)
{
    std::vector<std::string> paths;
    for (const char* child : {"", "/pb", "/builds", "/parent", "/parent/sales", "/parent/sales/buy", "/parent/glow",
                              "/light", "/cost", "/not_owned"})
        paths.push_back(type + child);
    if (type == "ground_1") {
        paths.push_back(type + "/parent/sfx");
        return paths;
    }
    for (const char* child : {"/info", "/lux"})
        paths.push_back(type + child);
    if (type.starts_with("hotel_") || type.starts_with("income_"))
        for (const char* child : {"/income", "/beach", "/garden"})
            paths.push_back(type + child);
    if (type.starts_with("hotel_") || type.starts_with("raiting_") || type.starts_with("income_"))
        for (const char* child : {"/info/level_1", "/info/level_2", "/info/level_3", "/parent/repair"})
            paths.push_back(type + child);
    if (type.starts_with("hotel_"))
        for (const char* child : {"/parent/area", "/no_tourist"})
            paths.push_back(type + child);
    if (type.starts_with("income_"))
        for (const char* child : {"/range_0", "/range_1", "/range_2", "/range_3"})
            paths.push_back(type + child);
    if (type.starts_with("help_"))
        paths.push_back(type + "/range");
    return paths;
}

std::vector<std::pair<std::string, std::string>> YardBuildingMotions(const std::string& type)
{
    std::vector<std::pair<std::string, std::string>> motions = {{type + "/idle", "working"}};
    for (const char* name : {"build_prepare", "build_process", "fall"})
        motions.push_back({type + "/builds", name});
    for (const char* name : {"done", "buy", "fall"})
        motions.push_back({type + "/parent", name});
    if (type != "ground_1") {
        motions.push_back({type + "/parent", "demolish_process"});
        motions.push_back({type + "/parent", "sale_sfx"});
    }
    if (type.starts_with("hotel_") || type.starts_with("income_")) {
        motions.push_back({type + "/income", "income"});
        for (const char* name : {"show", "upgrade_prepare", "repair_end"})
            motions.push_back({type + "/parent", name});
        for (const char* marker : {"/info/level_1", "/info/level_2", "/info/level_3"})
            motions.push_back({type + marker, "appear"});
    }
    return motions;
}

std::vector<sYardNeeds> YardNeedsTable()
{
    std::vector<sYardNeeds> table;
    sYardNeeds buildings{"buildings", {}, {}};
    for (const char* type : {"hq", "hotel_button_0", "hotel_button_1", "hotel_button_2", "hotel_button_3",
                             "raiting_button_0", "raiting_button_1", "raiting_button_2", "income_button_0",
                             "income_button_1", "income_button_2", "help_button_0", "help_button_1", "help_button_2",
                             "ground_1", "kiosk"}) {
        for (const std::string& path : YardBuildingPaths(type))
            buildings.paths.push_back(path);
        for (const auto& motion : YardBuildingMotions(type))
            buildings.motions.push_back(motion);
    }
    table.push_back(buildings);
    for (const char* bars : {"building_bars", "sell_bars", "demolishing_bars", "upgrading_bars", "repairing_bars"})
        table.push_back({bars, {"frame", "fill"}, {{"", "build"}}});
    table.push_back({"sale_sfx", {"income/money"}, {{"", "sale_sfx"}}});
    table.push_back({"buy_house_sfx", {}, {{"", "buy"}}});
    table.push_back({"repair", {"repair"}, {{"repair", "appear"}, {"repair", "working"}, {"repair", "disappear"}}});
    table.push_back({"no_road", {"sign"}, {}});
    table.push_back({"worker", {"figure"}, {}});
    table.push_back({"sell_hint", {"hotel_button_popup/cost"}, {}});
    // The popups that buildings and scripts make, and the guide's bubble.
    table.push_back({"repair_popup", {"hotel_button_popup/w", "hotel_button_popup/m"}, {}});
    table.push_back({"hotel_popup",
                     {"back/name", "back/upgrade_1", "back/upgrade_2", "back/upgrade_3", "back/cur_income",
                      "back/tourist"},
                     {}});
    table.push_back({"income_popup", {"back/name", "back/m", "back/upgrade_1", "back/upgrade_2", "back/upgrade_3"}, {}});
    table.push_back({"kiosk_hint", {"back", "cost", "no_material"}, {}});
    table.push_back({"guide_bubble", {"back/message", "back/b_1"}, {}});
    table.push_back({"yard", {"view", "field"}, {}});
    table.push_back({"helicopter", {"helicopter", "helicopter/rotor"}, {{"helicopter", "safe"}, {"helicopter", "up"}}});
    table.push_back({"income_tourist", {"income/money"}, {{"income", "income_tourist"}}});
    // The level takes a swimmer scene's first child as the figure.
    for (const char* swimmer : {"tourist", "tourist_1", "tourist_2", "tourist_3"})
        table.push_back({swimmer,
                         {"swimmer/tourist/focus", "swimmer/tourist/click_area", "swimmer/rescue"},
                         {{"swimmer", "build"}, {"swimmer", "disappear"}, {"swimmer/tourist", "working"}}});
    table.push_back({"suitcase", {"tourist"}, {}});
    for (const char* human : {"human_1", "human_2", "human_3", "human_4", "human_5"}) {
        sYardNeeds passerBy{human, {}, {}};
        for (const char* figure : {"parent/up", "parent/left", "parent/right", "parent/down", "parent/stand"}) {
            passerBy.paths.push_back(figure);
            passerBy.motions.push_back({figure, "move"});
        }
        table.push_back(passerBy);
    }
    sYardNeeds roads{"roads_yard", {}, {}};
    for (int piece = 0; piece < 16; ++piece)
        roads.paths.push_back("road_" + std::to_string(piece));
    table.push_back(roads);
    return table;
}

class YardContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        ASSERT_NO_FATAL_FAILURE(cContentScene::AddDemoScenes());
    }
    void TearDown() override
    {
        if (m_catalogue)
            DestroySingleton(m_catalogue);
        m_content.Close();
    }
    cGameObject* Show(const std::string& scene) { return m_content.Show(scene); }
    static bool HasModel(cGameObject* object)
    {
        cMeshInstance* mesh = object->GetVisual() ? object->GetVisual()->GetMeshInstance() : nullptr;
        return mesh && mesh->GetPart();
    }

    // The hotel's free places stand over its roof as a row of guests: the row follows the
    // guests in and out, stays within the meter's frame and goes once the hotel is full.
    void ExpectMeterFollowsTheGuests(const std::string& kind);

    cContentScene m_content;
    cBuildingCatalogue* m_catalogue = nullptr;
};

TEST_F(YardContentTest, EverySceneHoldsTheChildrenAndMotionsLookedUpByName)
{
    for (const sYardNeeds& needs : YardNeedsTable()) {
        SCOPED_TRACE(needs.scene);
        cGameObject* root = Show(needs.scene);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->GetChildren().empty());
        for (const std::string& path : needs.paths)
            EXPECT_NE(root->FindByPath(path), nullptr) << path;
        for (const auto& [path, motion] : needs.motions) {
            cGameObject* player = path.empty() ? root : root->FindByPath(path);
            ASSERT_NE(player, nullptr) << path;
            EXPECT_GT(player->Motion().GetMaxNamedMotionLength(motion), 0.0f) << path << " " << motion;
        }
    }
    // Every road piece and every look draws a model of the content.
    cGameObject* roads = Show("roads_yard");
    for (cGameObject* piece : roads->GetChildren())
        EXPECT_TRUE(HasModel(piece)) << piece->GetName();
    cGameObject* buildings = Show("buildings");
    for (cGameObject* building : buildings->GetChildren())
        for (const char* look : {"builds", "parent"})
            EXPECT_TRUE(HasModel(building->FindChild(look))) << building->GetName() << " " << look;
}

// Where the vertices an animated figure draws now stand, from its own copy of them (the
// pose is written into it as a draw is prepared).
std::vector<cVector3> DrawnPositions(cVisual& visual)
{
    cMeshInstance* mesh = visual.GetMeshInstance();
    cDirectXVertexBuffer* buffer = mesh ? mesh->GetPrivateVertexBuffer() : nullptr;
    if (!buffer || !mesh->GetPart() || !mesh->GetController())
        return {};
    mesh->GetController()->PrepareDraw(nullptr);
    const uint32_t count = mesh->GetPart()->vertices.Count();
    const auto* bytes = static_cast<const uint8_t*>(buffer->Lock(0, count, cDeviceBuffer::LOCK_READONLY));
    std::vector<cVector3> positions(bytes ? count : 0);
    for (size_t i = 0; i < positions.size(); ++i)
        std::memcpy(&positions[i], bytes + i * buffer->GetStride(), sizeof(cVector3));
    buffer->Unlock();
    return positions;
}

float LargestMove(const std::vector<cVector3>& from, const std::vector<cVector3>& to)
{
    float largest = from.size() == to.size() ? 0.0f : 1e9f;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        largest = std::max(largest, (to[i] - from[i]).Length());
    return largest;
}

// The people's figures and the rotor move by their clips: held, a clip counts as nothing
// playing (the passers-by time their steps by that) and poses the figure by the fraction
// given, a whole cycle coming back to where it began.
TEST_F(YardContentTest, PeopleStepAndWaveAndTheRotorTurnsByTheirClips)
{
    const struct
    {
        const char* scene;
        const char* path;
        const char* clip;
        // The rotor's quarter turn ends on the same look from other vertices.
        bool cycleEndsOnItsStart;
    } figures[] = {{"human_1", "parent/up", "walk", true},
                   {"human_5", "parent/stand", "walk", true},
                   {"suitcase", "tourist", "walk", true},
                   {"worker", "figure", "walk", true},
                   {"tourist_2", "swimmer/tourist", "working", true},
                   {"helicopter", "helicopter/rotor", "spin", false}};
    for (const auto& f : figures) {
        SCOPED_TRACE(std::string(f.scene) + "/" + f.path);
        cGameObject* root = Show(f.scene);
        ASSERT_NE(root, nullptr);
        cGameObject* figure = root->FindByPath(f.path);
        ASSERT_TRUE(figure && HasModel(figure));
        cVisual& visual = *figure->GetVisual();
        visual.PlayAnimation(f.clip);
        EXPECT_TRUE(visual.IsAnimationPlaying(f.clip));
        visual.PauseAnimation();
        EXPECT_FALSE(visual.IsPlaying());
        visual.SetAnimationPhase(0.0f);
        const std::vector<cVector3> start = DrawnPositions(visual);
        ASSERT_FALSE(start.empty());
        visual.SetAnimationPhase(0.25f);
        EXPECT_GT(LargestMove(start, DrawnPositions(visual)), 1.0f) << "a quarter of the way on";
        visual.SetAnimationPhase(1.0f);
        if (f.cycleEndsOnItsStart) {
            EXPECT_LT(LargestMove(start, DrawnPositions(visual)), 1e-4f) << "a whole cycle";
        }
        EXPECT_FALSE(visual.IsPlaying());
    }
}

// Each kind is told from the others at a glance: no two draw the same look.
TEST_F(YardContentTest, EveryBuildingKindHasALookOfItsOwn)
{
    cGameObject* buildings = Show("buildings");
    ASSERT_NE(buildings, nullptr);
    std::map<const void*, std::string> kinds;
    for (cGameObject* building : buildings->GetChildren()) {
        cGameObject* look = building->FindChild("parent");
        ASSERT_TRUE(look && HasModel(look)) << building->GetName();
        const auto [seen, added] = kinds.emplace(look->GetVisual()->GetMeshInstance()->GetPart(), building->GetName());
        EXPECT_TRUE(added) << building->GetName() << " looks like " << seen->second;
    }
    EXPECT_GE(kinds.size(), 16u);
}

// The sights' flower garden is planted as one, with its own look and no water.
TEST_F(YardContentTest, TheFlowerGardenLooksLikeAGarden)
{
    cGameObject* buildings = Show("buildings");
    ASSERT_NE(buildings, nullptr);
    cGameObject* look = buildings->FindByPath("raiting_button_0/parent");
    ASSERT_TRUE(look && HasModel(look));
    cMeshInstance garden;
    ASSERT_TRUE(garden.BindByName("yard_buildings.flower_garden"));
    EXPECT_EQ(look->GetVisual()->GetMeshInstance()->GetPart(), garden.GetPart());
    EXPECT_EQ(look->FindChild("spray"), nullptr);
}

// A field over the yard's level object that builds nothing.
class cBareFieldHost final : public iFieldHost
{
public:
    explicit cBareFieldHost(cGameObject& level) : m_level(level) {}
    cGameObject& LevelObject() override { return m_level; }
    iFieldBuilding* CreateBuilding(const std::string&) override { return nullptr; }
    iFieldBuilding* CreateScriptedBuilding(const std::string&) override { return nullptr; }
    void OnBuild(iFieldBuilding&) override {}
    int32_t PlacingPadType() const override { return 0; }
    void DrawRoadPiece(int32_t) override {}

private:
    cGameObject& m_level;
};

// A swimmer in trouble, by the drowning event or surfacing by itself, struggles and goes
// under at the water cell where it got into trouble, and a click where it is drawn sends the
// helicopter: its scene's motions play around that place.
TEST_F(YardContentTest, ADrowningSwimmerStaysAtItsCellAndTakesTheClickThere)
{
    cGameObject* yard = Show("yard");
    ASSERT_NE(yard, nullptr);
    cBareFieldHost host(*yard);
    cField field;
    ASSERT_TRUE(field.Init(host, *yard->FindChild("field")));
    const int32_t column = 5, row = 11, cell = row * field.Width() + column;
    field.SetCellWater(cell, true);
    const cVector3 centre = field.CellCenter(column, row);
    cLevelRescue rescue(*yard);
    for (const bool surfacing : {false, true}) {
        for (int32_t kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(std::to_string(kind) + (surfacing ? " surfacing" : " drowning"));
            cGameObject* figure = rescue.Drown(field, cell, kind);
            ASSERT_NE(figure, nullptr);
            if (surfacing)
                rescue.Surface(field, cell);
            const auto expectAtTheCell = [&](const char* motion) {
                figure->Motion().PlayMotion(motion);
                for (int frame = 0; frame < 5; ++frame) {
                    m_content.scene->Update(0.1f);
                    const cVector3 at = figure->Transform().GetWorldMatrix().GetTranslation();
                    ASSERT_NEAR(at.x, centre.x, 1.0f) << motion;
                    ASSERT_NEAR(at.y, centre.y, 1.0f) << motion;
                }
            };
            expectAtTheCell("build");
            // The yard's view looks straight along z.
            m_content.scene->SetMouseRay({centre.x, centre.y, -5000.0f}, {0.0f, 0.0f, 10000.0f});
            EXPECT_TRUE(rescue.TryClick()) << "clicked where it struggles";
            expectAtTheCell("disappear");
            rescue.Reset();
        }
    }
}

TEST_F(YardContentTest, TheYardFieldIsSixteenByTwelveCellsOfFortyUnits)
{
    cGameObject* yard = Show("yard");
    ASSERT_NE(yard, nullptr);
    cGameObject* field = yard->FindChild("field");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetPropertyByName("width"), "16");
    EXPECT_EQ(field->GetPropertyByName("height"), "12");
    const cBoundingBox& box = field->Transform().GetLocalBounds();
    EXPECT_FLOAT_EQ(box.max.x - box.min.x, 640.0f);
    EXPECT_FLOAT_EQ(box.max.y - box.min.y, 480.0f);
    // The overlay is written into the field model's own copy of its vertices.
    ASSERT_TRUE(HasModel(field));
    EXPECT_NE(field->GetVisual()->GetMeshInstance()->GetPrivateVertexBuffer(), nullptr);
}

TEST_F(YardContentTest, TheBarFillGrowsOverItsProcessOnceItRuns)
{
    cGameObject* bar = Show("building_bars");
    ASSERT_NE(bar, nullptr);
    cGameObject* fill = bar->FindChild("fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->Transform().GetLocalColor().a, 0.0f);
    bar->Motion().SetMotionLength("build", 2.0f);
    bar->VisualTree().SetAnimationSpeed("build", 2.0f);
    bar->Motion().PlayMotion("build");
    bar->VisualTree().PlayAnimation("build");
    EXPECT_TRUE(bar->VisualTree().IsAnimationPlaying("build"));
    m_content.scene->Update(1.0f);
    EXPECT_NEAR(fill->Transform().GetLocalMatrix().m[0][0], 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(fill->Transform().GetLocalColor().a, 1.0f);
    for (int frame = 0; frame < 11; ++frame)
        m_content.scene->Update(0.1f);
    EXPECT_NEAR(fill->Transform().GetLocalMatrix().m[0][0], 1.0f, 0.01f);
    EXPECT_FALSE(bar->Motion().IsAnyMotionPlaying());
    EXPECT_FALSE(bar->VisualTree().IsAnyAnimationPlaying());
}

// A level is a form: were the "working" that its buildings play to end, the level would
// take its working state as finished and close.
TEST_F(YardContentTest, TheCatalogueBuildsEveryContentTypeOnItsFootprintWithABarAnchorAndKeepsItWorking)
{
    m_catalogue = cBuildingCatalogue::Instance();
    ASSERT_FALSE(m_catalogue->Configs().empty());
    // Footprints fit the cells of the last field made: the yard's, 40 units wide.
    FieldCellBox = cBoundingBox({-20.0f, -20.0f, 0.0f}, {20.0f, 20.0f, 0.0f});
    std::vector<cBuilding*> buildings;
    for (const auto& [type, config] : m_catalogue->Configs()) {
        SCOPED_TRACE(type);
        // Plots share the class "ground" and its type; each is built by its numbered name.
        const std::string made = type == "ground" ? "ground_1" : type;
        cBuilding* building = m_catalogue->CreateBuilding(made, m_content.scene->GetRoot());
        buildings.push_back(building);
        ASSERT_NE(building, nullptr);
        EXPECT_NE(building->FindChild("pb"), nullptr);
        EXPECT_NE(building->FindByPath("pb/sfx/income/money"), nullptr);
        EXPECT_NE(building->FindChild("parent"), nullptr);
        const cBoundingBox& box = building->Transform().GetLocalBounds();
        EXPECT_FLOAT_EQ(box.max.x - box.min.x, 40.0f * float(config.sizeX));
        EXPECT_FLOAT_EQ(box.max.y - box.min.y, 40.0f * float(config.sizeY));
        EXPECT_FLOAT_EQ(box.min.x + box.max.x, 0.0f);
        EXPECT_FLOAT_EQ(box.min.y + box.max.y, 0.0f);
        // A building that earns more on a cell type shows that type's decoration only once it
        // stands on such a cell.
        if (type.starts_with("hotel_") || type.starts_with("income_"))
            for (const char* cellType : {"beach", "garden"}) {
                EXPECT_TRUE(m_catalogue->GetCellTypeValue(cellType).has_value()) << cellType;
                cGameObject* decoration = building->FindChild(cellType);
                ASSERT_NE(decoration, nullptr) << cellType;
                EXPECT_FALSE(decoration->IsVisible()) << cellType;
            }
    }
    for (int frame = 0; frame < 30; ++frame)
        m_content.scene->Update(0.1f);
    for (cBuilding* building : buildings)
        EXPECT_TRUE(building->Motion().IsMotionPlaying("working")) << building->GetName();
}

// Every hotel kind shows its free places as a row of guests.
TEST_F(YardContentTest, AHotelsMeterStandsOneFigurePerFreePlaceInItsFrame)
{
    m_catalogue = cBuildingCatalogue::Instance();
    FieldCellBox = cBoundingBox({-20.0f, -20.0f, 0.0f}, {20.0f, 20.0f, 0.0f});
    for (const char* kind : {"hotel_button_0", "hotel_button_1", "hotel_button_2", "hotel_button_3"}) {
        SCOPED_TRACE(kind);
        ExpectMeterFollowsTheGuests(kind);
    }
}

void YardContentTest::ExpectMeterFollowsTheGuests(const std::string& kind)
{
    auto* hotel = dynamic_cast<cHotel*>(m_catalogue->CreateBuilding(kind, m_content.scene->GetRoot()));
    ASSERT_NE(hotel, nullptr);
    auto* meter = dynamic_cast<cTouristMeter*>(hotel->FindChild("no_tourist"));
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(meter->Figure(), nullptr);
    hotel->SetPlayerOwn(true);
    hotel->UpdateTransforms(true, true);
    cBoundingBox frame = meter->Transform().GetLocalBounds();
    frame.Transform(meter->Transform().GetWorldMatrix());
    ASSERT_GT(hotel->Capacity(), 1);
    for (int32_t guests = 0; guests < hotel->Capacity(); ++guests) {
        SCOPED_TRACE(guests);
        hotel->SetTourists(guests);
        EXPECT_TRUE(meter->IsVisible());
        EXPECT_EQ(meter->Tourists(), hotel->Capacity() - guests);
        const std::vector<cVector3> row = meter->Positions();
        ASSERT_EQ(row.size(), size_t(hotel->Capacity() - guests));
        for (const cVector3& at : row) {
            EXPECT_GE(at.x, frame.min.x);
            EXPECT_LE(at.x, frame.max.x);
            EXPECT_FLOAT_EQ(at.y, 0.5f * (frame.min.y + frame.max.y));
        }
    }
    hotel->SetTourists(hotel->Capacity());
    EXPECT_FALSE(meter->IsVisible()) << "full";
    hotel->SetTourists(hotel->Capacity() - 1);
    EXPECT_TRUE(meter->IsVisible());
    EXPECT_EQ(meter->Positions().size(), 1u);
    delete hotel;
}

} // namespace
