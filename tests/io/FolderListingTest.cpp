/*
 * Checks the wildcard matcher on its own and then the folder listing that takes such patterns as
 * the last part of a path. The listing tests build small trees and compare folders and files
 * separately, including their order, so a change of sorting or of case handling shows up here.
 */
#include "core/Wildcard.h"
#include "io/FolderListing.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(Wildcard, MatchesLikeTheOriginalFileSystem)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // In "data.*" the dot and what follows may be absent, so "data" fits, but "database" does not.
    // For "*a*b" on "xxaxxbxb" the matcher must not settle for the first b: that leaves "xb" over,
    // so the second star has to stretch on to the last b.
    const Case cases[] = {
        {"*", "anything.txt", true},
        {"*.*", "readme", true},
        {"*.*", "a.b.c", true},
        {"*.txt", "log.TXT", true},
        {"*.txt", "log.txt.bak", false},
        {"pz_*.txt", "pz_0.txt", true},
        {"pz_*.txt", "pz_.txt", true},
        {"pz_*.txt", "px_0.txt", false},
        {"pz_*.txt", "pz_0.txt2", false},
        {"?.dat", "a.dat", true},
        {"?.dat", "ab.dat", false},
        {"?.dat", ".dat", false},
        {"Menu.XML", "menu.xml", true},
        {"menu", "menu.xml", false},
        {"data.*", "data", true},
        {"data.*", "database", false},
        {"*a*b", "xxaxxbxb", true},
        {"*a*b", "xxaxxbx", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " ~ " << c.name);
        EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches);
    }
}

TEST(FolderListing, SeparatesSortedFoldersAndFiles)
{
    cTempFolder folder;
    folder.WriteFile("b.txt", "");
    folder.WriteFile("A.TXT", "");
    folder.WriteFile("noext", "");
    folder.WriteFile("a.txt", "");
    folder.WriteFile("Sub/inner.txt", "");
    folder.WriteFile("other/x", "");
    std::filesystem::create_directory(folder / "dir.d");

    // Names come in byte order, capitals first: "Sub" precedes "dir.d", and "A.TXT" precedes
    // "a.txt". Entries inside subfolders, such as inner.txt, are not listed.
    const cFolderListing all(folder.Path() + "\\*.*");
    EXPECT_EQ(all.Folders(), (std::vector<std::string>{"Sub", "dir.d", "other"}));
    std::vector<std::string> files;
    for (const cPathInfo& file : all.Files())
        files.push_back(file.FullPath());
    EXPECT_EQ(files, (std::vector<std::string>{"A.TXT", "a.txt", "b.txt", "noext"}));
    // The first file is A.TXT, so the extension is given in lower case.
    EXPECT_EQ(all.Files()[0].Extension(), "txt");

    const cFolderListing texts(folder.Path() + "/*.txt");
    EXPECT_EQ(texts.Files().size(), 3u);
    EXPECT_TRUE(texts.Folders().empty());
}

TEST(FolderListing, ExactNamesAndMissingPaths)
{
    cTempFolder folder;
    folder.WriteFile("Data/file.bin", "");
    // Without a wildcard the last part names the entry itself: "data" yields the folder Data under
    // its name on disk, not the files inside it.
    const cFolderListing asFolder(folder.Path() + "\\data");
    EXPECT_EQ(asFolder.Folders(), (std::vector<std::string>{"Data"}));
    EXPECT_TRUE(asFolder.Files().empty());

    const cFolderListing asFile(folder.Path() + "\\Data\\file.bin");
    ASSERT_EQ(asFile.Files().size(), 1u);
    EXPECT_TRUE(asFile.Folders().empty());

    // A missing parent, a missing name and an empty last part after a trailing separator each give
    // an empty listing, not an error.
    for (const std::string& pattern : {folder / "missing\\*.*", folder / "nothing", folder.Path() + "\\"}) {
        SCOPED_TRACE(pattern);
        const cFolderListing none(pattern);
        EXPECT_TRUE(none.Folders().empty());
        EXPECT_TRUE(none.Files().empty());
    }
}

TEST(FolderListing, RefreshSeesChanges)
{
    cTempFolder folder;
    // Constructing the listing already scans the folder; Refresh scans again with the same
    // pattern.
    cFolderListing listing(folder / "*.log");
    EXPECT_TRUE(listing.Files().empty());
    folder.WriteFile("run.log", "");
    listing.Refresh();
    ASSERT_EQ(listing.Files().size(), 1u);
    EXPECT_EQ(listing.Files()[0].BaseName(), "run");
}
