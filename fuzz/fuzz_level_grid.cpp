// The level generator's text grids: a grid it reads must come out as a description that
// parses, whose buildings and cells lie inside the grid it was drawn on.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "LevelGrid.h"
#include "xml/XmlDocument.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_level_grid {

namespace {

// Aborting is what makes the fuzzer record the input as a failure; the text is printed first to
// show what broke the rule.
[[noreturn]] void Fail(const char* what, const std::string& xml)
{
    std::fprintf(stderr, "%s:\n%s\n", what, xml.c_str());
    std::abort();
}

// A section that is absent passes, as it holds no elements to check. An element without the
// attribute counts as -1 and so fails.
void RequireInside(const XmlNode* section, const char* attribute, int64_t cells, const std::string& xml)
{
    for (const XmlNode* element = section ? section->GetFirstChild() : nullptr; element;
         element = element->GetNextSibling()) {
        const XmlNode* index = element->FindAttribute(attribute);
        const int64_t value = index ? std::strtoll(std::string(index->GetValue()).c_str(), nullptr, 10) : -1;
        if (value < 0 || value >= cells)
            Fail("an index outside the grid", xml);
    }
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const std::optional<sLevelGrid> grid = ParseLevelGrid(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!grid) {
        // rfind from position 0 tests only for the prefix: a refusal has to begin with the line it
        // concerns.
        if (error.rfind("line ", 0) != 0)
            Fail("a refusal without its line", error);
        return 0;
    }
    const std::string xml = WriteLevelXml(*grid);
    XmlDocument document;
    if (!document.Parse(reinterpret_cast<const uint8_t*>(xml.data()), xml.size()))
        Fail("the written description does not parse", xml);
    // Rows times the width of the first row, which needs a parsed grid to have at least one row. 3
    // rows of 5 give 15 cells, so 14 is the highest index allowed.
    const int64_t cells = int64_t(grid->ground.size()) * int64_t(grid->ground[0].size());
    RequireInside(document.GetRoot().FindChild("buildings"), "index", cells, xml);
    RequireInside(document.GetRoot().FindChild("cells"), "index", cells, xml);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_level_grid", &TestOneInput, nullptr);

}  // namespace fuzz_level_grid
