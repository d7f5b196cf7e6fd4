/*
 * Cuts a path at its last separator and the file name at its last dot, then joins directory and
 * base name again.
 */
#include "io/PathInfo.h"

#include "core/TextConversion.h"

cPathInfo::cPathInfo(const std::string& path) : m_fullPath(path)
{
    const size_t separator = path.find_last_of("\\/");
    std::string fileName = path;
    if (separator != std::string::npos) {
        m_directory = path.substr(0, separator);
        fileName = path.substr(separator + 1);
    }
    // Searching only the file name ignores dots in folder names: "v1.2\readme" has no extension.
    const size_t dot = fileName.rfind('.');
    if (dot != std::string::npos) {
        m_extension = ToLower(fileName.substr(dot + 1));
        m_baseName = fileName.substr(0, dot);
    } else {
        m_baseName = fileName;
    }
    m_pathWithoutExtension = m_directory + "\\" + m_baseName;
}
