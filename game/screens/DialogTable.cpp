#include "screens/DialogTable.h"

#include "core/Logger.h"
#include "core/TextTrim.h"
#include "xml/XmlArena.h"
#include "xml/XmlNode.h"

#include <array>
#include <deque>

namespace {

constexpr std::string_view kCommand = "command";

// The memory of one read: its lists, and the texts of all their entries in one arena (whose
// blocks are pooled), so that a table of thousands of lines costs a few allocations.
struct sDialogStore
{
    // A speaker's name, stored once for the lines of the few speakers seen last.
    std::string_view StoreName(std::string_view name)
    {
        for (std::string_view known : speakers)
            if (known == name)
                return known;
        const std::string_view stored = memory.Store(name);
        speakers[nextSpeaker] = stored;
        nextSpeaker = (nextSpeaker + 1) % speakers.size();
        return stored;
    }

    cXmlArena memory;
    std::deque<DialogEntries> lists;
    // Lists of earlier reads that a list here continues: their text lives in their own memory.
    std::vector<std::shared_ptr<DialogEntries>> continued;
    std::array<std::string_view, 8> speakers;
    size_t nextSpeaker = 0;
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

DialogEntry ReadEntry(const XmlNode& element, sDialogStore& store)
{
    std::string_view name, text;
    ReadEntryAttributes(element, name, text);
    DialogEntry entry;
    name = TrimmedView(name);
    // The command's word and argument are views into the one stored copy of its text.
    if (name == kCommand) {
        entry.name = kCommand;
        entry.text = SplitDialogCommand(store.memory.Store(text), entry.command);
    } else {
        entry.name = store.StoreName(name);
        entry.text = store.memory.Store(text);
    }
    return entry;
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

std::string_view SplitDialogCommand(std::string_view text, std::string_view& word)
{
    word = {};
    if (text.empty() || text[0] != '@')
        return text;
    const size_t end = text.find('@', 1);
    if (end == std::string_view::npos) {
        word = text.substr(1);
        return {};
    }
    word = text.substr(1, end - 1);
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
    // Each dialog's entries gather here first, so that its list is allocated once at its size
    // without walking the children twice.
    DialogEntries scratch;
    for (const XmlNode* dialog = dialogs->GetFirstChild(); dialog; dialog = dialog->GetNextSibling()) {
        scratch.clear();
        for (const XmlNode* element = dialog->GetFirstChild(); element; element = element->GetNextSibling())
            scratch.push_back(ReadEntry(*element, *store));
        const std::string_view name = AttributeText(*dialog, "name");
        auto slot = table.lower_bound(name);
        if (slot == table.end() || slot->first != name)
            slot = table.emplace_hint(slot, name, nullptr);
        DialogEntries& entries = ListFor(slot->second, store);
        entries.insert(entries.end(), scratch.begin(), scratch.end());
    }
    return true;
}
