// The resource type "gscene": one model (cGSceneData) while loaded, findable by
// name in the type's own registry.
#pragma once

#include "resource/Resource.h"
#include "resource/ResourceHandle.h"

#include <memory>
#include <string_view>

class cGSceneData;
struct sGScenePart;
struct sGSceneMotion;
struct sGSceneCollisionShape;

class cGSceneResource : public cResource
{
public:
    cGSceneResource(const std::string& name, const cResourceSource& source);
    ~cGSceneResource() override;
    static cResourceRegistry& TypeRegistry();

    // True always: a source that cannot be read or a refused file leaves the resource
    // without a model (logged); a good read replaces the previous model.
    bool Load() override;
    bool Unload() override;
    const char* TypeName() const override { return "gscene"; }
    cResourceRegistry& Registry() override { return TypeRegistry(); }
    // With the byte-swap flag ("-reorder") the model is written swapped.
    bool WriteData(cStream& output) override;

    // Null while unloaded or without a model.
    const cGSceneData* GetData() const { return m_data.get(); }
    // Null without a model or such a record.
    const sGScenePart* FindPart(std::string_view name) const;
    const sGSceneMotion* FindMotion(std::string_view name) const;
    const sGSceneCollisionShape* FindCollisionShape(std::string_view name) const;

private:
    std::unique_ptr<cGSceneData> m_data;
};

// The process-wide name-to-model map of "gscene" resources.
cResourceRegistry& GetGSceneRegistry();

using cGSceneHandle = cResourceHandleOf<cGSceneResource>;

class cResourceManager;
// Registers the type and maps the extension "gscene" to it.
void RegisterGSceneType(cResourceManager& resources);
