#include "xml/XmlDocument.h"

#include "io/MemoryStream.h"
#include "xml/XmlParser.h"
#include "xml/XmlWriter.h"

#include <vector>

namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace

XmlDocument::XmlDocument() : m_root("default") {}

XmlDocument::XmlDocument(std::string_view rootName) : m_root(rootName) {}

XmlDocument::XmlDocument(cStream& stream)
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
    std::vector<char> bytes(stream.Remaining());
    size_t filled = 0;
    while (filled < bytes.size()) {
        const uint32_t read = stream.Read(bytes.data() + filled, static_cast<uint32_t>(bytes.size() - filled));
        if (read == 0)
            break;
        filled += read;
    }
    return Parse(bytes.data(), filled);
}

bool XmlDocument::Parse(const void* data, size_t size)
{
    m_root.Clear();
    XmlNode top;
    XmlParser parser(data, size);
    if (!parser.Parse(top))
        return false;
    m_root.Swap(top);
    return true;
}

bool XmlDocument::Save(cStream& stream) const
{
    std::string text(kDeclaration);
    AppendXmlNode(text, m_root);
    const bool emptied = stream.SetSize(0);
    stream.Seek(0, STREAM_SEEK_BEGIN);
    return WriteXmlBytes(stream, text) && emptied;
}
