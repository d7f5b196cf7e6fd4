// Location records: the bytes before the first NUL as "levels_desc", the rest as the
// location's own description; the record is loaded, judged by the map's rules against a
// few progress records, and its building types fill a goals popup.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "support/SceneFixtures.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"
#include "resource/XmlResource.h"
#include "screens/IslandMap.h"
#include "screens/LevelGoalsPopup.h"
#include "sim/PlayerProgress.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace fuzz_level_records {

namespace {

// slot_1 has an object for each kind of criterion, slot_2 only for buildings, and there is no
// third slot although up to three checks are set, so the popup also meets slots that lack parts.
const char* const kGoalsScene = R"(<resource type="scene_resource" name="fuzz_goals"><object name="root">
  <object name="slot_1"><object name="complete_back"/><object name="check"/><object name="criteria">
    <object name="money"><object name="text"/></object><object name="people"><object name="text"/></object>
    <object name="income"><object name="text"/></object><object name="building"><object name="hut"/></object>
  </object></object>
  <object name="slot_2"><object name="complete_back"/><object name="check"/><object name="criteria">
    <object name="building"><object name="hut"/><object name="villa"/></object></object></object>
</object></resource>)";

struct sRecordsWorld
{
    sRecordsWorld()
    {
        new cSceneManager(sSceneSetup{false});
        // Compiled here and not in a member initialiser, because the scene manager must exist
        // first.
        goals = CompileSceneXml(kGoalsScene);
        goals->Register();
        levelsDesc.Register();
        location.Register();
    }

    // Must stay declared before the two resources, whose initialisers use it. XDG_DATA_HOME has to
    // be set, since a std::string cannot be made from a null pointer.
    const std::string folder = std::getenv("XDG_DATA_HOME");
    cXmlResource levelsDesc{"levels_desc",
                            cResourceSource(cCountedRef<cStream>(), folder + "/levels_desc.xml", "", false)};
    cXmlResource location{"fuzz_location",
                          cResourceSource(cCountedRef<cStream>(), folder + "/fuzz_location.xml", "", false)};
    std::unique_ptr<cSceneResource> goals;
};

} // namespace

static int TestOneInput(const uint8_t* data, size_t size)
{
    static sRecordsWorld* const world = new sRecordsWorld();
    // Without a NUL, split is the end of the input: all bytes go to levels_desc.xml and the
    // location's file is empty.
    const uint8_t* split = std::find(data, data + size, uint8_t(0));
    const size_t head = size_t(split - data);
    // The NUL itself belongs to neither file. For the five bytes a b NUL c d, head is 2 and the
    // second file gets 5 - 2 - 1 = 2 bytes, starting at c.
    if (!WriteFuzzFile(world->folder + "/levels_desc.xml", data, head) ||
        !WriteFuzzFile(world->folder + "/fuzz_location.xml", split + (head < size ? 1 : 0),
                       size - head - (head < size ? 1 : 0)))
        return 0;

    cResourceHandleOf<cXmlResource> levelsDesc;
    levelsDesc.SetByName("levels_desc");
    cLevelInfoMap records;
    // A levels_desc that does not load is passed as null, so the location's own description is
    // then tried alone.
    LoadLevelInfo(records, "fuzz_location", levelsDesc ? &levelsDesc->Document().GetRoot() : nullptr);
    const cLevelInfo& record = records.Get("fuzz_location");
    // Whatever the descriptions say, a result of RESULT_NONE must bring neither income nor
    // research points.
    if (record.IncomeFor(cLevelInfo::RESULT_NONE) != 0 || record.ResearchPointsFor(cLevelInfo::RESULT_NONE) != 0)
        __builtin_trap();

    cPlayerProgress progress;
    progress.MakeCurrent();
    // No money, exactly the required sum and a very large one, to test both sides of the price and
    // its edge.
    for (const int32_t wealth : {0, record.requiredMoney, 1 << 30}) {
        progress.wealth = wealth;
        progress.completedLocations["location" + std::to_string(record.requiredLevel)] = {1, 0};
        // The rule checked is that an available location is also revealed; the reverse need not
        // hold.
        const bool available = cIslandMap::IsLocationAvailable(record, progress);
        if (available && !cIslandMap::IsLocationRevealed(record, progress))
            __builtin_trap();
    }

    cGameObject location("fuzz_location", nullptr);
    // The properties count from 1, so types 0, 1 and 2 become check1, check2 and check3, and
    // further types are left out.
    for (size_t i = 0; i < record.availableBuildingTypes.size() && i < 3; ++i)
        location.SetPropertyByName("check" + std::to_string(i + 1), record.availableBuildingTypes[i]);
    {
        // The popup is given a pointer to location, so it lives in an inner scope and is gone
        // before location is.
        cLevelGoalsPopup popup("fuzz_goals", &location, nullptr);
        popup.ShowNear(&location);
    }
    return 0;
}

static const cFuzzTarget kTarget("fuzz_level_records", &TestOneInput, nullptr);

}  // namespace fuzz_level_records
