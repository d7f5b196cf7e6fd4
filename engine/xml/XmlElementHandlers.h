// Hands XML elements to delegates registered by element name. A handler is invoked with
// the element's XmlNode pointer as its argument word.
#pragma once

#include "core/Delegate.h"

#include <map>
#include <string>
#include <string_view>

class XmlDocument;
class XmlNode;

class XmlElementHandlers
{
public:
    // Replaces the handler of the name; a null delegate leaves an entry that does nothing.
    void SetXmlElementHandler(std::string_view elementName, const cDelegateRef& handler);
    // The node and each following sibling, in order, go to the handler of their exact name;
    // elements without one are passed over.
    void DispatchXmlElements(XmlNode* node) const;
    void DispatchXmlChildren(const XmlDocument& document) const;

private:
    std::map<std::string, cDelegateRef, std::less<>> m_handlers;
};
