// Every sound, scene and text the code asks for by a name written in it is in the content: a
// missing one leaves a silent click, an empty window or a blank line, with no failure on the
// way. The names are read from the engine's and the game's sources, in the call forms listed
// below, so that a new call of a listed form is checked without touching this test.
#include "ContentScene.h"

#include "framework/SceneResource.h"
#include "resource/Resource.h"
#include "resource/ResourceGroup.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"
#include "sim/Level.h"
#include "sound/SoundResource.h"
#include "text/TextManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Named: the test files are compiled together, and helpers of the same name would clash.
namespace code_names {

namespace fs = std::filesystem;

enum class eNameKind
{
    Text,        // a text id, or a path "chapter/section/name"
    NoticeText,  // a text id of the profile notices' chapter
    Sound,
    Scene,
    Resource,    // any resource of the content (the handle's type is not in the call)
    LevelSound,  // a sound slot of the level, which names the sound
};

// Which argument holds the name.
constexpr int kJoinedArguments = -1;  // all arguments are literals, joined as a text path
constexpr int kAfterTextId = -2;      // the argument after a literal "text_id"
constexpr int kAssigned = -3;         // "target = name"
constexpr int kDeclared = -4;         // a table of names, declared as a constant

struct sNameForm
{
    const char* callee;
    int argument;
    eNameKind kind;
};

// The call forms that take a content name. An argument is a string literal (both branches
// of a "?:" count), or a constant written "kName" in the file or its header; names put
// together with "+" or passed in variables are checked by the tests of their callers.
const sNameForm kNameForms[] = {
    {"MenuText", 0, eNameKind::Text},
    {"TextOf", 0, eNameKind::Text},
    {"InteractionText", 0, eNameKind::Text},
    {"PlainText", 0, eNameKind::Text},
    {"SetTextId", 0, eNameKind::Text},
    {"ShowOkByTextIds", 0, eNameKind::Text},
    {"ShowOkByTextIds", 1, eNameKind::Text},
    {"GetText", kJoinedArguments, eNameKind::Text},
    {"SetPropertyByName", kAfterTextId, eNameKind::Text},
    {"SetObjectPropertyByName", kAfterTextId, eNameKind::Text},
    {"SetIfThere", kAfterTextId, eNameKind::Text},
    {"SetInfoPageProperty", kAfterTextId, eNameKind::Text},
    {"ShowNotice", 0, eNameKind::NoticeText},
    {"ShowNotice", 1, eNameKind::NoticeText},
    {"SetClickSound", 0, eNameKind::Sound},
    {"cDeliveryPage", 3, eNameKind::Sound},
    {"PlaySound", 0, eNameKind::LevelSound},
    {"StopSound", 0, eNameKind::LevelSound},
    {"SetProcessSound", 0, eNameKind::LevelSound},
    {"m_processSound", kAssigned, eNameKind::LevelSound},
    {"SetByName", 0, eNameKind::Resource},
    {"TextureExists", 0, eNameKind::Resource},
    {"HeldScene", 0, eNameKind::Scene},
    {"LoadSceneInto", 1, eNameKind::Scene},
    {"LoadSceneRoot", 1, eNameKind::Scene},
    {"MakeHiddenHolder", 2, eNameKind::Scene},
    {"cCostPopup", 2, eNameKind::Scene},
    {"cMessageBox", 1, eNameKind::Scene},
    {"cResearchPopup", 0, eNameKind::Scene},
    {"cMoneyPopup", 0, eNameKind::Scene},
    {"MakeBuyPopup", 0, eNameKind::Scene},
    {"MakeRepairPopup", 0, eNameKind::Scene},
    {"MakeHotelInfoPopup", 0, eNameKind::Scene},
    {"MakeBuildingInfoPopup", 0, eNameKind::Scene},
    {"kLevelKeptScenes", kDeclared, eNameKind::Scene},
};

struct sAskedName
{
    std::string name;
    eNameKind kind;
    std::string where;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The quote in 1'000'000.
bool IsDigitSeparator(const std::string& text, size_t at)
{
    return at > 0 && std::isxdigit(static_cast<unsigned char>(text[at - 1])) && at + 1 < text.size() &&
           std::isxdigit(static_cast<unsigned char>(text[at + 1]));
}

// The source with its comments blanked, string literals kept.
std::string WithoutComments(const std::string& source)
{
    std::string out = source;
    for (size_t at = 0; at < out.size(); ++at) {
        if (out[at] == '"' || (out[at] == '\'' && !IsDigitSeparator(out, at))) {
            const char quote = out[at];
            for (++at; at < out.size() && out[at] != quote; ++at)
                if (out[at] == '\\')
                    ++at;
        } else if (out.compare(at, 2, "//") == 0) {
            for (; at < out.size() && out[at] != '\n'; ++at)
                out[at] = ' ';
        } else if (out.compare(at, 2, "/*") == 0) {
            const size_t end = std::min(out.find("*/", at + 2), out.size() - 2);
            std::fill(out.begin() + long(at), out.begin() + long(end + 2), ' ');
            at = end + 1;
        }
    }
    return out;
}

// The arguments of the call whose "(" is at open, split at its top-level commas; empty when
// the call does not close.
std::vector<std::string> ArgumentsAt(const std::string& source, size_t open)
{
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (size_t at = open + 1; at < source.size(); ++at) {
        const char c = source[at];
        if (c == '"') {
            const size_t start = at;
            for (++at; at < source.size() && source[at] != '"'; ++at)
                if (source[at] == '\\')
                    ++at;
            arguments.back() += source.substr(start, at - start + 1);
            continue;
        }
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        if ((c == ')' || c == '}' || c == ']') && depth-- == 0)
            return arguments;
        if (c == ',' && depth == 0)
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    return {};
}

bool IsIdentifierCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::vector<std::string> LiteralsIn(const std::string& text)
{
    std::vector<std::string> found;
    for (size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
        std::string literal;
        for (++at; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] == '\\')
                literal += text[++at];
            else
                literal += text[at];
        }
        found.push_back(literal);
    }
    return found;
}

// The literals a constant "name" is declared with in one of the texts: "name = ...;",
// "name{...};" or "name[N] = {...};".
std::vector<std::string> DeclaredLiterals(const std::string& name, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const size_t after = at + name.size();
            if ((at > 0 && IsIdentifierCharacter(text[at - 1])) || IsIdentifierCharacter(text[after]))
                continue;
            size_t next = text.find_first_not_of(" \t\n", after);
            if (next != std::string::npos && text[next] == '[')
                next = text.find_first_not_of(" \t\n", text.find(']', next) + 1);
            if (next == std::string::npos || (text[next] != '{' && (text[next] != '=' || text[next + 1] == '=')))
                continue;
            return LiteralsIn(text.substr(next, text.find(';', next) - next));
        }
    }
    return {};
}

// The names an argument holds: its literals, or those of the constant it starts with. A name
// put together with "+" is left out, and so is another class's constant ("cClass::kName").
std::vector<std::string> NamesOfArgument(const std::string& argument, const std::vector<std::string>& texts)
{
    if (argument.find('+') != std::string::npos)
        return {};
    const size_t start = argument.find_first_not_of(" \t\n");
    if (start != std::string::npos && argument[start] == 'k' && start + 1 < argument.size() &&
        std::isupper(static_cast<unsigned char>(argument[start + 1]))) {
        size_t end = start;
        while (end < argument.size() && IsIdentifierCharacter(argument[end]))
            ++end;
        return DeclaredLiterals(argument.substr(start, end - start), texts);
    }
    if (argument.find("::k") != std::string::npos)
        return {};
    return LiteralsIn(argument);
}

// The text path the arguments spell when each is one literal; empty otherwise.
std::string JoinedPath(const std::vector<std::string>& arguments)
{
    std::string path;
    for (const std::string& argument : arguments) {
        const std::vector<std::string> literals = LiteralsIn(argument);
        if (literals.size() != 1 || argument.find('+') != std::string::npos)
            return {};
        path += (path.empty() ? "" : "/") + literals.front();
    }
    return path;
}

void AddNames(std::vector<sAskedName>& asked, const std::vector<std::string>& names, eNameKind kind,
              const std::string& where)
{
    for (const std::string& name : names)
        asked.push_back({name, kind, where});
}

// The names one use of the form asks for; rest is the text after the form's word.
void CollectUse(const sNameForm& form, const std::string& text, size_t rest, const std::vector<std::string>& texts,
                const std::string& where, std::vector<sAskedName>& asked)
{
    while (rest < text.size() && std::isspace(static_cast<unsigned char>(text[rest])))
        ++rest;
    if (form.argument == kAssigned) {
        const std::vector<std::string> literal = text.compare(rest, 1, "=") == 0 && text.compare(rest, 2, "==") != 0
                                                     ? LiteralsIn(text.substr(rest, text.find(';', rest) - rest))
                                                     : std::vector<std::string>{};
        AddNames(asked, literal, form.kind, where);
        return;
    }
    // A template's arguments, as in MakeShopPopup<cBuyPopup>(...).
    if (rest < text.size() && text[rest] == '<')
        rest = text.find('>', rest) + 1;
    if (rest == 0 || rest >= text.size() || text[rest] != '(')
        return;
    const std::vector<std::string> arguments = ArgumentsAt(text, rest);
    if (form.argument == kJoinedArguments) {
        if (const std::string path = JoinedPath(arguments); !path.empty())
            asked.push_back({path, form.kind, where});
    } else if (form.argument == kAfterTextId) {
        for (size_t i = 0; i + 1 < arguments.size(); ++i)
            if (LiteralsIn(arguments[i]) == std::vector<std::string>{"text_id"})
                AddNames(asked, NamesOfArgument(arguments[i + 1], texts), form.kind, where);
    } else if (size_t(form.argument) < arguments.size()) {
        AddNames(asked, NamesOfArgument(arguments[size_t(form.argument)], texts), form.kind, where);
    }
}

// The call and assignment forms by their word.
const std::multimap<std::string_view, const sNameForm*>& FormsByWord()
{
    static const auto byWord = [] {
        std::multimap<std::string_view, const sNameForm*> forms;
        for (const sNameForm& form : kNameForms)
            if (form.argument != kDeclared)
                forms.emplace(form.callee, &form);
        return forms;
    }();
    return byWord;
}

// The names the forms ask for in the file (texts: the file and its sibling, for constants).
void CollectFile(const std::string& fileName, const std::vector<std::string>& texts, std::vector<sAskedName>& asked)
{
    const std::string& text = texts.front();
    for (const sNameForm& form : kNameForms)
        if (form.argument == kDeclared)
            AddNames(asked, DeclaredLiterals(form.callee, {text}), form.kind, fileName + " " + form.callee);
    long line = 1;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '\n')
            ++line;
        if (text[at] == '"' || (text[at] == '\'' && !IsDigitSeparator(text, at))) {
            const char quote = text[at];
            for (++at; at < text.size() && text[at] != quote; ++at)
                if (text[at] == '\\')
                    ++at;
            ++at;
            continue;
        }
        if (!IsIdentifierCharacter(text[at]) || (at > 0 && IsIdentifierCharacter(text[at - 1]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && IsIdentifierCharacter(text[end]))
            ++end;
        const auto [first, last] = FormsByWord().equal_range(std::string_view(text.data() + at, end - at));
        for (auto form = first; form != last; ++form) {
            const std::string where = fileName + ":" + std::to_string(line) + " " + std::string(form->first);
            CollectUse(*form->second, text, end, texts, where, asked);
        }
        at = end;
    }
}

// Every name the engine's and the game's sources ask for in the listed forms.
std::vector<sAskedName> NamesTheCodeAsksFor()
{
    std::vector<sAskedName> asked;
    for (const char* folder : {"engine", "game"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(RESORT_SOURCE_DIR) / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h")
                continue;
            std::vector<std::string> texts{WithoutComments(ReadFile(path))};
            fs::path sibling = path;
            sibling.replace_extension(path.extension() == ".cpp" ? ".h" : ".cpp");
            if (fs::exists(sibling))
                texts.push_back(WithoutComments(ReadFile(sibling)));
            CollectFile(fs::relative(path, RESORT_SOURCE_DIR).string(), texts, asked);
        }
    }
    return asked;
}

bool IsLevelSoundSlot(const std::string& slot)
{
    const auto slots = cLevel::SoundSlotTable();
    return std::any_of(slots.begin(), slots.end(), [&](const auto& entry) { return slot == entry.first; });
}

bool IsContentResource(const std::string& name)
{
    for (const char* group : {"data", "localization.en"}) {
        const std::vector<cResource*>& resources = cResourceManager::Instance()->FindGroup(group)->Resources();
        if (std::any_of(resources.begin(), resources.end(),
                        [&](const cResource* resource) { return resource->Name() == name; }))
            return true;
    }
    return false;
}

bool ContentHas(const sAskedName& asked)
{
    switch (asked.kind) {
    case eNameKind::Text:
        return !TextManager::Instance()->GetText(asked.name).empty();
    case eNameKind::NoticeText:
        return !TextManager::Instance()->GetText("profile", "messages", asked.name).empty();
    case eNameKind::Sound:
        return cSoundResource::TypeRegistry().Find(asked.name) != nullptr;
    case eNameKind::Scene:
        return cSceneResource::TypeRegistry().Find(asked.name) != nullptr;
    case eNameKind::Resource:
        return IsContentResource(asked.name);
    case eNameKind::LevelSound:
        return IsLevelSoundSlot(asked.name);
    }
    return false;
}


class CodeNamesContentTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts()); }
    void TearDown() override { m_content.Close(); }

    cContentScene m_content;
};

TEST_F(CodeNamesContentTest, EveryNameTheCodeAsksForIsInTheContent)
{
    const std::vector<sAskedName> asked = NamesTheCodeAsksFor();
    // The scan itself works: these calls are in the game today.
    for (const char* known : {"delivery_complete", "material_start", "exit_title", "profile_damaged_title"})
        EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const sAskedName& a) { return a.name == known; }))
            << known;
    for (const sAskedName& name : asked)
        EXPECT_TRUE(ContentHas(name)) << name.where << " asks for \"" << name.name << "\"";
}

} // namespace code_names
