// The game's application on the real content: the loading thread builds and wires the
// screens while the main thread runs frames, then the player goes into the game and
// back to the main menu. "Thread" in the suite's name: the sanitizer run takes it.
#include "ApplicationFixture.h"

#include "screens/CreditsForm.h"
#include "screens/GameScreen.h"
#include "screens/GlobalPanel.h"
#include "screens/IslandMap.h"
#include "sim/Level.h"
#include "sim/ProductInfo.h"
#include "support/MouseButtonInput.h"

#include "framework/GameCamera.h"
#include "framework/GameText.h"
#include "framework/MessageBoxes.h"

#include <algorithm>
#include <vector>

namespace {

class GameApplicationThreadTest : public cApplicationFixture
{
protected:
    // A real click through the input manager in the middle of the object's world box,
    // along the view's depth as the orthographic default camera looks.
    void ClickOn(cGameObject& object)
    {
        StopCamerasAimingTheMouse(*m_content.scene->GetRoot());
        object.Transform().UpdateWorldBounds();
        const cBoundingBox& box = object.Transform().GetWorldBounds();
        const cVector3 middle = (box.min + box.max) * 0.5f;
        m_content.scene->SetMouseRay({middle.x, middle.y, -1000.0f}, {0.0f, 0.0f, 2000.0f});
        SetLeftMouseButton(*cInputManager::Instance(), true);
        Frame();
        SetLeftMouseButton(*cInputManager::Instance(), false);
        Frame();
    }
    static void StopCamerasAimingTheMouse(cGameObject& object)
    {
        if (auto* camera = dynamic_cast<cGameCamera*>(&object))
            camera->mouseRayEnabled = false;
        for (cGameObject* child : object.GetChildren())
            StopCamerasAimingTheMouse(*child);
    }
    cYesNoMessageBox* ShownQuestion() const
    {
        cYesNoMessageBox* box = cMessageBoxes::YesNo();
        return box && box->IsVisible() ? box : nullptr;
    }
};

TEST_F(GameApplicationThreadTest, TheLoaderBuildsAndWiresTheScreensWhileTheMainThreadRuns)
{
    // The main menu is published last: until it exists the research clock stands still
    // (and the quests wait), whatever the record holds.
    m_record->researchActive = true;
    m_record->currentResearch = "no_such_research";
    std::vector<float> progress;
    EXPECT_FALSE(Application().IsLoaded());
    cGameFlow* flow = nullptr;
    for (cGameObject* child : m_content.scene->GetDefaultCamera()->GetChildren())
        if (auto* found = dynamic_cast<cGameFlow*>(child))
            flow = found;
    ASSERT_TRUE(FramesUntil(60.0f, [&] {
        if (!flow)
            for (cGameObject* child : m_content.scene->GetDefaultCamera()->GetChildren())
                flow = flow ? flow : dynamic_cast<cGameFlow*>(child);
        if (flow && (progress.empty() || progress.back() != flow->GetProgress()))
            progress.push_back(flow->GetProgress());
        // The loader's end is seen on the main thread, never before its last step.
        if (Application().IsLoaded())
            EXPECT_NE(Application().MainMenu(), nullptr);
        if (Application().MainMenu())
            return true;
        EXPECT_TRUE(m_record->researchActive);
        return false;
    }));
    // The loader only moves forward, through the table's values, to the end.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    for (float value : progress) {
        const std::vector<float> table = {0.0f, 0.1f, 0.2f, 0.4f, 0.5f, 0.6f, 0.7f, 1.0f};
        EXPECT_NE(std::find(table.begin(), table.end(), value), table.end()) << value;
    }
    ASSERT_TRUE(ReachMainMenu());
    EXPECT_TRUE(Application().IsLoaded());
    cMainMenu* menu = Application().MainMenu();
    cGlobalPanel* panel = Application().GlobalPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Application().MainScript(), nullptr);
    EXPECT_NE(panel->FindByPath("line/bonus/research"), nullptr);
    EXPECT_FALSE(panel->IsVisible());

    // Wired by name and path: the profile's name shows, the credits come up.
    menu->FireEvent("on_change_profile");
    auto* name = dynamic_cast<cGameText*>(menu->FindChild("name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text().GetText(), u"Ann");
    menu->FindByPath("main_menu_back/credits")->FireEvent("on_click");
    ASSERT_NE(cCreditsForm::Existing(), nullptr);
    cCreditsForm::Existing()->Hide();

    // Into the game: the menu goes, the map and the panel come; a click on the first
    // location runs its level.
    menu->FireEvent("on_game");
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return !menu->IsVisible(); }));
    EXPECT_TRUE(Application().IsMapVisible());
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return panel->IsVisible(); }));
    cIslandMap* map = Application().IslandMap();
    ASSERT_NE(map, nullptr);
    cGameObject* location = map->FindDescendant("location1");
    ASSERT_NE(location, nullptr);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return map->GetState() == cGameForm::STATE_WORKING; }));
    ClickOn(*location);
    ASSERT_TRUE(FramesUntil(10.0f, [&] { return Application().CurrentLevel() != nullptr; }));
    cLevel* level = Application().CurrentLevel();
    EXPECT_FALSE(Application().ReturnedFromGame());
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return level->GetState() == cGameForm::STATE_WORKING; }));
    // In the game the clock runs: a research the catalogue does not have stops.
    EXPECT_FALSE(m_record->researchActive);

    // The pause window's way to the main menu leads back: the level is let go, the menu
    // knows whence the player came.
    cGameObject* options = Application().GameScreen() ? Application().GameScreen()->FindDescendant("in_game_options")
                                                      : nullptr;
    ASSERT_NE(options, nullptr);
    options->FireEvent("on_main_menu");
    EXPECT_EQ(Application().CurrentLevel(), nullptr);
    EXPECT_TRUE(Application().ReturnedFromGame());
    EXPECT_TRUE(ReachMainMenu());
    EXPECT_FALSE(Application().IsMapVisible());
}

TEST_F(GameApplicationThreadTest, ClosingWhileLoadingQuitsWithoutAQuestion)
{
    // The loader's close handler holds until the loading has ended.
    InvokeDelegate(Host().GetCloseCallback(), 0);
    EXPECT_EQ(Host().quits, 1);
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(ShownQuestion(), nullptr);
}

TEST_F(GameApplicationThreadTest, ClosingAfterLoadingAsksAndOnlyYesQuits)
{
    ASSERT_TRUE(ReachMainMenu());
    InvokeDelegate(Host().GetCloseCallback(), 0);
    Frame();
    cYesNoMessageBox* question = ShownQuestion();
    ASSERT_NE(question, nullptr);
    question->OnNoClick(nullptr);
    EXPECT_EQ(Host().quits, 0);
    ASSERT_TRUE(FramesUntil(5.0f, [&] { return ShownQuestion() == nullptr; }));

    InvokeDelegate(Host().GetCloseCallback(), 0);
    Frame();
    ASSERT_NE(ShownQuestion(), nullptr);
    ShownQuestion()->OnYesClick(nullptr);
    EXPECT_EQ(Host().quits, 1);
}

} // namespace
