// Parses generated content-sized documents with the engine's XML parser and, as the
// yardstick, with pugixml. Both build a full tree from the same memory buffer and free it,
// and both keep up to 32 MB of freed blocks for the documents that follow: ours in the
// engine's shared block pool, pugixml in a pool of the same kind behind its memory functions.
#include "BenchTiming.h"
#include "xml/XmlBlockPool.h"
#include "xml/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// pugixml frees by address alone: the capacity the pool gave each block is kept beside
// it (pugixml asks for pages and long texts only, so the table stays small). A header in
// the block would push its 32 KB pages into the next size class.
std::unordered_map<void*, size_t>& PugixmlCapacities()
{
    static std::unordered_map<void*, size_t> capacities;
    return capacities;
}

cXmlBlockPool& PugixmlPool()
{
    static cXmlBlockPool pool(32u << 20);
    return pool;
}

void* AllocateForPugixml(size_t size)
{
    size_t capacity = 0;
    void* block = PugixmlPool().Take(size, capacity);
    PugixmlCapacities()[block] = capacity;
    return block;
}

void FreeForPugixml(void* block)
{
    const auto found = PugixmlCapacities().find(block);
    if (found == PugixmlCapacities().end())
        return;
    PugixmlPool().Give(block, found->second);
    PugixmlCapacities().erase(found);
}

std::string MakeConfigDocument()
{
    std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- game settings -->\n<game_config>\n";
    int item = 0;
    while (text.size() < 10 * 1024) {
        text += "\t<group name=\"section_" + std::to_string(item) + "\">\n";
        for (int i = 0; i < 8; ++i, ++item) {
            text += "\t\t<item id=\"setting.key_" + std::to_string(item) + "\" value=\"" + std::to_string(item * 37 % 1000) +
                    "\" enabled=\"true\"/>\n";
        }
        text += "\t\t<text name=\"caption\">Island &amp; resort settings</text>\n\t</group>\n";
    }
    return text + "</game_config>";
}

std::string MakeSceneDocument()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<scene name=\"island\" version=\"3\">\n";
    int object = 0;
    while (text.size() < 1024 * 1024) {
        text += "\t<layer name=\"layer_" + std::to_string(object) + "\" visible=\"1\">\n";
        for (int i = 0; i < 20; ++i, ++object) {
            const std::string id = std::to_string(object);
            text += "\t\t<object name=\"palm_" + id + "\" type=\"vegetation\" pos=\"" + std::to_string(object % 500) +
                    ".25 0 " + std::to_string(object % 377) + ".5\" rot=\"0 1.57 0\" scale=\"1.0\">\n"
                    "\t\t\t<model file=\"models\\palm_" + std::to_string(object % 7) + ".gscene\" lod=\"2\"/>\n"
                    "\t\t\t<material diffuse=\"1 1 1 1\" texture=\"palm_leaves.dds\" blend=\"alpha\"/>\n"
                    "\t\t\t<anim name=\"sway\" speed=\"0.8\" loop=\"true\"><key t=\"0\" v=\"0\"/><key t=\"1\" v=\"0.2\"/></anim>\n"
                    "\t\t</object>\n";
        }
        text += "\t</layer>\n";
    }
    return text + "</scene>\n";
}

// Elements and attributes of the tree, as one number: both parsers must agree on it.
uint64_t CountTree(const XmlNode& element)
{
    uint64_t count = 1 + element.GetAttributeCount();
    for (const XmlNode* child = element.GetFirstChild(); child; child = child->GetNextSibling())
        count += CountTree(*child);
    return count;
}

BenchResult ParseWithEngine(const std::string& text)
{
    XmlDocument document;
    if (!document.Parse(text.data(), text.size()))
        return std::nullopt;
    return CountTree(document.GetRoot());
}

uint64_t CountTree(const pugi::xml_node& element)
{
    uint64_t count = 1;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute())
        ++count;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            count += CountTree(child);
    return count;
}

BenchResult ParseWithPugixml(const std::string& text)
{
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return std::nullopt;
    return CountTree(document.document_element());
}

// Each round parses enough copies for about 4 MB, per side.
int Repeats(const std::string& text)
{
    return BenchWork(std::max(1, static_cast<int>(4 * 1024 * 1024 / text.size())));
}

BenchResult Repeat(const std::string& text, BenchResult (*parse)(const std::string&))
{
    const int repeats = Repeats(text);
    BenchResult result;
    for (int i = 0; i < repeats; ++i)
        result = parse(text);
    return result;
}

bool Compare(const char* name, const std::string& text)
{
    const int repeats = Repeats(text);
    cBenchComparison comparison(name);
    for (int round = 0; comparison.WantsRound(BenchRounds(15)); ++round)
        comparison.Round([&] { return Repeat(text, ParseWithEngine); }, [&] { return Repeat(text, ParseWithPugixml); });
    std::printf("%s: %zu bytes, %d parses per round\n", name, text.size(), repeats);
    return comparison.Report("us per parse", 1e6 / repeats);
}

// Distinct documents of a few hundred KB to 2 MB, as the content's larger descriptions are.
std::vector<std::string> MakeManyDocuments()
{
    std::vector<std::string> documents;
    uint32_t seed = 2024;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int index = 0, count = BenchWork(120); index < count; ++index) {
        const size_t size = 300 * 1024 + next(1748) * 1024;
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- level " + std::to_string(index) +
                           " -->\n<level id=\"" + std::to_string(index) + "\">\n";
        for (int group = 0; text.size() < size; ++group) {
            text += "\t<area name=\"area_" + std::to_string(group) + "\" kind=\"" + std::to_string(next(9)) + "\">\n";
            for (uint32_t i = 0, count = 5 + next(30); i < count; ++i) {
                text += "\t\t<building type=\"hut_" + std::to_string(next(40)) + "\" x=\"" + std::to_string(next(4000)) +
                        "\" y=\"" + std::to_string(next(4000)) + "\"";
                for (uint32_t a = 0, extra = next(4); a < extra; ++a)
                    text += " p" + std::to_string(a) + "=\"" + std::to_string(next(100000)) + "\"";
                if (next(3) == 0)
                    text += ">Guest &amp; staff room " + std::to_string(next(500)) + "</building>\n";
                else
                    text += "/>\n";
            }
            text += "\t</area>\n";
        }
        documents.push_back(text + "</level>\n");
    }
    return documents;
}

// Each document is parsed into a new document and dropped, as loading a level does; the
// allocator keeps its default settings, so freed memory that neither pool keeps goes back.
bool CompareMany()
{
    const std::vector<std::string> documents = MakeManyDocuments();
    size_t bytes = 0;
    for (const std::string& text : documents)
        bytes += text.size();
    const auto parseAll = [&documents](BenchResult (*parse)(const std::string&)) {
        uint64_t digest = kBenchDigestStart;
        for (const std::string& text : documents) {
            const BenchResult count = parse(text);
            if (!count)
                return BenchResult();
            digest = BenchDigest(digest, *count);
        }
        return BenchResult(digest);
    };
    cBenchComparison comparison("xml_many");
    for (int round = 0; comparison.WantsRound(BenchRounds(7)); ++round)
        comparison.Round([&] { return parseAll(ParseWithEngine); }, [&] { return parseAll(ParseWithPugixml); });
    std::printf("xml_many: %zu documents, %zu bytes\n", documents.size(), bytes);
    return comparison.Report("ms per set");
}

} // namespace

int main(int argc, char** argv)
{
    const bool engineOnly = argc > 1 && std::string(argv[1]) == "engine";
    pugi::set_memory_management_functions(AllocateForPugixml, FreeForPugixml);
    // Before the allocator settings below: this case measures the allocator as the game has it.
    const bool agreeMany = engineOnly || CompareMany();
    // Memory stays with the process between rounds, so neither parser pays for fresh pages
    // that the other one's frees happened to hand back to the system.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (engineOnly) {
        // Engine only, for profiling.
        const std::string text = MakeConfigDocument();
        for (int i = 0; i < 200000; ++i)
            ParseWithEngine(text);
        return 0;
    }
    const bool agree10k = Compare("xml_10k", MakeConfigDocument());
    const bool agree1m = Compare("xml_1m", MakeSceneDocument());
    return agreeMany && agree10k && agree1m ? 0 : 1;
}
