// An XML document: one root element and the memory of the whole tree. Every node and text
// of the document lives in that memory and is freed at once when the document ends (or
// parses anew); detached nodes and replaced texts keep their room until then, which suits
// documents that are built or parsed, read and dropped.
#pragma once

#include "xml/XmlArena.h"
#include "xml/XmlNode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class cStream;
class XmlParser;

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

    // Parses from the stream's position to its end, read in one go. Input without any
    // element is a failure. On success the root
    // becomes the top element; on failure the root is left cleared with its name. Either
    // way, nodes taken from the document before are gone.
    bool Parse(cStream& stream);
    bool Parse(const void* data, size_t size);
    // The message of the syntax error that failed the last parse, with its line; empty otherwise.
    const std::string& GetParseError() const { return m_parseError; }
    // The last parse succeeded on a text that ended with elements still open.
    bool WasCutShort() const { return m_cutShort; }
    // Rewrites the stream from its start: the declaration line, then the root. The stream is
    // cut to size 0 first, since files are opened for writing without truncation. A tree with
    // a nameless element or attribute is refused and the stream left as it was.
    bool Save(cStream& stream) const;

    // Drops the root's children and attributes together with the memory of the whole tree;
    // the root keeps its name and value.
    void Clear();

    XmlNode& GetRoot() { return m_root; }
    const XmlNode& GetRoot() const { return m_root; }
    // A node of this document that belongs to no tree yet (for AppendChild or Swap).
    XmlNode* CreateNode(std::string_view name);

private:
    // Parses into the root with the parser, the tree going into the fresh arena.
    bool ParseWith(std::unique_ptr<cXmlArena> arena, XmlParser& parser);

    std::unique_ptr<cXmlArena> m_arena;
    XmlNode m_root;
    std::string m_parseError;
    bool m_cutShort = false;
};
