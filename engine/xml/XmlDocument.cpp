#include "xml/XmlDocument.h"

#include "io/MemoryStream.h"
#include "xml/XmlParser.h"
#include "xml/XmlWriter.h"

#include <memory>
#include <utility>

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

// The default root name is static text: a document that is parsed right away needs no memory for it.
XmlDocument::XmlDocument() : m_arena(std::make_unique<cXmlArena>()), m_root(m_arena.get(), "default") {}

XmlDocument::XmlDocument(std::string_view rootName)
    : m_arena(std::make_unique<cXmlArena>()), m_root(m_arena.get(), m_arena->Store(rootName))
{
}

XmlDocument::XmlDocument(cStream& stream) : m_arena(std::make_unique<cXmlArena>()), m_root(m_arena.get(), {})
{
    stream.Seek(0, STREAM_SEEK_BEGIN);
    Parse(stream);
}

bool XmlDocument::Parse(cStream& stream)
{
    // The parser works on memory: a memory stream is parsed in place, any other is read once.
    if (auto* memory = dynamic_cast<cMemoryStream*>(&stream)) {
        const uint32_t position = memory->Position();
        const uint32_t size = memory->Size();
        memory->Seek(0, STREAM_SEEK_END);
        return Parse(memory->Data() ? memory->Data() + position : nullptr, size - position);
    }
    // Read straight into the memory the tree will keep, where it is parsed in place.
    auto arena = std::make_unique<cXmlArena>();
    const uint32_t size = stream.Remaining();
    char* text = arena->AllocateText(size_t(size) + 1);
    size_t filled = 0;
    while (filled < size) {
        const uint32_t read = stream.Read(text + filled, static_cast<uint32_t>(size - filled));
        if (read == 0)
            break;
        filled += read;
    }
    XmlParser parser = XmlParser::InPlace(text, filled);
    return ParseWith(std::move(arena), parser);
}

bool XmlDocument::Parse(const void* data, size_t size)
{
    XmlParser parser(data, size);
    return ParseWith(std::make_unique<cXmlArena>(), parser);
}

bool XmlDocument::ParseWith(std::unique_ptr<cXmlArena> arena, XmlParser& parser)
{
    // The new tree is built in fresh memory; the old memory ends with success, and on failure
    // the fresh memory with the partial tree ends instead, so repeated failures cost nothing.
    const std::string_view oldName = m_root.m_name;
    const std::string_view oldValue = m_root.m_value;
    m_root.Clear();
    m_root.m_arena = arena.get();
    m_root.m_name = {};
    m_root.m_value = {};
    const bool parsed = parser.Parse(m_root);
    m_parseError = parser.GetError();
    m_cutShort = parsed && parser.EndedWithElementsOpen();
    if (!parsed) {
        m_root.Clear();
        m_root.m_arena = m_arena.get();
        m_root.m_name = oldName;
        m_root.m_value = oldValue;
        return false;
    }
    m_arena = std::move(arena);
    return true;
}

void XmlDocument::Clear()
{
    auto arena = std::make_unique<cXmlArena>();
    m_root.Clear();
    m_root.m_arena = arena.get();
    m_root.m_name = arena->Store(m_root.m_name);
    m_root.m_value = arena->Store(m_root.m_value);
    m_arena = std::move(arena);
}

XmlNode* XmlDocument::CreateNode(std::string_view name)
{
    return XmlNode::Create(m_arena.get(), m_arena->Store(name));
}

bool XmlDocument::Save(cStream& stream) const
{
    std::string text(kDeclaration);
    if (!AppendXmlNode(text, m_root))
        return false;
    const bool emptied = stream.SetSize(0);
    stream.Seek(0, STREAM_SEEK_BEGIN);
    return WriteXmlBytes(stream, text) && emptied;
}
