// Whose a data folder is. A copy of the game keeps its players only in a folder of its own
// account that no other account can change: a folder of another account is never written
// to, so that a copy run by another account (root with the player's HOME, say) can neither
// reach past the player's files nor leave files the player can no longer write.
#pragma once

#include <string>

struct sFolderOwnership
{
    enum eProblem
    {
        kNone,
        kAnotherAccounts,  // the folder belongs to another account
        kOpenToOthers,     // other accounts can change what is in it
    };
    eProblem problem = kNone;
    // The folder at fault: the data folder or one on its way, or, where none is made yet,
    // the folder it would be made in.
    std::string folder;
    // Its owner's account name (its number where it has none) and this process's.
    std::string owner;
    std::string self;
    unsigned mode = 0;
};

// Checks the folders from the root of the per-user data (`root`) down to the data folder
// (`folder`, which starts with `root`), links followed, as far as they exist; when the root
// is not there yet, the folder it would be made in. A problem names the first folder that
// has one.
sFolderOwnership CheckFolderOwnership(const std::string& root, const std::string& folder);
