// An XML document: one root element that owns the whole tree.
#pragma once

#include "xml/XmlNode.h"

#include <cstddef>
#include <string_view>

class cStream;

class XmlDocument
{
public:
    // Root named "default".
    XmlDocument();
    explicit XmlDocument(std::string_view rootName);
    // Parses the whole stream from its start; a failure leaves an unnamed root without children.
    explicit XmlDocument(cStream& stream);
    virtual ~XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses from the stream's position to its end, read in one go. On success the root
    // becomes the top element; on failure the root is left cleared with its name.
    bool Parse(cStream& stream);
    bool Parse(const void* data, size_t size);
    // Rewrites the stream from its start: the declaration line, then the root. The stream is
    // cut to size 0 first, since files are opened for writing without truncation.
    bool Save(cStream& stream) const;

    XmlNode& GetRoot() { return m_root; }
    const XmlNode& GetRoot() const { return m_root; }

private:
    XmlNode m_root;
};
