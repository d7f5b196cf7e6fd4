// What a building finds in its scene, the properties a level description sets on
// it, and the one building whose menu is open.
#include "BuildingFixture.h"
#include "RecordingScreenServices.h"

#include "framework/HintController.h"
#include "framework/PopupForm.h"
#include "io/MemoryStream.h"
#include "sim/Building.h"
#include "sound/SoundResource.h"

namespace {

// "income" starts hidden and the other signs start visible, so the loading test can tell that the
// building itself switched them. The lodge has none of these parts.
const char* const kSignedKioskSceneXml = R"(<resource type="scene_resource" name="buildings">
  <object name="kiosk">
    <object name="builds"/><object name="lux"/><object name="light"/><object name="info"/><object name="cost"/>
    <object name="parent"><object name="sales"><object name="buy"/></object><object name="glow"/></object>
    <object name="income" visible="false"/>
    <object name="not_owned"/>
  </object>
  <object name="lodge"/>
</resource>)";

// Buildings here hang directly under the root, with no level, field or workers, which is enough
// for properties, signs and the selection.
class BuildingSelectionTest : public cBuildingFixture
{
protected:
    void SetUp() override
    {
        cBuildingFixture::SetUp();
        AddScene(kSignedKioskSceneXml);
        AddScene(R"(<resource type="scene_resource" name="sell_hint"><object name="cost"/></resource>)");
        SetCellSize(40, 40);
        services = std::make_unique<cRecordingScreenServices>(*Root());
    }
    void TearDown() override
    {
        // The services outlive the base tear-down because a building deleted there still calls
        // them, as the log in the last test shows.
        cBuildingFixture::TearDown();
        services.reset();
    }

    // Away from any level.
    cBuilding& Make(const std::string& typeName)
    {
        // The building becomes a child of the root. The log is cleared afterwards, so a test sees
        // only the calls it causes itself.
        cBuilding* building = cBuildingCatalogue::Instance()->CreateBuilding(typeName, Root());
        services->log.clear();
        return *building;
    }
    static bool Shown(cBuilding& building, const char* path) { return building.FindByPath(path)->IsVisible(); }

    std::unique_ptr<cRecordingScreenServices> services;
};

TEST_F(BuildingSelectionTest, LoadingHidesTheSignsWatchesTheBuyButtonAndMakesTheBuildingThePlayers)
{
    cBuilding& kiosk = Make("kiosk");
    for (const char* hidden : {"builds", "lux", "light", "info", "cost", "parent/sales", "parent/glow", "not_owned"})
        EXPECT_FALSE(Shown(kiosk, hidden)) << hidden;
    EXPECT_TRUE(Shown(kiosk, "income")) << "the player's building shows its income";
    EXPECT_TRUE(kiosk.IsPlayerOwn());

    cPopupForm* popup = kiosk.SellPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParent(), &kiosk);
    EXPECT_EQ(popup->anchor, 2);
    EXPECT_FALSE(popup->verticalFlip);
    EXPECT_FLOAT_EQ(kiosk.Hints().delay, 1.0f);
    // The building carries two hint controllers with separate delays, 1 s for its own hints and
    // 0.5 s for this one. The cast is unchecked and relies on the child being a cHintController.
    EXPECT_FLOAT_EQ(static_cast<cHintController*>(kiosk.FindChild("support_hints"))->delay, 0.5f);
    const auto& entries = kiosk.Hints().Entries();
    // Finds the hint entry for an object, or null when it is not watched. The cast on the null
    // gives both returns the same type, which the lambda needs to deduce its result.
    const auto watched = [&](const cGameObject* object) {
        for (const HintEntry& entry : entries)
            if (entry.object == object)
                return &entry;
        return static_cast<const HintEntry*>(nullptr);
    };
    const HintEntry* buy = watched(kiosk.FindByPath("parent/sales/buy"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->source.form, popup);

    // Without any of the signs a building loads all the same.
    cBuilding& lodge = Make("lodge");
    EXPECT_TRUE(lodge.IsPlayerOwn());
    EXPECT_EQ(lodge.Cells(), (CellRect{0, 0, 2, 3}));
}

TEST_F(BuildingSelectionTest, TheLevelDescriptionSetsCostsOwnerAndClickSoundThroughProperties)
{
    // The stream is empty because only the sound's name and identity matter here. It must be
    // registered before "click_snd" is set, since the property finds it by name.
    cSoundResource click("click", cResourceSource(cCountedRef<cStream>(new cMemoryStream()), "", "", false));
    click.Register();
    cBuilding& kiosk = Make("kiosk");
    // These are the defaults, before any property is set.
    EXPECT_EQ(kiosk.MinCost(), 1000);
    EXPECT_EQ(kiosk.MaxCost(), 10000);
    kiosk.SetPropertyByName("min_cost", "1234");
    kiosk.SetPropertyByName("max_cost", "2000");
    kiosk.SetPropertyByName("player_own", "false");
    kiosk.SetPropertyByName("click_snd", "click");
    EXPECT_EQ(kiosk.MinCost(), 1234);
    EXPECT_EQ(kiosk.MaxCost(), 2000);
    EXPECT_FALSE(kiosk.IsPlayerOwn());
    EXPECT_TRUE(Shown(kiosk, "not_owned"));
    EXPECT_FALSE(Shown(kiosk, "income"));
    EXPECT_EQ(kiosk.GetPropertyByName("player_own"), "false");
    EXPECT_EQ(kiosk.GetPropertyByName("max_cost"), "2000");
    EXPECT_EQ(kiosk.ClickSound().Get(), &click);
    // A building can be offered only while the player does not own it, so the answer flips with
    // "player_own" below.
    EXPECT_TRUE(kiosk.CanBeOffered());
    kiosk.SetPropertyByName("player_own", "true");
    EXPECT_FALSE(Shown(kiosk, "not_owned"));
    EXPECT_TRUE(Shown(kiosk, "income"));
    EXPECT_FALSE(kiosk.CanBeOffered());
    delete &kiosk; // lets go of the sound before it leaves the registry
    click.Unregister();
}

TEST_F(BuildingSelectionTest, OneBuildingIsSelectedAtATimeUntilClearedOrDeleted)
{
    // Both are of the same type, so their log lines read alike, and the pointers are what tell
    // them apart.
    cBuilding& kiosk = Make("kiosk");
    cBuilding& other = Make("kiosk");
    kiosk.Select();
    EXPECT_EQ(cBuilding::Selected(), &kiosk);
    EXPECT_TRUE(Shown(kiosk, "light"));
    EXPECT_EQ(services->Plain().ShopBuilding(), &kiosk);
    // Selecting another building replaces the first without leaving the shop page: the log below
    // has two openings and a single LeaveShopPage, which comes from ClearSelection.
    other.Select();
    EXPECT_EQ(cBuilding::Selected(), &other);

    cBuilding::ClearSelection();
    EXPECT_EQ(cBuilding::Selected(), nullptr);
    EXPECT_FALSE(Shown(other, "light"));
    EXPECT_EQ(services->log, (std::vector<std::string>{"shop.Open kiosk", "shop.Open kiosk", "screen.LeaveShopPage"}));

    kiosk.Select();
    services->log.clear();
    // Deleting the selected building clears the selection, so Selected() does not dangle. It
    // leaves the shop page first and then returns its workers, a call made even though no process
    // was started.
    delete &kiosk;
    EXPECT_EQ(cBuilding::Selected(), nullptr);
    EXPECT_EQ(services->log, (std::vector<std::string>{"screen.LeaveShopPage", "hud.ReturnWorkers kiosk"}));
}

} // namespace
