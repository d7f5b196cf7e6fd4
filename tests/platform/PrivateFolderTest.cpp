// The player's own data folder: a file in it is used only when it is a plain file reached
// without a link, and no open waits. Elsewhere (the game's data) links are followed.
#include "platform/DurableFile.h"
#include "platform/FileSystem.h"
#include "platform/Win32File.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Sets the process-wide private folder for one block and resets it on leaving, also when a fatal
// check returns early, so that it does not carry over into the next case. Not copyable, since a
// copy's destructor would reset the folder while the first object is still in use.
class cPrivateFolderScope
{
public:
    explicit cPrivateFolderScope(const std::string& folder) { SetPrivateFolder(folder); }
    ~cPrivateFolderScope() { SetPrivateFolder(std::string()); }
    cPrivateFolderScope(const cPrivateFolderScope&) = delete;
    cPrivateFolderScope& operator=(const cPrivateFolderScope&) = delete;
};

// Success is read from IsOpen on the returned object, which is destroyed before the next opener
// runs.
bool OpensWithWin32File(const std::string& path, int mode, int access)
{
    const std::unique_ptr<cWin32File> file(cWin32File::Open(path, mode, access, 0));
    return file->IsOpen();
}

// Every way the engine opens a file, for reading and for writing.
const struct
{
    const char* label;
    // Each opener is reduced to a path and a success flag, so both tests can run the same list.
    std::function<bool(const std::string&)> open;
} kOpens[] = {
    {"read whole", [](const std::string& path) {
         std::vector<char> bytes;
         return ReadWholeFile(path, bytes);
     }},
    {"write durably", [](const std::string& path) { return WriteFileDurably(path, "new", 3); }},
    {"open to read", [](const std::string& path) { return OpensWithWin32File(path, FILE_OPEN_EXISTING, FILE_ACCESS_READ); }},
    {"create always",
     [](const std::string& path) { return OpensWithWin32File(path, FILE_CREATE_ALWAYS, FILE_ACCESS_WRITE); }},
    {"open always",
     [](const std::string& path) { return OpensWithWin32File(path, FILE_OPEN_ALWAYS, FILE_ACCESS_WRITE); }},
};

// Sums up what is at the path as text, so that two moments can be compared: type and permission
// bits, size, and the content of a regular file. A missing path gives "none", which makes a newly
// created file show as a change.
std::string StateOf(const std::string& path)
{
    struct stat info{};
    // lstat describes a link itself, so replacing the link with a file is noticed.
    if (::lstat(path.c_str(), &info) != 0)
        return "none";
    // Only regular files are read; opening a pipe here would wait for a writer.
    return std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
           (S_ISREG(info.st_mode) ? ReadFileText(path) : std::string());
}

TEST(PrivateFolderTest, OnlyPlainFilesReachedWithoutALinkAreOpenedAndNothingWaits)
{
    const struct
    {
        const char* label;
        // Makes the thing at name, inside the private folder; outside is the path of an existing
        // file in another folder.
        std::function<void(const std::string& name, const std::string& outside)> make;
    } planted[] = {
        {"a link to a file outside", [](const std::string& name, const std::string& outside) {
             fs::create_symlink(outside, name);
         }},
        {"a dangling link", [](const std::string& name, const std::string& outside) {
             // The target does not exist, so an opener that creates files and follows the link
             // would make it outside. The ".made" state compared below would then no longer be
             // "none".
             fs::create_symlink(outside + ".made", name);
         }},
        {"a pipe", [](const std::string& name, const std::string&) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& name, const std::string&) { fs::create_directory(name); }},
    };
    for (const auto& open : kOpens) {
        for (const auto& thing : planted) {
            SCOPED_TRACE(std::string(open.label) + " on " + thing.label);
            // Fresh folders for each of the 5 * 4 = 20 pairs, so one opener's effects cannot reach
            // the next.
            cTempFolder folder;
            cTempFolder outside;
            const std::string outsideFile = outside.WriteFile("file", "outside");
            const std::string name = folder / "player.data";
            thing.make(name, outsideFile);
            // Taken after planting and before the open: the thing itself, the outside file, and
            // the dangling link's target.
            const std::string before = StateOf(name) + "|" + StateOf(outsideFile) + "|" + StateOf(outsideFile + ".made");
            // Declared after both folders, so it is destroyed first and the setting is reset
            // before they go.
            const cPrivateFolderScope scope(folder.Path());
            // Nothing holds the pipe's other end, so an open that waited would hang the test here.
            EXPECT_FALSE(open.open(name));
            EXPECT_EQ(StateOf(name) + "|" + StateOf(outsideFile) + "|" + StateOf(outsideFile + ".made"), before);
        }
    }
}

// The counterpart of the test above, which a build refusing every open would pass.
TEST(PrivateFolderTest, PlainFilesInItAndLinksElsewhereAreUsed)
{
    for (const auto& open : kOpens) {
        SCOPED_TRACE(open.label);
        cTempFolder folder;
        cTempFolder data;
        const cPrivateFolderScope scope(folder.Path());
        EXPECT_TRUE(open.open(folder.WriteFile("player.data", "old")));
        // This link lies outside the private folder, so each opener is expected to follow it to
        // the file.
        fs::create_symlink(data.WriteFile("file", "old"), data / "link");
        EXPECT_TRUE(open.open(data / "link"));
    }
}

} // namespace
