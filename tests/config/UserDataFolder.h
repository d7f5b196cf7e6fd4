// Points the per-user data root (XDG_DATA_HOME) at a fresh temporary folder while in
// scope, so no test ever touches a real home folder.
#pragma once

#include "support/TempFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

class cUserDataFolder
{
public:
    cUserDataFolder()
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            m_old = old;
        setenv("XDG_DATA_HOME", m_root.Path().c_str(), 1);
    }
    ~cUserDataFolder()
    {
        if (m_old)
            setenv("XDG_DATA_HOME", m_old->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    cUserDataFolder(const cUserDataFolder&) = delete;
    cUserDataFolder& operator=(const cUserDataFolder&) = delete;

    const cTempFolder& Root() const { return m_root; }
    // The game's own folder under the root, "/" separated.
    std::string GameFolder(const std::string& shortName) const
    {
        return m_root.Path() + "/Quillmoor's games/" + shortName;
    }

private:
    cTempFolder m_root;
    std::optional<std::string> m_old;
};
