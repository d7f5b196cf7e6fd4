// The story dialogs of the "strings" resource: for every dialog name, its entries in
// document order. An entry is a speaker's line or a command ("@word@argument").
#pragma once

#include "core/TextConversion.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class XmlNode;

struct DialogEntry
{
    // The speaker (a direct child of the dialog window) or "command", trimmed.
    std::string name;
    // The command word; empty for a speaker's line.
    std::string command;
    // The line, or the command's argument.
    WideString text;
};

using DialogEntries = std::vector<DialogEntry>;
// Shared so that an open window keeps its entries whatever becomes of the table.
using DialogTable = std::map<std::string, std::shared_ptr<DialogEntries>, std::less<>>;

// "@word@argument" into the word and the argument; text without the leading "@" is all argument.
void SplitDialogCommand(const std::string& text, std::string& word, WideString& argument);

// Reads the "dialogs" group of the document's top "group" into the table; a repeated dialog
// name extends the earlier one. False, with a log line, when the document has no such group.
bool ReadDialogTable(const XmlNode& root, DialogTable& table);
