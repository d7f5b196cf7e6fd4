/*
 * Thin wrappers over the platform's file calls, plus a recursive folder maker that the data-folder
 * lookup runs before it returns its path.
 */
#include "io/FileOperations.h"

#include "platform/FileSystem.h"

bool CreateFolder(const std::string& path)
{
    if (path.empty() || IsFolder(path))
        return true;
    const size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos && separator > 0) {
        const std::string parent = path.substr(0, separator);
        if (!IsFolder(parent))
            CreateFolder(parent);
    }
    // The second check covers a folder that exists by now, such as "a\b\" once the parent step has
    // made "a\b".
    return MakeFolder(path) || IsFolder(path);
}

void RemoveFile(const std::string& path)
{
    DeleteFileEntry(path);
}

void MoveFileTo(const std::string& from, const std::string& to)
{
    MoveFileEntry(from, to);
}

std::string GetAppDataFolder()
{
    const std::string folder = GetUserDataRoot();
    CreateFolder(folder);
    return folder;
}
