// XML texts registered as resources of the given names for one test, unregistered
// when it ends.
#pragma once

#include "support/TempFolder.h"

#include "io/Stream.h"
#include "resource/XmlResource.h"

#include <memory>
#include <string>
#include <vector>

class cRegisteredXml
{
public:
    cRegisteredXml() = default;
    cRegisteredXml(const cRegisteredXml&) = delete;
    cRegisteredXml& operator=(const cRegisteredXml&) = delete;
    ~cRegisteredXml()
    {
        for (auto& xml : m_xml)
            xml->Unregister();
    }

    void Add(const std::string& name, const std::string& text)
    {
        m_xml.push_back(std::make_unique<cXmlResource>(
            name, cResourceSource(cCountedRef<cStream>(), m_folder.WriteFile(name + ".xml", text), "", false)));
        m_xml.back()->Register();
    }

private:
    cTempFolder m_folder;
    std::vector<std::unique_ptr<cXmlResource>> m_xml;
};
