// Location records read from "levels_desc" and the location's own description.
#include "support/RegisteredXml.h"

#include "sim/LevelInfo.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// Checks how a location's record is filled from two registered XML texts: the shared "levels_desc"
// list and the location's own description. Each table row supplies the fragments and the values
// expected after LoadLevelInfo. The later tests cover the record map itself, with its defaults and
// name order, and a copied record that must outlive the map it came from.
struct RecordCase
{
    const char* label;
    const char* description; // sections inside the root; null for no description at all
    // Null leaves locations_desc empty, so the location has no entry at all.
    const char* locationEntry;
    // goldPoints comes from the entry's gold attribute, silverIncome from silver_money in the
    // description's settings.
    int32_t goldPoints, silverIncome, island, money, tourists, income, level, quest;
    std::vector<std::string> types;
};

// Numbers are read up to the first non-digit: " 12abc" gives 12, "+8z" gives 8 and "x3" gives 0. A
// missing level or quest stays -1, while a missing island or money becomes 0 once a description
// exists. Without one both stay -1, and even the entry's gold="9" is ignored. Building types are
// taken from children of whatever tag, an unnamed one as "".
const RecordCase kRecordCases[] = {
    {"full", R"(<settings none_money="1" bronze_money="2" silver_money="3" gold_money="4"/>
        <availability island="2" money="50" tourist="7" income="9" level="3" quest="5"/>
        <available_building_types><building name="hotel"/><b/><x name="bar"/></available_building_types>)",
     R"(<cove common="1" bronze="2" silver="3" gold="4"/>)", 4, 3, 2, 50, 7, 9, 3, 5, {"hotel", "", "bar"}},
    {"missing attributes", R"(<settings/><availability/><available_building_types/>)",
     R"(<cove common="1"/>)", 0, 0, 0, 0, 0, 0, -1, -1, {}},
    {"trailing letters and no digits", R"(<settings silver_money=" 12abc"/><availability money="12abc" level="x3" income="-4"/>)",
     R"(<cove gold="+8z"/>)", 8, 12, 0, 12, 0, -4, 0, -1, {}},
    {"no sections and no entry", "", nullptr, 0, 0, 0, 0, 0, 0, -1, -1, {}},
    {"no description", nullptr, R"(<cove gold="9"/>)", 0, 0, -1, -1, 0, 0, -1, -1, {}},
};

TEST(LevelInfoTest, RecordsTakeTheirValuesOrTheDefaults)
{
    for (const RecordCase& c : kRecordCases) {
        cRegisteredXml xml;
        std::string locations = "<locations_desc>";
        if (c.locationEntry)
            locations += c.locationEntry;
        xml.Add("levels_desc", "<levels>" + locations + "</locations_desc></levels>");
        if (c.description)
            xml.Add("cove", std::string("<level>") + c.description + "</level>");
        // Declared after xml, so the handle is released before the registered texts are destroyed
        // at the end of each pass.
        cResourceHandleOf<cXmlResource> levelsDesc;
        ASSERT_TRUE(levelsDesc.SetByName("levels_desc"));

        cLevelInfoMap records;
        LoadLevelInfo(records, "cove", &levelsDesc->Document().GetRoot());
        const cLevelInfo& r = records.Get("cove");
        EXPECT_EQ(bool(r.description), c.description != nullptr) << c.label;
        EXPECT_EQ(r.ResearchPointsFor(cLevelInfo::RESULT_GOLD), c.goldPoints) << c.label;
        EXPECT_EQ(r.IncomeFor(cLevelInfo::RESULT_SILVER), c.silverIncome) << c.label;
        // Zero even in the "full" row, where none_money is 1.
        EXPECT_EQ(r.IncomeFor(cLevelInfo::RESULT_NONE), 0) << c.label;
        EXPECT_EQ(r.island, c.island) << c.label;
        EXPECT_EQ(r.requiredMoney, c.money) << c.label;
        EXPECT_EQ(r.requiredTourists, c.tourists) << c.label;
        EXPECT_EQ(r.requiredIncome, c.income) << c.label;
        EXPECT_EQ(r.requiredLevel, c.level) << c.label;
        EXPECT_EQ(r.quest, c.quest) << c.label;
        EXPECT_EQ(r.availableBuildingTypes, c.types) << c.label;
    }
}

TEST(LevelInfoTest, GetInsertsARecordWithEveryFieldSetWhileFindDoesNot)
{
    cLevelInfoMap records;
    EXPECT_EQ(records.Find("bay"), nullptr);
    const cLevelInfo& made = records.Get("bay");
    // The same address shows that Get hands out the stored record, not a copy.
    EXPECT_EQ(records.Find("bay"), &made);
    EXPECT_EQ(made.name, "bay");
    EXPECT_FALSE(made.description);
    EXPECT_EQ(made.incomeByMedal, (std::array<int32_t, 5>{}));
    EXPECT_EQ(made.researchByMedal, (std::array<int32_t, 5>{}));
    EXPECT_EQ(made.island, -1);
    EXPECT_EQ(made.requiredMoney, -1);
    EXPECT_EQ(made.requiredIncome, 0);
    EXPECT_EQ(made.requiredTourists, 0);
    EXPECT_EQ(made.requiredLevel, -1);
    EXPECT_EQ(made.quest, -1);
    records.Get("anchorage");
    std::vector<std::string> order;
    for (const auto& [name, record] : records.Records())
        order.push_back(name);
    // "bay" went in first, so this order comes from the names and not from insertion.
    EXPECT_EQ(order, (std::vector<std::string>{"anchorage", "bay"}));
}

TEST(LevelInfoTest, CopiesHoldTheDescriptionOfTheirOwn)
{
    cRegisteredXml xml;
    xml.Add("cove", "<level><availability island=\"1\"/></level>");
    cLevelInfoMap records;
    // A null list root is accepted; the description is still loaded.
    LoadLevelInfo(records, "cove", nullptr);
    cLevelInfo copy = records.Get("cove");
    // Self-assignment must not drop the description.
    copy.Assign(copy);
    ASSERT_TRUE(copy.description);
    EXPECT_EQ(copy.description.Get(), records.Get("cove").description.Get());
    {
        // The moved-to map dies at the end of this block and takes its records along, leaving the
        // copy to keep the description alive.
        cLevelInfoMap gone = std::move(records);
    }
    EXPECT_EQ(copy.island, 1);
    EXPECT_TRUE(copy.description->Document().GetRoot().FindChild("availability"));
}

} // namespace
