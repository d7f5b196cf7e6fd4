#include "xml/XmlNode.h"

#include "xml/XmlNodePool.h"

#include <utility>

namespace {

constexpr char kPathSeparator = '\\';

XmlNode* FindByName(XmlNode* first, std::string_view name)
{
    for (XmlNode* node = first; node; node = node->GetNextSibling()) {
        if (node->GetName() == name)
            return node;
    }
    return nullptr;
}

uint32_t CountList(const XmlNode* first)
{
    uint32_t count = 0;
    for (const XmlNode* node = first; node; node = node->GetNextSibling())
        ++count;
    return count;
}

} // namespace

void* XmlNode::operator new(size_t size)
{
    return cXmlNodePool::Allocate(size);
}

void XmlNode::operator delete(void* block, size_t size)
{
    cXmlNodePool::Free(block, size);
}

XmlNode::XmlNode(std::string_view name) : m_name(name) {}

XmlNode::~XmlNode()
{
    if (m_firstChild || m_firstAttribute)
        Clear();
    if (m_parent)
        Detach();
}

void XmlNode::DestroyList(XmlNode* first)
{
    // A stack threaded through the sibling links: each node's own lists are spliced on
    // before it is deleted, so trees of any depth are freed without recursion.
    XmlNode* pending = first;
    while (pending) {
        XmlNode* node = pending;
        pending = node->m_next;
        if (node->m_firstAttribute) {
            node->m_lastAttribute->m_next = pending;
            pending = node->m_firstAttribute;
        }
        if (node->m_firstChild) {
            node->m_lastChild->m_next = pending;
            pending = node->m_firstChild;
        }
        node->m_firstChild = node->m_lastChild = nullptr;
        node->m_firstAttribute = node->m_lastAttribute = nullptr;
        node->m_parent = node->m_next = node->m_prev = nullptr;
        delete node;
    }
}

void XmlNode::Clear()
{
    XmlNode* children = std::exchange(m_firstChild, nullptr);
    m_lastChild = nullptr;
    DestroyList(children);
    XmlNode* attributes = std::exchange(m_firstAttribute, nullptr);
    m_lastAttribute = nullptr;
    DestroyList(attributes);
}

void XmlNode::Detach()
{
    if (!m_parent)
        return;
    // The node sits in its parent's child list or attribute list; the list ends tell which.
    const bool isAttribute = m_parent->m_firstAttribute == this || m_parent->m_lastAttribute == this;
    XmlNode*& first = isAttribute ? m_parent->m_firstAttribute : m_parent->m_firstChild;
    XmlNode*& last = isAttribute ? m_parent->m_lastAttribute : m_parent->m_lastChild;
    if (m_prev)
        m_prev->m_next = m_next;
    else
        first = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
    else
        last = m_prev;
    m_parent = m_next = m_prev = nullptr;
}

void XmlNode::AppendToList(XmlNode*& first, XmlNode*& last, XmlNode* node)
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

XmlNode* XmlNode::FindAttribute(std::string_view name) const
{
    return FindByName(m_firstAttribute, name);
}

XmlNode* XmlNode::FindChild(std::string_view path) const
{
    if (path.empty())
        return m_firstChild;
    const XmlNode* node = this;
    for (;;) {
        const size_t separator = path.find(kPathSeparator);
        XmlNode* match = FindByName(node->m_firstChild, path.substr(0, separator));
        if (!match || separator == std::string_view::npos || separator + 1 == path.size())
            return match;
        node = match;
        path.remove_prefix(separator + 1);
    }
}

XmlNode* XmlNode::AddChild(std::string_view path)
{
    XmlNode* node = this;
    for (;;) {
        const size_t separator = path.find(kPathSeparator);
        const std::string_view part = path.substr(0, separator);
        if (separator == std::string_view::npos || separator + 1 == path.size()) {
            auto* child = new XmlNode(part);
            node->AppendToList(node->m_firstChild, node->m_lastChild, child);
            return child;
        }
        XmlNode* next = FindByName(node->m_firstChild, part);
        if (!next) {
            next = new XmlNode(part);
            node->AppendToList(node->m_firstChild, node->m_lastChild, next);
        }
        node = next;
        path.remove_prefix(separator + 1);
    }
}

XmlNode* XmlNode::AddAttribute(std::string_view name)
{
    auto* attribute = new XmlNode(name);
    AppendToList(m_firstAttribute, m_lastAttribute, attribute);
    return attribute;
}

void XmlNode::AppendChild(XmlNode* node)
{
    for (const XmlNode* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == node)
            return;
    }
    node->Detach();
    AppendToList(m_firstChild, m_lastChild, node);
}

void XmlNode::Swap(XmlNode& other)
{
    std::swap(m_name, other.m_name);
    std::swap(m_value, other.m_value);
    std::swap(m_firstChild, other.m_firstChild);
    std::swap(m_lastChild, other.m_lastChild);
    std::swap(m_firstAttribute, other.m_firstAttribute);
    std::swap(m_lastAttribute, other.m_lastAttribute);
    for (XmlNode* owner : {this, &other}) {
        for (XmlNode* node = owner->m_firstChild; node; node = node->m_next)
            node->m_parent = owner;
        for (XmlNode* node = owner->m_firstAttribute; node; node = node->m_next)
            node->m_parent = owner;
    }
}

uint32_t XmlNode::GetAttributeCount() const
{
    return CountList(m_firstAttribute);
}

uint32_t XmlNode::GetChildCount() const
{
    return CountList(m_firstChild);
}

std::string GetXmlAttribute(const XmlNode* node, std::string_view name, std::string_view defaultText)
{
    const XmlNode* attribute = node ? node->FindAttribute(name) : nullptr;
    return std::string(attribute ? std::string_view(attribute->GetValue()) : defaultText);
}
