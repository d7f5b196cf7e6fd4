/*
 * Runs resource groups against real files: a group is named after a folder or pack file in a
 * temporary working folder, and its resources are then looked up by name through handles. Packs
 * are written from a folder group and added again as groups, either unchanged or with some bytes
 * edited, so the scan, the pack writer and the pack reader check one another. The resource manager
 * is shared by all tests and a later group wins a name lookup, so groups must be removed before
 * the next test, which the fixture does when it is destroyed.
 */
#include "ResourceTestSupport.h"
#include "archiver/Archiver.h"
#include "io/FileStream.h"
#include "io/MemoryStream.h"
#include "io/StreamHelpers.h"
#include "platform/Win32File.h"
#include "resource/DataResource.h"
#include "resource/DescriptionFileScope.h"
#include "resource/PackFormat.h"
#include "resource/ResourceGroup.h"
#include "resource/ResourceHandle.h"
#include "resource/ResourceManager.h"
#include "resource/XmlResource.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "xml/XmlDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// One item has text and the other has none, so the dump shows both forms: item[id=1]'Play' and
// item[id=2].
const char* kMenuXml = "<menu title=\"Main\"><item id=\"1\">Play</item><item id=\"2\"/></menu>";
const std::string kCompressible(3000, 'z');

// Gives each test an empty temporary folder as its working folder, which lets relative group names
// such as "content" refer to files the test has written.
class ResourceGroups : public testing::Test
{
protected:
    ResourceGroups() : m_folder(m_temp.Path())
    {
        m_manager->RegisterType("counting", &CreateResourceOf<cCountingResource>);
        // The load counter is static and would otherwise carry over from an earlier test.
        cCountingResource::s_loads = 0;
    }
    ~ResourceGroups() override
    {
        // Runs before the members are destroyed, so the files still exist. Groups that a test
        // removed itself are still in the list and are removed a second time here.
        for (const std::string& name : m_groups)
            m_manager->RemoveGroup(name);
    }

    // Records the name before adding, so the destructor cleans up even if the test stops early.
    // The group is then fetched by name, as AddGroup's own result is not used.
    cResourceGroup* AddGroup(const std::string& name)
    {
        m_groups.push_back(name);
        m_manager->AddGroup(name);
        return m_manager->FindGroup(name);
    }

    // Gives "type:name" strings in the group's own order, such as "xml:menu", so one comparison
    // covers types, names, order and duplicates.
    std::vector<std::string> TypesAndNames(const cResourceGroup& group) const
    {
        std::vector<std::string> out;
        for (const cResource* resource : group.Resources())
            out.push_back(std::string(resource->TypeName()) + ":" + resource->Name());
        return out;
    }

    // Packs a group that has already been added and writes the file into the temporary folder. The
    // same bytes are returned so that a test can inspect them or save a damaged copy under another
    // name.
    std::string WritePackFile(const std::string& group, const std::string& file, int mode)
    {
        cMemoryStream pack;
        EXPECT_TRUE(m_manager->WriteGroupPack(group, pack, mode));
        const std::string bytes(reinterpret_cast<const char*>(pack.Data()), pack.Size());
        m_temp.WriteFile(file, bytes);
        return bytes;
    }

    cResourceManager* m_manager = cResourceManager::Instance();
    // Must stay ahead of m_folder, which is constructed from its path. Destruction runs in
    // reverse, so the folder scope ends before the temporary folder goes.
    cTempFolder m_temp;
    cCurrentFolderScope m_folder;
    std::vector<std::string> m_groups;
};

std::string DataBytes(cDataResource& resource)
{
    return std::string(reinterpret_cast<const char*>(resource.Data().Data()), resource.Data().Size());
}

// Copies with memcpy because pack fields follow data of varying length and may be unaligned. The
// value is read in host byte order, and the caller must make sure that offset + 4 lies within the
// string.
uint32_t ReadValue(const std::string& bytes, size_t offset)
{
    uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Overwrites four bytes in place without changing the length; the same alignment and range
// conditions hold as for ReadValue.
void PutValue(std::string& bytes, size_t offset, uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

TEST_F(ResourceGroups, MissingGroupIsEmpty)
{
    cLogCapture log;
    // A name with neither folder nor file behind it still yields a group object, empty and without
    // a log line.
    cResourceGroup* group = AddGroup("no_such_group");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Resources().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceGroups, FolderScanNamesTypesOrderAndPaths)
{
    // The expected "xml:menu" shows that the extension is matched without regard to case and that
    // a name taken from a file is lowercased. "Two" below keeps its capital because it comes from
    // a description file.
    m_temp.WriteFile("content/Menu.XML", kMenuXml);
    m_temp.WriteFile("content/readme.txt", "top");
    m_temp.WriteFile("content/sub/readme.txt", "nested");
    // Only the exact name ".svn" is skipped. The two folders differ in case alone, so this needs a
    // case-sensitive file system.
    m_temp.WriteFile("content/.svn/hidden.txt", "x");
    m_temp.WriteFile("content/.SVN/shown.txt", "x");
    // The unregistered type "mystery" falls back to data, and the element that is not named
    // resource adds nothing.
    m_temp.WriteFile("content/described.resource",
                     "<resources><resource name=\"one\" type=\"counting\"/><resource name=\"Two\" type=\"mystery\"/>"
                     "<resource name=\"three\" type=\"counting\"/><other name=\"skip\"/></resources>");
    // With no resource element inside, the description file itself is listed as plain data under
    // its own name.
    m_temp.WriteFile("content/empty.resource", "<resources/>");
    m_temp.WriteFile("content/values.resource",
                     "<r><x value=\"no name\"/><resource name=\"w\" type=\"counting\" value=\"other\"/>"
                     "<resource name=\"v\" type=\"counting\" value=\"mine\"/></r>");

    cResourceGroup* group = AddGroup("content");
    // Sub-folders first in name order (".SVN" before "sub"), then the files in name order.
    const std::vector<std::string> expected = {
        "data:shown",     "data:readme",  "xml:menu",     "counting:one", "data:Two", "counting:three",
        "data:empty",     "data:readme",  "counting:w", "counting:v"};
    EXPECT_EQ(TypesAndNames(*group), expected);
    for (cResource* resource : group->Resources()) {
        const std::string& path = resource->Source().Path();
        // A find from the back limited to position 0 is a prefix test: the path must start with
        // the temporary folder even though the group was given a relative name.
        EXPECT_EQ(path.rfind(m_temp.Path(), 0), 0u) << path;
        EXPECT_NE(path.find('\\'), std::string::npos) << path;
    }

    // The top folder's readme was added last and wins.
    cResourceHandleOf<cDataResource> readme;
    ASSERT_TRUE(readme.SetByName("readme"));
    EXPECT_EQ(DataBytes(*readme.Get()), "top");

    cResourceHandleOf<cXmlResource> menu;
    ASSERT_TRUE(menu.SetByName("menu"));
    EXPECT_EQ(DumpXml(menu->Document().GetRoot()), "menu[title=Main]{item[id=1]'Play',item[id=2]}");

    // A described resource loads from the first element carrying its name.
    cResourceHandleOf<cCountingResource> described;
    ASSERT_TRUE(described.SetByName("v"));
    EXPECT_EQ(cCountingResource::s_lastXmlValue, "mine");
    EXPECT_TRUE(described.SetByName("one"));
    // Two lookups made two loads, so scanning the folder did not load the described resources.
    EXPECT_EQ(cCountingResource::s_loads, 2);
}

TEST_F(ResourceGroups, DescriptionFileIsReadOnceWhileAScopeLives)
{
    const auto writeValues = [&](const std::string& v, const std::string& w) {
        m_temp.WriteFile("described/values.resource", "<r><resource name=\"v\" type=\"counting\" value=\"" + v +
                                                          "\"/><resource name=\"w\" type=\"counting\" value=\"" +
                                                          w + "\"/></r>");
    };
    writeValues("v1", "w1");
    AddGroup("described");
    // The handle is local, so the resource is let go on return and the next call loads it again.
    // That makes the static value belong to the name just asked for.
    const auto valueOf = [](const char* name) {
        cResourceHandleOf<cCountingResource> handle;
        EXPECT_TRUE(handle.SetByName(name));
        return cCountingResource::s_lastXmlValue;
    };
    {
        cDescriptionFileScope scope;
        EXPECT_EQ(valueOf("v"), "v1");
        // The file changes: within the scope the parse read for "v" serves "w".
        writeValues("v2", "w2");
        EXPECT_EQ(valueOf("w"), "w1");
        EXPECT_EQ(valueOf("v"), "v1");
    }
    // The scope has gone, and the file is read again.
    EXPECT_EQ(valueOf("w"), "w2");
}

TEST_F(ResourceGroups, FolderLinkedBackIntoItselfIsScannedOnce)
{
    m_temp.WriteFile("looped/inner/file.txt", "x");
    // Link targets resolve from the folder holding the link, so both "self" and "up" lead back to
    // "looped". A scan that followed them blindly would list the file again or never end.
    std::filesystem::create_directory_symlink(".", m_temp / "looped/self");
    std::filesystem::create_directory_symlink("..", m_temp / "looped/inner/up");

    cResourceGroup* group = AddGroup("looped");
    EXPECT_EQ(TypesAndNames(*group), std::vector<std::string>{"data:file"});
}

TEST_F(ResourceGroups, LaterGroupShadowsAndRemovingTheEarlierKeepsIt)
{
    m_temp.WriteFile("first/menu.xml", "<first/>");
    m_temp.WriteFile("second/menu.xml", "<second/>");
    AddGroup("first");
    AddGroup("second");

    cResourceHandleOf<cXmlResource> menu;
    ASSERT_TRUE(menu.SetByName("menu"));
    EXPECT_EQ(menu->Document().GetRoot().GetName(), "second");
    menu.Release();

    // Both groups registered the name "menu"; removing the first must not take the second one's
    // registration with it.
    m_manager->RemoveGroup("first");
    ASSERT_TRUE(menu.SetByName("menu"));
    EXPECT_EQ(menu->Document().GetRoot().GetName(), "second");
    menu.Release();

    m_manager->RemoveGroup("second");
    EXPECT_FALSE(menu.SetByName("menu"));
}

// A group removed while a handle still holds one of its resources: the resource leaves the
// registry at once but lives, loaded, until the handle lets it go (then it is freed).
TEST_F(ResourceGroups, AResourceStillHeldOutlivesItsRemovedGroup)
{
    m_temp.WriteFile("held/menu.xml", kMenuXml);
    // No handle ever holds this one, so the removal is tested for a held and an unheld resource
    // together.
    m_temp.WriteFile("held/other.xml", "<other/>");
    AddGroup("held");
    cResourceHandleOf<cXmlResource> menu;
    ASSERT_TRUE(menu.SetByName("menu"));

    m_manager->RemoveGroup("held");
    cResourceHandleOf<cXmlResource> lookup;
    EXPECT_FALSE(lookup.SetByName("menu"));
    EXPECT_FALSE(lookup.SetByName("other"));
    EXPECT_EQ(menu->Document().GetRoot().GetName(), "menu");
    EXPECT_EQ(menu->Name(), "menu");
    menu.Release();
}

TEST_F(ResourceGroups, PacksRoundTripStoredAndCompressed)
{
    m_temp.WriteFile("source/menu.xml", kMenuXml);
    m_temp.WriteFile("source/big.bin", kCompressible);
    m_temp.WriteFile("source/small.bin", "0123456789");
    m_temp.WriteFile("source/sub/small.bin", "nested");
    cResourceGroup* source = AddGroup("source");
    // The folder group's listing becomes the expected listing of both packs, duplicates included.
    const std::vector<std::string> order = TypesAndNames(*source);

    struct Case
    {
        int mode;
        const char* file;
        const char* bigMethod;
    };
    for (const Case& c : {Case{COMPRESS_STORED, "stored.pak", ""}, Case{COMPRESS_DEFAULT, "zlib.pak", "Zlib"}}) {
        SCOPED_TRACE(c.file);
        const std::string bytes = WritePackFile("source", c.file, c.mode);

        // Equal names share one entry of the name list.
        cMemoryStream stream;
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        sPackDirectory directory;
        std::string error;
        ASSERT_TRUE(ReadPackDirectory(stream, directory, error)) << error;
        // Both methods are listed even in the stored pack, where the entry for "big" does not use
        // Zlib.
        EXPECT_EQ(directory.methods, (std::vector<std::string>{"", "Zlib"}));
        EXPECT_EQ(directory.types, (std::vector<std::string>{"data", "xml"}));
        EXPECT_EQ(directory.names, (std::vector<std::string>{"small", "big", "menu"}));
        ASSERT_EQ(directory.entries.size(), 4u);
        // Sub-folders come first, so entry 0 is sub/small.bin, entry 1 is big.bin, entry 2 is
        // menu.xml and entry 3 is the top small.bin.
        EXPECT_EQ(directory.entries[0].nameIndex, directory.entries[3].nameIndex);
        EXPECT_EQ(directory.methods[directory.entries[1].methodIndex], c.bigMethod);

        cResourceGroup* pack = AddGroup(c.file);
        EXPECT_EQ(TypesAndNames(*pack), order);
        for (cResource* resource : pack->Resources())
            EXPECT_TRUE(resource->Source().Path().empty());

        cResourceHandleOf<cDataResource> data;
        // The source group is still present with the same names, but the pack was added later, so
        // these lookups reach the pack.
        ASSERT_TRUE(data.SetByName("big"));
        EXPECT_EQ(DataBytes(*data.Get()), kCompressible);
        ASSERT_TRUE(data.SetByName("small"));
        EXPECT_EQ(DataBytes(*data.Get()), "0123456789");
        cResourceHandleOf<cXmlResource> menu;
        ASSERT_TRUE(menu.SetByName("menu"));
        EXPECT_EQ(DumpXml(menu->Document().GetRoot()), "menu[title=Main]{item[id=1]'Play',item[id=2]}");
        // Loading again replaces the tree.
        ASSERT_TRUE(menu->Load());
        EXPECT_EQ(DumpXml(menu->Document().GetRoot()), "menu[title=Main]{item[id=1]'Play',item[id=2]}");
        menu.Release();
        data.Release();
        // The handles are released first, then the pack goes, so the next round's lookups can only
        // find its own pack or the source.
        m_manager->RemoveGroup(c.file);
    }
}

TEST_F(ResourceGroups, ReorderSwapsEveryFieldButTheMagic)
{
    m_temp.WriteFile("swap/a.bin", "alpha");
    m_temp.WriteFile("swap/menu.xml", kMenuXml);
    AddGroup("swap");
    cMemoryStream plainPack;
    cMemoryStream swappedPack;
    ASSERT_TRUE(m_manager->WriteGroupPack("swap", plainPack, COMPRESS_STORED));
    SetByteSwapFlag(true);
    // The result is kept and checked only after the flag is cleared, because a failing ASSERT
    // returns at once and would leave swapping on for later tests.
    const bool written = m_manager->WriteGroupPack("swap", swappedPack, COMPRESS_STORED);
    SetByteSwapFlag(false);
    ASSERT_TRUE(written);
    const std::string plain(reinterpret_cast<const char*>(plainPack.Data()), plainPack.Size());
    const std::string swapped(reinterpret_cast<const char*>(swappedPack.Data()), swappedPack.Size());
    ASSERT_EQ(plain.size(), swapped.size());

    EXPECT_EQ(swapped.substr(0, 4), "RDFZ");
    const uint32_t headerSize = ReadValue(plain, 8);
    // In a stored pack the header starts at byte 12, after the magic, the method name length and
    // the header size, so the entry count follows at 12 + H.
    const size_t countAt = 12 + headerSize;
    std::vector<size_t> fields = {4, 8, countAt};
    // Two entries of five 4-byte fields follow the count, which gives ten offsets from countAt + 4
    // to countAt + 40.
    for (size_t i = 0; i < 2 * 5; ++i)
        fields.push_back(countAt + 4 + 4 * i);
    for (size_t at : fields) {
        SCOPED_TRACE(at);
        EXPECT_EQ(ReadValue(swapped, at), __builtin_bswap32(ReadValue(plain, at)));
    }
    // Raw entry bytes are copied as they are.
    const uint32_t dataAt = ReadValue(plain, countAt + 4);
    EXPECT_EQ(swapped.substr(dataAt, 5), "alpha");

    // Such a pack is not for this reader.
    m_temp.WriteFile("swapped.pak", swapped);
    cLogCapture log;
    EXPECT_TRUE(AddGroup("swapped.pak")->Resources().empty());
}

TEST_F(ResourceGroups, DamagedPacksLoadAsEmptyGroups)
{
    m_temp.WriteFile("good/a.bin", "alpha");
    m_temp.WriteFile("good/b.bin", kCompressible);
    AddGroup("good");
    const std::string stored = WritePackFile("good", "stored_good.pak", COMPRESS_STORED);
    const std::string zlib = WritePackFile("good", "zlib_good.pak", COMPRESS_DEFAULT);
    // In the stored pack: L = 0, H at 8, the header at 12, N at 12 + H, entries after it.
    const size_t countAt = 12 + ReadValue(stored, 8);
    // An entry takes 20 bytes: data offset at +0, size at +4, then the type, name and method
    // indexes at +8, +12 and +16.
    const size_t entryAt = countAt + 4;

    using Damage = std::function<void(std::string&)>;
    struct Case
    {
        const char* what;
        const std::string& base;
        Damage damage;
    };
    // The values sit on or beyond a limit. Method index 2 is the first past the two listed
    // methods, and the directory cut keeps the first entry and 10 bytes of the second. A size of
    // 0xFFFFFFF0 added to an offset of 0x100 would wrap to 0xF0 in 32 bits and seem to fit. In the
    // zlib pack, bytes 8 to 11 hold the method name, so byte 11 makes it "Zlix", and byte 20 is
    // the first of the packed header's zlib stream, after its raw size at 16.
    const Case cases[] = {
        {"reversed magic", stored, [](std::string& p) { p.replace(0, 4, "ZFDR"); }},
        {"only the magic", stored, [](std::string& p) { p.resize(4); }},
        {"cut in the header", stored, [](std::string& p) { p.resize(14); }},
        {"huge header method length", stored, [](std::string& p) { PutValue(p, 4, 0xFFFFFFF0u); }},
        {"huge header size", stored, [](std::string& p) { PutValue(p, 8, 0x7FFFFFFFu); }},
        {"huge method count", stored, [](std::string& p) { PutValue(p, 12, 0x10000000u); }},
        {"huge entry count", stored, [&](std::string& p) { PutValue(p, countAt, 0x7FFFFFFFu); }},
        {"cut in the directory", stored, [&](std::string& p) { p.resize(entryAt + 30); }},
        {"type index", stored, [&](std::string& p) { PutValue(p, entryAt + 8, 2); }},
        {"name index", stored, [&](std::string& p) { PutValue(p, entryAt + 12, 0xFFFFFFFFu); }},
        {"method index", stored, [&](std::string& p) { PutValue(p, entryAt + 16, 2); }},
        {"offset beyond the end", stored, [&](std::string& p) { PutValue(p, entryAt, 0x7FFFFFF0u); }},
        {"size beyond the end", stored, [&](std::string& p) { PutValue(p, entryAt + 4, 0xFFFFFFF0u); }},
        {"cut in the data", stored, [](std::string& p) { p.resize(p.size() - 1); }},
        {"unknown header method", zlib, [](std::string& p) { p[11] = 'x'; }},
        {"damaged packed header", zlib, [](std::string& p) { p[20] = static_cast<char>(p[20] ^ 0x55); }},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = c.base;
        c.damage(bytes);
        // Each case gets its own file, since the groups added here stay until the fixture is
        // destroyed.
        const std::string name = "damaged" + std::to_string(++serial) + ".pak";
        m_temp.WriteFile(name, bytes);
        cLogCapture log;
        EXPECT_TRUE(AddGroup(name)->Resources().empty());
        EXPECT_EQ(log.Count("refused"), 1);
    }
}

TEST_F(ResourceGroups, DamagedCompressedEntriesLoadEmptyAndSaySo)
{
    m_temp.WriteFile("stream/b.bin", kCompressible);
    m_temp.WriteFile("tiny/x.bin", "x");
    using Damage = std::function<void(std::string&)>;
    struct Case
    {
        const char* group;
        const char* resource;
        Damage damage;
        // For "stream", the last four bytes are the zlib checksum, so the byte eight from the end
        // is compressed data: it still decodes, but the result no longer matches the checksum. For
        // "tiny", only the declared size is changed.
        const char* reason;
    };
    // In both packs the one entry is the last thing in the file.
    const Case cases[] = {
        {"stream", "b", [](std::string& p) { p[p.size() - 8] = static_cast<char>(p[p.size() - 8] ^ 0x5A); },
         "damaged stream: incorrect data check"},
        // 13 bytes: the raw size, then the zlib stream of "x".
        {"tiny", "x", [](std::string& p) { PutValue(p, p.size() - 13, 256u << 20); },
         "the stream holds 1 of the declared 268435456 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        AddGroup(c.group);
        std::string bytes = WritePackFile(c.group, std::string(c.group) + "_ok.pak", COMPRESS_DEFAULT);
        // The folder group goes before the damaged pack is added, so the name can only be found in
        // that pack.
        m_manager->RemoveGroup(c.group);
        c.damage(bytes);
        const std::string file = std::string(c.group) + "_bad.pak";
        m_temp.WriteFile(file, bytes);
        // The directory is undamaged, so the pack is accepted and the fault shows only when the
        // entry is loaded.
        ASSERT_EQ(AddGroup(file)->Resources().size(), 1u);

        cLogCapture log;
        cResourceHandleOf<cDataResource> data;
        // The lookup succeeds although the load fails: the handle holds the resource with no data
        // and a reference count of 1.
        ASSERT_TRUE(data.SetByName(c.resource));
        EXPECT_EQ(data->Data().Size(), 0u);
        EXPECT_EQ(data->RefCount(), 1);
        EXPECT_FALSE(data->Load());
        const std::string origin = " (resource " + std::string(c.resource) + " of pack " + file + ")";
        // One line comes from the load made by SetByName and one from the explicit Load. The next
        // check shows that no failure was logged with another reason or origin.
        EXPECT_EQ(log.Count(std::string("zlib uncompression failed: ") + c.reason + origin), 2);
        EXPECT_EQ(log.Count("zlib uncompression failed"), 2);
    }
}

TEST_F(ResourceGroups, PackHeaderDeclaringTooMuchIsRefused)
{
    m_temp.WriteFile("tiny/x.bin", "x");
    AddGroup("tiny");
    std::string pack = WritePackFile("tiny", "tiny.pak", COMPRESS_DEFAULT);
    // The method name length 4 and "Zlib" fill bytes 4 to 11 and the header size takes 12 to 15,
    // which puts the packed header at 16.
    ASSERT_EQ(pack.substr(4, 8), std::string("\x04\0\0\0Zlib", 8));
    // The packed header starts at 16 with its raw size.
    PutValue(pack, 16, 256u << 20);
    m_temp.WriteFile("big_header.pak", pack);
    cLogCapture log;
    EXPECT_TRUE(AddGroup("big_header.pak")->Resources().empty());
    EXPECT_EQ(log.Count("refused"), 1);
    // The count of bytes really held is left out of the match because it depends on the header's
    // length.
    EXPECT_EQ(log.Count("of the declared 268435456 bytes (header of pack big_header.pak)"), 1);
}

} // namespace
