/*
 * Keeps elements and attributes as doubly linked sibling lists under a parent, with names and
 * values stored in the document's arena. Paths are resolved one part at a time by searching a
 * child list for the first match. Changes to the tree only relink nodes, so parent, sibling and
 * list-end pointers must be updated together. A node coming from another arena is detached there
 * and rebuilt here by CopyTree before it is linked in.
 */
#include "xml/XmlNode.h"

#include "xml/XmlArena.h"

#include <type_traits>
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

// No count is stored, so each call costs a walk over the whole list.
uint32_t CountList(const XmlNode* first)
{
    uint32_t count = 0;
    for (const XmlNode* node = first; node; node = node->GetNextSibling())
        ++count;
    return count;
}

} // namespace

void XmlNode::SetName(std::string_view name)
{
    m_name = m_arena->Store(name);
}

void XmlNode::SetValue(std::string_view value)
{
    m_value = m_arena->Store(value);
}

void XmlNode::Clear()
{
    // The nodes' memory goes with the document; unlinking the direct members is enough to
    // leave them as consistent loose nodes.
    for (XmlNode** list : {&m_firstChild, &m_firstAttribute}) {
        XmlNode* node = std::exchange(*list, nullptr);
        while (node) {
            // Read before the links are cleared, or the rest of the list would be lost. Deeper
            // descendants keep their links to the loosened nodes.
            XmlNode* next = node->m_next;
            node->m_parent = node->m_next = node->m_prev = nullptr;
            node = next;
        }
    }
    // A stale tail would make the next append link itself behind a node that is no longer in the
    // list.
    m_lastChild = m_lastAttribute = nullptr;
}

void XmlNode::Detach()
{
    if (!m_parent)
        return;
    // The node sits in its parent's child list or attribute list; the list ends tell which.
    const bool isAttribute = m_parent->m_firstAttribute == this || m_parent->m_lastAttribute == this;
    // An attribute in the middle of its list matches neither end and is taken for a child here.
    // That does no harm: it has both neighbours, so neither first nor last is written below.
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
        // Only the first match of each part is followed: for "a\b", a second "a" is not tried when
        // the first has no "b". Without a separator, substr gives the whole rest.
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
        // A trailing separator is ignored, so "a\b\" means "a\b". Adding "a\b" twice gives one "a"
        // with two "b" children.
        if (separator == std::string_view::npos || separator + 1 == path.size()) {
            return node->AppendNewChild(m_arena->Store(part));
        }
        XmlNode* next = FindByName(node->m_firstChild, part);
        if (!next)
            next = node->AppendNewChild(m_arena->Store(part));
        node = next;
        path.remove_prefix(separator + 1);
    }
}

XmlNode* XmlNode::AddAttribute(std::string_view name)
{
    return AppendNewAttribute(m_arena->Store(name));
}

XmlNode* XmlNode::AppendChild(XmlNode* node)
{
    if (!node)
        return nullptr;
    // Checked before anything is unlinked, so a refused node keeps its old place.
    for (const XmlNode* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == node)
            return nullptr;
    }
    // Also covers a node that is already a child here: it moves to the end of the list.
    node->Detach();
    if (node->m_arena != m_arena)
        node = node->CopyTree(m_arena);
    AppendToList(m_firstChild, m_lastChild, node);
    return node;
}

XmlNode* XmlNode::CopyTree(cXmlArena* arena) const
{
    // Copies one element with its name, value and attributes; its children are left to the walk
    // below.
    const auto copyHead = [arena](const XmlNode& source) {
        XmlNode* copy = Create(arena, arena->Store(source.m_name));
        copy->m_value = arena->Store(source.m_value);
        for (const XmlNode* attribute = source.m_firstAttribute; attribute; attribute = attribute->m_next)
            copy->AppendNewAttribute(arena->Store(attribute->m_name))->m_value = arena->Store(attribute->m_value);
        return copy;
    };
    // Source and copy are walked in step through the links, so any depth is copied
    // without recursion.
    XmlNode* const root = copyHead(*this);
    const XmlNode* source = this;
    XmlNode* target = root;
    for (;;) {
        // Going down, target stays as it is: it is already the copy of the new source's parent.
        if (source->m_firstChild) {
            source = source->m_firstChild;
        } else {
            // Both sides climb the same number of steps and so stay paired. With children a
            // (holding b) and c, after b the walk climbs to a, moves on to c, and target becomes
            // the root's copy, where c is appended.
            while (source != this && !source->m_next) {
                source = source->m_parent;
                target = target->m_parent;
            }
            // Ends the walk before this node's own siblings, which are not part of the subtree; a
            // node without children returns here at once.
            if (source == this)
                return root;
            source = source->m_next;
            target = target->m_parent;
        }
        XmlNode* copy = copyHead(*source);
        target->AppendToList(target->m_firstChild, target->m_lastChild, copy);
        target = copy;
    }
}

bool XmlNode::Swap(XmlNode& other)
{
    // Across arenas the exchanged views and links would point into the other document's memory.
    if (other.m_arena != m_arena)
        return false;
    std::swap(m_name, other.m_name);
    std::swap(m_value, other.m_value);
    std::swap(m_firstChild, other.m_firstChild);
    std::swap(m_lastChild, other.m_lastChild);
    std::swap(m_firstAttribute, other.m_firstAttribute);
    std::swap(m_lastAttribute, other.m_lastAttribute);
    // The lists changed owner but their nodes still name the old one as parent, which Detach and
    // GetParent rely on.
    for (XmlNode* owner : {this, &other}) {
        for (XmlNode* node = owner->m_firstChild; node; node = node->m_next)
            node->m_parent = owner;
        for (XmlNode* node = owner->m_firstAttribute; node; node = node->m_next)
            node->m_parent = owner;
    }
    return true;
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
    return std::string(attribute ? attribute->GetValue() : defaultText);
}

static_assert(std::is_trivially_destructible_v<XmlNode>, "nodes are freed with their arena, never one by one");
