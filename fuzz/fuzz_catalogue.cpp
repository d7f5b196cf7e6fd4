// The building catalogue: any text as "building_config", then every type it names (and every
// research, as a type name) is marked available and created headless, filled from a small
// buildings scene whose records have the children the catalogue looks for. Then one
// building of every family class, made from the types as the text describes them (any
// income, people, capacity, costs and times), stands at one spot, so that every range
// reaches every building, and runs a few frames selected, broken and upgraded.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "framework/ObjectFactory.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "resource/XmlResource.h"
#include "sim/Building.h"
#include "sim/BuildingCatalogue.h"
#include "sim/FieldCell.h"
#include "sim/Hotel.h"
#include "sim/IncomeBuilding.h"
#include "support/PlainScreenServices.h"
#include "support/SceneFixtures.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace fuzz_catalogue {

namespace {

const char* const kFuzzCatalogueScenes[] = {
    R"(<resource type="scene_resource" name="buildings">
         <object name="hq"><object name="pb"/></object>
         <object name="ground_1"><object name="buy"/><object name="pb"/></object>
         <object name="hotel_button_0"><object name="parent"><object name="area"/></object></object>
         <object name="income_button_0"><object name="income"/>
           <object name="range_0"><fuzz_area name="a"/></object><object name="range_1"><fuzz_area name="a"/></object>
         </object>
         <object name="help_button_0"><object name="range"><fuzz_area name="a"/></object></object>
         <object name="help_button_2"><object name="range"><fuzz_area name="a"/></object></object>
       </resource>)",
    R"(<resource type="scene_resource" name="income_popup">
         <object name="back"><object name="name"/><object name="m"/><object name="upgrade_3"/></object>
       </resource>)",
    R"(<resource type="scene_resource" name="building_bars"><object name="bar"/></resource>)",
    R"(<resource type="scene_resource" name="sale_sfx"><object name="coins"/></resource>)",
    R"(<resource type="scene_resource" name="buy_house_sfx"><object name="door"/></resource>)",
};

// A box of a range, wide enough to reach every building at the spot.
class cFuzzArea : public cGameObject
{
public:
    cFuzzArea(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}
    void OnLoaded() override { Transform().SetLocalBounds(cBoundingBox({-100, -100, 0}, {100, 100, 0})); }
};

// What every input meets: a scene manager without a device, the scenes, and the resource
// "building_config" read from a file each input rewrites.
struct sCatalogueWorld
{
    sCatalogueWorld()
    {
        auto* manager = new cSceneManager(sSceneSetup{false});
        manager->Factory().Register("fuzz_area", &CreateObjectOf<cFuzzArea>);
        // Footprints of 10-unit cells.
        FieldCellBox = cBoundingBox({-5, -5, 0}, {5, 5, 0});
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

// The type names the catalogue's families are registered under.
std::vector<std::string> FamilyTypeNames()
{
    std::vector<std::string> names{"tourist_wait"};
    for (const auto& [prefix, count] : {std::pair{"hotel_button_", 4}, {"raiting_button_", 6}, {"income_button_", 6},
                                        {"help_button_", 3}})
        for (int number = 0; number < count; ++number)
            names.push_back(prefix + std::to_string(number));
    return names;
}

void RunFamilies(cBuildingCatalogue& catalogue, cGameObject& parent)
{
    cPlainScreenServices services(parent);
    const cScopedScreenServices installed(&services);
    std::vector<cBuilding*> buildings;
    for (const std::string& name : FamilyTypeNames())
        buildings.push_back(catalogue.CreateBuilding(name, &parent));
    for (cBuilding* building : buildings)
        if (auto* hotel = dynamic_cast<cHotel*>(building))
            hotel->SetTourists(hotel->FreePlaces());
    for (int frame = 0; frame < 4; ++frame) {
        for (cBuilding* building : buildings) {
            building->Select();
            building->OnSelected();
            building->UpdateMenu();
            building->FillInfoPage();
            building->GetFallOrder();
            building->GetPrice();
            building->GetMaterialsValue();
            if (auto* earning = dynamic_cast<cImprovableBuilding*>(building)) {
                earning->GetIncome();
                earning->GetCurrentIncome();
            }
            if (auto* upgradable = dynamic_cast<cUpgradableBuilding*>(building)) {
                if (frame == 1)
                    upgradable->Break();
                upgradable->SetUpgradeLevel(frame);
            }
            cBuilding::ClearSelection();
        }
        parent.Update(0.25f);
    }
    for (cBuilding* building : buildings)
        delete building;
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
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
    RunFamilies(*catalogue, *parent);
    DestroySingleton(catalogue);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_catalogue", &TestOneInput, nullptr);

}  // namespace fuzz_catalogue
