// The hash of string-keyed maps that look up by std::string_view without making a
// std::string (use with std::equal_to<>).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

struct cTextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
