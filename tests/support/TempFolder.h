// A fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <string>

class cTempFolder
{
public:
    cTempFolder();
    ~cTempFolder();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
