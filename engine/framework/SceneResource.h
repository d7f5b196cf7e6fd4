// A compiled scene description: the "scene_resource" type. Described resources are compiled
// from their XML element; pack entries and files hold the stored form (SceneFormat.h).
#pragma once

#include "framework/SceneData.h"
#include "framework/SceneRecord.h"
#include "resource/Resource.h"
#include "resource/ResourceHandle.h"

#include <memory>
#include <string>
#include <string_view>

class cSceneResource : public cResource
{
public:
    using cResource::cResource;
    static cResourceRegistry& TypeRegistry();
    // Enters the type with the resource manager (the scene manager does at its start).
    static void RegisterType();

    // Reads the stored form from the source. A source that cannot be read or a description
    // that is refused is logged, keeps the data held before, and gives false.
    bool Load() override;
    // Drops the data when there is a pack entry or a file to load it from again.
    bool Unload() override;
    cResourceRegistry& Registry() override { return TypeRegistry(); }
    // The stored form of the data; without data the source's bytes as they stand.
    bool WriteData(cStream& output) override;
    // Compiles the element; a refused description is logged and keeps the data held before.
    // While a description file scope keeps the element's file, its data is compiled once.
    void LoadFromXml(XmlNode* element) override;
    const char* TypeName() const override { return "scene_resource"; }

    // Null, with the problem logged, when the stream holds no sound description.
    static std::unique_ptr<cSceneData> ReadData(cStream& stream, const std::string& name);

    // Null while there is no data.
    const cSceneData* Data() const { return m_data.get(); }
    // None while there is no data.
    cSceneRecord Root() const;
    // The record at a path of names separated by "/". From the root (no record given) the
    // first name must be the description's own; within a record each name picks the first
    // child of that name. None when a name does not match.
    cSceneRecord FindRecord(std::string_view path, cSceneRecord within = {}) const;

private:
    // A pack entry or a file to read the data from again; none when compiled from memory.
    bool HasSource() const;
    // Shared with the description file scope that may keep it for the next load.
    std::shared_ptr<const cSceneData> m_data;
};

// The description held by a "scene_resource" handle.
using cSceneResourceHandle = cResourceHandleOf<cSceneResource>;
