/*
 * Keeps a folder for each thread and a stack of earlier ones, with an empty thread folder meaning
 * the process's working directory.
 */
#include "io/CurrentFolder.h"

#include "platform/FileSystem.h"

#include <vector>

namespace {
// Empty entries stand for the process's working directory.
thread_local std::vector<std::string> t_folderStack;
} // namespace

std::string GetCurrentFolder()
{
    const std::string& folder = GetThreadFolder();
    return folder.empty() ? GetWorkingDirectory() : folder;
}

bool SetCurrentFolder(const std::string& path)
{
    // The path is resolved before anything is stored, so a failure leaves the thread's folder
    // untouched.
    const std::string folder = GetCanonicalFolder(path);
    if (folder.empty())
        return false;
    SetThreadFolder(folder);
    return true;
}

bool PushCurrentFolder(const std::string& path)
{
    // The stored value is pushed even when empty, so a pop brings back following the working
    // directory and not a fixed path.
    t_folderStack.push_back(GetThreadFolder());
    return SetCurrentFolder(path);
}

void PopCurrentFolder()
{
    if (t_folderStack.empty())
        return;
    SetThreadFolder(t_folderStack.back());
    t_folderStack.pop_back();
}
