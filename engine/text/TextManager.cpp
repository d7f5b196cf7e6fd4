/*
 * Keeps localised texts in a three-level map and fills it from the phrases of an XML resource.
 * LoadTexts chooses which variant elements apply and in which order, LoadVariant maps their groups
 * to chapters and sections, and LoadSection decodes the phrases into the same map that GetText
 * searches. Loading merges: a name absent from the new data keeps its earlier text, and the last
 * text stored under a name wins. Lookups create no entries, while storing and loading create
 * missing levels on the way.
 */
#include "text/TextManager.h"

#include "resource/ResourceManager.h"
#include "resource/XmlResource.h"
#include "text/PhraseText.h"
#include "text/TextPath.h"
#include "text/TextResource.h"
#include "xml/XmlNode.h"

#include <map>
#include <string>
#include <vector>

namespace {

bool IsVariantSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t';
}

std::vector<std::string_view> SplitVariants(std::string_view list)
{
    // The words are views into the list, so its characters must outlive them.
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < list.size()) {
        while (start < list.size() && IsVariantSeparator(list[start]))
            ++start;
        size_t end = start;
        while (end < list.size() && !IsVariantSeparator(list[end]))
            ++end;
        // Separators at the end leave an empty word, which is dropped: "en, de " gives just "en"
        // and "de".
        if (end > start)
            words.push_back(list.substr(start, end - start));
        start = end;
    }
    return words;
}

// Finds or creates the entry. The maps' transparent comparison lets the search use the view
// directly, so a string is built only for a new name. The returned reference survives later
// insertions, as std::map does not move its elements; nested calls and the loaders rely on that.
template <class Map>
auto& Entry(Map& map, std::string_view name)
{
    auto found = map.find(name);
    if (found == map.end())
        found = map.emplace(std::string(name), typename Map::mapped_type()).first;
    return found->second;
}

} // namespace

TextManager::TextManager()
{
    // The resource manager is dereferenced here, so it has to exist before the store is
    // constructed.
    cResourceManager::Instance()->RegisterType("text_resource", &CreateResourceOf<cTextResource>);
}

const WideString& TextManager::EmptyText()
{
    // Never destroyed: references to it may be held by objects torn down at exit.
    static const WideString* const s_empty = new WideString();
    return *s_empty;
}

const WideString& TextManager::GetText(std::string_view chapter, std::string_view section, std::string_view name) const
{
    const auto chapterEntry = m_chapters.find(chapter);
    if (chapterEntry == m_chapters.end())
        return EmptyText();
    const auto sectionEntry = chapterEntry->second.find(section);
    if (sectionEntry == chapterEntry->second.end())
        return EmptyText();
    const auto textEntry = sectionEntry->second.find(name);
    if (textEntry == sectionEntry->second.end())
        return EmptyText();
    return textEntry->second;
}

const WideString& TextManager::GetText(std::string_view path) const
{
    const sTextPath parts = SplitTextPath(path);
    return GetText(parts.chapter, parts.section, parts.name);
}

void TextManager::SetText(std::string_view chapter, std::string_view section, std::string_view name, const WideString& text)
{
    // Works from the inside out: the chapter is found or created first, then its section, then the
    // text that is assigned.
    Entry(Entry(Entry(m_chapters, chapter), section), name) = text;
}

bool TextManager::LoadTexts(cXmlResource* resource, std::string_view variants)
{
    if (!resource)
        return false;
    const XmlNode* group = resource->Document().GetRoot().FindChild("group");
    if (!group)
        return false;
    const std::vector<std::string_view> words = SplitVariants(variants);
    for (const XmlNode* texts = group->GetFirstChild(); texts; texts = texts->GetNextSibling()) {
        // The match is on the "name" attribute, not on the element's tag.
        if (GetXmlAttribute(texts, "name") != "texts")
            continue;
        if (words.empty()) {
            LoadVariant(*texts);
            continue;
        }
        // When children share a name, the last one replaces those before it and is the only one
        // loaded.
        std::map<std::string, const XmlNode*, std::less<>> byName;
        for (const XmlNode* child = texts->GetFirstChild(); child; child = child->GetNextSibling())
            byName[GetXmlAttribute(child, "name")] = child;
        // "common" goes first so that variants can override it. With the list "a,b", a phrase
        // present in all three ends up with the text from "b", and one found only in "common"
        // keeps that text.
        if (const auto common = byName.find("common"); common != byName.end())
            LoadVariant(*common->second);
        for (std::string_view word : words) {
            if (const auto variant = byName.find(word); variant != byName.end())
                LoadVariant(*variant->second);
        }
    }
    // Success means the "group" child was there; it does not promise that any text was loaded.
    return true;
}

void TextManager::LoadVariant(const XmlNode& variant)
{
    for (const XmlNode* chapterElement = variant.GetFirstChild(); chapterElement;
         chapterElement = chapterElement->GetNextSibling()) {
        if (chapterElement->GetName() != "group")
            continue;
        // "default" is also the part SplitTextPath fills in, so texts in unnamed groups can be
        // reached by shorter paths.
        TextChapter& chapter = Entry(m_chapters, GetXmlAttribute(chapterElement, "name", "default"));
        for (const XmlNode* sectionElement = chapterElement->GetFirstChild(); sectionElement;
             sectionElement = sectionElement->GetNextSibling()) {
            if (sectionElement->GetName() == "group")
                LoadSection(*sectionElement, Entry(chapter, GetXmlAttribute(sectionElement, "name", "default")));
        }
    }
}

// Nested groups only structure the file: their phrases land in the same section. Walked
// with an explicit stack so that deep nesting in a damaged file cannot exhaust the call stack.
void TextManager::LoadSection(const XmlNode& sectionElement, TextSection& section)
{
    // Each stack entry is the next node to visit at one depth; null means that level is finished
    // and its parent level resumes.
    std::vector<const XmlNode*> pending{sectionElement.GetFirstChild()};
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        if (!node) {
            pending.pop_back();
            continue;
        }
        // The sibling is stored before a child level is pushed, because afterwards back() is the
        // child level. This keeps document order: phrase a, a group holding b, then phrase c are
        // visited as a, b, c, so a later duplicate wins.
        pending.back() = node->GetNextSibling();
        if (node->GetName() == "group") {
            pending.push_back(node->GetFirstChild());
        } else if (node->GetName() == "phrase") {
            const std::string text = DecodeTextsPhrase(GetXmlAttribute(node, "text", "def"));
            Entry(section, GetXmlAttribute(node, "name", "def")) = Utf8ToWide(text);
        }
    }
}
