// The building catalogue: its records as the XML gives them, what a level marks available,
// and the buildings it makes.
#include "sim/BuildingCatalogue.h"

#include "framework/SceneFixture.h"
#include "io/CurrentFolder.h"
#include "resource/ResourceManager.h"
#include "resource/XmlResource.h"
#include "sim/Building.h"
#include "sim/PlayerProgress.h"
#include "sim/UnlockFlags.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Checks how building and research records are read from XML attributes, how the catalogue
// gathers, reloads and filters them, and how it marks types available and makes buildings. The
// record tests parse one element and call the readers directly. The catalogue tests write
// building_config.xml to a temporary folder and register it as a resource, so the text must be in
// place before the catalogue is made or loaded again. The catalogue is a singleton, so a test
// destroys its own before another is made. PrintTo stands outside the unnamed namespace so that
// GoogleTest finds it and prints whole records when a comparison fails.
void PrintTo(const BuildingConfig& c, std::ostream* out)
{
    *out << "{name " << c.name << ", pad " << c.padType << ", size " << c.sizeX << "x" << c.sizeY << ", income "
         << c.income << ", materials " << c.materials << ", worker " << c.worker << ", rating " << c.rating
         << ", times " << c.buildingTime << "/" << c.demolishTime << "/" << c.periodicityBuyTime << ", demolish workers "
         << c.demolishWorkers << ", costs " << c.upgradeCost[0] << "/" << c.upgradeCost[1] << "/" << c.upgradeCost[2]
         << "/" << c.upgradeCost[3] << ", extras";
    for (const auto& [name, value] : c.extras)
        *out << " " << name << "=" << value;
    *out << "}";
}

namespace {

// The record of one "building" element with these attributes, and what it lacks.
BuildingConfig ReadBuildingText(const std::string& attributes, std::vector<std::string_view>& missing)
{
    // The attributes are pasted in as they are, so they bring their own quotes and blanks.
    const std::string xml = "<building " + attributes + "/>";
    XmlDocument document;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // returns a record.
    EXPECT_TRUE(document.Parse(xml.data(), xml.size())) << xml;
    BuildingConfig config;
    // The names are views that outlive the document, which dies on return, so they must not point
    // into its text.
    missing = ReadBuildingConfig(document.GetRoot(), config);
    return config;
}

// Whole records are compared, so a field that a row's expected record leaves out must hold its
// default. This also shows that an attribute landed in its field and not in extras: "raiting_0"
// fills the rating, while "rating_0" is an unknown name and stays text.
TEST(BuildingConfigTest, AttributesFillTheirFieldsWithDefaultsAndTheRestGoToExtras)
{
    // The blank at the end lets a row append more attributes directly.
    const std::string required = R"(size="2, 3" income="40" materials="100" worker="2" periodicity_buy_time="90" )";
    const std::vector<std::string_view> none;
    // The order counts, since the vectors are compared element by element.
    const std::vector<std::string_view> allRequired = {"size", "income", "materials", "worker", "periodicity_buy_time"};
    // Some rows traced: "09, 3" is read as octal, stops at the 9 with 0, finds no comma there and
    // leaves the second size 0. "0x1.8p1" is 1.5 times 2, so 3. "99999999999" does not fit 32 bits
    // and is held at 2147483647. An attribute that is present but empty reads 0 and is not
    // reported as missing.
    const struct
    {
        std::string attributes;
        BuildingConfig expected;
        std::vector<std::string_view> missing;
    } cases[] = {
        {"name=\"hq\" " + required,
         {.name = "hq", .sizeX = 2, .sizeY = 3, .income = 40, .materials = 100, .worker = 2, .periodicityBuyTime = 90},
         none},
        {required + R"(raiting_0="7" building_time="12.5" demolish_time="3" demolish_worker="4" upgrade_cost_0="10" )"
                    R"(upgrade_cost_1="20" upgrade_cost_2="30" upgrade_cost_3="40")",
         {.sizeX = 2, .sizeY = 3, .income = 40, .materials = 100, .worker = 2, .rating = 7, .buildingTime = 12.5f,
          .demolishTime = 3, .periodicityBuyTime = 90, .demolishWorkers = 4, .upgradeCost = {10, 20, 30, 40}},
         none},
        // Names match exactly; unknown ones keep their text.
        {required + R"(repair_time="30" max_people="4" rating_0="9" Income="5")",
         {.sizeX = 2, .sizeY = 3, .income = 40, .materials = 100, .worker = 2, .periodicityBuyTime = 90,
          .extras = {{"repair_time", "30"}, {"max_people", "4"}, {"rating_0", "9"}, {"Income", "5"}}},
         none},
        // Required attributes that are absent read 0 and are reported.
        {R"(name="bare")", {.name = "bare"}, allRequired},
        {R"(pad_type="land")", {.padType = PAD_LAND}, allRequired},
        {R"(pad_type="water")", {.padType = PAD_WATER}, allRequired},
        {R"(pad_type="Water")", {.padType = PAD_SHORE}, allRequired},
        {R"(pad_type="")", {.padType = PAD_SHORE}, allRequired},
        // Numbers count their leading digits.
        {R"(size="4,5" income="12abc" materials="abc" worker=" 7" periodicity_buy_time="2.5s" building_time="x")",
         {.sizeX = 4, .sizeY = 5, .income = 12, .worker = 7, .buildingTime = 0, .periodicityBuyTime = 2.5f},
         none},
        {R"(size="3" income="-8" materials="+6" worker="99999999999" periodicity_buy_time="1e1")",
         {.sizeX = 3, .income = -8, .materials = 6, .worker = 2147483647, .periodicityBuyTime = 10},
         none},
        // The comma must follow the first number at once; the second may have blanks before it.
        {R"(size="3 ,4" income="" materials="" worker="" periodicity_buy_time="")", {.sizeX = 3}, none},
        {R"(size="x, 2" income="" materials="" worker="" periodicity_buy_time="")", {}, none},
        {R"(size=" 5,   -1" income="" materials="" worker="" periodicity_buy_time="")", {.sizeX = 5, .sizeY = -1}, none},
        // Sizes read as "%i" does: hexadecimal after "0x", octal after "0"; floats as C's
        // text-to-float, hexadecimal too.
        {R"(size="0x10, 010" income="" materials="" worker="" periodicity_buy_time="0x1.8p1")",
         {.sizeX = 16, .sizeY = 8, .periodicityBuyTime = 3}, none},
        {R"(size="-0X2,0xfF" income="" materials="" worker="" periodicity_buy_time="-0X.8")",
         {.sizeX = -2, .sizeY = 255, .periodicityBuyTime = -0.5f}, none},
        {R"(size="09, 3" income="" materials="" worker="" periodicity_buy_time="0x")", {.sizeX = 0}, none},
        {R"(size="0xg, 3" income="" materials="" worker="" periodicity_buy_time="0xp1")", {.sizeX = 0}, none},
        {R"(size="3, 0x7fffffffff" income="" materials="" worker="" periodicity_buy_time="")",
         {.sizeX = 3, .sizeY = 2147483647}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::vector<std::string_view> missing;
        // This call also fills the list that the next line compares, so the two checks keep this
        // order.
        EXPECT_EQ(ReadBuildingText(c.attributes, missing), c.expected);
        EXPECT_EQ(missing, c.missing);
    }
}

// Prerequisites come from building_0 to building_9, one digit each. Here building_3 stands before
// building_0 in the text, yet the result is A, B, C: the empty building_1 is skipped and
// building_10 is not read.
TEST(BuildingConfigTest, ResearchTakesItsNumbersAndTheNonEmptyPrerequisitesInDigitOrder)
{
    const std::string xml =
        R"(<research building="spa" time="30.5" money_time="12" money_fast="40x" building_3="B" building_1="" )"
        R"(building_0="A" building_9="C" building_10="D"/>)";
    XmlDocument document;
    ASSERT_TRUE(document.Parse(xml.data(), xml.size()));
    ResearchConfig research;
    // An entry left from before shows that the reader replaces the list and does not append to it.
    research.prerequisites = {"stale"};
    ReadResearchConfig(document.GetRoot(), research);
    // An exact comparison works because 30.5 has an exact binary form.
    EXPECT_EQ(research.time, 30.5f);
    EXPECT_EQ(research.moneyTime, 12);
    EXPECT_EQ(research.moneyFast, 40);
    EXPECT_EQ(research.prerequisites, (std::vector<std::string>{"A", "B", "C"}));
}

// Each section holds an odd case beside the good ones: "half" gives only its size, "stray" sits in
// an element of another name, "rock" has no value, and the first research skips building_1. The
// reload test writes this text a second time, so a change here reaches both tests.
const char* const kCatalogueFixtureXml = R"(<catalogue>
  <building_config>
    <building name="hq" size="2, 2" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
    <building name="hotel_button_0" size="2, 3" income="40" materials="100" worker="2" periodicity_buy_time="90"/>
    <building name="ground_1" size="3, 3" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
    <building name="half" size="1, 1"/>
    <notabuilding name="stray" size="1, 1"/>
  </building_config>
  <cell_type_values>
    <cell_type_value cell_type="beach" value="25"/>
    <cell_type_value cell_type="garden" value="12.5"/>
    <cell_type_value cell_type="rock"/>
  </cell_type_values>
  <researches>
    <research building="hotel_button_0#2" time="60" money_time="5" money_fast="20" building_0="hq" building_2="str_1"/>
    <research building="str_1" money_time="3"/>
  </researches>
</catalogue>)";

// Gives each test a catalogue text on disk, the scenes that buildings are filled from and a
// catalogue made on first use.
class BuildingCatalogueTest : public cSceneFixture
{
protected:
    void SetUp() override
    {
        cSceneFixture::SetUp();
        SetCatalogueText(kCatalogueFixtureXml);
        // The source gets a path and a null stream. A test can therefore rewrite the file and call
        // Load to have the catalogue read the new text.
        m_resource = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), m_folder / "building_config.xml", "", false));
        m_resource->Register();
        // These objects are matched by full type name. Only the hotel has the "pb" anchor for
        // sounds, and "statue" has no record in the catalogue text, so a scene object without a
        // record is covered too.
        AddScene(R"(<resource type="scene_resource" name="buildings">
          <object name="hotel_button_0"><object name="roof"/><object name="pb"/></object>
          <object name="ground_1"><object name="buy"/></object>
          <object name="statue"><object name="plinth"/></object>
        </resource>)");
        // The sound scenes must stay second and third, because a test unregisters them by index as
        // m_scenes[1] and m_scenes[2].
        AddScene(R"(<resource type="scene_resource" name="sale_sfx"><object name="coins"/></resource>)");
        AddScene(R"(<resource type="scene_resource" name="buy_house_sfx"><object name="door"/></resource>)");
    }
    void TearDown() override
    {
        // The catalogue goes first, while the resource and scenes it draws on are still
        // registered. It is null when a test never asked for one or has destroyed its own.
        if (m_catalogue)
            DestroySingleton(m_catalogue);
        for (auto& scene : m_scenes)
            scene->Unregister();
        m_resource->Unregister();
        cSceneFixture::TearDown();
    }

    void SetCatalogueText(const std::string& xml) { m_folder.WriteFile("building_config.xml", xml); }
    // The fixture keeps the compiled scene alive for as long as it is registered; TearDown
    // unregisters it before the vector frees it.
    void AddScene(const std::string& xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    // Made on first use, because the constructor already loads: a test can first replace the XML
    // or start a log capture. Later calls return the same object.
    cBuildingCatalogue* Catalogue()
    {
        if (!m_catalogue)
            m_catalogue = new cBuildingCatalogue();
        return m_catalogue;
    }

    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_resource;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
    // A plain pointer, since the object is ended through DestroySingleton. A test that destroys
    // the catalogue itself must set this back to null, or TearDown would destroy it again.
    cBuildingCatalogue* m_catalogue = nullptr;
};

TEST_F(BuildingCatalogueTest, LoadReadsTheThreeSectionsOfTheRootElement)
{
    // The capture must start before the catalogue is made, because the constructor's load writes
    // the message counted below.
    cLogCapture log;
    cBuildingCatalogue* catalogue = Catalogue();
    EXPECT_EQ(cBuildingCatalogue::Get(), catalogue);
    EXPECT_EQ(cBuildingCatalogue::Instance(), catalogue);

    // The names come out sorted and not in the order of the XML, where "hq" stands first.
    std::vector<std::string> names;
    for (const auto& [name, config] : catalogue->Configs())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ground_1", "half", "hotel_button_0", "hq"}));
    ASSERT_NE(catalogue->GetConfig("hotel_button_0"), nullptr);
    EXPECT_EQ(catalogue->GetConfig("hotel_button_0")->income, 40);
    EXPECT_EQ(catalogue->GetConfig("stray"), nullptr);
    // A type with gaps is still kept, and its gaps are told in one message. Size is not among
    // them, as "half" gives it.
    EXPECT_EQ(log.Count("\"half\" lacks income, materials, worker, periodicity_buy_time"), 1);

    // Values are written in hundredths: 25 becomes 0.25 and 12.5 becomes 0.125. A cell type
    // without a value reads 0, while one that is not listed gives no value, so callers can tell
    // the two apart.
    EXPECT_EQ(catalogue->GetCellTypeValue("beach"), 0.25f);
    EXPECT_EQ(catalogue->GetCellTypeValue("garden"), 0.125f);
    EXPECT_EQ(catalogue->GetCellTypeValue("rock"), 0.0f);
    EXPECT_EQ(catalogue->GetCellTypeValue("sand"), std::nullopt);

    // Fatal on a wrong count, so that the lookup with at() below is not tried on an empty map.
    ASSERT_EQ(catalogue->Researches().size(), 2u);
    const ResearchConfig& upgrade = catalogue->Researches().at("hotel_button_0#2");
    EXPECT_EQ(upgrade.time, 60.0f);
    EXPECT_EQ(upgrade.moneyTime, 5);
    EXPECT_EQ(upgrade.moneyFast, 20);
    EXPECT_EQ(upgrade.prerequisites, (std::vector<std::string>{"hq", "str_1"}));

    // The fixture registers the buildings scene and two sound scenes, and just the first fills a
    // slot of this enumeration; the others must read null.
    for (int scene = 0; scene < CATALOGUE_SCENE_COUNT; ++scene)
        EXPECT_EQ(catalogue->GetScene(eCatalogueScene(scene)) != nullptr, scene == SCENE_BUILDINGS) << scene;
}

// Covers what buildings rely on across a level restart: the addresses of their records stay valid
// while the contents change.
TEST_F(BuildingCatalogueTest, ReloadReplacesRecordsInPlaceAndKeepsWhatTheResourceNoLongerNames)
{
    cBuildingCatalogue* catalogue = Catalogue();
    // Taken before the reload, so that both the address and the new contents can be checked
    // through it.
    const BuildingConfig* hotel = catalogue->GetConfig("hotel_button_0");
    // The hotel comes twice, with income 70 and then 75, so 75 must remain. "hq" and the other two
    // sections are left out on purpose.
    SetCatalogueText(R"(<catalogue><building_config>
        <building name="hotel_button_0" size="4, 4" income="70" materials="1" worker="1" periodicity_buy_time="1"/>
        <building name="hotel_button_0" size="1, 1" income="75" materials="1" worker="1" periodicity_buy_time="1"/>
        <building name="half" size="1, 1"/>
      </building_config></catalogue>)");
    // Started after the first load, which reported "half", so just the reload's messages are
    // counted.
    cLogCapture log;
    catalogue->Load();
    // A building keeps its record; the later element of a name wins.
    EXPECT_EQ(catalogue->GetConfig("hotel_button_0"), hotel);
    EXPECT_EQ(hotel->income, 75);
    EXPECT_NE(catalogue->GetConfig("hq"), nullptr);
    // Gaps of a type are told once, not at every level restart.
    EXPECT_EQ(log.Count("lacks"), 0);
    // Without the sections the values and researches stay, and reading again does not
    // repeat prerequisites.
    EXPECT_EQ(catalogue->GetCellTypeValue("beach"), 0.25f);
    SetCatalogueText(kCatalogueFixtureXml);
    catalogue->Load();
    // Appending would give four entries here: "hq", "str_1", "hq", "str_1".
    EXPECT_EQ(catalogue->Researches().at("hotel_button_0#2").prerequisites, (std::vector<std::string>{"hq", "str_1"}));
}

// The sizes bracket a limit on area: 128 x 128 is 16384 and stays, while 16385 x 1 and 129 x 128,
// which is 16512, are dropped. The "vast" type guards the multiplication: 2147483647 squared, cut
// to 32 bits, is 1 and would pass as tiny. For researches a price of 0 is kept, and one negative
// price of the two is enough to drop the record.
TEST_F(BuildingCatalogueTest, TypesLargerThanAnyFieldAndResearchesOfNegativePriceAreLeftOut)
{
    SetCatalogueText(R"(<catalogue><building_config>
        <building name="square" size="128, 128" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
        <building name="long" size="16385, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
        <building name="wide" size="129, 128" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
        <building name="vast" size="2147483647, 2147483647" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
      </building_config><researches>
        <research building="free" time="0" money_time="0" money_fast="0"/>
        <research building="paid" time="5" money_time="-1" money_fast="3"/>
        <research building="hasty" time="5" money_time="1" money_fast="-2147483648"/>
      </researches></catalogue>)");
    cLogCapture log;
    cBuildingCatalogue* catalogue = Catalogue();
    std::vector<std::string> types, researches;
    for (const auto& [name, config] : catalogue->Configs())
        types.push_back(name);
    for (const auto& [name, research] : catalogue->Researches())
        researches.push_back(name);
    EXPECT_EQ(types, std::vector<std::string>{"square"});
    EXPECT_EQ(researches, std::vector<std::string>{"free"});
    // "long", "wide" and "vast" are each reported once.
    EXPECT_EQ(log.Count("is larger than any field"), 3);
    EXPECT_EQ(log.Count("has a negative price"), 2);
}

// A failed load must leave a usable, empty catalogue and one message that tells the cause.
TEST_F(BuildingCatalogueTest, AMissingOrUnreadableResourceGivesAnEmptyCatalogue)
{
    const struct
    {
        // Null means that the resource is unregistered for this row, as opposed to registered with
        // useless text.
        const char* text;
        const char* logged;
    } cases[] = {
        {nullptr, "\"building_config\" is missing"},
        {"no element at all", "no \"building_config\" section"},
        // The sections are children of the root element, not the root itself.
        {R"(<building_config><building name="x" size="1, 1"/></building_config>)", "no \"building_config\" section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        if (c.text)
            SetCatalogueText(c.text);
        else
            m_resource->Unregister();
        // A new capture for each row, so a message from an earlier row is not counted.
        cLogCapture log;
        // Held locally and not in m_catalogue, because each row makes and destroys its own.
        auto* catalogue = new cBuildingCatalogue();
        EXPECT_TRUE(catalogue->Configs().empty());
        EXPECT_TRUE(catalogue->Researches().empty());
        EXPECT_EQ(log.Count(c.logged), 1);
        DestroySingleton(catalogue);
        // Puts back what the null row took away, so that the next row finds the resource and fails
        // for its own reason.
        m_resource->Register();
    }
    EXPECT_EQ(cBuildingCatalogue::Get(), nullptr);
}

// The level is the highest of 3, 2 and 1 whose flag "spa#n" is not false; a flag that is absent
// counts as unlocked. With "spa#3" false and nothing said of "spa#2", the level is 2. With all
// three false it is 0. The number in the name passed in plays no part, and neither does a flag on
// plain "spa".
TEST_F(BuildingCatalogueTest, MarkAvailableKeysOnTheTypeAndTakesTheHighestUnlockedUpgrade)
{
    const struct
    {
        std::map<std::string, bool> flags;
        const char* name;
        int32_t level;
    } cases[] = {
        {{}, "spa", 3},
        {{{"spa#3", false}, {"spa#2", true}}, "spa#2", 2},
        {{{"spa#3", false}}, "spa", 2},
        {{{"spa#3", false}, {"spa#2", false}, {"spa#1", true}}, "spa#1", 1},
        {{{"spa#3", false}, {"spa#2", false}, {"spa#1", false}}, "spa#2", 0},
        // The key ends at the first "#".
        {{{"spa#3", false}}, "spa#2#x", 2},
        {{{"spa", false}, {"spa#3", true}}, "spa", 3},
    };
    cBuildingCatalogue* catalogue = Catalogue();
    auto record = std::make_unique<cPlayerProgress>();
    // Unlock flags are read from the current record, so the rows below can change them in place.
    record->MakeCurrent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record->unlockFlags = c.flags;
        // Loading again forgets what the row before marked, which the next line confirms.
        catalogue->Load();
        EXPECT_FALSE(catalogue->IsAvailable("spa"));
        // "spa" has no record in the catalogue text, so marking does not depend on the type being
        // known.
        catalogue->MarkAvailable(c.name);
        EXPECT_EQ(catalogue->GetUpgradeLevel("spa"), c.level);
        EXPECT_TRUE(catalogue->IsAvailable("spa"));
        // The exact name is marked as well as its key. In the row where all three upgrades are
        // locked, "spa#2" is available although the level is 0, so availability does not follow
        // from the level.
        EXPECT_TRUE(catalogue->IsAvailable(c.name));
        // This name was not marked, and sharing the key "spa" does not make it available.
        EXPECT_FALSE(catalogue->IsAvailable("spa#9"));
    }
    EXPECT_EQ(catalogue->GetUpgradeLevel("hq"), 0);
    EXPECT_FALSE(catalogue->IsAvailable("hq"));
    // Without a current record nothing is locked.
    record->unlockFlags = {{"hq#3", false}};
    // Checked with the record still current, so that the opposite answer after the reset comes
    // from the missing record and not from the flags.
    EXPECT_FALSE(IsUnlocked("hq#3"));
    // Destroying the record also ends its being current.
    record.reset();
    EXPECT_TRUE(IsUnlocked("hq#3"));
    catalogue->MarkAvailable("hq");
    EXPECT_EQ(catalogue->GetUpgradeLevel("hq"), 3);
}

// A family that tells its objects apart.
class cTestFamilyBuilding : public cBuilding
{
public:
    using cBuilding::cBuilding;
};

// Registered with the catalogue's factory by address, so its signature must stay the one that
// Register takes.
cBuilding* CreateTestFamilyBuilding(const std::string& typeName, cGameObject* parent)
{
    return new cTestFamilyBuilding(typeName, parent);
}

// Three lookups use different names. For "ground_1" the class is sought under "ground" and the
// record under the object's name "ground", which this text lacks, so there is no record. The
// children still come from the scene object "ground_1", hence "buy". "statue" has children without
// a record, and "kiosk" has neither.
TEST_F(BuildingCatalogueTest, CreateBuildingMakesTheRegisteredClassOrAPlainBuildingFilledFromItsRecord)
{
    const struct
    {
        const char* typeName;
        bool familyRegistered;
        bool groundRegistered;
        bool family;
        const char* objectName;
        bool configured;
        const char* loadedChild;
    } cases[] = {
        {"hotel_button_0", true, false, true, "hotel_button_0", true, "roof"},
        // Until its family lands, a type makes a plain building.
        {"hotel_button_0", false, false, false, "hotel_button_0", true, "roof"},
        // Plots are one class named "ground", loaded from the record of the full name.
        {"ground_1", true, true, true, "ground", false, "buy"},
        {"ground_1", true, false, false, "ground", false, "buy"},
        {"statue", true, true, false, "statue", false, "plinth"},
        {"kiosk", true, true, false, "kiosk", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typeName) + (c.familyRegistered ? " family" : "") + (c.groundRegistered ? " ground" : ""));
        // A new catalogue for each row, so that a class registered for one row does not reach the
        // next.
        cBuildingCatalogue* catalogue = new cBuildingCatalogue();
        // Handed to the fixture at once, so that TearDown destroys it if the fatal check below
        // ends the test early.
        m_catalogue = catalogue;
        if (c.familyRegistered)
            catalogue->Factory().Register("hotel_button_0", &CreateTestFamilyBuilding);
        // Registered under the shared name, not as "ground_1"; that is how one class serves plots
        // of different numbers.
        if (c.groundRegistered)
            catalogue->Factory().Register("ground", &CreateTestFamilyBuilding);
        cBuilding* building = catalogue->CreateBuilding(c.typeName, Root());
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->GetParent(), Root());
        EXPECT_EQ(dynamic_cast<cTestFamilyBuilding*>(building) != nullptr, c.family);
        EXPECT_EQ(building->GetName(), c.objectName);
        EXPECT_EQ(building->GetConfig(), catalogue->GetConfig(c.objectName));
        EXPECT_EQ(building->GetConfig() != nullptr, c.configured);
        if (c.loadedChild)
            EXPECT_NE(building->FindChild(c.loadedChild), nullptr);
        else // only the hint controllers every building makes for itself
            for (const cGameObject* child : building->GetChildren())
                EXPECT_TRUE(child->GetName() == "hints" || child->GetName() == "support_hints") << child->GetName();
        // The building goes before the catalogue, because its record pointer leads into the
        // catalogue.
        delete building;
        DestroySingleton(catalogue);
        m_catalogue = nullptr;
    }
}

// The sounds of both scenes are gathered in one holder, "sfx", made under the building's "pb"
// object.
TEST_F(BuildingCatalogueTest, CreateBuildingPutsTheSaleAndPurchaseSoundsUnderTheProgressBarAnchor)
{
    cBuilding* hotel = Catalogue()->CreateBuilding("hotel_button_0", Root());
    cGameObject* sounds = hotel->FindByPath("pb/sfx");
    ASSERT_NE(sounds, nullptr);
    EXPECT_NE(sounds->FindChild("coins"), nullptr);
    EXPECT_NE(sounds->FindChild("door"), nullptr);
    // Without the sound scenes the holder is still made, empty.
    m_scenes[1]->Unregister();
    // The catalogue is the same one as before and is not loaded again, so the empty holder below
    // shows that the sound scenes are looked up each time a building is made.
    m_scenes[2]->Unregister();
    cBuilding* second = Catalogue()->CreateBuilding("hotel_button_0", Root());
    ASSERT_NE(second->FindByPath("pb/sfx"), nullptr);
    EXPECT_TRUE(second->FindByPath("pb/sfx")->GetChildren().empty());
    // A building without the anchor gets no holder.
    EXPECT_EQ(Catalogue()->CreateBuilding("ground_1", Root())->FindChild("sfx"), nullptr);
}

// Runs on the real demo content and without the fixture, so it sets up the folder and the resource
// group itself and must undo both.
TEST(DemoCatalogueTest, GivesEveryDemoTypeItsValuesAndEveryPrerequisiteIsKnown)
{
    // Fatal, because the content is found relative to this folder; nothing has been set up yet
    // that an early return would leave behind.
    ASSERT_TRUE(PushCurrentFolder(RESORT_SOURCE_DIR "/content"));
    // The group must be added before the catalogue is made, since the constructor looks for its
    // resource at once.
    cResourceManager::Instance()->AddGroup("data");
    cLogCapture log;
    auto* catalogue = new cBuildingCatalogue();
    std::vector<std::string> types;
    for (const auto& [name, config] : catalogue->Configs())
        types.push_back(name);
    // The exact list, sorted by name: a type added to or removed from the demo content must be
    // changed here too.
    EXPECT_EQ(types, (std::vector<std::string>{"ground", "ground_1", "help_button_0", "help_button_1",
                                               "help_button_2", "hotel_button_0", "hotel_button_1", "hotel_button_2",
                                               "hotel_button_3", "hq", "income_button_0", "income_button_1",
                                               "income_button_2", "kiosk", "raiting_button_0", "raiting_button_1",
                                               "raiting_button_2"}));
    EXPECT_EQ(log.Count("lacks"), 0);
    // Tests that a value is present, not that it differs from zero: a listed value of 0 would
    // pass.
    EXPECT_TRUE(catalogue->GetCellTypeValue("beach") && catalogue->GetCellTypeValue("garden"));
    std::vector<std::string> researches;
    for (const auto& [name, research] : catalogue->Researches()) {
        researches.push_back(name);
        // A prerequisite may name another research or a building type, so either lookup is enough.
        for (const std::string& prerequisite : research.prerequisites)
            EXPECT_TRUE(catalogue->Researches().contains(prerequisite) || catalogue->GetConfig(prerequisite))
                << name << " needs " << prerequisite;
    }
    EXPECT_EQ(researches, (std::vector<std::string>{"dop_1", "dop_2", "dop_3", "hotel_button_0#2", "hotel_button_0#3",
                                                    "mat_1", "mat_2", "mat_3", "route_1", "route_2", "str_1", "str_2",
                                                    "str_3", "tour_1", "tour_2", "tour_3"}));
    // Undone in reverse order: the catalogue, then the group it read from, then the folder, so
    // that later tests start without them.
    DestroySingleton(catalogue);
    cResourceManager::Instance()->RemoveGroup("data");
    PopCurrentFolder();
}

} // namespace
