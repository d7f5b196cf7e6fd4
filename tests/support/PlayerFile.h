// The player's file a game child left in its per-user folder.
#pragma once

#include <filesystem>
#include <string>

// The first ".profile" file in the folder; empty when there is none.
inline std::filesystem::path PlayerFileIn(const std::string& folder)
{
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".profile")
                return entry.path();
    return {};
}
