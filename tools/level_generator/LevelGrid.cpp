/*
 * Turns a level drawn as text into a checked grid, and that grid into the level's XML. The reader
 * sorts the lines into header entries and the rows of two grids, then checks the shapes, finds
 * where the buildings stand and turns building letters in the events into cell indices. These last
 * steps build on one another and stop at the first failure. The writer puts the sections out in a
 * fixed order and checks nothing again, so it counts on at least one ground row, which a
 * successful parse provides. Cells are numbered row by row from the top left, for buildings and
 * ground alike.
 */
#include "LevelGrid.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace {

// The ground's letters, in the order their cells are written, with the attribute each sets.
struct sGroundKind
{
    char letter;
    const char* attribute;
};
constexpr sGroundKind kGroundKinds[] = {{'=', "road"}, {'*', "garden"}, {':', "beach"}, {'~', "water"},
                                        {'x', "unavailable"}};
// In the ground grid this is a cell that gets no element in the XML; in the buildings grid it
// means that nothing stands there, so no building may take it as its letter.
constexpr char kLawn = '.';
// A road cell where the walkers' paths start.
constexpr char kWorkCell = 'W';
// Settings written on one line before the next one starts.
constexpr size_t kSettingsPerLine = 10;

// Splits at runs of whitespace, so a header value cannot hold a space: "name=a b" gives the two
// words "name=a" and "b", and the second is then refused as an attribute.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// An XML name: a letter or "_", then letters, digits, "_", "-" or ".".
bool IsAttributeName(const std::string& name)
{
    // The cast is needed because isalpha and isdigit are undefined for negative char values.
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    return !name.empty() && letter(name[0]) && std::all_of(name.begin(), name.end(), [&](char c) {
        return letter(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    });
}

// Splits at the first "=", so the value may be empty or hold more of them: "a=b=c" gives "a" and
// "b=c". On failure the attribute is left as it was.
bool SplitAttribute(const std::string& word, std::pair<std::string, std::string>& attribute)
{
    const size_t equals = word.find('=');
    if (equals == std::string::npos || !IsAttributeName(word.substr(0, equals)))
        return false;
    attribute = {word.substr(0, equals), word.substr(equals + 1)};
    return true;
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string Attribute(const std::string& name, const std::string& value)
{
    return " " + name + "=\"" + Escaped(value) + "\"";
}

// Holds the state of one parse. The grid fills up as lines are read and is not cleared by Read, so
// each text needs its own reader.
class cGridReader
{
public:
    std::optional<sLevelGrid> Read(const std::string& text, std::string& error)
    {
        std::istringstream lines(text);
        std::string line;
        std::vector<std::string>* rows = nullptr;
        for (m_line = 1; std::getline(lines, line); ++m_line) {
            // Drops the rest of a Windows line ending before the byte check below, which would
            // refuse it.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // What the description can carry: printable ASCII, as the content's names are.
            if (std::any_of(line.begin(), line.end(), [](char c) { return (c < ' ' && c != '\t') || c > '~'; }))
                return Fail(error, "a byte outside printable ASCII");
            // Skipped inside the grids too, so a blank line does not end a grid and a row cannot
            // start with "#". The loop still counts these lines, which keeps the numbers in errors
            // true to the text.
            if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#')
                continue;
            if (line == "ground" || line == "buildings") {
                rows = line == "ground" ? &m_grid.ground : &m_grid.standing;
                // A repeated heading is told by the rows already gathered under the first one.
                if (!rows->empty())
                    return Fail(error, "a second \"" + line + "\" grid");
                continue;
            }
            // Once a grid has begun, lines are taken as rows until the other grid's heading, so
            // the header lines have to come before both grids.
            if (rows) {
                rows->push_back(line);
                continue;
            }
            if (!ReadHeader(line))
                return Fail(error, m_problem);
        }
        // The order matters: placing divides by the ground's width and needs both grids to be of
        // one size, and the events need the indices that placing fills in. A failed step keeps the
        // later ones from running, so the message is the first problem's.
        if (!CheckGrids() || !PlaceBuildings() || !ResolveEvents())
            return Fail(error, m_problem);
        return m_grid;
    }

private:
    std::optional<sLevelGrid> Fail(std::string& error, const std::string& problem)
    {
        error = "line " + std::to_string(m_line) + ": " + problem;
        return std::nullopt;
    }
    // Keeps the reason and returns false, so that the nested steps can pass a failure up in one
    // statement; Read then adds the line number.
    bool Problem(const std::string& problem)
    {
        m_problem = problem;
        return false;
    }

    bool ReadAttributes(const std::vector<std::string>& words, size_t first, LevelAttributes& attributes)
    {
        for (size_t word = first; word < words.size(); ++word) {
            std::pair<std::string, std::string> attribute;
            if (!SplitAttribute(words[word], attribute))
                return Problem("\"" + words[word] + "\" is not name=value");
            attributes.push_back(attribute);
        }
        return true;
    }

    bool ReadHeader(const std::string& line)
    {
        // There is at least one word, because Read has already skipped blank lines.
        const std::vector<std::string> words = Words(line);
        const std::string& keyword = words[0];
        if (keyword == "comment") {
            // The text is cut from the line itself and not rebuilt from the words, which keeps its
            // inner spacing. A bare "comment" adds an empty line.
            const size_t start = line.find_first_not_of(' ', keyword.size());
            const std::string text = start == std::string::npos ? std::string() : line.substr(start);
            // XML forbids "--" inside a comment, and the writer puts this text out unescaped.
            if (text.find("--") != std::string::npos)
                return Problem("a comment may not hold \"--\"");
            m_grid.comment.push_back(text);
            return true;
        }
        if (keyword == "settings")
            return ReadAttributes(words, 1, m_grid.settings);
        if (keyword == "availability")
            return ReadAttributes(words, 1, m_grid.availability);
        // Adds to what earlier lines gave, as settings and availability do, so a long list may be
        // spread over several lines.
        if (keyword == "available") {
            m_grid.available.insert(m_grid.available.end(), words.begin() + 1, words.end());
            return true;
        }
        if (keyword == "building")
            return ReadBuilding(words);
        if (keyword == "event") {
            if (words.size() != 5)
                return Problem("an event needs a time, a duration, a type and a target");
            m_grid.events.push_back({words[1], words[2], words[3], words[4]});
            return true;
        }
        return Problem("unknown keyword \"" + keyword + "\"");
    }

    bool ReadBuilding(const std::vector<std::string>& words)
    {
        if (words.size() < 3 || words[1].size() != 1)
            return Problem("a building needs one letter and a type");
        sGridBuilding building;
        building.letter = words[1][0];
        building.type = words[2];
        // Letters are unique among the buildings, so FindBuilding has one possible answer for the
        // grid and for the events.
        if (building.letter == kLawn || FindBuilding(building.letter))
            return Problem(std::string("the letter '") + building.letter + "' is taken");
        for (size_t word = 3; word < words.size(); ++word) {
            if (words[word] == "owned") {
                building.owned = true;
                continue;
            }
            if (!ReadAttributes({words[word]}, 0, building.attributes))
                return false;
        }
        m_grid.buildings.push_back(building);
        return true;
    }

    sGridBuilding* FindBuilding(char letter)
    {
        for (sGridBuilding& building : m_grid.buildings)
            if (building.letter == letter)
                return &building;
        return nullptr;
    }

    bool CheckGrids()
    {
        if (m_grid.ground.empty())
            return Problem("no ground grid");
        // At least 1, since blank lines never become rows; the divisions by the width in
        // PlaceBuildings rest on this.
        const size_t width = m_grid.ground[0].size();
        for (const std::string& row : m_grid.ground) {
            if (row.size() != width)
                return Problem("the ground's rows differ in width");
            for (char letter : row)
                if (letter != kLawn && letter != kWorkCell && std::none_of(std::begin(kGroundKinds), std::end(kGroundKinds),
                                                    [&](const sGroundKind& kind) { return kind.letter == letter; }))
                    return Problem(std::string("unknown ground letter '") + letter + "'");
        }
        // A level without a buildings grid gets an empty one of the ground's size. A building
        // declared in the header then fails in PlaceBuildings, as it has no cell.
        if (m_grid.standing.empty())
            m_grid.standing.assign(m_grid.ground.size(), std::string(width, kLawn));
        if (m_grid.standing.size() != m_grid.ground.size())
            return Problem("the buildings grid and the ground differ in height");
        for (const std::string& row : m_grid.standing)
            if (row.size() != width)
                return Problem("the buildings grid and the ground differ in width");
        return true;
    }

    // Each letter covers one whole rectangle: its top left cell is the building's index.
    bool PlaceBuildings()
    {
        const int32_t width = int32_t(m_grid.ground[0].size());
        std::map<char, std::vector<int32_t>> cells;
        // Walking row by row leaves each letter's cells in rising order, so the first is the
        // leftmost cell of its top row.
        for (int32_t row = 0; row < int32_t(m_grid.standing.size()); ++row)
            for (int32_t column = 0; column < width; ++column)
                if (const char letter = m_grid.standing[size_t(row)][size_t(column)]; letter != kLawn)
                    cells[letter].push_back(row * width + column);
        for (const auto& [letter, covered] : cells) {
            sGridBuilding* building = FindBuilding(letter);
            if (!building)
                return Problem(std::string("the letter '") + letter + "' of the buildings grid has no building");
            // With a width of 5, the cells 6, 7, 11 and 12 give left 1, top 1, right 2 and bottom
            // 2: a 2 x 2 rectangle with index 6.
            const int32_t left = covered.front() % width;
            const int32_t top = covered.front() / width;
            int32_t right = left;
            int32_t bottom = top;
            for (int32_t cell : covered) {
                right = std::max(right, cell % width);
                bottom = std::max(bottom, cell / width);
            }
            // The count alone is not enough, because the left edge comes from the first cell. With
            // a width of 5, the cells 7 and 11 give left 2, right 2 and two rows, so the count of
            // 2 fits, but cell 11 lies in column 1 and is refused. Two separate blocks of one
            // letter fail as well.
            if (covered.size() != size_t((right - left + 1) * (bottom - top + 1)) ||
                std::any_of(covered.begin(), covered.end(), [&](int32_t cell) { return cell % width < left; }))
                return Problem(std::string("the letter '") + letter + "' does not cover a rectangle");
            building->index = covered.front();
        }
        // An index still at -1 belongs to a letter that was declared but not drawn.
        for (const sGridBuilding& building : m_grid.buildings)
            if (building.index < 0)
                return Problem(std::string("the building '") + building.letter + "' is not on the grid");
        return true;
    }

    bool ResolveEvents()
    {
        // Only a target of one character can be a letter. One that matches no building stays as it
        // is and is not an error.
        for (sGridEvent& event : m_grid.events)
            if (event.target.size() == 1)
                if (const sGridBuilding* building = FindBuilding(event.target[0]))
                    event.target = std::to_string(building->index);
        return true;
    }

    sLevelGrid m_grid;
    int m_line = 0;
    std::string m_problem;
};

// Owned buildings first, then those on offer, then the plots; each group by cell index.
int BuildingGroup(const sGridBuilding& building)
{
    // Tested before the type, so an owned "ground_" building goes with the owned ones and not with
    // the plots.
    if (building.owned)
        return 0;
    return building.type.rfind("ground_", 0) == 0 ? 2 : 1;
}

void WriteBuildings(const sLevelGrid& grid, std::string& xml)
{
    std::vector<const sGridBuilding*> ordered;
    for (const sGridBuilding& building : grid.buildings)
        ordered.push_back(&building);
    // Sorts pointers, which leaves the grid in its declared order; the pair compares the group
    // first and the cell index within it.
    std::stable_sort(ordered.begin(), ordered.end(), [](const sGridBuilding* a, const sGridBuilding* b) {
        return std::make_pair(BuildingGroup(*a), a->index) < std::make_pair(BuildingGroup(*b), b->index);
    });
    xml += "\t<buildings>\n";
    for (const sGridBuilding* building : ordered) {
        xml += "\t\t<building" + Attribute("index", std::to_string(building->index)) + Attribute("type", building->type) +
               Attribute("player_own", building->owned ? "True" : "False");
        for (const auto& [name, value] : building->attributes)
            xml += Attribute(name, value);
        xml += "/>\n";
    }
    xml += "\t</buildings>\n";
}

void WriteCells(const sLevelGrid& grid, std::string& xml)
{
    const size_t width = grid.ground[0].size();
    xml += "\t<cells>\n";
    // One pass over the ground per kind groups the cells by kind in the XML. Lawn matches no kind
    // and is left out.
    for (const sGroundKind& kind : kGroundKinds)
        for (size_t row = 0; row < grid.ground.size(); ++row)
            for (size_t column = 0; column < width; ++column) {
                const char letter = grid.ground[row][column];
                // The work cell is written with the roads.
                const bool work = letter == kWorkCell && kind.letter == '=';
                if (letter != kind.letter && !work)
                    continue;
                // The same numbering as the buildings' index: row 2, column 3 of a grid 10 wide is
                // cell 23.
                xml += "\t\t<cell" + Attribute("index", std::to_string(row * width + column)) +
                       Attribute(kind.attribute, "True") + (work ? Attribute("work", "True") : "") + "/>\n";
            }
    xml += "\t</cells>\n";
}

} // namespace

std::optional<sLevelGrid> ParseLevelGrid(const std::string& text, std::string& error)
{
    return cGridReader().Read(text, error);
}

std::string WriteLevelXml(const sLevelGrid& grid)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The first line opens the comment, later ones are indented to line up with it, and the last
    // closes it. Without comment lines nothing is written.
    for (size_t line = 0; line < grid.comment.size(); ++line) {
        xml += line == 0 ? "<!-- " : "     ";
        xml += grid.comment[line];
        xml += line + 1 == grid.comment.size() ? " -->\n" : "\n";
    }
    xml += "<level>\n\t<settings";
    for (size_t setting = 0; setting < grid.settings.size(); ++setting) {
        // The setting at position 10, the eleventh, starts a new line, then the one at 20. The
        // line break stands in for the space that Attribute would put in front.
        if (setting > 0 && setting % kSettingsPerLine == 0)
            xml += "\n\t\t" + grid.settings[setting].first + "=\"" + Escaped(grid.settings[setting].second) + "\"";
        else
            xml += Attribute(grid.settings[setting].first, grid.settings[setting].second);
    }
    xml += "/>\n\t<availability";
    for (const auto& [name, value] : grid.availability)
        xml += Attribute(name, value);
    xml += "/>\n\t<available_building_types>\n";
    for (const std::string& type : grid.available)
        xml += "\t\t<building" + Attribute("name", type) + "/>\n";
    xml += "\t</available_building_types>\n";
    WriteBuildings(grid, xml);
    WriteCells(grid, xml);
    xml += "\t<events>\n";
    for (const sGridEvent& event : grid.events)
        xml += "\t\t<event" + Attribute("time", event.time) + Attribute("duration", event.duration) +
               Attribute("type", event.type) + Attribute("target", event.target) + "/>\n";
    xml += "\t</events>\n</level>\n";
    return xml;
}
