/*
 * Runs the command-line pack builder and the engine start-up on a small content folder written to
 * a temporary place. Every test starts inside that folder, because groups are named relative to
 * the current one, with "data" already added. The pack tests measure the written files or load
 * them back as groups; the InitEngine tests write a game_config.xml into a "setup" group and look
 * at what reached the singletons. Those singletons are shared, so a test undoes what TearDown
 * doesn't cover.
 */
#include "framework/FrameworkUtils.h"

#include "graphics/font/FontResource.h"
#include "graphics/text/DirectXGraphicsText.h"

#include "config/Config.h"
#include "core/Singleton.h"
#include "framework/CursorManager.h"
#include "framework/Language.h"
#include "text/TextManager.h"
#include "io/CurrentFolder.h"
#include "io/StreamHelpers.h"
#include "resource/Resource.h"
#include "resource/ResourceGroup.h"
#include "resource/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// A content folder with every kind of group the builder knows, run from inside it.
class FrameworkUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size leaves a wide gap between a compressed and a stored pack, so the tests can tell
        // them apart by limits of 5000 and 20000 bytes.
        const std::string zeros(20000, '0'); // compresses to a few bytes
        m_content.WriteFile("data/level.xml", "<level>" + zeros + "</level>");
        m_content.WriteFile("localization.en/texts.xml", "<texts>" + zeros + "</texts>");
        m_content.WriteFile("localization.de/texts.xml", "<texts/>");
        m_content.WriteFile("dataAudio1/music.ogg", zeros);
        m_content.WriteFile("SaveSlots/saveslots.data", "slots");
        m_content.WriteFile("localization.txt", "a file, never packed");
        PushCurrentFolder(m_content.Path());
        // Comes after the change of folder, since the name is looked up from there.
        cResourceManager::Instance()->AddGroup("data");
    }
    void TearDown() override
    {
        // Each test adds only some of these groups, so the removal also runs for names that aren't
        // loaded.
        for (const char* group : {"data", "localization.de", "localization.fr", "localization.en"})
            cResourceManager::Instance()->RemoveGroup(group);
        PopCurrentFolder();
        // The language and the byte-swap flag are global and would carry over into the next test.
        SetLanguage("");
        SetByteSwapFlag(false);
    }
    // Gives 0 for a missing file as well as for an empty one. A test that expects an empty pack
    // has to check separately that the file exists.
    std::uintmax_t PackSize(const std::string& path) const
    {
        const std::filesystem::path file(m_content / path);
        return std::filesystem::is_regular_file(file) ? std::filesystem::file_size(file) : 0;
    }
    // Loads a written pack as a group of its own and tells how many entries it has.
    size_t EntriesOf(const std::string& folder, const std::string& pack)
    {
        // The pack is found by its name in the current folder, so that folder is entered for the
        // load and left again. A loaded group of the same name is removed first and not put back:
        // after a call for "data" the fixture's own group is gone.
        PushCurrentFolder(m_content / folder);
        cResourceManager* manager = cResourceManager::Instance();
        manager->RemoveGroup(pack);
        manager->AddGroup(pack);
        const cResourceGroup* group = manager->FindGroup(pack);
        const size_t entries = group ? group->Resources().size() : 0;
        manager->RemoveGroup(pack);
        PopCurrentFolder();
        return entries;
    }

    cTempFolder m_content;
};

TEST_F(FrameworkUtilsTest, LocOptionsAddTheirGroups)
{
    cResourceManager* manager = cResourceManager::Instance();
    // The last "-loc" has no word after it and must add nothing, not a group with an empty
    // language. The result is 1 here, while the command lines that build packs give 0.
    EXPECT_EQ(cFrameworkUtils::ProcessCommandLine("-loc de -loc fr -loc", "../data", ""), 1);
    EXPECT_NE(manager->FindGroup("localization.de"), nullptr);
    EXPECT_NE(manager->FindGroup("localization.fr"), nullptr); // a missing folder still names a group
    EXPECT_EQ(manager->FindGroup("localization."), nullptr);
}

TEST_F(FrameworkUtilsTest, PackBuildsEveryGroupAndStoresAudio)
{
    // The builder reports on standard output, which is captured to compare it with the files.
    testing::internal::CaptureStdout();
    EXPECT_EQ(cFrameworkUtils::ProcessCommandLine("-pack -o out", "../data", ""), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The game's own groups stay loaded.
    EXPECT_NE(cResourceManager::Instance()->FindGroup("data"), nullptr);
    for (const char* pack : {"data", "localization.en", "localization.de", "dataAudio1", "SaveSlots"}) {
        // For "data" this also unloads the fixture's group, so the check that it stayed loaded has
        // to come before the loop.
        EXPECT_EQ(EntriesOf("out", pack), 1u) << pack;
        // The expected line uses the size found on disk, so the report must agree with the file
        // really written.
        const std::string line = "out/" + std::string(pack) + ": 1 entries, " +
                                 std::to_string(PackSize("out/" + std::string(pack))) + " bytes\n";
        EXPECT_NE(printed.find(line), std::string::npos) << printed;
    }
    // The name begins like a localization folder, but only folders become packs.
    EXPECT_EQ(PackSize("out/localization.txt"), 0u);
    EXPECT_LT(PackSize("out/data"), 5000u);       // compressed
    EXPECT_GT(PackSize("out/dataAudio1"), 20000u); // audio is always stored
}

TEST_F(FrameworkUtilsTest, NoCompressAndDefaultOutputFolder)
{
    // The default output folder is "../data". Working one level deeper keeps it inside the
    // temporary folder, and moving the old "data" away leaves that name free for the output.
    std::filesystem::create_directory(m_content / "work");
    for (const char* folder : {"data", "localization.en"})
        std::filesystem::rename(m_content / folder, std::filesystem::path(m_content / "work") / folder);
    PushCurrentFolder(m_content / "work");
    // The group was added before the move, so it is added again from its new place.
    cResourceManager::Instance()->RemoveGroup("data");
    cResourceManager::Instance()->AddGroup("data");
    EXPECT_EQ(cFrameworkUtils::ProcessCommandLine("-pack -no_compress -o", "../data", ""), 0);
    PopCurrentFolder();
    // "-o" as the last word keeps the default folder, one level up.
    EXPECT_GT(PackSize("data/data"), 20000u);
    // The zeros alone take 20000 bytes, so a larger pack holds them uncompressed.
    EXPECT_GT(PackSize("data/localization.en"), 20000u);
}

TEST_F(FrameworkUtilsTest, FolderPatternPacksOnlyMatchingFolders)
{
    // "-pack" inside a longer word selects the builder as well.
    EXPECT_EQ(cFrameworkUtils::ProcessCommandLine("x-packer -f local* -o filtered", "../data", "p_"), 0);
    // The last argument, "p_", goes in front of the name of each pack.
    EXPECT_EQ(EntriesOf("filtered", "p_localization.en"), 1u);
    EXPECT_EQ(EntriesOf("filtered", "p_localization.de"), 1u);
    EXPECT_EQ(PackSize("filtered/p_data"), 0u);
    // This name matches the pattern too, but it belongs to a file.
    EXPECT_EQ(PackSize("filtered/p_localization.txt"), 0u);
}

TEST_F(FrameworkUtilsTest, MissingGroupGivesAnEmptyPackQuietly)
{
    // The folder stays on disk; only its group is no longer loaded.
    cResourceManager::Instance()->RemoveGroup("data");
    // A pack left from before must not survive: it has to be replaced by an empty one.
    m_content.WriteFile("out/data", "a pack of an earlier run");
    cLogCapture log;
    testing::internal::CaptureStdout();
    EXPECT_EQ(cFrameworkUtils::ProcessCommandLine("-pack -o out", "../data", ""), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::is_regular_file(m_content / "out/data"));
    EXPECT_EQ(PackSize("out/data"), 0u);
    EXPECT_EQ(printed.find("out/data:"), std::string::npos) << printed;
    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(FrameworkUtilsTest, PackCutShortIsAnError)
{
    // The device exists on Linux; on a system without it there is no simple way to make the write
    // fail, so the test is skipped.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // The folder "full" packed into the folder "/dev" writes to the device that is always full.
    m_content.WriteFile("full/item.txt", "content");
    cLogCapture log;
    // The failed write is reported in the log only: the result is still 0.
    EXPECT_EQ(cFrameworkUtils::ProcessCommandLine("-pack -f full -o /dev", "../data", ""), 0);
    EXPECT_EQ(log.Count("The pack \"/dev/full\" of group full could not be written whole"), 1);
}

TEST_F(FrameworkUtilsTest, ReorderReachesEveryPackWriter)
{
    // The reference pack has to be written first, because "-reorder" would change the byte order
    // of everything written after it.
    ASSERT_EQ(cFrameworkUtils::ProcessCommandLine("-pack -o plain", "../data", ""), 0);
    EXPECT_FALSE(ByteSwapFlag());
    const std::string plain = ReadFileText(m_content / "plain/localization.en");
    // The comparisons below read the first 8 bytes: 4 of signature and 4 of length.
    ASSERT_GT(plain.size(), 8u);
    // The switch must work before and after the other options, and with a folder pattern as well
    // as without one.
    const std::string commandLines[] = {"-pack -reorder -o swapped", "-pack -f local* -o swapped -reorder"};
    for (const std::string& commandLine : commandLines) {
        SCOPED_TRACE(commandLine);
        // Without this the flag left by the first command line would let the second pass even if
        // it ignored "-reorder".
        SetByteSwapFlag(false);
        std::filesystem::remove_all(m_content / "swapped");
        ASSERT_EQ(cFrameworkUtils::ProcessCommandLine(commandLine, "../data", ""), 0);
        // The flag stays set for the rest of the run.
        EXPECT_TRUE(ByteSwapFlag());
        const std::string swapped = ReadFileText(m_content / "swapped/localization.en");
        ASSERT_EQ(swapped.size(), plain.size());
        // The signature keeps its byte order; only the numbers are turned round, so that length
        // bytes 04 00 00 00 would become 00 00 00 04.
        EXPECT_EQ(swapped.substr(0, 4), "RDFZ");
        // The header method's length is the first 32-bit field.
        std::string reversed = plain.substr(4, 4);
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(swapped.substr(4, 4), reversed);
    }
}

TEST_F(FrameworkUtilsTest, LocalizationPathPrefersTheChosenLanguage)
{
    // "de" has a folder and is used. "fr" has none, so English is taken, and once that folder is
    // gone too the plain name is returned, though no such folder exists.
    SetLanguage("de");
    EXPECT_EQ(cFrameworkUtils::GetLocalizationPath(""), "localization.de");
    SetLanguage("fr");
    EXPECT_EQ(cFrameworkUtils::GetLocalizationPath(""), "localization.en");
    std::filesystem::remove_all(m_content / "localization.en");
    EXPECT_EQ(cFrameworkUtils::GetLocalizationPath(""), "localization");
    EXPECT_EQ(cFrameworkUtils::GetLocalizationPath("x_"), "x_localization");
}

// The text "absent" has no file behind it, and the start-up has to get past it. The store element
// says nothing about visibility, which the test expects to come out as "false".
const char* const kGameConfig = R"(<game_config>
  <texts><text name="strings"/><text name="absent"/></texts>
  <appstore link="https://example.org/resort" enabled="true"/>
</game_config>)";

// The lookup path is menu/main/title: the outer groups "all" and "texts" and the name "common" are
// not part of it.
const char* const kStrings = R"(<texts>
  <group name="all"><group name="texts">
    <v name="common"><group name="menu"><group name="main"><phrase name="title" text="Island Resort"/></group></group></v>
  </group></group>
</texts>)";

TEST_F(FrameworkUtilsTest, InitEngineLoadsTextsAndAppStoreSettings)
{
    m_content.WriteFile("setup/game_config.xml", kGameConfig);
    m_content.WriteFile("setup/strings.xml", kStrings);
    cResourceManager::Instance()->AddGroup("setup");
    cFrameworkUtils::InitEngine("pc");
    EXPECT_EQ(TextManager::Instance()->GetText("menu/main/title"), u"Island Resort");
    EXPECT_EQ(cConfig::Instance()->GetValue("app_link"), "https://example.org/resort");
    EXPECT_EQ(cConfig::Instance()->GetValue("app_enabled"), "true");
    EXPECT_EQ(cConfig::Instance()->GetValue("app_visible"), "false");
    // TearDown doesn't remove this group, so each test that adds it does so itself.
    cResourceManager::Instance()->RemoveGroup("setup");
}

TEST_F(FrameworkUtilsTest, InitEngineAddsTheCursorsWithTheirOffsets)
{
    // The offsets cover three numbers, one number, where the other two become 0, and none at all.
    m_content.WriteFile("setup/game_config.xml", R"(<game_config><cursors>
      <cursor name="full" model="pointer.arrow" offset="1.5 -2 3"/>
      <cursor name="short" model="pointer.hand" offset="4"/>
      <cursor name="bare" model="pointer.wait"/>
    </cursors></game_config>)");
    cResourceManager::Instance()->AddGroup("setup");
    // Must exist before InitEngine runs, as this is the manager whose cursors are checked below.
    auto* cursors = new cCursorManager();
    cFrameworkUtils::InitEngine("pc");
    const struct
    {
        const char* name;
        cVector3 offset;
    } cases[] = {
        {"full", {1.5f, -2, 3}},
        {"short", {4, 0, 0}},
        // No offset of its own: the previous one stays.
        {"bare", {4, 0, 0}},
    };
    // The order of the rows matters: "bare" expects (4, 0, 0), which is what "short" left behind.
    for (const auto& c : cases) {
        cursors->SetCursor(c.name);
        cursors->Update(0);
        EXPECT_EQ(cursors->GetCurrentName(), c.name);
        EXPECT_NE(cursors->GetCurrentModel(), nullptr) << c.name;
        EXPECT_EQ(cursors->GetCurrentOffset(), c.offset) << c.name;
    }
    DestroySingleton(cursors);
    cResourceManager::Instance()->RemoveGroup("setup");
}

// One font is listed twice, without an id and as 4, and both must lead to the same resource.
// "absent_font" has no resource. The switches are written as "true" and "1", and both count as on.
const char* const kFontConfig = R"(<game_config>
  <config invert_horizontal="true" skip_wrap="1"/>
  <fonts>
    <font name="setup_font"/>
    <font name="setup_font" id="4" no_filter="true"/>
    <font name="absent_font" id="5"/>
  </fonts>
</game_config>)";

const char* const kFontDescription = R"(<resources>
  <resource name="setup_font" type="font" space="6"><symbol char="65" rect="0 0 4 8"/></resource>
</resources>)";

TEST_F(FrameworkUtilsTest, InitEngineSetsTheTextSwitchesAndMapsTheFonts)
{
    m_content.WriteFile("setup/game_config.xml", kFontConfig);
    m_content.WriteFile("setup/fonts.resource", kFontDescription);
    cResourceManager* resources = cResourceManager::Instance();
    // The type is registered before the group describing a font of that type is added.
    resources->RegisterType("font", &CreateResourceOf<cFontResource>);
    resources->AddGroup("setup");
    cDirectXGraphicsText* text = cDirectXGraphicsText::Instance();
    cFrameworkUtils::InitEngine("pc");
    EXPECT_TRUE(text->GetInvertHorizontal());
    EXPECT_TRUE(text->GetSkipWrap());
    // A font without an id is font 0.
    cFontResource* font = text->GetFont(0);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "setup_font");
    EXPECT_EQ(text->GetFont(4), font);
    // "no_filter" stands only in the entry with id 4, but the resource is shared, so font 0 loses
    // its filtering as well.
    EXPECT_FALSE(font->HasFiltering());
    // Selecting references (and so loads) the font.
    text->SelectFont(4);
    EXPECT_EQ(text->GetOwnBuffer().GetFont(), font);
    EXPECT_TRUE(text->HasGlyph(4, u'A'));
    // SelectFont left the font in the text's own buffer. It is taken out before the group that
    // holds the font is removed.
    text->GetOwnBuffer().SetFont(nullptr);
    {
        cLogCapture log;
        // An id whose resource is missing is logged and answered with a font that was found.
        EXPECT_EQ(text->GetFont(5), font);
        EXPECT_EQ(log.Count("Font : 5 , wasn't found"), 1);
    }
    // Once its group is gone the font is no longer found by its ids.
    resources->RemoveGroup("setup");
    // Now there is no font left to fall back on, so the result is null.
    EXPECT_EQ(text->GetFont(0), nullptr);
    EXPECT_FALSE(text->HasGlyph(4, u'A'));
    // The text object is a singleton, and switches left on would change the layout in later tests.
    text->SetInvertHorizontal(false);
    text->SetSkipWrap(false);
}

// Runs in the child process of the death test. No group holds a game_config.xml, so InitEngine has
// to end the process itself with code 1; the exit with 0 is reached only if it returns, and then
// the test fails.
void InitWithoutGameConfig()
{
    cFrameworkUtils::InitEngine("pc");
    std::_Exit(0);
}

TEST_F(FrameworkUtilsTest, MissingGameConfigIsFatal)
{
    EXPECT_EXIT(InitWithoutGameConfig(), ::testing::ExitedWithCode(1), "game_config.xml is missing!");
}

} // namespace
