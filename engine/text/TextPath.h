// Splits a text path "chapter/section/name" ("\" works as well, mixed too).
#pragma once

#include <string_view>

struct sTextPath
{
    std::string_view chapter;
    std::string_view section;
    std::string_view name;
};

// The name follows the last separator, the section the one before it and the chapter is
// everything before that (separators included). Missing chapter or section parts are "default".
sTextPath SplitTextPath(std::string_view path);
