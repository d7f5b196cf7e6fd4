/*
 * Fills a chapter map either from a description element or from the binary form in the resource's
 * bytes, and writes it out in the binary form. Load leaves a map that already holds chapters
 * alone, so texts from LoadFromXml take precedence over the source until Unload empties the map. A
 * Load after that reads the source.
 */
#include "text/TextResource.h"

#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "resource/ResourceRegistry.h"
#include "text/PhraseText.h"
#include "text/TextBinary.h"
#include "xml/XmlNode.h"

namespace {

// The child elements of the node with that name, in order.
template <class Visit>
void ForEachChild(const XmlNode& node, std::string_view name, Visit visit)
{
    for (const XmlNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child->GetName() == name)
            visit(*child);
    }
}

} // namespace

cTextResource::~cTextResource()
{
    m_chapters.clear();
}

cResourceRegistry& cTextResource::TypeRegistry()
{
    // Built on the first call, so it can be used during static initialisation whatever the order.
    static cResourceRegistry registry;
    return registry;
}

bool cTextResource::Load()
{
    // An empty result is not remembered: a resource that ended up without chapters reads its
    // source again on the next call.
    if (!m_chapters.empty())
        return true;
    cMemoryStream bytes;
    // No bytes (no source, a missing file) is no text, not damage.
    if (!Source().ReadInto(bytes) || bytes.Size() == 0)
        return true;
    if (!ReadTextChapters(bytes, m_chapters))
        LOG_WARNING("text resource %s: damaged text data, kept %u chapters read before it", Name().c_str(),
                    static_cast<unsigned>(m_chapters.size()));
    return true;
}

bool cTextResource::Unload()
{
    m_chapters.clear();
    return true;
}

bool cTextResource::WriteData(cStream& output)
{
    return WriteTextChapters(output, m_chapters);
}

void cTextResource::LoadFromXml(XmlNode* element)
{
    if (!element)
        return;
    ForEachChild(*element, "chapter", [this](const XmlNode& chapterElement) {
        // Indexing merges elements that share a name: a second chapter "a" adds to the first, and
        // a repeated phrase name in the same section takes the later text.
        TextChapter& chapter = m_chapters[GetXmlAttribute(&chapterElement, "name", "default")];
        ForEachChild(chapterElement, "section", [&chapter](const XmlNode& sectionElement) {
            TextSection& section = chapter[GetXmlAttribute(&sectionElement, "name", "default")];
            ForEachChild(sectionElement, "phrase", [&section](const XmlNode& phrase) {
                // Line breaks are expanded while the text is still narrow, before the conversion
                // to UTF-16.
                const std::string text = ExpandLineBreaks(GetXmlAttribute(&phrase, "text", "def"));
                section[GetXmlAttribute(&phrase, "name", "def")] = Utf8ToWide(text);
            });
        });
    });
}
