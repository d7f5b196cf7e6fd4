// Reads "strings" of 500 story dialogs of 20 entries each into the dialog table, against
// a yardstick that owes nothing to our code: pugixml's parse and a hand-written loop that
// fills a plain map of the same entries (speaker, command word, text). Each side digests
// the dialogs, entries and text bytes it holds.
#include "BenchTiming.h"
#include "screens/DialogTable.h"
#include "xml/XmlDocument.h"

#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kDialogs = 500;
constexpr int kEntries = 20;
const int kRounds = BenchRounds(21);

// Builds an outer group holding the group named "dialogs", the nesting ReadPlain walks down.
// Dialog names run from dlg_0 to dlg_499, so no two dialogs merge and both tables should hold 500
// lists.
std::string MakeStrings()
{
    static const char* const kCommands[] = {"@animation@nod", "@sound@chime", "@wait", "@wait_click", "@music@theme"};
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<group>\n<group name=\"dialogs\">\n";
    for (int dialog = 0; dialog < kDialogs; ++dialog) {
        text += "\t<dialog name=\"dlg_" + std::to_string(dialog) + "\">\n";
        for (int entry = 0; entry < kEntries; ++entry) {
            // Entries 3, 7, 11, 15 and 19 are commands. Their offsets modulo 5 are 3, 2, 1, 0 and
            // 4, so every dialog uses each of the five commands exactly once, with and without an
            // argument.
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

// Folds three totals in a fixed order, which both readers must share for their results to match.
// Only counts and lengths go in, so a wrong text of the right length would not show.
uint64_t Digest(uint64_t dialogs, uint64_t entries, uint64_t textBytes)
{
    return BenchDigest(BenchDigest(BenchDigest(kBenchDigestStart, dialogs), entries), textBytes);
}

BenchResult ReadTable(const std::string& text)
{
    XmlDocument document;
    if (!document.Parse(text.data(), text.size()))
        return std::nullopt;
    DialogTable table;
    if (!ReadDialogTable(document.GetRoot(), table))
        return std::nullopt;
    // The '@' separators belong to no field, so the byte total depends on commands being split
    // alike: "@animation@nod" is 14 bytes in the file but 12 once split.
    uint64_t entries = 0, textBytes = 0;
    for (const auto& [name, list] : table) {
        entries += list->size();
        for (const DialogEntry& entry : *list)
            textBytes += entry.name.size() + entry.command.size() + entry.text.size();
    }
    return Digest(table.size(), entries, textBytes);
}

struct sPlainEntry
{
    std::string name, command, text;
};

BenchResult ReadPlain(const std::string& text)
{
    // load_buffer parses a private copy, so the shared text stays unchanged for the next round.
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return std::nullopt;
    // A missing outer group yields a null node, and searching that yields null again, so the
    // single test below covers both cases.
    const pugi::xml_node dialogs = document.child("group").find_child_by_attribute("group", "name", "dialogs");
    if (!dialogs)
        return std::nullopt;
    std::map<std::string, std::vector<sPlainEntry>, std::less<>> table;
    for (const pugi::xml_node dialog : dialogs.children()) {
        // A repeated dialog name would append to the existing list rather than replace it.
        std::vector<sPlainEntry>& list = table[dialog.attribute("name").value()];
        for (const pugi::xml_node line : dialog.children()) {
            sPlainEntry entry{line.attribute("name").value(), {}, line.attribute("text").value()};
            // "@word@argument": the word apart, the argument as the text.
            if (entry.name == "command" && entry.text.starts_with('@')) {
                // The search starts at 1 to pass the leading '@'. For "@animation@nod" it finds
                // 10, giving the command "animation" and the text "nod"; "@wait" finds nothing,
                // giving "wait" and an empty text.
                const size_t end = entry.text.find('@', 1);
                // The command must be cut out first, because the next statement overwrites the
                // text it comes from.
                entry.command = entry.text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
                entry.text = end == std::string::npos ? std::string() : entry.text.substr(end + 1);
            }
            list.push_back(std::move(entry));
        }
    }
    uint64_t entries = 0, textBytes = 0;
    for (const auto& [name, list] : table) {
        entries += list.size();
        for (const sPlainEntry& entry : list)
            textBytes += entry.name.size() + entry.command.size() + entry.text.size();
    }
    return Digest(table.size(), entries, textBytes);
}

} // namespace

int main()
{
    // Built once, outside the measured callables, so both sides read identical bytes and neither
    // pays for making them.
    const std::string text = MakeStrings();
    cBenchComparison comparison("dialogs_read");
    for (int round = 0; comparison.WantsRound(kRounds); ++round)
        comparison.Round([&] { return ReadTable(text); }, [&] { return ReadPlain(text); });
    return comparison.Report() ? 0 : 1;
}
