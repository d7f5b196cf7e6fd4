// The building catalogue: any text as "building_config", then every type it names (and every
// research, as a type name) is marked available and created headless, filled from a small
// buildings scene whose records have the children the catalogue looks for.
#include "FuzzSupport.h"
#include "support/SceneFixtures.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "resource/XmlResource.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kFuzzCatalogueScenes[] = {
    R"(<resource type="scene_resource" name="buildings">
         <object name="hq"><object name="pb"/></object>
         <object name="ground_1"><object name="buy"/><object name="pb"/></object>
       </resource>)",
    R"(<resource type="scene_resource" name="building_bars"><object name="bar"/></resource>)",
    R"(<resource type="scene_resource" name="sale_sfx"><object name="coins"/></resource>)",
    R"(<resource type="scene_resource" name="buy_house_sfx"><object name="door"/></resource>)",
};

// What every input meets: a scene manager without a device, the scenes, and the resource
// "building_config" read from a file each input rewrites.
struct sCatalogueWorld
{
    sCatalogueWorld()
    {
        new cSceneManager(sSceneSetup{false});
        for (const char* xml : kFuzzCatalogueScenes) {
            scenes.push_back(CompileSceneXml(xml));
            scenes.back()->Register();
        }
        catalogue.Register();
    }

    // The fuzz run's own data folder, removed at exit.
    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/building_config.xml";
    cXmlResource catalogue{"building_config", cResourceSource(cCountedRef<cStream>(), path, "", false)};
    std::vector<std::unique_ptr<cSceneResource>> scenes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static sCatalogueWorld* const world = new sCatalogueWorld();
    if (!WriteFuzzFile(world->path, data, size))
        return 0;
    auto* catalogue = new cBuildingCatalogue();
    // A reload reads the same text over what is there.
    catalogue->Load();
    std::vector<std::string> names;
    for (const auto& [name, config] : catalogue->Configs())
        names.push_back(name);
    for (const auto& [name, research] : catalogue->Researches())
        names.push_back(name);
    cGameObject* parent = cSceneManager::Instance()->GetRoot();
    for (const std::string& name : names) {
        catalogue->MarkAvailable(name);
        if (!catalogue->IsAvailable(name) || catalogue->GetUpgradeLevel(name.substr(0, name.find('#'))) != 3)
            __builtin_trap();
        delete catalogue->CreateBuilding(name, parent);
    }
    DestroySingleton(catalogue);
    return 0;
}
