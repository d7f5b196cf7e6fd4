// The research lab over any compiled scene as "research_lab" (seeded with the real one):
// built, shown and updated, every child of "back" clicked with points to spare, a timed
// research run on the clock, the finish button, a route bought from the map and every
// hover popup shown. The points and the wealth must never go below 0.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "io/MemoryStream.h"
#include "resource/XmlResource.h"
#include "screens/ResearchClock.h"
#include "screens/ResearchItemPopup.h"
#include "screens/ResearchLab.h"
#include "screens/ResearchPopup.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"
#include "support/SceneFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace fuzz_research_lab {

namespace {

// Names the seeds' items carry: instant, timed, behind a prerequisite, and a route.
const char* const kFuzzLabCatalogue = R"(<catalogue><building_config>
  <building name="hotel_button_0" size="1, 1" income="3" materials="0" worker="0" periodicity_buy_time="0"
            max_people="4" income_2="9" people="5"/>
</building_config><researches>
  <research building="hotel_button_0#2" time="30" money_time="20" money_fast="40"/>
  <research building="str_1" money_time="10" money_fast="10"/>
  <research building="mat_1" time="5" money_time="5" money_fast="5" building_0="str_1"/>
  <research building="route_1" money_time="0" money_fast="500"/>
</researches></catalogue>)";

// Side scenes that stay the same for every input; only "research_lab" itself comes from the fuzzed
// bytes.
const char* const kFuzzLabScenes[] = {
    R"(<resource type="scene_resource" name="research_sfx"><object name="flash"/></resource>)",
    R"(<resource type="scene_resource" name="no_stars"><object name="mark"/></resource>)",
    R"(<resource type="scene_resource" name="research_buy_bubble"><object name="research">
         <object name="money"/><object name="no_money"/></object></resource>)",
};

// Aborts, so that a broken rule ends the run as a crash the fuzzer records together with its
// input.
void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// Writing leaves the position at the end, so the stream is rewound before it is handed out. The
// text's closing zero is not written, and the returned reference keeps the stream alive.
cCountedRef<cStream> TextStream(const char* text)
{
    auto* stream = new cMemoryStream();
    stream->Write(text, static_cast<uint32_t>(std::strlen(text)));
    stream->Seek(0, STREAM_SEEK_BEGIN);
    return cCountedRef<cStream>(stream);
}

struct sLabWorld
{
    sLabWorld()
    {
        // The pointer is not kept: TestOneInput reaches this manager through
        // cSceneManager::Instance().
        new cSceneManager(sSceneSetup{false});
        for (const char* xml : kFuzzLabScenes) {
            scenes.push_back(CompileSceneXml(xml));
            scenes.back()->Register();
        }
        catalogueText.Register();
        cBuildingCatalogue::Instance();
        record.MakeCurrent();
        // Registered without being loaded, since its file is written anew and loaded for each
        // input.
        scene.Register();
    }

    // Must stay declared above the scene: members are initialised in order of declaration, and the
    // scene's source is made from this path.
    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/research_lab.scene";
    cSceneResource scene{"research_lab", cResourceSource(cCountedRef<cStream>(), path, "", false)};
    std::vector<std::unique_ptr<cSceneResource>> scenes;
    cXmlResource catalogueText{"building_config",
                               cResourceSource(TextStream(kFuzzLabCatalogue), "building_config.xml", "", false)};
    cPlayerProgress record;
};

void RequireBalances(const cPlayerProgress& record)
{
    Require(record.researchPoints >= 0, "the research points went below 0");
    Require(record.wealth >= 0, "the wealth went below 0");
}

// A popup is matched to its item by name, so a popup called str_1 is shown near back/str_1. The
// list of children is a copy, and children that are not popup forms are passed over.
void ShowEveryPopup(cResearchLab& lab)
{
    const std::vector<cGameObject*> children = lab.GetChildren();
    for (cGameObject* child : children) {
        if (auto* popup = dynamic_cast<cPopupForm*>(child)) {
            popup->ShowNear(lab.FindByPath("back/" + child->GetName()));
            popup->Hide();
        }
    }
}

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    static sLabWorld* const world = new sLabWorld();
    if (!WriteFuzzFile(world->path, data, size))
        return 0;
    // The same scene object serves every input, so the records of the previous one are dropped
    // before the rewritten file is loaded.
    world->scene.Unload();
    if (!world->scene.Load())
        return 0;
    cPlayerProgress& record = world->record;
    // The record outlives each input, so its balances and research state are set again here. The
    // 60 points exceed the sum of the catalogue's money_time prices (20 + 10 + 5 + 0 = 35), and
    // the wealth of 600 exceeds route_1's money_fast of 500.
    record.researchPoints = 60;
    record.wealth = 600;
    record.researchActive = false;
    record.currentResearch.clear();
    // Locks again whatever an earlier input unlocked; without this, results would depend on the
    // order of the inputs.
    for (const auto& [name, research] : cBuildingCatalogue::Instance()->Researches())
        record.unlockFlags[name] = false;

    cSceneManager* manager = cSceneManager::Instance();
    auto* lab = new cResearchLab(cResearchLab::kScene, manager->GetRoot());
    manager->Update(0.0f);
    lab->Show();
    manager->Update(0.1f);
    ShowEveryPopup(*lab);
    // A layout without "back" skips the clicks, but the finish button, the route and the closing
    // steps still run.
    if (cGameObject* back = lab->FindChild("back")) {
        const std::vector<cGameObject*> items = back->GetChildren();
        for (cGameObject* item : items) {
            lab->StartResearch(item);
            RequireBalances(record);
            manager->Update(0.1f);
            // The research clock moves 3.0 for each item while the scene moves 0.1, so four items
            // put 12 on the clock and 0.4 on the screen. A research begun by one click can thus
            // still be running at the next.
            AdvanceResearch(record, cBuildingCatalogue::Instance()->Researches(), 3.0f);
            ShowEveryPopup(*lab);
        }
    }
    // Called whatever state the loop left behind, a research running or none, and with no sender
    // object.
    lab->FinishNow(nullptr);
    // A bare object without a parent stands in for the map's route. Its name matches the catalogue
    // entry, so the purchase is tried even when the layout holds no such item.
    cGameObject route("route_1", nullptr);
    lab->BuyRoute(&route);
    RequireBalances(record);
    manager->Update(0.1f);
    lab->Hide();
    lab->DeleteLater();
    // Gives the manager a frame to carry out the deferred deletion, so that the lab is gone before
    // the next input unloads its scene.
    manager->Update(0.0f);
    return 0;
}

static const cFuzzTarget kTarget("fuzz_research_lab", &TestOneInput, nullptr);

}  // namespace fuzz_research_lab
