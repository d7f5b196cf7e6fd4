// The engine's store of localised texts, addressed by chapter, section and name.
#pragma once

#include "core/Singleton.h"
#include "text/TextMap.h"

#include <string_view>
#include <utility>

class XmlNode;
class cXmlResource;

class TextManager : public SingletoneBase, public cSingleton<TextManager>
{
public:
    // Registers the "text_resource" type with the resource manager.
    TextManager();
    ~TextManager() override = default;

    // The stored text, or the one shared empty text when any part is missing (nothing is
    // created). The reference stays valid until the text is replaced or the store destroyed.
    const WideString& GetText(std::string_view chapter, std::string_view section, std::string_view name) const;
    // "chapter/section/name"; see SplitTextPath for shorter and longer paths.
    const WideString& GetText(std::string_view path) const;
    void SetText(std::string_view chapter, std::string_view section, std::string_view name, const WideString& text);

    // Loads the "texts" elements under the root's first "group" child. An empty variant list
    // loads their chapters directly; otherwise their "common" child, then the child of each
    // listed variant (words split at commas and blanks). Later texts replace earlier ones.
    // False without a resource or without that "group" child. The store keeps its own
    // copies: the caller may release the resource afterwards.
    bool LoadTexts(cXmlResource* resource, std::string_view variants);

    // The text every missing lookup returns; it lives until the process ends.
    static const WideString& EmptyText();

    // The whole store, to be put back later with ReplaceAll (tests keep theirs apart).
    const TextChapterMap& All() const { return m_chapters; }
    // Replaces every text at once: references to the old ones are no longer valid.
    void ReplaceAll(TextChapterMap chapters) { m_chapters = std::move(chapters); }

private:
    void LoadVariant(const XmlNode& variant);
    void LoadSection(const XmlNode& sectionElement, TextSection& section);

    TextChapterMap m_chapters;
};
