// Level descriptions: any text as the description of a headless 16 x 8 level, loaded twice
// (a second load adds to the first); then every listed building's cells must carry its
// place in the field's list, every building cell a listed building, and the pending events
// must be the timed ones.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "support/SceneFixtures.h"
#include "framework/ObjectFactory.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "resource/XmlResource.h"
#include "sim/BuildingCatalogue.h"
#include "sim/Level.h"
#include "sim/LevelEvent.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace fuzz_level_xml {

namespace {

// The level scene's "field": 16 x 8 cells of 10 units.
class cFuzzLevelField : public cGameObject
{
public:
    cFuzzLevelField(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        Transform().SetLocalBounds(cBoundingBox({0, 0, 0}, {160, 80, 0}));
    }
};

const char* const kFuzzLevelScenes[] = {
    R"(<resource type="scene_resource" name="fuzz_bay">
         <fuzz_level_field name="field" width="16" height="8"/></resource>)",
    R"(<resource type="scene_resource" name="buildings">
         <object name="hut"/><object name="villa"/><object name="pier"/></resource>)",
};

// The types the seeds name, and two cell types.
const char* const kFuzzLevelCatalogue = R"(<catalogue><building_config>
  <building name="hut" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="villa" size="2, 2" income="5" materials="0" worker="0" periodicity_buy_time="30"/>
  <building name="pier" pad_type="shore" size="1, 2" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config><cell_type_values>
  <cell_type_value cell_type="sand" value="10"/><cell_type_value cell_type="grass" value="5"/>
</cell_type_values></catalogue>)";

// What every input meets: a scene manager without a device, the scenes, the catalogue, the
// event kinds, and the resource "fuzz_level" read from a file each input rewrites.
struct sLevelXmlWorld
{
    sLevelXmlWorld()
    {
        auto* manager = new cSceneManager(sSceneSetup{false});
        manager->Factory().Register("fuzz_level_field", &CreateObjectOf<cFuzzLevelField>);
        for (const char* xml : kFuzzLevelScenes) {
            scenes.push_back(CompileSceneXml(xml));
            scenes.back()->Register();
        }
        const std::string cataloguePath = folder + "/building_config.xml";
        if (!WriteFuzzFile(cataloguePath, reinterpret_cast<const uint8_t*>(kFuzzLevelCatalogue),
                           std::char_traits<char>::length(kFuzzLevelCatalogue)))
            std::abort();
        catalogueText = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), cataloguePath, "", false));
        catalogueText->Register();
        cBuildingCatalogue::Instance();
        cLevelEventTypes::Instance()->AddStandardKinds();
        description.Register();
    }

    // The fuzz run's own data folder, removed at exit.
    const std::string folder = std::getenv("XDG_DATA_HOME");
    const std::string path = folder + "/fuzz_level.xml";
    cXmlResource description{"fuzz_level", cResourceSource(cCountedRef<cStream>(), path, "", false)};
    std::unique_ptr<cXmlResource> catalogueText;
    std::vector<std::unique_ptr<cSceneResource>> scenes;
};

void RequireFieldMatchesItsBuildings(cField& field)
{
    const std::vector<iFieldBuilding*>& buildings = field.Buildings();
    for (size_t i = 0; i < buildings.size(); ++i) {
        const CellRect inside = buildings[i]->Cells().ClampedTo(field.Width(), field.Height());
        for (int32_t row = inside.top; row < inside.bottom; ++row)
            for (int32_t column = inside.left; column < inside.right; ++column) {
                const FieldCell& cell = field.Cell(row * field.Width() + column);
                if (cell.kind != CellBuilding || cell.index != int32_t(i))
                    __builtin_trap();
            }
    }
    for (int32_t index = 0; index < int32_t(field.Cells().size()); ++index) {
        const FieldCell& cell = field.Cell(index);
        if (cell.kind == CellBuilding &&
            (cell.index < 0 || size_t(cell.index) >= buildings.size() ||
             !buildings[size_t(cell.index)]->Cells().Contains(index % field.Width(), index / field.Width())))
            __builtin_trap();
    }
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    static sLevelXmlWorld* const world = new sLevelXmlWorld();
    if (!WriteFuzzFile(world->path, data, size))
        return 0;
    auto level = std::make_unique<cLevel>("fuzz_bay");
    for (int load = 0; load < 2; ++load)
        level->LoadXml("fuzz_level");
    RequireFieldMatchesItsBuildings(level->GetField());
    if (level->PendingEvents() != level->TimedEvents())
        __builtin_trap();
    float last = -INFINITY;
    for (const cLevelEvent* event : level->TimedEvents()) {
        if (!(event->period >= last) || event->targets.empty() || event->repeat)
            __builtin_trap();
        last = event->period;
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_level_xml", &TestOneInput, nullptr);

}  // namespace fuzz_level_xml
