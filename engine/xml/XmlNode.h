// One tree node for XML elements and their attributes. Every node lives in the memory of
// one document (see XmlDocument): a node holds its child elements and its attributes, and
// names and values are the file's bytes (UTF-8) viewed in that same memory. Nodes are never
// freed one by one; the document frees all of them at once.
#pragma once

#include "xml/XmlArena.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <new>
#include <string_view>

class XmlNode
{
public:
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    // Nodes are made by their document and by AddChild/AddAttribute, and die with the document.
    static void* operator new(size_t) = delete;
    static void operator delete(void*) = delete;

    // Views stay valid as long as the document, also after the node is changed or detached.
    std::string_view GetName() const { return m_name; }
    std::string_view GetValue() const { return m_value; }
    // The text is copied into the document's memory.
    void SetName(std::string_view name);
    void SetValue(std::string_view value);

    XmlNode* GetParent() const { return m_parent; }
    XmlNode* GetNextSibling() const { return m_next; }
    XmlNode* GetPrevSibling() const { return m_prev; }
    XmlNode* GetFirstChild() const { return m_firstChild; }
    XmlNode* GetFirstAttribute() const { return m_firstAttribute; }

    // The first attribute of exactly that name, or null.
    XmlNode* FindAttribute(std::string_view name) const;
    // Element names separated by "\"; an empty path gives the first child.
    XmlNode* FindChild(std::string_view path) const;
    // Walks (creating where missing) every part but the last; the last part is always a new child.
    XmlNode* AddChild(std::string_view path);
    // A new empty-valued attribute after the existing ones (duplicates allowed).
    XmlNode* AddAttribute(std::string_view name);
    // Detaches the node from its old parent, then appends it as the last child, and returns
    // it. A node of another document is copied with its whole subtree into this one (the
    // copy is returned and the original is only detached), so no node ever refers to the
    // memory of a document other than its own. A node that is this one or one of its
    // ancestors is refused (it would make a cycle) and null is returned.
    XmlNode* AppendChild(XmlNode* node);
    // Unlinks the node from its parent's child or attribute list; it stays usable as a
    // loose node of its document.
    void Detach();
    // Unlinks all children, then all attributes; name and value stay.
    void Clear();
    // Exchanges children, attributes, name and value; parent and sibling links stay. Only
    // nodes of the same document are exchanged: otherwise nothing changes and false is returned.
    bool Swap(XmlNode& other);

    uint32_t GetAttributeCount() const;
    uint32_t GetChildCount() const;

private:
    friend class XmlDocument;
    friend class XmlParser;

    XmlNode(cXmlArena* arena, std::string_view name) : m_arena(arena), m_name(name) {}
    // A loose node in the arena; the name must already live there (or be static).
    static XmlNode* Create(cXmlArena* arena, std::string_view storedName);
    // Fresh nodes appended without copying the name; the parser's names already live in the arena.
    XmlNode* AppendNewChild(std::string_view storedName);
    XmlNode* AppendNewAttribute(std::string_view storedName);
    void AppendToList(XmlNode*& first, XmlNode*& last, XmlNode* node);
    // This node with its attributes and its whole subtree, copied into the arena.
    XmlNode* CopyTree(cXmlArena* arena) const;

    cXmlArena* m_arena;
    std::string_view m_name;
    std::string_view m_value;
    XmlNode* m_parent = nullptr;
    XmlNode* m_next = nullptr;
    XmlNode* m_prev = nullptr;
    XmlNode* m_firstChild = nullptr;
    XmlNode* m_firstAttribute = nullptr;
    // Tails of both lists, so that appending does not walk them.
    XmlNode* m_lastChild = nullptr;
    XmlNode* m_lastAttribute = nullptr;
};

// Inline: the parser makes one node per element and per attribute.
inline XmlNode* XmlNode::Create(cXmlArena* arena, std::string_view storedName)
{
    return ::new (arena->Allocate(sizeof(XmlNode))) XmlNode(arena, storedName);
}

inline void XmlNode::AppendToList(XmlNode*& first, XmlNode*& last, XmlNode* node)
{
    node->m_parent = this;
    node->m_next = nullptr;
    node->m_prev = last;
    if (last)
        last->m_next = node;
    else
        first = node;
    last = node;
}

inline XmlNode* XmlNode::AppendNewChild(std::string_view storedName)
{
    XmlNode* child = Create(m_arena, storedName);
    AppendToList(m_firstChild, m_lastChild, child);
    return child;
}

inline XmlNode* XmlNode::AppendNewAttribute(std::string_view storedName)
{
    XmlNode* attribute = Create(m_arena, storedName);
    AppendToList(m_firstAttribute, m_lastAttribute, attribute);
    return attribute;
}

// The value of the named attribute, or the default when the node has no such attribute
// (an attribute present but empty gives the empty text). A null node gives the default.
std::string GetXmlAttribute(const XmlNode* node, std::string_view name, std::string_view defaultText = {});
