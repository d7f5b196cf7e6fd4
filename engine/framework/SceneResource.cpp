/*
 * Loads a scene description from its stored form or compiles it from XML, and finds records in it
 * by path. Both ways build a fresh cSceneData, index it with the factory's types and only then put
 * it in m_data, so a refused description leaves the old data in place. Records handed out are
 * views into that data and do not keep it alive.
 */
#include "framework/SceneResource.h"

#include "core/Logger.h"
#include "framework/SceneBinaryForm.h"
#include "framework/SceneCompiler.h"
#include "framework/SceneManager.h"
#include "io/MemoryStream.h"
#include "resource/DescriptionFileScope.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceRegistry.h"

namespace {

// The derived tables, with the types of the scene manager's factory when there is one.
void IndexData(cSceneData& data)
{
    cSceneManager* manager = cSceneManager::Get();
    data.Index(manager ? &manager->Factory() : nullptr);
}

} // namespace

cResourceRegistry& cSceneResource::TypeRegistry()
{
    static cResourceRegistry registry;
    return registry;
}

void cSceneResource::RegisterType()
{
    cResourceManager::Instance()->RegisterType("scene_resource", &CreateResourceOf<cSceneResource>);
}

bool cSceneResource::Load()
{
    // Compiled from memory: there is nothing to read, and Unload kept the data.
    if (m_data && !HasSource())
        return true;
    cMemoryStream bytes;
    if (!Source().ReadInto(bytes)) {
        LOG_ERROR("scene %s: its source cannot be read", Name().c_str());
        return false;
    }
    std::unique_ptr<cSceneData> data = ReadData(bytes, Name());
    if (!data)
        return false;
    m_data = std::move(data);
    return true;
}

bool cSceneResource::HasSource() const
{
    return Source().Stream() || !Source().Path().empty();
}

bool cSceneResource::Unload()
{
    // Data compiled from memory has no source to come back from, so it stays, and a later Load
    // reports success without reading.
    if (HasSource())
        m_data.reset();
    return true;
}

bool cSceneResource::WriteData(cStream& output)
{
    if (!m_data)
        return cResource::WriteData(output);
    return WriteSceneBinaryForm(output, *m_data);
}

void cSceneResource::LoadFromXml(XmlNode* element)
{
    if (!element)
        return;
    // Data kept for this element was indexed before it was kept, so it is shared as it stands. The
    // cast is unchecked: only cSceneData may be kept under such an element.
    if (auto kept = cDescriptionFileScope::FindMade(element)) {
        m_data = std::static_pointer_cast<const cSceneData>(kept);
        return;
    }
    auto data = std::make_shared<cSceneData>();
    std::string problem;
    if (!CompileSceneDescription(*element, Name(), *data, problem)) {
        LOG_ERROR("scene %s refused: %s", Name().c_str(), problem.c_str());
        return;
    }
    IndexData(*data);
    m_data = std::move(data);
    cDescriptionFileScope::KeepMade(element, m_data);
}

std::unique_ptr<cSceneData> cSceneResource::ReadData(cStream& stream, const std::string& name)
{
    auto data = std::make_unique<cSceneData>();
    std::string problem;
    if (!ReadSceneBinaryForm(stream, *data, problem)) {
        LOG_ERROR("scene %s refused: %s", name.c_str(), problem.c_str());
        return nullptr;
    }
    IndexData(*data);
    return data;
}

cSceneRecord cSceneResource::Root() const
{
    return m_data ? cSceneRecord(m_data.get(), 0) : cSceneRecord();
}

cSceneRecord cSceneResource::FindRecord(std::string_view path, cSceneRecord within) const
{
    // Without a starting record the first name is checked against the root and cut off: for
    // "root/a/b" and a root named "root", the search goes on below it with "a/b".
    if (!within) {
        const cSceneRecord root = Root();
        const size_t slash = path.find('/');
        if (!root || path.substr(0, slash) != root.Name())
            return {};
        within = root;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // One name is consumed per pass, and the first child with that name is final. With two
    // children "a" of which just the second holds "b", "a/b" gives no record.
    for (;;) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        cSceneRecord match;
        for (uint32_t i = 0; i < within.ChildCount() && !match; ++i) {
            if (within.Child(i).Name() == head)
                match = within.Child(i);
        }
        if (!match || rest.empty())
            return match;
        within = match;
        path = rest;
    }
}
