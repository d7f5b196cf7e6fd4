// The file-system calls of the engine. Every path may use "\\" or "/" as separator.
#pragma once

#include <ctime>
#include <string>
#include <vector>

struct sFolderEntry
{
    std::string name;
    bool isFolder = false;
};

// Engine paths may use "\" as separator; the platform wants "/".
std::string ToNativeSeparators(const std::string& path);
// The path as the system calls take it: "/" separators, and a relative path joined to the
// calling thread's folder. Every call below resolves its paths this way.
std::string ToNativePath(const std::string& path);

// Each thread resolves relative paths against a folder of its own, so that one thread
// entering a folder never moves the paths of another. Empty (the default of every thread):
// the process's working directory.
const std::string& GetThreadFolder();
// An absolute native path, or empty.
void SetThreadFolder(const std::string& folder);

// The player's own data folder (empty: none). A file in it is opened only when it is a plain
// file reached without a link, and an open never waits: what another program or account left
// there under a file's name is refused, never followed, read or written. Set at start-up,
// before other threads run.
void SetPrivateFolder(const std::string& folder);
// The flags a file at this native path is opened with on top of its own: O_NOFOLLOW and
// O_NONBLOCK in the private folder, none elsewhere.
int PrivateOpenFlags(const std::string& nativePath);
// Whether an opened file may be used at this path: anything but a plain file is refused in
// the private folder, and a folder everywhere.
bool IsUsableOpenedFile(int fd, const std::string& nativePath);
// The absolute path of an existing folder with links resolved; empty when it is no folder.
std::string GetCanonicalFolder(const std::string& path);

bool EntryExists(const std::string& path);           // a file or a folder
// The process's, which every thread without a folder of its own shares: changed only at
// start-up, before other threads run.
std::string GetWorkingDirectory();
bool SetWorkingDirectory(const std::string& path);
std::string GetExecutableFolder();                   // without a trailing separator
bool ReadWholeFile(const std::string& path, std::vector<char>& bytes);
// $XDG_DATA_HOME, or ~/.local/share: the root of per-user application data.
std::string GetUserDataRoot();
// $XDG_RUNTIME_DIR, or the temporary folder ($TMPDIR, else /tmp): for files of a run.
std::string GetUserRuntimeFolder();

// The entries of a folder, without "." and "..", in the order the system gives them;
// false when the folder cannot be read.
bool ListFolder(const std::string& folder, std::vector<sFolderEntry>& entries);
bool IsFolder(const std::string& path);
bool MakeFolder(const std::string& path);            // one level
bool DeleteFileEntry(const std::string& path);
// Replaces the target; the source is gone afterwards. False when the source is missing.
bool MoveFileEntry(const std::string& from, const std::string& to);
// The local calendar time now.
std::tm GetLocalTimeNow();
