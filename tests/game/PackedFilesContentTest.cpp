// The packs are built from every file under content/: each one is there because the game
// loads it by its resource name. A file counts as loaded when the code or a loaded script
// names it in a string of its own, or a loaded scene, description or model names it; a model
// only where a scene draws it ("model", "motion" or "collision"). A word in a comment, a
// sentence or an identifier loads nothing, nor does what only an unloaded file names. A
// file nothing loads only makes the download larger, and usually means a rename left a
// stale copy behind or a test's fixture strayed into the content.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace packed_files {

namespace fs = std::filesystem;

// Shipped although nothing loads them.
const std::set<std::string> kShippedUnloaded = {
    // The fonts' licence has to travel with the fonts.
    "data/fonts/LICENSE-DejaVu.txt",
};

using Names = std::set<std::string>;

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A string that is a resource's name, as a whole: "palm", "palm.trunk" (the model "palm"),
// "postquad.fx". Both the whole and what stands before the first dot are added; a sentence,
// a path or a format adds nothing.
void AddIfName(const std::string& text, Names& names)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos)
        return;
    const std::string name = Lower(text.substr(first, last - first + 1));
    if (!IsNameChar(name.front()) ||
        !std::all_of(name.begin(), name.end(), [](char c) { return IsNameChar(c) || c == '.'; }))
        return;
    names.insert(name);
    names.insert(name.substr(0, name.find('.')));
}

// Each piece of a list such as "pe_downfilter4, pe_hblur" or "15, show_bubble".
void AddListedNames(const std::string& text, Names& names)
{
    std::stringstream pieces(text);
    for (std::string piece; std::getline(pieces, piece, ',');)
        AddIfName(piece, names);
}

enum class eSource { code, shader, lua };

// The names in the string literals of code, shader or Lua text, comments skipped ("//" and
// "/* */", or with Lua "--" and "--[[ ]]"); a shader's #include loads a file, the code's not.
Names LiteralNames(const std::string& text, eSource source)
{
    const bool lua = source == eSource::lua;
    Names names;
    for (size_t at = 0; at < text.size();) {
        if (lua ? text.compare(at, 4, "--[[") == 0 : text.compare(at, 2, "/*") == 0) {
            const size_t end = text.find(lua ? "]]" : "*/", at + 2);
            at = end == std::string::npos ? text.size() : end + 2;
        } else if (text.compare(at, 2, lua ? "--" : "//") == 0 ||
                   (source == eSource::code && text.compare(at, 8, "#include") == 0)) {
            at = text.find('\n', at);
        } else if (text[at] == '"' || (text[at] == '\'' && (at == 0 || !IsNameChar(text[at - 1])))) {
            // A quote after a letter or digit is a digit separator, not a literal.
            const char quote = text[at];
            std::string literal;
            for (++at; at < text.size() && text[at] != quote && text[at] != '\n'; ++at) {
                if (text[at] == '\\')
                    ++at;
                else
                    literal += text[at];
            }
            AddIfName(literal, names);
            ++at;
        } else {
            ++at;
        }
    }
    return names;
}

// The names in binary data: runs of name characters, as a model holds its textures' names.
Names BinaryNames(const std::string& bytes)
{
    Names names;
    std::string run;
    for (char c : bytes + '\0') {
        if (IsNameChar(c) || c == '.') {
            run += c;
        } else {
            if (run.size() >= 3)
                AddIfName(run, names);
            run.clear();
        }
    }
    return names;
}

// Something loaded by its name: a whole file by its name without the extension, or one
// resource of a description file by the name it describes; with what it names, the models
// apart.
struct sLoadable
{
    std::string file;
    std::string name;
    bool model = false;
    Names names;
    Names models;
};

// The names an XML text (comments left out) gives: element names, attribute values and
// text between elements, models only in the attributes that draw them.
void AddXmlNames(const std::string& text, sLoadable& loadable)
{
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 4, "<!--") == 0) {
            const size_t end = text.find("-->", at);
            at = end == std::string::npos ? text.size() : end + 3;
        } else if (text[at] == '<') {
            size_t end = at + 1;
            while (end < text.size() && (IsNameChar(text[end]) || text[end] == '/' || text[end] == '?'))
                ++end;
            AddIfName(text.substr(at + 1, end - at - 1), loadable.names);
            at = end;
            // Attributes up to the element's end: key="value".
            while (at < text.size() && text[at] != '>') {
                const size_t equals = text.find('=', at);
                const size_t close = text.find('>', at);
                if (equals == std::string::npos || equals > close || equals + 1 >= text.size() ||
                    text[equals + 1] != '"') {
                    at = close == std::string::npos ? text.size() : close;
                    break;
                }
                size_t keyStart = equals;
                while (keyStart > at && IsNameChar(text[keyStart - 1]))
                    --keyStart;
                const std::string key = Lower(text.substr(keyStart, equals - keyStart));
                const size_t valueEnd = text.find('"', equals + 2);
                if (valueEnd == std::string::npos) {
                    at = text.size();
                    break;
                }
                const std::string value = text.substr(equals + 2, valueEnd - equals - 2);
                AddListedNames(value, key == "model" || key == "motion" || key == "collision" ? loadable.models
                                                                                              : loadable.names);
                at = valueEnd + 1;
            }
        } else {
            const size_t end = text.find('<', at);
            AddListedNames(text.substr(at, end - at), loadable.names);
            at = end == std::string::npos ? text.size() : end;
        }
    }
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void AddLoadables(const fs::path& path, const std::string& relative, std::vector<sLoadable>& loadables)
{
    const std::string extension = path.extension().string();
    const std::string bytes = ReadBytes(path);
    sLoadable whole{relative, Lower(path.stem().string()), extension == ".gscene", {}, {}};
    if (extension == ".xml" || extension == ".resource") {
        // Each described resource names what it holds; the file names what stands outside them.
        const std::string open = "<resource name=\"", close = "</resource>";
        std::string rest;
        size_t at = 0;
        for (size_t start = bytes.find(open); start != std::string::npos; start = bytes.find(open, at)) {
            const size_t nameEnd = bytes.find('"', start + open.size());
            const size_t end = bytes.find(close, start);
            if (nameEnd == std::string::npos || end == std::string::npos)
                break;
            rest += bytes.substr(at, start - at);
            sLoadable resource{relative, Lower(bytes.substr(start + open.size(), nameEnd - start - open.size())), false,
                               {}, {}};
            AddXmlNames(bytes.substr(nameEnd + 1, end - nameEnd - 1), resource);
            loadables.push_back(resource);
            at = end + close.size();
        }
        AddXmlNames(rest + bytes.substr(std::min(at, bytes.size())), whole);
    } else if (extension == ".lua" || extension == ".fx") {
        whole.names = LiteralNames(bytes, extension == ".lua" ? eSource::lua : eSource::shader);
    } else if (extension == ".gscene" || extension == ".emitter" || extension == ".psys") {
        whole.names = BinaryNames(bytes);
    }
    // Pictures, sounds and texts name nothing.
    loadables.push_back(whole);
}

// What the packs hold that nothing loads: neither the code of the engine and the game by a
// name in a string, nor anything loaded by a name it holds.
std::vector<std::string> UnloadedContent(const fs::path& content, const std::vector<fs::path>& codeFolders)
{
    std::vector<sLoadable> loadables;
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = fs::relative(entry.path(), content).generic_string();
        files.insert(relative);
        AddLoadables(entry.path(), relative, loadables);
    }
    Names named, modelsNamed;
    for (const fs::path& folder : codeFolders)
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                named.merge(LiteralNames(ReadBytes(entry.path()), eSource::code));
        }
    // Whatever a loaded thing names is loaded in its turn, until nothing more is.
    std::set<std::string> loaded;
    std::vector<bool> opened(loadables.size(), false);
    for (bool more = true; more;) {
        more = false;
        for (size_t i = 0; i < loadables.size(); ++i) {
            const sLoadable& loadable = loadables[i];
            if (opened[i] || !(loadable.model ? modelsNamed : named).count(loadable.name))
                continue;
            opened[i] = more = true;
            loaded.insert(loadable.file);
            named.insert(loadable.names.begin(), loadable.names.end());
            modelsNamed.insert(loadable.models.begin(), loadable.models.end());
        }
    }
    std::vector<std::string> unloaded;
    for (const std::string& file : files)
        if (!loaded.count(file) && !kShippedUnloaded.count(file))
            unloaded.push_back(file);
    return unloaded;
}

TEST(PackedFilesContentTest, EveryFileThePacksHoldIsLoaded)
{
    const fs::path source = RESORT_SOURCE_DIR;
    EXPECT_EQ(UnloadedContent(source / "content", {source / "engine", source / "game"}), std::vector<std::string>{});
}

// The check itself: what code names in a string, and what a loaded scene, script or model
// names, is loaded (a model only where a scene draws it); a name in a comment, a sentence,
// an identifier, an #include or an object's name, a longer word, or a name only something
// unloaded holds loads nothing.
TEST(PackedFilesContentTest, AFileNothingLoadsIsListed)
{
    const cTempFolder root;
    root.WriteFile("content/data/models/palm.gscene", std::string("\x01\x02palm_bark\x00", 12));
    root.WriteFile("content/data/models/palms.gscene", "");
    root.WriteFile("content/data/models/glint.gscene", "");
    root.WriteFile("content/data/models/shell.gscene", "");
    root.WriteFile("content/data/models/rock.gscene", std::string("\x03rock_moss\x00", 11));
    root.WriteFile("content/data/textures/palm_bark.png", "");
    root.WriteFile("content/data/textures/rock_moss.png", "");
    root.WriteFile("content/data/textures/beach_sand.png", "");
    root.WriteFile("content/data/sounds/waves.wav", "");
    root.WriteFile("content/data/sounds/walker.wav", "");
    root.WriteFile("content/data/sounds/gulls.wav", "");
    root.WriteFile("content/data/shaders/sea.fx", "");
    root.WriteFile("content/data/scenes.resource",
                   "<resources><!-- no rock here -->\n"
                   "<resource name=\"beach\" text=\"The gulls are loud\"><object name=\"shell\"/>\n"
                   "  <geometry model=\"palm.trunk\" shader=\"sea\"/><texture name=\"beach_sand\"/></resource>\n"
                   "<resource name=\"cave\"><geometry model=\"rock\"/></resource></resources>");
    root.WriteFile("content/data/scripts/beach.lua", "-- the walker waits\nPlay('waves') --[[ rock ]]\n");
    root.WriteFile("code/Beach.cpp", "#include \"Walker.h\"\nGLint cave = Load(\"beach\"); // palms and a glint\n"
                                     "/* cave */ Find(\"glint\"); Log(\"no walker\");\n");
    EXPECT_EQ(UnloadedContent(root / "content", {root / "code"}),
              (std::vector<std::string>{"data/models/glint.gscene", "data/models/palms.gscene",
                                        "data/models/rock.gscene", "data/models/shell.gscene",
                                        "data/sounds/gulls.wav", "data/sounds/walker.wav",
                                        "data/textures/rock_moss.png"}));
}

} // namespace packed_files
