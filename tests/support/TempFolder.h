// A fresh folder under the system temp folder, removed with everything in it at the end.
#pragma once

#include <string>

// The whole content of a file; empty when it is missing.
std::string ReadFileText(const std::string& path);

class cTempFolder
{
public:
    cTempFolder();
    ~cTempFolder();
    cTempFolder(const cTempFolder&) = delete;
    cTempFolder& operator=(const cTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of a name inside the folder.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Writes a file inside the folder (parents created); returns its full path.
    std::string WriteFile(const std::string& name, const std::string& content) const;
    // The content of a file inside the folder; empty when missing.
    std::string ReadFile(const std::string& name) const;

private:
    std::string m_path;
};
