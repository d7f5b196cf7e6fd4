/*
 * Keeps the chosen language in one global string and looks for its localization entry anew on each
 * query.
 */
#include "framework/Language.h"

#include "platform/FileSystem.h"

namespace {
std::string g_language;
}

void SetLanguage(const std::string& language)
{
    g_language = language;
}

std::string GetLanguage()
{
    if (g_language.empty())
        return "en";
    return EntryExists("localization." + g_language) ? g_language : "en";
}
