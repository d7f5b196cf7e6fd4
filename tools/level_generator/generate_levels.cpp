// Writes the locations' descriptions from their text grids in levels/ beside this file:
//   generate_levels <folder>          writes <folder>/<grid name>.xml for every grid
//   generate_levels --check <folder>  fails unless those files are what it writes
// The folder also holds hand-written files: only "location*.xml" without a grid is stale.
#include "LevelGrid.h"

#include "common/GeneratedFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A folder that cannot be opened gives an empty list, which main reports as no grids. The sort is
// there because directory order is unspecified.
std::vector<std::filesystem::path> GridFiles()
{
    std::vector<std::filesystem::path> grids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(LEVEL_GRID_FOLDER, error))
        if (entry.path().extension() == ".txt")
            grids.push_back(entry.path());
    std::sort(grids.begin(), grids.end());
    return grids;
}

std::vector<uint8_t> LevelXmlOf(const std::filesystem::path& gridFile)
{
    // Read as binary so that the parser sees the file's own bytes; it deals with "\r" itself.
    std::ifstream file(gridFile, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    const std::optional<sLevelGrid> grid = file ? ParseLevelGrid(text.str(), error) : std::nullopt;
    if (!grid) {
        std::fprintf(stderr, "%s: %s\n", gridFile.string().c_str(), file ? error.c_str() : "cannot be read");
        // No bytes stand for failure. A real description is never empty, as it starts with the XML
        // declaration.
        return {};
    }
    const std::string xml = WriteLevelXml(*grid);
    return {xml.begin(), xml.end()};
}

// Goes on after the first stale file so that one run names them all. A folder that cannot be read
// also counts as a failure.
bool CheckNoStaleLocations(const sGeneratorArguments& arguments, const std::set<std::string>& written)
{
    std::error_code error;
    bool clean = true;
    for (const auto& entry : std::filesystem::directory_iterator(arguments.folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("location", 0) == 0 && entry.path().extension() == ".xml" && written.count(name) == 0) {
            std::fprintf(stderr, "%s is stale: no grid writes it\n", entry.path().string().c_str());
            clean = false;
        }
    }
    return clean && !error;
}

} // namespace

int main(int argc, char** argv)
{
    const sGeneratorArguments arguments = ParseGeneratorArguments(argc, argv);
    if (!arguments.valid)
        return 2;
    const std::vector<std::filesystem::path> grids = GridFiles();
    if (grids.empty()) {
        std::fprintf(stderr, "no grids in %s\n", LEVEL_GRID_FOLDER);
        return 1;
    }
    int failures = 0;
    std::set<std::string> written;
    // A failing grid does not stop the others; the exit code is 1 if there was a failure, while 2
    // is kept for bad arguments.
    for (const std::filesystem::path& grid : grids) {
        const std::string name = grid.stem().string() + ".xml";
        failures += WriteOrCheckFile(arguments, name, LevelXmlOf(grid)) ? 0 : 1;
        // Added even when the grid failed, so its file is not reported a second time as stale.
        written.insert(name);
    }
    if (arguments.check && !CheckNoStaleLocations(arguments, written))
        ++failures;
    return failures == 0 ? 0 : 1;
}
