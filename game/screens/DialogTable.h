// The story dialogs of the "strings" resource: for every dialog name, its entries in
// document order. An entry is a speaker's line or a command ("@word@argument").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlNode;

// Its texts live in memory shared by every list of the read that made the entry, and last
// as long as any of those lists.
struct DialogEntry
{
    // The speaker (a direct child of the dialog window) or "command", trimmed.
    std::string_view name;
    // The command word; empty for a speaker's line.
    std::string_view command;
    // The line, or the command's argument, in UTF-8 as the document held it.
    std::string_view text;
};

using DialogEntries = std::vector<DialogEntry>;
// Shared so that an open window keeps its entries whatever becomes of the table.
using DialogTable = std::map<std::string, std::shared_ptr<DialogEntries>, std::less<>>;

// "@word@argument" into the word and the argument, which is returned; text without the
// leading "@" is all argument. Both are views into the text.
std::string_view SplitDialogCommand(std::string_view text, std::string_view& word);

// Reads the "dialogs" group of the document's top "group" into the table; a repeated dialog
// name extends the earlier one. False, with a log line, when the document has no such group.
bool ReadDialogTable(const XmlNode& root, DialogTable& table);
