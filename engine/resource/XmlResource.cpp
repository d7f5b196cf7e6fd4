/*
 * Loads an XML tree in one of two forms, chosen by the source: with a path the bytes are parsed as
 * text, without one they are read as the binary node form. Damage does not make Load fail; it sets
 * m_damaged and is logged.
 */
#include "resource/XmlResource.h"

#include "core/Logger.h"
#include "io/MemoryStream.h"
#include "resource/ResourceRegistry.h"
#include "resource/XmlBinaryForm.h"

cResourceRegistry& cXmlResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

bool cXmlResource::Load()
{
    cMemoryStream bytes;
    if (!Source().ReadInto(bytes))
        return false;
    // A parse failure is not reported: the resource then holds an empty tree. Either form
    // replaces what an earlier load read.
    if (!Source().Path().empty()) {
        const bool parsed = m_document.Parse(bytes);
        // Text that ends early still parses, so the cut is asked for separately and the partial
        // tree is kept.
        m_damaged = !parsed || m_document.WasCutShort();
        if (!parsed)
            LOG_ERROR("bad xml in resource %s: %s", Name().c_str(), m_document.GetParseError().c_str());
        else if (m_damaged)
            LOG_WARNING("The xml file %s (resource %s) ends with elements left open: it is read as far as it goes",
                        Source().Path().c_str(), Name().c_str());
        return true;
    }
    m_document.Clear();
    std::string problem;
    // A tree that reads well but leaves bytes over is also damaged, since its counts do not
    // account for the whole entry.
    if (ReadXmlBinaryForm(bytes, m_document.GetRoot(), problem) && !bytes.IsEnd())
        problem = "bytes after the tree";
    m_damaged = !problem.empty();
    if (m_damaged) {
        // Unlike cut text, a damaged binary tree is dropped whole, including the nodes read before
        // the problem.
        m_document.Clear();
        LOG_ERROR("damaged binary xml in resource %s: %s", Name().c_str(), problem.c_str());
    }
    return true;
}

bool cXmlResource::Unload()
{
    m_document.Clear();
    return true;
}

bool cXmlResource::WriteData(cStream& output)
{
    WriteXmlBinaryForm(output, m_document.GetRoot());
    return true;
}
