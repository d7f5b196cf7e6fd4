/*
 * Runs cPathInfo over a table of paths that mix both separators, dots in folder names, hidden
 * files and empty parts, and checks each accessor against the row.
 */
#include "io/PathInfo.h"

#include <gtest/gtest.h>

TEST(PathInfo, SplitsPaths)
{
    struct Case
    {
        const char* path;
        // Expected in lower case and without the dot; a trailing dot gives an empty extension.
        const char* extension;
        const char* directory;
        const char* baseName;
        // Directory, a backslash, then base name. The backslash is there even with no directory,
        // so "readme" gives "\readme".
        const char* withoutExtension;
    };
    const Case cases[] = {
        {"C:\\games\\Data\\Menu.XML", "xml", "C:\\games\\Data", "Menu", "C:\\games\\Data\\Menu"},
        {"readme", "", "", "readme", "\\readme"},
        {"a.b\\c", "", "a.b", "c", "a.b\\c"},
        {"archive.tar.GZ", "gz", "", "archive.tar", "\\archive.tar"},
        {"data\\.hidden", "hidden", "data", "", "data\\"},
        {"dir\\trailing.", "", "dir", "trailing", "dir\\trailing"},
        {"dir\\", "", "dir", "", "dir\\"},
        {"/home/u/Save.Profile", "profile", "/home/u", "Save", "/home/u\\Save"},
        {"", "", "", "", "\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const cPathInfo info(c.path);
        EXPECT_EQ(info.FullPath(), c.path);
        EXPECT_EQ(info.Extension(), c.extension);
        EXPECT_EQ(info.Directory(), c.directory);
        EXPECT_EQ(info.BaseName(), c.baseName);
        EXPECT_EQ(info.PathWithoutExtension(), c.withoutExtension);
    }
}
