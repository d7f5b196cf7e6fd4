// Reads "strings" of 500 story dialogs of 20 entries each into the dialog table, against
// the yardstick of parsing the same XML alone (and counting its entries, for the digest).
#include "BenchTiming.h"
#include "screens/DialogTable.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNode.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kDialogs = 500;
constexpr int kEntries = 20;
constexpr int kRounds = 21;

std::string MakeStrings()
{
    static const char* const kCommands[] = {"@animation@nod", "@sound@chime", "@wait", "@wait_click", "@music@theme"};
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<group>\n<group name=\"dialogs\">\n";
    for (int dialog = 0; dialog < kDialogs; ++dialog) {
        text += "\t<dialog name=\"dlg_" + std::to_string(dialog) + "\">\n";
        for (int entry = 0; entry < kEntries; ++entry) {
            if (entry % 4 == 3)
                text += std::string("\t\t<line name=\"command\" text=\"") + kCommands[(dialog + entry) % 5] + "\"/>\n";
            else
                text += std::string("\t\t<line name=\"") + (entry % 2 ? "guest" : "host") +
                        "\" text=\"Line " + std::to_string(entry) +
                        ": the caf\xc3\xa9 by the pier opens at nine, and the boats leave at ten.\"/>\n";
        }
        text += "\t</dialog>\n";
    }
    return text + "</group>\n</group>\n";
}

uint64_t Digest(uint64_t dialogs, uint64_t entries)
{
    return BenchDigest(BenchDigest(kBenchDigestStart, dialogs), entries);
}

BenchResult ReadTable(const std::string& text)
{
    XmlDocument document;
    if (!document.Parse(text.data(), text.size()))
        return std::nullopt;
    DialogTable table;
    if (!ReadDialogTable(document.GetRoot(), table))
        return std::nullopt;
    uint64_t entries = 0;
    for (const auto& [name, list] : table)
        entries += list->size();
    return Digest(table.size(), entries);
}

BenchResult ParseOnly(const std::string& text)
{
    XmlDocument document;
    if (!document.Parse(text.data(), text.size()))
        return std::nullopt;
    const XmlNode* dialogs = document.GetRoot().GetFirstChild();
    if (!dialogs)
        return std::nullopt;
    uint64_t count = 0, entries = 0;
    for (const XmlNode* dialog = dialogs->GetFirstChild(); dialog; dialog = dialog->GetNextSibling(), ++count)
        entries += dialog->GetChildCount();
    return Digest(count, entries);
}

} // namespace

int main()
{
    const std::string text = MakeStrings();
    cBenchComparison comparison("dialogs_read");
    for (int round = 0; round < kRounds; ++round)
        comparison.Round([&] { return ReadTable(text); }, [&] { return ParseOnly(text); });
    return comparison.Report() ? 0 : 1;
}
