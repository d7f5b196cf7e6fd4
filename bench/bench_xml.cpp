// Parses generated content-sized documents with the engine's XML parser and, as the
// yardstick, with pugixml. Both build a full tree from the same memory buffer and free it.
#include "BenchTiming.h"
#include "xml/XmlDocument.h"

#ifdef RESORT_BENCH_PUGIXML
#include <pugixml.hpp>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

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

// The best of several rounds, in seconds per parse: the least disturbed measurement.
template <class Parse>
double BestSecondsPerParse(const std::string& text, Parse parse)
{
    const int repeats = std::max(1, static_cast<int>(4 * 1024 * 1024 / text.size()));
    double best = 1e30;
    for (int round = 0; round < 15; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i) {
            if (!parse(text)) {
                std::fprintf(stderr, "parse failed\n");
                return 0;
            }
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / repeats);
    }
    return best;
}

bool ParseWithEngine(const std::string& text)
{
    XmlDocument document;
    return document.Parse(text.data(), text.size()) && document.GetRoot().GetFirstChild();
}

#ifdef RESORT_BENCH_PUGIXML
bool ParseWithPugixml(const std::string& text)
{
    pugi::xml_document document;
    return document.load_buffer(text.data(), text.size()) && document.first_child().first_child();
}
#endif

void Compare(const char* name, const std::string& text)
{
    const double ours = BestSecondsPerParse(text, ParseWithEngine);
    std::printf("%-8s %8zu bytes  engine %9.1f us (%6.1f MB/s)\n", name, text.size(), ours * 1e6,
                static_cast<double>(text.size()) / ours / 1e6);
#ifdef RESORT_BENCH_PUGIXML
    const double yardstick = BestSecondsPerParse(text, ParseWithPugixml);
    std::printf("%-8s %8zu bytes  pugixml %8.1f us (%6.1f MB/s)\n", name, text.size(), yardstick * 1e6,
                static_cast<double>(text.size()) / yardstick / 1e6);
    std::printf("ratio %s %.3f\n", name, ours / yardstick);
#endif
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
    for (int index = 0; index < 120; ++index) {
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

struct sCounts
{
    size_t elements = 0;
    size_t attributes = 0;
    bool operator==(const sCounts&) const = default;
};

sCounts CountEngine(const XmlNode& node)
{
    sCounts counts{1, node.GetAttributeCount()};
    for (const XmlNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
        const sCounts below = CountEngine(*child);
        counts.elements += below.elements;
        counts.attributes += below.attributes;
    }
    return counts;
}

#ifdef RESORT_BENCH_PUGIXML
sCounts CountPugixml(const pugi::xml_node& node)
{
    sCounts counts{1, static_cast<size_t>(std::distance(node.attributes_begin(), node.attributes_end()))};
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const sCounts below = CountPugixml(child);
        counts.elements += below.elements;
        counts.attributes += below.attributes;
    }
    return counts;
}
#endif

// Each document is parsed into a new document and dropped, as loading a level does; the
// allocator keeps its default settings. Exits when the two parsers build different trees.
void CompareMany()
{
    const std::vector<std::string> documents = MakeManyDocuments();
    size_t bytes = 0;
    for (const std::string& text : documents) {
        bytes += text.size();
        XmlDocument ours;
        if (!ours.Parse(text.data(), text.size())) {
            std::fprintf(stderr, "xml_many: the engine failed to parse a document\n");
            std::exit(1);
        }
#ifdef RESORT_BENCH_PUGIXML
        pugi::xml_document theirs;
        if (!theirs.load_buffer(text.data(), text.size()) ||
            !(CountEngine(ours.GetRoot()) == CountPugixml(theirs.document_element()))) {
            std::fprintf(stderr, "xml_many: the parsers disagree on a document\n");
            std::exit(1);
        }
#endif
    }
    std::vector<double> engineTimes;
    std::vector<double> pugixmlTimes;
    for (int round = 0; round < 7; ++round) {
        engineTimes.push_back(Seconds([&] {
            for (const std::string& text : documents)
                ParseWithEngine(text);
        }));
#ifdef RESORT_BENCH_PUGIXML
        pugixmlTimes.push_back(Seconds([&] {
            for (const std::string& text : documents)
                ParseWithPugixml(text);
        }));
#endif
    }
    const double ours = Median(engineTimes);
    std::printf("xml_many %zu documents, %zu bytes  engine %6.1f MB/s\n", documents.size(), bytes,
                static_cast<double>(bytes) / ours / 1e6);
#ifdef RESORT_BENCH_PUGIXML
    const double yardstick = Median(pugixmlTimes);
    std::printf("xml_many %zu documents, %zu bytes  pugixml %6.1f MB/s\n", documents.size(), bytes,
                static_cast<double>(bytes) / yardstick / 1e6);
    std::printf("ratio xml_many %.3f\n", ours / yardstick);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    const bool engineOnly = argc > 1 && std::string(argv[1]) == "engine";
    // Before the allocator settings below: this case measures the allocator as the game has it.
    if (!engineOnly)
        CompareMany();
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
    Compare("xml_10k", MakeConfigDocument());
    Compare("xml_1m", MakeSceneDocument());
    return 0;
}
