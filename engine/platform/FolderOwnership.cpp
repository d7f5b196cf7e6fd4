#include "platform/FolderOwnership.h"

#include "platform/FileSystem.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string AccountName(uid_t uid)
{
    const passwd* entry = ::getpwuid(uid);
    return entry ? std::string(entry->pw_name) : "number " + std::to_string(uid);
}

// A group of the account alone (the usual private group of umask 002): its folders may be
// writable by it.
bool IsPrivateGroupOf(gid_t gid, uid_t uid)
{
    const passwd* user = ::getpwuid(uid);
    if (!user || user->pw_gid != gid)
        return false;
    const std::string name = user->pw_name;
    const group* entry = ::getgrgid(gid);
    if (!entry)
        return false;
    for (char** member = entry->gr_mem; *member; ++member) {
        if (name != *member)
            return false;
    }
    return true;
}

sFolderOwnership::eProblem ProblemOf(const struct stat& info)
{
    const uid_t self = ::geteuid();
    if (info.st_uid != self)
        return sFolderOwnership::kAnotherAccounts;
    // A shared folder with the sticky bit keeps others from moving what is in it.
    if ((info.st_mode & S_ISVTX) == 0 &&
        ((info.st_mode & S_IWOTH) != 0 || ((info.st_mode & S_IWGRP) != 0 && !IsPrivateGroupOf(info.st_gid, self))))
        return sFolderOwnership::kOpenToOthers;
    return sFolderOwnership::kNone;
}

std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

sFolderOwnership CheckFolderOwnership(const std::string& root, const std::string& folder)
{
    const std::string nativeRoot = ToNativePath(root);
    const std::string nativeFolder = ToNativePath(folder);
    std::vector<std::string> chain{nativeRoot};
    for (size_t slash = nativeFolder.find('/', nativeRoot.size() + 1); slash != std::string::npos;
         slash = nativeFolder.find('/', slash + 1))
        chain.push_back(nativeFolder.substr(0, slash));
    if (nativeFolder.size() > nativeRoot.size())
        chain.push_back(nativeFolder);

    sFolderOwnership result;
    result.self = AccountName(::geteuid());
    const auto check = [&](const std::string& path, const struct stat& info) {
        result.problem = ProblemOf(info);
        if (result.problem == sFolderOwnership::kNone)
            return false;
        result.folder = path;
        result.owner = AccountName(info.st_uid);
        result.mode = info.st_mode & 07777;
        return true;
    };
    struct stat info;
    if (::stat(nativeRoot.c_str(), &info) != 0) {
        // Nothing made yet: the first folder that is there is where it would be made.
        for (std::string parent = ParentOf(nativeRoot);; parent = ParentOf(parent)) {
            if (::stat(parent.c_str(), &info) == 0) {
                if (S_ISDIR(info.st_mode))
                    check(parent, info);
                return result;
            }
            if (parent == "/")
                return result;
        }
    }
    for (const std::string& path : chain) {
        // What is not there yet is made by this account; what is no folder is reported when
        // the folder cannot be made.
        if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || check(path, info))
            return result;
    }
    return result;
}
