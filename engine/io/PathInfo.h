// A path split into its parts. Engine paths use "\" as separator; "/" is taken as one too,
// since the platform's own folders are written with it.
#pragma once

#include <string>

class cPathInfo
{
public:
    cPathInfo() = default;
    explicit cPathInfo(const std::string& path);

    const std::string& FullPath() const { return m_fullPath; }
    // After the last "." of the file name, lower-cased, without the dot.
    const std::string& Extension() const { return m_extension; }
    // Before the last separator, without it.
    const std::string& Directory() const { return m_directory; }
    // The file name without its extension.
    const std::string& BaseName() const { return m_baseName; }
    // Directory + "\" + base name; the backslash is there even without a directory.
    const std::string& PathWithoutExtension() const { return m_pathWithoutExtension; }

private:
    std::string m_fullPath;
    std::string m_extension;
    std::string m_directory;
    std::string m_baseName;
    std::string m_pathWithoutExtension;
};
