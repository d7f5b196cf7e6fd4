// The island map over any stored scene as "map": built, shown, refreshed for a fresh and a
// seasoned player, every location and route button clicked and the frames stepped until the
// map has gone; the real small scenes it loads beside it stay fixed.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "support/IslandMapScenes.h"
#include "support/SceneFixtures.h"
#include "framework/ObjectFactory.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "screens/IslandMap.h"
#include "screens/LevelButton.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace fuzz_map_layout {

namespace {

// The two route entries are priced at 70 and 5. route_1 also names the hut in building_0, and
// TestOneInput sets the hut's unlock flag before it clicks any route.
const char* const kCatalogue = R"(<catalogue><building_config/><researches>
  <research building="route_1" money_fast="70" building_0="hut"/><research building="route_2" money_fast="5"/>
  <research building="hut" money_fast="3"/></researches></catalogue>)";

// One world serves every input of the process: it is built on the first call and not deleted, so
// nothing an input changes in it is undone for the next.
struct sMapWorld
{
    sMapWorld()
    {
        manager = new cSceneManager(sSceneSetup{false});
        manager->Factory().Register("level_button", &CreateObjectOf<cLevelButton>);
        for (const char* xml : kIslandMapSideScenes) {
            scenes.push_back(CompileSceneXml(xml));
            scenes.back()->Register();
        }
        // The folder can be used here because members are initialised before the constructor's
        // body runs.
        const std::string path = folder + "/building_config.xml";
        if (!WriteFuzzFile(path, reinterpret_cast<const uint8_t*>(kCatalogue), std::char_traits<char>::length(kCatalogue)))
            std::abort();
        catalogueText = std::make_unique<cXmlResource>("building_config",
                                                       cResourceSource(cCountedRef<cStream>(), path, "", false));
        // The text must be registered under "building_config" before the first call of Instance()
        // below, which brings the catalogue into being.
        catalogueText->Register();
        cBuildingCatalogue::Instance();
    }

    // XDG_DATA_HOME must be set before the first input: a std::string cannot be made from a null
    // pointer.
    const std::string folder = std::getenv("XDG_DATA_HOME");
    cSceneManager* manager = nullptr;
    std::unique_ptr<cXmlResource> catalogueText;
    std::vector<std::unique_ptr<cSceneResource>> scenes;
};

// Each frame advances the scene by 0.25, so 4 frames pass 1.0 and 8 frames pass 2.0.
void Step(cSceneManager& manager, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        manager.Update(0.25f);
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    static sMapWorld* const world = new sMapWorld();
    cMemoryStream input;
    FillFuzzStream(input, data, size);
    // The counted reference takes a heap copy of the stream, so the resource holds its own bytes
    // and read position.
    cSceneResource scene("map", cResourceSource(cCountedRef<cStream>(new cMemoryStream(input)), "", "", false));
    scene.Register();

    cPlayerProgress progress;
    // A new record for each input is made current before the map is built, so the first refreshes
    // meet a player with nothing done.
    progress.MakeCurrent();
    auto* map = new cIslandMap(cIslandMap::kScene, world->manager->GetRoot());
    Step(*world->manager, 1);
    map->Show();
    Step(*world->manager, 4);
    progress.wealth = 100;
    progress.completedLocations["location1"] = {4, 10};
    progress.appliedBonuses = {"fake_final", "story"};
    progress.unlockFlags["hut"] = true;
    map->Refresh();
    // The second refresh runs with the bonuses taken away again, so the map must also cope with
    // going back from the state it has just shown.
    progress.appliedBonuses.clear();
    map->Refresh();
    // Both click loops walk a copy of the map's list, so a click that changes the list cannot
    // upset the iteration. The button for route_1 is looked up as buy_route_1, and a route without
    // one is skipped.
    for (cGameObject* route : std::vector<cGameObject*>(map->Routes()))
        if (cGameObject* button = map->FindChild("buy_" + route->GetName()))
            map->OnBuyRouteClick(button);
    for (cGameObject* location : std::vector<cGameObject*>(map->Locations())) {
        map->OnLocationClick(location);
        Step(*world->manager, 3);
    }
    Step(*world->manager, 8);
    // The map goes while its scene is still registered; the scene and the progress record are
    // locals and outlive it.
    delete map;
    scene.Unregister();
    return 0;
}

static const cFuzzTarget kTarget("fuzz_map_layout", &TestOneInput, nullptr);

}  // namespace fuzz_map_layout
