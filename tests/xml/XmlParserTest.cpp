/*
 * Feeds texts to the parser and checks the resulting tree, the error message and the state of the
 * document after a failure. Two tables drive most syntax checks: one pairs input with the dump of
 * the expected tree, the other with the exact message. The remaining tests cover input that ends
 * early, the trace hook, cut and mangled copies of a sample, and very deep nesting. Some checks
 * use the parser directly and others go through the document, which drops the tree when parsing
 * fails.
 */
#include "xml/XmlDocument.h"
#include "xml/XmlParser.h"
#include "xml/XmlDump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct ParseCase
{
    const char* what;
    std::string input;
    std::string tree;
};

// Runs the parser itself on a document with an unnamed root and returns the dump whether or not
// parsing succeeded. The message is copied out because the parser ends with this call; either
// pointer may be null.
std::string ParseToDump(const std::string& input, bool* ok = nullptr, std::string* error = nullptr)
{
    XmlDocument document("");
    XmlNode& top = document.GetRoot();
    XmlParser parser(input.data(), input.size());
    const bool parsed = parser.Parse(top);
    if (ok)
        *ok = parsed;
    if (error)
        *error = parser.GetError();
    return DumpXml(top);
}

// GoogleTest finds this function through the type's namespace and prints the label in place of the
// raw bytes of the struct.
void PrintTo(const ParseCase& value, std::ostream* out)
{
    *out << value.what;
}

class XmlParseCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(XmlParseCases, BuildsTheExpectedTree)
{
    bool ok = false;
    std::string error;
    EXPECT_EQ(ParseToDump(GetParam().input, &ok, &error), GetParam().tree);
    EXPECT_TRUE(ok) << error;
}

// Each row is a label, the input and the dump expected from it. Blanks are trimmed from the ends
// of element text but kept inside it and inside quotes. A carriage return and line feed written as
// two entities become one line feed, while a lone carriage return stays: 1, LF, 2, CR, LF, 3, CR,
// 4 reads as 1, LF, 2, LF, 3, CR, 4. A raw CR LF inside quotes is kept as it is.
const ParseCase kParseCases[] = {
    {"mark, declaration and comment before the element",
     "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a comment - with blanks -->\n<a x=\"1\"/>\n",
     "a[x=1]"},
    {"text before the first child, trimmed", "<a>\n\t hello  world \r\n<b/></a>\n", "a'hello  world'{b}"},
    {"trailing UTF-8 letters are not trimmed", "<a> caf\xC3\xA9 </a>\n", "a'caf\xC3\xA9'"},
    {"blanks inside quotes stay", "<a x=\"  spaced \"/>\n", "a[x=  spaced ]"},
    {"raw line breaks and angle brackets inside quotes", "<a x=\"l1\r\nl2 <b>\"/>\n", "a[x=l1\r\nl2 <b>]"},
    {"attribute entities, the standard one for > stays",
     "<a x=\"1 &amp; 2 &lt;3&rt; &gt; &quot;q&quot;\"/>\n", "a[x=1 & 2 <3> &gt; \"q\"]"},
    {"an escaped entity is decoded once", "<a x=\"&amp;lt;&amp;amp;\">&amp;lt;&amp;amp;</a>\n", "a[x=&lt;&amp;]'&lt;&amp;'"},
    {"line-break entities in attributes", "<a x=\"1&#xA;2&#xD;&#xA;3&#xD;4\"/>\n", "a[x=1\n2\n3\r4]"},
    {"line-break entities in element text", "<a>1&#xA;2&#xD;&#xA;3&#xD;4</a>\n", "a'1\n2\n3\r4'"},
    {"ASCII references only", "<a x=\"&#x9;&#x20;&#x41;&#x7f;&#x80;&#x;&#x41\"/>\n", "a[x=\t A\x7F&#x80;&#x;&#x41]"},
    {"single quotes", "<item id='a' value=\"1\"/>\n", "item[id=a][value=1]"},
    {"the other quote inside a value", "<a v='say \"hi\"' w=\"it's\" x='&amp;'/>\n", "a[v=say \"hi\"][w=it's][x=&]"},
    {"duplicate attributes and nesting", "<a k=\"1\" k=\"2\"><b><c/></b><d v=\"\"/></a>\n", "a[k=1][k=2]{b{c},d[v=]}"},
    {"blank between slash and >", "<a><b/ ></a>\n", "a{b}"},
    {"blanks around = and the tag end", "<a x = \"1\" ><b\ty=\"2\"\t/></a>\n", "a[x=1]{b[y=2]}"},
    {"second top-level element merges into the first, which names the root",
     "<a x=\"1\"><b/></a>\n<c y=\"2\"><d/></c>\n<e/>", "a[x=1][y=2]{b,d}"},
    {"text after a comment", "<a><!-- c -->t</a>", "a't'"},
    {"comments inside text are cut out", "<a>x <!-- c --> y<!--d-->z<!-- e -->\n<b/></a>", "a'x  yz'{b}"},
    {"entities in text around a comment", "<a>&lt;<!-- c -->&amp;</a>", "a'<&'"},
    {"only a comment as text", "<a> <!-- c --> </a>", "a"},
    {"an unterminated comment in text ends the input", "<a>x<!-- c", "a'x'"},
    {"a mark inside element text is text", "<a>\xEF\xBB\xBFt</a>", "a'\xEF\xBB\xBFt'"},
    {"other question-mark tokens are names", "<?pi/>\n", "?pi"},
    {"blanks end names", "<e\n id=\"1\"\r\n\tk=\"2\"/>\n", "e[id=1][k=2]"},
    {"blanks end names in closing tags", "<r><e\tid=\"1\"></e\r\n></r\n>\n", "r{e[id=1]}"},
    {"open elements at the end keep what was read", "<a><b x=\"1\"><c>text", "a{b[x=1]{c'text'}}"},
    {"a closing tag at the very end", "<a><b/></a>", "a{b}"},
    {"a start tag at the very end", "<a>", "a"},
    {"a comment ends at its first -->", "<r><!--x--><a/><!-- c --><b/></r>", "r{a,b}"},
    {"a comment with signs and dashes inside", "<!--*-nxml-*--><r><!-- a -- b<c/> --><d/></r>", "r{d}"},
    {"an unterminated attribute value ends the input", "<a x=\"abc", "a[x=abc]"},
};

// The labels hold blanks and punctuation, which test names may not, so cases are named by index:
// case0, case1 and so on.
INSTANTIATE_TEST_SUITE_P(Dialect, XmlParseCases, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct ErrorCase
{
    std::string input;
    std::string error;
};

void PrintTo(const ErrorCase& value, std::ostream* out)
{
    *out << ::testing::PrintToString(value.input);
}

class XmlErrorCases : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(XmlErrorCases, FailsWithTheMessageAndDropsTheTree)
{
    // The child old must vanish too: a failed Parse leaves the root with its name and nothing
    // under it.
    XmlDocument document("keep");
    document.GetRoot().AddChild("old");
    ASSERT_FALSE(document.Parse(GetParam().input.data(), GetParam().input.size()));
    EXPECT_EQ(DumpXml(document.GetRoot()), "keep");

    // Starts as true so that the check below passes only if the helper has reported a failure.
    bool ok = true;
    std::string error;
    ParseToDump(GetParam().input, &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, GetParam().error);
}

const ErrorCase kErrorCases[] = {
    {"<a><b/>text after a child</a>\n", "XmlError::Open tag waiting, but found :text at line 1"},
    {"<a><b/><!-- c -->text after a child</a>\n", "XmlError::Open tag waiting, but found :text at line 1"},
    {"<a/>\xEF\xBB\xBFtext", "XmlError::Open tag waiting, but found :\xEF\xBB\xBFtext at line 1"},
    {"<a><b/>\xEF\xBB\xBF</a>", "XmlError::Open tag waiting, but found :\xEF\xBB\xBF at line 1"},
    {"\xEF\xBB\xBFstray<a/>", "XmlError::Open tag waiting, but found :stray at line 1"},
    {" \xEF\xBB\xBF<a/>", "XmlError::Open tag waiting, but found :\xEF\xBB\xBF at line 1"},
    {"<a/><c></a>", "Xml::Looking for name c but found a at line 1"},
    {"stray <a/>\n", "XmlError::Open tag waiting, but found :stray at line 1"},
    {"<a></b>", "Xml::Looking for name a but found b at line 1"},
    {"<a>\n<b>\n</c></a>\n", "Xml::Looking for name b but found c at line 3"},
    {"<a/></b>\n", "Xml::Looking for name  but found b at line 1"},
    {"<a x y=\"1\"/>\n", "Xml::Expected '=' but found y at line 1"},
    {"<a><b x/></a>\n", "Xml::Expected '=' but found / at line 1"},
    {"<a/x>\n", "Xml::Missed close branch in node a but found x at line 1"},
    {"<a><b/ /></a>\n", "Xml::Missed close branch in node b but found / at line 1"},
    {"<a v=1/><b/>\n", "Xml::Expected a quoted value for v but found 1 at line 1"},
    {"<r>\n<a v= w=\"1\"/></r>\n", "Xml::Expected a quoted value for v but found w at line 2"},
    {"", "Xml::No element found at line 1"},
    {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- only a comment -->", "Xml::No element found at line 1"},
    {"<", "Xml::No element found at line 1"},
};

INSTANTIATE_TEST_SUITE_P(Syntax, XmlErrorCases, ::testing::ValuesIn(kErrorCases));

// A success says whether the input ended with elements still open, so that a reader can
// tell a text cut short from a whole one; a failure says nothing of the kind.
TEST(XmlParser, TellsWhetherTheInputEndedWithElementsOpen)
{
    const std::pair<std::string, bool> cases[] = {
        {"<a><b/></a>", false},
        {"<a/>\n<!-- c -->\n", false},
        {"<a x=\"1\"><b/></a>\n<c><d/></c>", false},
        {"<a><b x=\"1\"><c>text", true},
        {"<a><b/>", true},
        {"<a>", true},
        {"<a x y/>", false},
    };
    for (const auto& [input, open] : cases) {
        SCOPED_TRACE(input);
        XmlDocument document;
        XmlParser parser(input.data(), input.size());
        // The result is not checked because the last case fails; a failure must also leave the
        // flag false.
        parser.Parse(document.GetRoot());
        EXPECT_EQ(parser.EndedWithElementsOpen(), open);
        EXPECT_EQ(document.Parse(input.data(), input.size()) && document.WasCutShort(), open);
    }
}

TEST(XmlParser, ErrorGoesToTheTraceHookOnly)
{
    // A static needs no capture, so the lambda can use it and stay free of state.
    static std::string traced;
    const auto hook = [](const char* message) { traced = message; };
    const std::string input = "<a x y/>";
    XmlDocument document;
    XmlNode& top = document.GetRoot();
    XmlParser parser(input.data(), input.size(), hook);
    EXPECT_FALSE(parser.Parse(top));
    EXPECT_EQ(traced, "Xml::Expected '=' but found y at line 1");
}

// Every cut of a document and every mangled copy of it must end cleanly: a success with
// a named root and no error, or a failure with its message and nothing of the tree kept;
// never a read outside the input (checked under the sanitizers) or a hang.
TEST(XmlParser, AnyPrefixOrMangledInputEndsCleanly)
{
    const std::string sample =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c -- -->\n<root a=\"1&amp;&#xA;\" b = \"x\">\n"
        "  text &lt; here\n  <child k='v' j=\"'\"/>\n  <child><deep x=\"&#xD;&#xA;\">t</deep></child>\n</root>\n";
    int successes = 0;
    int failures = 0;
    const auto expectClean = [&](const std::vector<char>& bytes) {
        XmlDocument document("keep");
        const bool parsed = document.Parse(bytes.data(), bytes.size());
        const XmlNode& root = document.GetRoot();
        if (parsed) {
            ++successes;
            EXPECT_FALSE(root.GetName().empty());
            EXPECT_EQ(document.GetParseError(), "");
        } else {
            ++failures;
            EXPECT_NE(document.GetParseError(), "");
            EXPECT_EQ(DumpXml(root), "keep");
        }
    };
    for (size_t length = 0; length <= sample.size(); ++length) {
        SCOPED_TRACE(length);
        // An exact copy in its own allocation: a read past the cut leaves the buffer, where the
        // sanitizers notice it, while inside sample it would meet the rest of the text.
        const std::vector<char> cut(sample.begin(), sample.begin() + static_cast<ptrdiff_t>(length));
        expectClean(cut);
    }
    XmlDocument whole;
    ASSERT_TRUE(whole.Parse(sample.data(), sample.size()));
    EXPECT_EQ(DumpXml(whole.GetRoot()), "root[a=1&\n][b=x]'text < here'{child[k=v][j='],child{deep[x=\n]'t'}}");

    const char alphabet[] = "<>/=\"' \t\r\n!-?xa&#;\xEF\xBB\xBF";
    // The fixed seed makes each run use the same inputs, so a failing round can be repeated.
    uint32_t seed = 12345;
    for (int round = 0; round < 3000; ++round) {
        std::vector<char> bytes(sample.begin(), sample.end());
        for (int change = 0; change < 4; ++change) {
            // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The lowest
            // bits of such a generator repeat after few steps, so the uses below shift them away.
            seed = seed * 1664525u + 1013904223u;
            const size_t where = (seed >> 8) % bytes.size();
            // The size counts the string's closing zero; subtracting 1 keeps it out of the choice.
            bytes[where] = alphabet[(seed >> 20) % (sizeof alphabet - 1)];
        }
        // The remainder runs from 0 to the full size, so a round may also be empty or uncut.
        bytes.resize((seed >> 4) % (bytes.size() + 1));
        SCOPED_TRACE(round);
        expectClean(bytes);
    }
    // Both outcomes were reached, so neither branch above was left untested.
    EXPECT_GT(successes, 100);
    EXPECT_GT(failures, 100);
}

TEST(XmlParser, DeepNestingNeedsNoRecursion)
{
    // Parsing, the walk below and the freeing of the document at the end all meet this depth.
    constexpr int kDepth = 200000;
    std::string input;
    for (int i = 0; i < kDepth; ++i)
        input += "<e>";
    input += "x";
    for (int i = 0; i < kDepth; ++i)
        input += "</e>";
    input += "\n";
    XmlDocument document;
    ASSERT_TRUE(document.Parse(input.data(), input.size()));
    int depth = 0;
    // The outermost element becomes the root itself, so the count starts there and reaches kDepth
    // exactly.
    for (const XmlNode* node = &document.GetRoot(); node; node = node->GetFirstChild())
        ++depth;
    EXPECT_EQ(depth, kDepth);
}

} // namespace
