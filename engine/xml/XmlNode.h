// One tree node for XML elements and their attributes. A node owns its child
// elements and its attributes; names and values are the file's bytes (UTF-8).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class XmlNode
{
public:
    explicit XmlNode(std::string_view name = {});
    virtual ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name.assign(name); }
    const std::string& GetValue() const { return m_value; }
    void SetValue(std::string_view value) { m_value.assign(value); }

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
    // Takes ownership: detaches the node from its old parent, then appends it as the last child.
    // A node that is this one or one of its ancestors is refused (it would make a cycle).
    void AppendChild(XmlNode* node);
    // Destroys all children, then all attributes; name and value stay.
    void Clear();
    // Exchanges children, attributes, name and value; parent and sibling links stay.
    void Swap(XmlNode& other);

    uint32_t GetAttributeCount() const;
    uint32_t GetChildCount() const;

private:
    // The parser links elements in directly: it knows they are fresh and cannot form a cycle.
    friend class XmlParser;

    void Detach();
    void AppendToList(XmlNode*& first, XmlNode*& last, XmlNode* node);
    static void DestroyList(XmlNode* first);

    std::string m_name;
    std::string m_value;
    XmlNode* m_parent = nullptr;
    XmlNode* m_next = nullptr;
    XmlNode* m_prev = nullptr;
    XmlNode* m_firstChild = nullptr;
    XmlNode* m_firstAttribute = nullptr;
    // Tails of both lists, so that appending does not walk them.
    XmlNode* m_lastChild = nullptr;
    XmlNode* m_lastAttribute = nullptr;
};

// The value of the named attribute, or the default when the node has no such attribute
// (an attribute present but empty gives the empty text). A null node gives the default.
std::string GetXmlAttribute(const XmlNode* node, std::string_view name, std::string_view defaultText = {});
