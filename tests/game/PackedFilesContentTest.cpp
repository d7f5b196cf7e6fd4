// The packs are built from every file under content/: each one is there because some scene,
// script, model, configuration or code asks for it by name. A file nothing names only makes
// the download larger, and usually means a rename left a stale copy behind.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace packed_files {

namespace fs = std::filesystem;

// Shipped without a name in any scene or code.
const std::set<std::string> kShippedUnnamed = {
    // The fonts' licence has to travel with the fonts.
    "data/fonts/LICENSE-DejaVu.txt",
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string ReadLower(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return Lower(bytes.str());
}

// A name counts where it stands as a whole word: "palm" in "palm.trunk" or "palm", not in
// "palms".
bool NamesIt(const std::string& text, const std::string& name)
{
    auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || !isNameChar(text[at - 1])) && (end == text.size() || !isNameChar(text[end])))
            return true;
    }
    return false;
}

// The names a file is asked for by: its name without the extension, and for a file of scene
// descriptions the resources it describes.
std::vector<std::string> NamesOf(const fs::path& path, const std::string& text)
{
    std::vector<std::string> names = {Lower(path.stem().string())};
    static const std::regex described("<resource name=\"([^\"]+)\"");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), described); match != std::sregex_iterator();
         ++match)
        names.push_back((*match)[1]);
    return names;
}

struct sSource
{
    std::string relative;
    std::string text;
};

std::vector<sSource> ReadTree(const fs::path& root, const std::vector<std::string>& extensions)
{
    std::vector<sSource> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string extension = entry.path().extension().string();
        if (!extensions.empty() && std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            continue;
        sources.push_back({fs::relative(entry.path(), root).generic_string(), ReadLower(entry.path())});
    }
    return sources;
}

// What the packs hold that no other content file and no code of the engine or the game names.
std::vector<std::string> UnnamedContent(const fs::path& content, const std::vector<fs::path>& codeFolders)
{
    const std::vector<sSource> files = ReadTree(content, {});
    std::string code;
    for (const fs::path& folder : codeFolders)
        for (const sSource& source : ReadTree(folder, {".cpp", ".h"}))
            code += source.text + "\n";
    std::vector<std::string> unnamed;
    for (const sSource& file : files) {
        bool named = false;
        for (const std::string& name : NamesOf(file.relative, file.text)) {
            named = NamesIt(code, name);
            for (const sSource& other : files)
                named = named || (&other != &file && NamesIt(other.text, name));
            if (named)
                break;
        }
        if (!named && !kShippedUnnamed.count(file.relative))
            unnamed.push_back(file.relative);
    }
    std::sort(unnamed.begin(), unnamed.end());
    return unnamed;
}

TEST(PackedFilesContentTest, EveryFileThePacksHoldIsNamedBySomething)
{
    const fs::path source = RESORT_SOURCE_DIR;
    EXPECT_EQ(UnnamedContent(source / "content", {source / "engine", source / "game"}), std::vector<std::string>{});
}

// The check itself: a file nobody names is listed, one named by code, by another file or
// through a scene it describes is not.
TEST(PackedFilesContentTest, AFileNobodyNamesIsListed)
{
    const cTempFolder root;
    root.WriteFile("content/data/models/palm.gscene", std::string("\x01\x02palm_bark\x00", 12));
    root.WriteFile("content/data/models/palms.gscene", "");
    root.WriteFile("content/data/models/rock.gscene", "");
    root.WriteFile("content/data/textures/palm_bark.png", "");
    root.WriteFile("content/data/scenes.resource", "<resource name=\"beach\"><geometry model=\"palm.trunk\"/></resource>");
    root.WriteFile("code/Beach.cpp", "Load(\"beach\"); // rocks and palms_of_old\n");
    EXPECT_EQ(UnnamedContent(root / "content", {root / "code"}),
              (std::vector<std::string>{"data/models/palms.gscene", "data/models/rock.gscene"}));
}

} // namespace packed_files
