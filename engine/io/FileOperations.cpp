#include "io/FileOperations.h"

#include "platform/FileSystem.h"

#include <cstdio>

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

std::string GetDateText()
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm now = GetLocalTimeNow();
    char text[64];
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[now.tm_wday % 7],
                  kMonths[now.tm_mon % 12], now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, 1900 + now.tm_year);
    return text;
}
