// The folders and files matching a pattern: a folder path, a separator and a name that
// may hold wildcards (see Wildcard.h). Both lists are sorted by name as byte strings;
// "." and ".." are never listed. An exact name lists that entry when it exists.
#pragma once

#include "io/PathInfo.h"

#include <string>
#include <vector>

class cFolderListing
{
public:
    explicit cFolderListing(const std::string& pattern);

    // Clears both lists and lists again.
    void Refresh();

    const std::vector<std::string>& Folders() const { return m_folders; }
    // Made from the bare file names.
    const std::vector<cPathInfo>& Files() const { return m_files; }

private:
    std::string m_pattern;
    std::vector<std::string> m_folders;
    std::vector<cPathInfo> m_files;
};
