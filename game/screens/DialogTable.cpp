#include "screens/DialogTable.h"

#include "core/Logger.h"
#include "xml/XmlNode.h"

namespace {

const XmlNode* FindDialogsGroup(const XmlNode& container)
{
    for (const XmlNode* child = container.GetFirstChild(); child; child = child->GetNextSibling())
        if (child->GetName() == "group" && GetXmlAttribute(child, "name") == "dialogs")
            return child;
    return nullptr;
}

std::string_view AttributeText(const XmlNode& element, std::string_view name)
{
    const XmlNode* attribute = element.FindAttribute(name);
    return attribute ? attribute->GetValue() : std::string_view();
}

// The buffer carries the attribute text from entry to entry, so that its memory is reused.
void ReadEntry(const XmlNode& element, std::string& buffer, DialogEntry& entry)
{
    entry.name.assign(AttributeText(element, "name"));
    TrimString(entry.name);
    buffer.assign(AttributeText(element, "text"));
    if (entry.name == "command") {
        SplitDialogCommand(buffer, entry.command, entry.text);
        return;
    }
    ConvertUtf8ToWide(buffer, entry.text);
}

} // namespace

void SplitDialogCommand(const std::string& text, std::string& word, WideString& argument)
{
    word.clear();
    if (text.empty() || text[0] != '@') {
        argument = Utf8ToWide(text);
        return;
    }
    const size_t end = text.find('@', 1);
    if (end == std::string::npos) {
        word = text.substr(1);
        argument.clear();
        return;
    }
    word.assign(text, 1, end - 1);
    argument = Utf8ToWide(text.substr(end + 1));
}

bool ReadDialogTable(const XmlNode& root, DialogTable& table)
{
    if (root.GetName() != "group") {
        LOG_WARNING("The dialog strings have no top \"group\": there are no story dialogs");
        return false;
    }
    const XmlNode* dialogs = FindDialogsGroup(root);
    if (!dialogs) {
        LOG_WARNING("The dialog strings have no \"dialogs\" group: there are no story dialogs");
        return false;
    }
    for (const XmlNode* dialog = dialogs->GetFirstChild(); dialog; dialog = dialog->GetNextSibling()) {
        std::shared_ptr<DialogEntries>& entries = table[GetXmlAttribute(dialog, "name")];
        if (!entries)
            entries = std::make_shared<DialogEntries>();
        entries->reserve(entries->size() + dialog->GetChildCount());
        std::string buffer;
        for (const XmlNode* element = dialog->GetFirstChild(); element; element = element->GetNextSibling())
            ReadEntry(*element, buffer, entries->emplace_back());
    }
    return true;
}
