#include "core/LogRotation.h"

#include "io/FileOperations.h"
#include "io/FolderListing.h"

namespace {
constexpr size_t kKeptFiles = 4; // besides the new one
}

std::string RotateLogFiles(const std::string& shortName)
{
    // The listing is sorted by name, so the oldest files come first.
    const cFolderListing listing(shortName + "_*.txt");
    const auto& files = listing.Files();
    size_t count = files.size();
    if (count > kKeptFiles) {
        const size_t dropped = count - kKeptFiles;
        for (size_t i = 0; i < dropped; ++i)
            RemoveFile(files[i].FullPath());
        for (size_t i = dropped; i < count; ++i)
            MoveFileTo(files[i].FullPath(), files[i - dropped].FullPath());
        count = kKeptFiles;
    }
    return shortName + "_" + std::to_string(count) + ".txt";
}
