/*
 * Lists a folder's log files in name order, deletes the surplus from the front, shifts the rest
 * into the freed names and returns the next name without creating it.
 */
#include "core/LogRotation.h"

#include "core/Wildcard.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <vector>

namespace {
constexpr size_t kKeptFiles = 4; // besides the new one
}

std::string RotateLogFiles(const std::string& folder, const std::string& shortName)
{
    std::vector<sFolderEntry> entries;
    ListFolder(folder, entries);
    // Sorted by name, so the oldest files come first.
    std::sort(entries.begin(), entries.end(),
              [](const sFolderEntry& a, const sFolderEntry& b) { return a.name < b.name; });
    const std::string prefix = folder.empty() ? std::string() : folder + "\\";
    std::vector<std::string> files;
    for (const sFolderEntry& entry : entries) {
        if (!entry.isFolder && MatchesWildcard(shortName + "_*.txt", entry.name))
            files.push_back(prefix + entry.name);
    }
    size_t count = files.size();
    if (count > kKeptFiles) {
        // With files 0 to 4, one is dropped: 0 is deleted, 1 to 4 become 0 to 3, and the new name
        // gets 4.
        const size_t dropped = count - kKeptFiles;
        for (size_t i = 0; i < dropped; ++i)
            DeleteFileEntry(files[i]);
        // Ascending order matters: each target name was deleted or moved away before it is reused.
        for (size_t i = dropped; i < count; ++i)
            MoveFileEntry(files[i], files[i - dropped]);
        count = kKeptFiles;
    }
    return shortName + "_" + std::to_string(count) + ".txt";
}
