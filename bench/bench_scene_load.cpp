// Loading a scene description of 5,000 objects: its compiled stored form read from bytes in
// memory (every area checked) against parsing its XML source from memory, each side then
// walking its tree once, measured in the same run.
#include "BenchTiming.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "xml/XmlDocument.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int kObjects = 5000;
constexpr int kFanOut = 6;
// Depths run from 0 to 4. A full tree of this shape would hold 6 + 36 + 216 + 1296 + 7776 = 9330
// objects, so kObjects is what ends the writing; a kObjects above that would not be reached.
constexpr int kDepth = 5;
const int kRounds = BenchRounds(15);

// Objects depth first, kFanOut children a level, until kObjects are written.
void AppendObjects(std::string& xml, int depth, int& written)
{
    // The counter is shared by all levels, so reaching the limit ends every loop on the way up. A
    // top-level object with all its descendants takes 1 + 6 + 36 + 216 + 1296 = 1555, so three are
    // complete, the fourth stops after 335 and the last two are not begun.
    for (int i = 0; i < kFanOut && written < kObjects; ++i) {
        const int n = written++;
        // The closing tag at the end of the loop tests the same parity of the depth; the two must
        // change together or the XML is malformed.
        xml += depth % 2 ? "<button" : "<object";
        xml += " name=\"obj_" + std::to_string(n) + "\" hint=\"tip_" + std::to_string(n % 50) + "\"";
        // The optional parts go by different divisors, so they fall together in varying
        // combinations: object 0 has all of them, object 15 only a local and a color, whose last
        // number is 15 % 4 * 0.25 = 0.75.
        if (n % 3 == 0)
            xml += " local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(n % 17) + " 4 0\"";
        if (n % 5 == 0)
            xml += " color=\"1 0.5 0.5 " + std::to_string(n % 4 * 0.25) + "\"";
        if (n % 4 == 0)
            xml += " model=\"models.part_" + std::to_string(n % 9) + "\"";
        xml += ">";
        if (n % 7 == 0)
            xml += "<animation name=\"idle\" speed=\"1.5\"/>";
        if (n % 11 == 0)
            xml += "<add_motion name=\"show\" first=\"0\" last=\"20\" length=\"0.5\"/>";
        if (depth + 1 < kDepth)
            AppendObjects(xml, depth + 1, written);
        xml += depth % 2 ? "</button>" : "</object>";
    }
}

uint64_t DigestText(uint64_t digest, std::string_view text)
{
    // Equal texts hash alike within one run of the program, which is enough here because both
    // digests are made in the same run.
    return BenchDigest(digest, std::hash<std::string_view>()(text));
}

// Name, type and child count of every object, depth first.
uint64_t DigestRecords(const cSceneRecord& record, uint64_t digest)
{
    digest = DigestText(DigestText(digest, record.Name()), record.Type());
    digest = BenchDigest(digest, record.ChildCount());
    for (uint32_t i = 0; i < record.ChildCount(); ++i)
        digest = DigestRecords(record.Child(i), digest);
    return digest;
}

bool IsObjectElement(const XmlNode& element)
{
    // These two elements stand inside an object without being child objects; counting them would
    // put the XML side's child counts above the number of objects written.
    return element.GetName() != "animation" && element.GetName() != "add_motion";
}

// Name and type come from the caller because the root is a resource element, which main passes in
// as an object named "bench". The order of digesting, name, type, count and then children, has to
// match DigestRecords.
uint64_t DigestElements(const XmlNode& element, std::string_view name, std::string_view type, uint64_t digest)
{
    digest = DigestText(DigestText(digest, name), type);
    // Counted in a pass of its own, since the count is digested before the first child.
    uint64_t children = 0;
    for (const XmlNode* child = element.GetFirstChild(); child; child = child->GetNextSibling())
        children += IsObjectElement(*child);
    digest = BenchDigest(digest, children);
    for (const XmlNode* child = element.GetFirstChild(); child; child = child->GetNextSibling()) {
        // AppendObjects gives each object and button a name, which the unchecked attribute lookup
        // relies on.
        if (IsObjectElement(*child))
            digest = DigestElements(*child, child->FindAttribute("name")->GetValue(), child->GetName(), digest);
    }
    return digest;
}

} // namespace

int main()
{
    std::string xml = "<resource type=\"scene_resource\" name=\"bench\">";
    int written = 0;
    AppendObjects(xml, 0, written);
    xml += "</resource>";

    XmlDocument source;
    source.Parse(xml.data(), xml.size());
    cSceneResource compiled("bench", cResourceSource());
    compiled.LoadFromXml(&source.GetRoot());
    auto stored = std::make_unique<cMemoryStream>();
    if (!compiled.WriteData(*stored)) {
        std::fprintf(stderr, "the description cannot be compiled\n");
        return 1;
    }

    cBenchComparison comparison("scene_load");
    for (int round = 0; comparison.WantsRound(kRounds); ++round) {
        comparison.Round(
            [&] {
                // Writing, and then each round's reading, moves the stream's position, so every
                // load has to rewind first.
                stored->Seek(0, STREAM_SEEK_BEGIN);
                std::unique_ptr<cSceneData> data = cSceneResource::ReadData(*stored, "bench");
                if (!data)
                    return BenchResult();
                // The record is built on a raw pointer into data, which must stay alive until the
                // walk is done.
                return BenchResult(DigestRecords(cSceneRecord(data.get(), 0), kBenchDigestStart));
            },
            [&] {
                // Built inside the lambda, so each round parses into a new document and also bears
                // the cost of destroying it.
                XmlDocument document;
                if (!document.Parse(xml.data(), xml.size()))
                    return BenchResult();
                return BenchResult(DigestElements(document.GetRoot(), "bench", "object", kBenchDigestStart));
            });
    }
    std::printf("%d objects: %u bytes stored, %zu bytes of XML\n", written, stored->Size(), xml.size());
    return comparison.Report("us per load", 1e6) ? 0 : 1;
}
