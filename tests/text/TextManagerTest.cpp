/*
 * Checks how texts get into the store and how they are found again. A test builds XML in memory
 * with XmlOf, makes a new store with FreshTexts, fills it through LoadTexts or SetText and then
 * asks GetText for a path of chapter, section and name. The path rules themselves are tested
 * first, on SplitTextPath alone. Loads into one store depend on their order, because a later text
 * replaces an earlier one under the same three parts. The XML resource has to live only until
 * LoadTexts returns.
 */
#include "resource/ResourceManager.h"
#include "resource/XmlResource.h"
#include "text/TextManager.h"
#include "text/TextPath.h"
#include "xml/XmlNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The document is parsed straight from the string, so nothing is read from the empty source here.
// A parse error is only recorded: EXPECT_TRUE lets the helper go on, and the caller still gets a
// resource, not null.
std::unique_ptr<cXmlResource> XmlOf(const std::string& text)
{
    auto resource = std::make_unique<cXmlResource>("texts", cResourceSource());
    EXPECT_TRUE(resource->Document().Parse(text.data(), text.size()));
    return resource;
}

// One shared chapter "menu/main" with a text per variant, one overridden text and a
// variant-only chapter; a "mac" child shadowed by a later one of that name, a second "texts"
// element later in the group and a foreign sibling.
const char* const kVariantTexts = R"(<config>
  <group name="top">
    <other name="skip"><group name="menu"><group name="main"><phrase name="foreign" text="x"/></group></group></other>
    <any name="texts">
      <v name="common">
        <group name="menu"><group name="main">
          <phrase name="title" text="Common title"/>
          <phrase name="quit" text="Quit"/>
        </group></group>
      </v>
      <v name="mac">
        <group name="menu"><group name="main"><phrase name="shadowed" text="replaced in the index"/></group></group>
      </v>
      <v name="pc">
        <group name="menu"><group name="main"><phrase name="title" text="PC title"/></group></group>
        <group name="pc_only"><group name="s"><phrase name="t" text="pc"/></group></group>
      </v>
      <v name="mac">
        <group name="menu"><group name="main"><phrase name="title" text="Mac title"/></group></group>
      </v>
      <group name="direct"><group name="s"><phrase name="t" text="direct"/></group></group>
    </any>
    <any name="texts">
      <v name="mac"><group name="late"><group name="s"><phrase name="t" text="late mac"/></group></group></v>
    </any>
  </group>
</config>)";

// A store of its own for each test; like every singleton it is owned by the singleton list,
// which destroys it at exit.
TextManager& FreshTexts()
{
    return *new TextManager();
}

// The parser decodes line-break entities itself; the texts form must also cope with those
// that reach it undecoded, so the attribute is set after parsing.
void SetPhraseText(cXmlResource& xml, const char* path, const char* text)
{
    // The path is made of element names joined by backslashes; the name attributes play no part in
    // it.
    XmlNode* phrase = xml.Document().GetRoot().FindChild(path);
    // A fatal assertion leaves this helper only, so the calling test would run on with the
    // attribute unchanged.
    ASSERT_NE(phrase, nullptr);
    phrase->FindAttribute("text")->SetValue(text);
}

} // namespace

TEST(TextPath, SplitsAtTheLastTwoSeparatorsOfEitherKind)
{
    struct Case
    {
        const char* path;
        const char* chapter;
        const char* section;
        const char* name;
    };
    // The split works from the end: "a/b\c/s/n" gives name "n", then section "s", and whatever is
    // left, "a/b\c", is the chapter with its own separators kept. A part becomes "default" only
    // when its separator is missing, so "s/n" gets the default chapter while "/s/n" does not.
    const Case cases[] = {
        {"c/s/n", "c", "s", "n"},
        {"c\\s/n", "c", "s", "n"},
        {"c/s\\n", "c", "s", "n"},
        {"s/n", "default", "s", "n"},
        {"n", "default", "default", "n"},
        {"", "default", "default", ""},
        {"a/b\\c/s/n", "a/b\\c", "s", "n"},
        {"/s/n", "", "s", "n"},
        {"c/s/", "c", "s", ""},
        {"/n", "default", "", "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const sTextPath parts = SplitTextPath(c.path);
        EXPECT_EQ(parts.chapter, c.chapter);
        EXPECT_EQ(parts.section, c.section);
        EXPECT_EQ(parts.name, c.name);
    }
}

TEST(TextManager, LookupFindsStoredTextsAndGivesTheSharedEmptyTextOtherwise)
{
    TextManager& texts = FreshTexts();
    texts.SetText("c", "s", "n", u"three");
    texts.SetText("default", "s", "n", u"two");
    texts.SetText("default", "default", "n", u"one");
    // SetText takes the parts ready split, so a chapter name may itself hold a separator;
    // "a/b/s/n" still finds it because the last two separators do the splitting.
    texts.SetText("a/b", "s", "n", u"deep");

    EXPECT_EQ(texts.GetText("c/s/n"), u"three");
    EXPECT_EQ(texts.GetText("c\\s/n"), u"three");
    EXPECT_EQ(texts.GetText("s/n"), u"two");
    EXPECT_EQ(texts.GetText("n"), u"one");
    EXPECT_EQ(texts.GetText("a/b/s/n"), u"deep");

    // The address is compared, not the content, since a stored text may be empty too and would
    // then look the same as a missing one.
    const WideString* empty = &TextManager::EmptyText();
    // The misses fall at different depths: chapter, section, then name. "C/s/n" shows that case
    // counts, and "x" is looked up in the default section of the default chapter.
    for (const char* missing : {"x/s/n", "c/x/n", "c/s/x", "C/s/n", "x"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(&texts.GetText(missing), empty);
    }
    // Missing parts are not created by the lookup.
    EXPECT_EQ(&texts.GetText("x", "s", "n"), empty);
    // Now chapter "x" and its section "s" exist, so the next lookup gets as far as the name before
    // it misses.
    texts.SetText("x", "s", "other", u"o");
    EXPECT_EQ(&texts.GetText("x", "s", "n"), empty);

    // A reference stays valid while other texts are added, and sees a replacement.
    const WideString& held = texts.GetText("c/s/n");
    // A hundred neighbours in the same section would expose a container that moves its texts as it
    // grows.
    for (int i = 0; i < 100; ++i)
        texts.SetText("c", "s", "n" + std::to_string(i), u"filler");
    // The new text has to be assigned into the existing entry; erasing and inserting it again
    // would leave the held reference dangling.
    texts.SetText("c", "s", "n", u"replaced");
    EXPECT_EQ(held, u"replaced");
}

TEST(TextManager, LoadsCommonThenTheListedVariants)
{
    struct Case
    {
        const char* variants;
        const char16_t* title;
        bool pcOnly;
        bool direct;
        const char16_t* late;
        bool common;
    };
    // "common" is loaded first and the variants follow in list order, so the last one listed wins:
    // "pc,mac" ends with the Mac title and "mac , pc" with the PC title, blanks around a name
    // being ignored. The texts only "pc" has stay in both cases. An unknown variant adds nothing
    // to the common texts.
    const Case cases[] = {
        {"pc", u"PC title", true, false, u"", true},
        {"mac", u"Mac title", false, false, u"late mac", true},
        {"pc,mac", u"Mac title", true, false, u"late mac", true},
        {"mac , pc", u"PC title", true, false, u"late mac", true},
        {"unknown", u"Common title", false, false, u"", true},
        // Without a list the chapter elements directly under "texts" are read.
        {"", u"", false, true, u"", false},
        {" ,, ", u"", false, true, u"", false},
    };
    // One parsed document serves all the cases, so loading must leave it unchanged, while the
    // store is new for each case and carries nothing over.
    auto xml = XmlOf(kVariantTexts);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("variants \"") + c.variants + "\"");
        TextManager& texts = FreshTexts();
        ASSERT_TRUE(texts.LoadTexts(xml.get(), c.variants));
        EXPECT_EQ(texts.GetText("menu/main/title"), c.title);
        EXPECT_EQ(texts.GetText("pc_only/s/t") == u"pc", c.pcOnly);
        EXPECT_EQ(texts.GetText("direct/s/t") == u"direct", c.direct);
        EXPECT_EQ(texts.GetText("late/s/t"), c.late);
        // The first text sits in a group child not named "texts", the second in the earlier "mac"
        // element, so neither may turn up under any variant list.
        EXPECT_EQ(texts.GetText("menu/main/foreign"), u"");
        EXPECT_EQ(texts.GetText("menu/main/shadowed"), u"");
        EXPECT_EQ(texts.GetText("menu/main/quit") == u"Quit", c.common);
    }
}

// A phrase without a name is stored as "def", and one without a text gets the text "def". Groups
// nested inside a section add no level: their phrases land in that section, whatever the groups
// are called.
TEST(TextManager, PhrasesDecodeLineBreaksDefaultsAndNestedGroups)
{
    auto xml = XmlOf(R"(<r><group><t name="texts"><group name="c"><group name="s">
        <phrase name="lines" text="set below"/>
        <phrase name="backslash" text="a\\nb\n"/>
        <phrase text="no name"/>
        <phrase name="no text"/>
        <group name="ignored"><group><phrase name="nested" text="deep"/></group></group>
        <note name="other" text="skipped"/>
      </group><group><phrase name="p" text="default section"/></group></group>
      <group><group name="s"><phrase name="p" text="default chapter"/></group></group>
    </t></group></r>)");
    // The first match is taken at each step, which leads to the phrase named "lines".
    SetPhraseText(*xml, "group\\t\\group\\group\\phrase", "one\\ntwo&#xD;&#xA;three&#xA;four&amp;#xA;");
    TextManager& texts = FreshTexts();
    ASSERT_TRUE(texts.LoadTexts(xml.get(), ""));
    // A carriage return entity followed by a line feed entity gives one line break, not two.
    // "&amp;#xA;" is no line-break entity and stays as written.
    EXPECT_EQ(texts.GetText("c/s/lines"), u"one\ntwo\nthree\nfour&amp;#xA;");
    // In the raw string the attribute holds two backslashes before the "n". The second one and the
    // "n" become the line break, and the first backslash is kept.
    EXPECT_EQ(texts.GetText("c/s/backslash"), u"a\\\nb\n");
    EXPECT_EQ(texts.GetText("c/s/def"), u"no name");
    EXPECT_EQ(texts.GetText("c/s/no text"), u"def");
    EXPECT_EQ(texts.GetText("c/s/nested"), u"deep");
    EXPECT_EQ(texts.GetText("c/s/other"), u"");
    EXPECT_EQ(texts.GetText("c/default/p"), u"default section");
    EXPECT_EQ(texts.GetText("default/s/p"), u"default chapter");
}

// The two bytes C3 A9 become the single unit 00E9, and the three bytes E2 82 AC the single unit
// 20AC.
TEST(TextManager, UtfEightTextsBecomeUtfSixteen)
{
    auto xml = XmlOf("<r><group><t name=\"texts\"><group name=\"c\"><group name=\"s\">"
                     "<phrase name=\"p\" text=\"caf\xC3\xA9 \xE2\x82\xAC\"/></group></group></t></group></r>");
    TextManager& texts = FreshTexts();
    ASSERT_TRUE(texts.LoadTexts(xml.get(), ""));
    EXPECT_EQ(texts.GetText("c/s/p"), u"caf\u00E9 \u20AC");
}

TEST(TextManager, LaterResourcesOverrideAndRefusalsNeedAGroup)
{
    TextManager& texts = FreshTexts();
    EXPECT_FALSE(texts.LoadTexts(nullptr, "pc"));
    auto noGroup = XmlOf(R"(<r><texts name="texts"/></r>)");
    EXPECT_FALSE(texts.LoadTexts(noGroup.get(), "pc"));
    // A group with no texts in it is still a successful load; only a null resource and a root
    // without a group are refused here.
    auto emptyGroup = XmlOf(R"(<r><group/></r>)");
    EXPECT_TRUE(texts.LoadTexts(emptyGroup.get(), "pc"));

    texts.SetText("menu", "main", "title", u"set by code");
    auto first = XmlOf(kVariantTexts);
    ASSERT_TRUE(texts.LoadTexts(first.get(), "pc"));
    EXPECT_EQ(texts.GetText("menu/main/title"), u"PC title");
    // This resource has only a "common" title, yet it replaces the "pc" title loaded before:
    // variants rank within one load, and between loads the later one wins.
    auto second = XmlOf(R"(<r><group><t name="texts"><v name="common">
        <group name="menu"><group name="main"><phrase name="title" text="Second"/></group></group>
      </v></t></group></r>)");
    ASSERT_TRUE(texts.LoadTexts(second.get(), "pc"));
    // The resource is destroyed before the lookups, which proves that the store keeps texts of its
    // own.
    second.reset();
    EXPECT_EQ(texts.GetText("menu/main/title"), u"Second");
    // Loading merges text by text, so a name the second resource lacks keeps its value from the
    // first.
    EXPECT_EQ(texts.GetText("menu/main/quit"), u"Quit");
}

TEST(TextManager, RegistersTheTextResourceType)
{
    FreshTexts(); // the store registers the type when it is made
    // The caller owns what CreateResource returns, hence the unique_ptr.
    std::unique_ptr<cResource> resource(
        cResourceManager::Instance()->CreateResource("text_resource", "strings", cResourceSource()));
    ASSERT_NE(resource, nullptr);
    EXPECT_STREQ(resource->TypeName(), "text_resource");
}
