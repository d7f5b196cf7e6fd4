/*
 * Rebuilds a path component by component, correcting the case of each against the folder resolved
 * so far. A component that exists as written is taken without listing its folder. "Data/Menu.XML"
 * first becomes "data/", and "Menu.XML" is then looked for inside that folder.
 */
#include "io/ContentPath.h"

#include "core/TextConversion.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <vector>

namespace {

// The name of an entry of the folder equal to the component but for case, or "".
std::string FindInAnyCase(const std::string& folder, const std::string& component)
{
    std::vector<sFolderEntry> entries;
    if (!ListFolder(folder.empty() ? "." : folder, entries))
        return std::string();
    const std::string wanted = ToLower(component);
    std::string found;
    for (const sFolderEntry& entry : entries) {
        // Keeping the smallest name makes the result independent of the listing order: of
        // "Menu.xml" and "MENU.xml", the second is chosen.
        if (ToLower(entry.name) == wanted && (found.empty() || entry.name < found))
            found = entry.name;
    }
    return found;
}

} // namespace

std::string ResolveContentPath(const std::string& path)
{
    const std::string native = ToNativeSeparators(path);
    std::string resolved;
    bool searching = true;
    size_t start = 0;
    // The equality lets a path ending in "/" finish with an empty component. "data/" yields "data"
    // and then "", and keeps its separator.
    while (start <= native.size()) {
        size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        std::string component = native.substr(start, end - start);
        // Empty components, as before a leading "/", and the dot components are copied unchanged,
        // without a search.
        const bool plain = !component.empty() && component != "." && component != "..";
        if (searching && plain && !EntryExists(resolved + component)) {
            const std::string found = FindInAnyCase(resolved, component);
            if (found.empty())
                searching = false; // nothing below a missing folder can exist
            else
                component = found;
        }
        resolved += component;
        if (end < native.size())
            resolved += '/';
        start = end + 1;
    }
    return resolved;
}
