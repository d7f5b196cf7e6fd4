// The level generator's reading of text grids: what it writes from a small grid, and the
// mistakes in a grid it refuses with the line they are on.
#include "LevelGrid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keyword lines come before the grids. A building line ties a letter to a type, and the buildings
// grid then says where that letter stands. The letters are given here in the order P, B, H, which
// differs from the order in which they are written out.
const std::string kGridHeader = "comment A field of 4 x 3.\n"
                            "comment Two lines.\n"
                            "settings money=100 road_load=roads\n"
                            "availability island=0 level=1\n"
                            "available hotel_button_0 hq\n"
                            "building P ground_1 cost=50\n"
                            "building B hotel_button_0 cost=300 upgrade=1\n"
                            "building H hq owned\n"
                            "event 10 20 building_sale B\n"
                            "event 12 5 sale_by_type hq\n";

// Cells are numbered row by row from 0, so on a grid 4 wide "H" in the third row and column has
// index 2 * 4 + 2 = 10. A building is written with the index of its first cell: "B" covers 2 and 3
// and gets 2. Owned "H" comes first, then "B", then the plot "P". The plain cells 0, 1 and 11 are
// not written at all, and "W" gives cell 4 both road and work.
TEST(LevelGridTest, WritesOwnedThenOfferedThenPlotsAndTheCellsByKindWithTheWorkCellOnTheRoad)
{
    // Blank lines, lines of blanks and notes are passed over.
    const std::string text = kGridHeader + "\n \t\n# a note\nground\n"
                                       "..:*\n"
                                       "W===\n"
                                       "~~x.\n"
                                       "buildings\n"
                                       "PPBB\n"
                                       "....\n"
                                       "..H.\n";
    std::string error;
    const std::optional<sLevelGrid> grid = ParseLevelGrid(text, error);
    ASSERT_TRUE(grid.has_value()) << error;
    // The first event names its target by letter, which becomes the cell index 2; the second names
    // a type, which is written unchanged. The two comment lines share one XML comment.
    EXPECT_EQ(WriteLevelXml(*grid), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<!-- A field of 4 x 3.\n"
                                    "     Two lines. -->\n"
                                    "<level>\n"
                                    "\t<settings money=\"100\" road_load=\"roads\"/>\n"
                                    "\t<availability island=\"0\" level=\"1\"/>\n"
                                    "\t<available_building_types>\n"
                                    "\t\t<building name=\"hotel_button_0\"/>\n"
                                    "\t\t<building name=\"hq\"/>\n"
                                    "\t</available_building_types>\n"
                                    "\t<buildings>\n"
                                    "\t\t<building index=\"10\" type=\"hq\" player_own=\"True\"/>\n"
                                    "\t\t<building index=\"2\" type=\"hotel_button_0\" player_own=\"False\" cost=\"300\" "
                                    "upgrade=\"1\"/>\n"
                                    "\t\t<building index=\"0\" type=\"ground_1\" player_own=\"False\" cost=\"50\"/>\n"
                                    "\t</buildings>\n"
                                    "\t<cells>\n"
                                    "\t\t<cell index=\"4\" road=\"True\" work=\"True\"/>\n"
                                    "\t\t<cell index=\"5\" road=\"True\"/>\n"
                                    "\t\t<cell index=\"6\" road=\"True\"/>\n"
                                    "\t\t<cell index=\"7\" road=\"True\"/>\n"
                                    "\t\t<cell index=\"3\" garden=\"True\"/>\n"
                                    "\t\t<cell index=\"2\" beach=\"True\"/>\n"
                                    "\t\t<cell index=\"8\" water=\"True\"/>\n"
                                    "\t\t<cell index=\"9\" water=\"True\"/>\n"
                                    "\t\t<cell index=\"10\" unavailable=\"True\"/>\n"
                                    "\t</cells>\n"
                                    "\t<events>\n"
                                    "\t\t<event time=\"10\" duration=\"20\" type=\"building_sale\" target=\"2\"/>\n"
                                    "\t\t<event time=\"12\" duration=\"5\" type=\"sale_by_type\" target=\"hq\"/>\n"
                                    "\t</events>\n"
                                    "</level>\n");
}

TEST(LevelGridTest, RefusesAGridThatDoesNotDescribeALevelAndSaysWhere)
{
    // This 4 by 2 ground is valid by itself, so a case that adds it fails through its other lines.
    const std::string ground = "ground\n....\n....\n";
    struct sCase
    {
        std::string text;
        std::string error;
    };
    // "--" is refused because an XML comment, where these lines end up, may not contain it, and
    // "a<b" because it cannot be an attribute name. The two grids of three "A" cells each fill
    // only 3 of the 4 cells of a 2 by 2 square; in one the missing corner is at the lower left, in
    // the other at the upper left, before the first "A" met.
    const sCase cases[] = {
        {"available hq\nlevel 3\n" + ground, "line 2: unknown keyword \"level\""},
        {"settings money\n" + ground, "\"money\" is not name=value"},
        {"settings a<b=1\n" + ground, "\"a<b=1\" is not name=value"},
        {"available hq\x01\n" + ground, "line 1: a byte outside printable ASCII"},
        {"building HH hq\n" + ground, "one letter and a type"},
        {"building H hq\nbuilding H hq\n" + ground, "the letter 'H' is taken"},
        {"event 1 2 building_sale\n" + ground, "an event needs"},
        {"comment a -- b\n" + ground, "\"--\""},
        {"settings money=1\n", "no ground grid"},
        {"ground\n....\n...\n", "differ in width"},
        {"ground\n..?.\n", "unknown ground letter '?'"},
        {ground + "buildings\n....\n", "differ in height"},
        {ground + "buildings\n.A..\n....\n", "the letter 'A' of the buildings grid has no building"},
        {"building A hq owned\n" + ground + "buildings\n.AA.\n..A.\n", "'A' does not cover a rectangle"},
        {"building A hq owned\n" + ground + "buildings\n..A.\n.AA.\n", "'A' does not cover a rectangle"},
        {"building A hq owned\n" + ground, "the building 'A' is not on the grid"},
        {ground + "ground\n....\n", "a second \"ground\" grid"},
    };
    for (const sCase& refused : cases) {
        SCOPED_TRACE(refused.text);
        // Declared inside the loop, so that a message from an earlier case cannot satisfy a later
        // one.
        std::string error;
        EXPECT_FALSE(ParseLevelGrid(refused.text, error).has_value());
        EXPECT_NE(error.find(refused.error), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so every refusal
        // must open with its line, including those about a whole grid such as a missing ground.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

} // namespace
