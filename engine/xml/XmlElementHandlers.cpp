/*
 * Keeps one delegate per element name and walks a sibling list, invoking the delegate found under
 * each node's name.
 */
#include "xml/XmlElementHandlers.h"

#include "xml/XmlDocument.h"
#include "xml/XmlNode.h"

void XmlElementHandlers::SetXmlElementHandler(std::string_view elementName, const cDelegateRef& handler)
{
    auto found = m_handlers.find(elementName);
    if (found == m_handlers.end())
        found = m_handlers.emplace(std::string(elementName), cDelegateRef()).first;
    found->second = handler;
}

void XmlElementHandlers::DispatchXmlElements(XmlNode* node) const
{
    // The next link is read after the handler returns, so a handler that detaches its own node
    // ends the walk there.
    for (; node; node = node->GetNextSibling()) {
        const auto found = m_handlers.find(node->GetName());
        if (found != m_handlers.end())
            InvokeDelegate(found->second, reinterpret_cast<DelegateWord>(node));
    }
}

void XmlElementHandlers::DispatchXmlChildren(const XmlDocument& document) const
{
    DispatchXmlElements(document.GetRoot().GetFirstChild());
}
