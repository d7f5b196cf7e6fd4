#include "screens/DialogTable.h"

#include "core/Logger.h"
#include "core/Utf8Decode.h"
#include "xml/XmlArena.h"
#include "xml/XmlNode.h"

#include <deque>

namespace {

// The memory of one read: its lists, and the UTF-16 text of all their entries in one arena
// (whose blocks are pooled), so that a table of thousands of lines costs a few allocations.
struct sDialogStore
{
    std::u16string_view StoreWide(std::string_view narrow)
    {
        auto* const room = static_cast<char16_t*>(memory.Allocate(narrow.size() * sizeof(char16_t)));
        return {room, DecodeUtf8(narrow, room)};
    }

    cXmlArena memory;
    std::deque<DialogEntries> lists;
    // Lists of earlier reads that a list here continues: their text lives in their own memory.
    std::vector<std::shared_ptr<DialogEntries>> continued;
};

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

// Both attributes of an entry in one pass over its attributes; the first of each name counts.
void ReadEntryAttributes(const XmlNode& element, std::string_view& name, std::string_view& text)
{
    bool haveName = false, haveText = false;
    for (const XmlNode* attribute = element.GetFirstAttribute(); attribute && !(haveName && haveText);
         attribute = attribute->GetNextSibling()) {
        const std::string_view key = attribute->GetName();
        if (!haveName && key == "name") {
            name = attribute->GetValue();
            haveName = true;
        } else if (!haveText && key == "text") {
            text = attribute->GetValue();
            haveText = true;
        }
    }
}

void ReadEntry(const XmlNode& element, sDialogStore& store, DialogEntry& entry)
{
    std::string_view name, text;
    ReadEntryAttributes(element, name, text);
    entry.name.assign(name);
    TrimString(entry.name);
    if (std::string_view(entry.name) == "command")
        text = SplitDialogCommand(text, entry.command);
    entry.text = store.StoreWide(text);
}

bool SameOwner(const std::shared_ptr<DialogEntries>& list, const std::shared_ptr<sDialogStore>& store)
{
    return !list.owner_before(store) && !store.owner_before(list);
}

// The list of this read for the dialog: a new one, or one that continues the earlier list.
DialogEntries& ListFor(std::shared_ptr<DialogEntries>& slot, const std::shared_ptr<sDialogStore>& store)
{
    if (slot && SameOwner(slot, store))
        return *slot;
    DialogEntries& list = store->lists.emplace_back();
    if (slot) {
        list = *slot;
        store->continued.push_back(std::move(slot));
    }
    slot = std::shared_ptr<DialogEntries>(store, &list);
    return list;
}

} // namespace

std::string_view SplitDialogCommand(std::string_view text, std::string& word)
{
    word.clear();
    if (text.empty() || text[0] != '@')
        return text;
    const size_t end = text.find('@', 1);
    if (end == std::string_view::npos) {
        word.assign(text.substr(1));
        return {};
    }
    word.assign(text.substr(1, end - 1));
    return text.substr(end + 1);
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
    const auto store = std::make_shared<sDialogStore>();
    for (const XmlNode* dialog = dialogs->GetFirstChild(); dialog; dialog = dialog->GetNextSibling()) {
        const std::string_view name = AttributeText(*dialog, "name");
        auto slot = table.lower_bound(name);
        if (slot == table.end() || slot->first != name)
            slot = table.emplace_hint(slot, name, nullptr);
        DialogEntries& entries = ListFor(slot->second, store);
        entries.reserve(entries.size() + dialog->GetChildCount());
        for (const XmlNode* element = dialog->GetFirstChild(); element; element = element->GetNextSibling())
            ReadEntry(*element, *store, entries.emplace_back());
    }
    return true;
}
