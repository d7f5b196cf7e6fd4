#include "io/CurrentFolder.h"

#include "platform/FileSystem.h"

#include <vector>

namespace {
std::vector<std::string> g_folderStack;
}

std::string GetCurrentFolder()
{
    return GetWorkingDirectory();
}

bool SetCurrentFolder(const std::string& path)
{
    return SetWorkingDirectory(path);
}

bool PushCurrentFolder(const std::string& path)
{
    g_folderStack.push_back(GetCurrentFolder());
    return SetCurrentFolder(path);
}

void PopCurrentFolder()
{
    if (g_folderStack.empty())
        return;
    SetCurrentFolder(g_folderStack.back());
    g_folderStack.pop_back();
}
