/*
 * Splits a pattern at its last separator, lists that folder, sorts the entries and deals the
 * matching ones out to folders and files, so both lists inherit the order.
 */
#include "io/FolderListing.h"

#include "core/Wildcard.h"
#include "platform/FileSystem.h"

#include <algorithm>

cFolderListing::cFolderListing(const std::string& pattern) : m_pattern(pattern)
{
    Refresh();
}

void cFolderListing::Refresh()
{
    m_folders.clear();
    m_files.clear();
    const size_t separator = m_pattern.find_last_of("\\/");
    // The folder part keeps its separator: "logs\*.txt" gives "logs\" and "*.txt".
    const std::string folder = separator == std::string::npos ? std::string() : m_pattern.substr(0, separator + 1);
    const std::string namePattern = separator == std::string::npos ? m_pattern : m_pattern.substr(separator + 1);
    // A pattern ending in a separator names nothing, so both lists stay empty, as they do when the
    // listing fails.
    if (namePattern.empty())
        return;
    std::vector<sFolderEntry> entries;
    if (!ListFolder(folder, entries))
        return;
    // Later rules (log rotation, which group wins) depend on a fixed order.
    std::sort(entries.begin(), entries.end(),
              [](const sFolderEntry& a, const sFolderEntry& b) { return a.name < b.name; });
    for (const sFolderEntry& entry : entries) {
        if (!MatchesWildcard(namePattern, entry.name))
            continue;
        if (entry.isFolder)
            m_folders.push_back(entry.name);
        else
            m_files.emplace_back(entry.name);
    }
}
