/*
 * Checks how the cursor manager turns two configuration values into a mode, when a requested
 * cursor takes effect, and where its model is drawn. The fixture puts a new manager on top of the
 * tile scene, sets both values to false and registers two cursors, of which only "hand" has an
 * offset. A name passed to SetCursor counts only after the next Update, so the tests mostly go
 * through Show, which does both. The configuration is shared between tests, so a test that writes
 * to it puts the values back.
 */
#include "TileScene.h"

#include "config/Config.h"
#include "framework/CursorManager.h"

#include <cstdlib>

namespace {

class CursorManagerTest : public cTileScene
{
protected:
    void SetUp() override
    {
        cTileScene::SetUp();
        m_cursors = new cCursorManager();
        // A new manager takes the cursor settings the configuration holds, which earlier
        // tests (a profile's settings) may have left: these tests start from the drawn one.
        cConfig::Instance()->SetValue("hardware_cursor", "false");
        cConfig::Instance()->SetValue("system_cursor", "false");
        m_cursors->AddCursor("arrow", "tiles.plain");
        m_cursors->AddCursor("hand", "tiles.coloured");
        // "arrow" is left without an offset on purpose: a switch to it shows what becomes of the
        // previous one.
        m_cursors->SetCursorOffset("hand", -4, 6, 0);
    }
    void TearDown() override
    {
        // The manager goes first, while the scene made by the base class still exists.
        DestroySingleton(m_cursors);
        cTileScene::TearDown();
    }
    void Show(const std::string& name)
    {
        // SetCursor only stores the request. Without the Update the current name, model and offset
        // would still be the old ones.
        m_cursors->SetCursor(name);
        m_cursors->Update(0);
    }

    // Made in SetUp and released through DestroySingleton in TearDown; the tests must not delete
    // it.
    cCursorManager* m_cursors = nullptr;
};

// Runs in a process of its own (the suite's death-test style), where the manager is the
// first singleton asked for.
void TearDownAfterTheFirstCursorManager()
{
    // The exit code 0 is reached only if the teardown of all singletons gets through. _Exit skips
    // static destructors, so nothing that runs later can change the result.
    cCursorManager::Instance();
    DestroyAllSingletons();
    std::_Exit(0);
}

TEST(CursorManagerDeathTest, TheApplicationItListensToOutlivesIt)
{
    EXPECT_EXIT(TearDownAfterTheFirstCursorManager(), ::testing::ExitedWithCode(0), "");
}

TEST_F(CursorManagerTest, ModesDecideTheWindowsArrowAndTheDrawing)
{
    // Each row is a pair of settings and what follows from it. With both set to "true" the
    // hardware cursor wins over the system one.
    const struct
    {
        const char* hardware;
        const char* system;
        cCursorManager::eMode mode;
        bool arrowWhileVisible;
        bool arrowWhenInactive;
        // Draw calls made by one Draw while visible: the manager draws a model itself only in the
        // Drawn mode.
        uint32_t draws;
    } cases[] = {
        {"false", "false", cCursorManager::eMode::Drawn, false, true, 1},
        {"false", "true", cCursorManager::eMode::System, true, true, 0},
        {"true", "false", cCursorManager::eMode::Hardware, true, true, 0},
        {"true", "true", cCursorManager::eMode::Hardware, true, true, 0},
    };
    // A current model is needed before the loop, so that the Drawn row has something to draw.
    Show("hand");
    for (const auto& c : cases) {
        const std::string name = std::string(c.hardware) + "/" + c.system;
        // Writing the configuration is enough: the manager must follow it without being told.
        cConfig::Instance()->SetValue("hardware_cursor", c.hardware);
        cConfig::Instance()->SetValue("system_cursor", c.system);
        EXPECT_EQ(cConfig::Instance()->GetValue("hardware_cursor"), c.hardware) << name;
        EXPECT_EQ(m_cursors->GetMode(), c.mode) << name;

        m_cursors->SetVisible(true);
        EXPECT_EQ(m_cursors->IsArrowShown(), c.arrowWhileVisible) << name;
        // Cleared right before Draw, so that the count covers this call alone.
        cGraphicsBase::ClearCounters();
        m_cursors->Draw();
        EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), c.draws) << name;

        // Losing activation brings the arrow back even in the Drawn mode, and regaining it
        // restores the state of the mode.
        m_cursors->OnActivationChanged(false);
        EXPECT_EQ(m_cursors->IsArrowShown(), c.arrowWhenInactive) << name;
        m_cursors->OnActivationChanged(true);
        EXPECT_EQ(m_cursors->IsArrowShown(), c.arrowWhileVisible) << name;

        m_cursors->SetVisible(false);
        EXPECT_FALSE(m_cursors->IsArrowShown()) << name;
        cGraphicsBase::ClearCounters();
        m_cursors->Draw();
        EXPECT_EQ(cGraphicsBase::GetDrawCallCount(), 0u) << name;
    }
    cConfig::Instance()->SetValue("hardware_cursor", "false");
    cConfig::Instance()->SetValue("system_cursor", "false");
}

TEST_F(CursorManagerTest, RequestedNamesApplyAtTheNextUpdate)
{
    const cMeshInstance* none = nullptr;
    EXPECT_EQ(m_cursors->GetCurrentModel(), none);
    // Two requests before one update: the later one wins, and the current name stays empty until
    // then.
    m_cursors->SetCursor("arrow");
    m_cursors->SetCursor("hand");
    EXPECT_EQ(m_cursors->GetCurrentName(), "");
    m_cursors->Update(0);
    EXPECT_EQ(m_cursors->GetCurrentName(), "hand");
    const cMeshInstance* hand = m_cursors->GetCurrentModel();
    ASSERT_NE(hand, none);
    EXPECT_EQ(m_cursors->GetCurrentOffset(), cVector3(-4, 6, 0));

    // A name never added keeps the previous model and offset.
    Show("missing");
    EXPECT_EQ(m_cursors->GetCurrentModel(), hand);
    // A cursor without an offset keeps the previous offset.
    Show("arrow");
    EXPECT_NE(m_cursors->GetCurrentModel(), hand);
    EXPECT_EQ(m_cursors->GetCurrentOffset(), cVector3(-4, 6, 0));

    // Switching the hardware cursor on drops the request made since the last update.
    m_cursors->SetCursor("hand");
    m_cursors->SetHardwareCursor(true);
    m_cursors->Update(0);
    EXPECT_EQ(m_cursors->GetCurrentName(), "arrow");
    m_cursors->SetHardwareCursor(false);
}

TEST_F(CursorManagerTest, TheModelIsDrawnAtTheMousePointPlusTheOffsetOverEverything)
{
    Show("hand");
    m_cursors->SetVisible(true);
    // Both states are switched on first, so that the checks at the end show Draw leaves them on.
    m_graphics.SetDepthTest(true);
    m_graphics.SetLighting(true);
    m_cursors->Draw();
    // The expected place is the origin of the pick ray moved by the offset of "hand" (-4, 6, 0): x
    // is 4 less, y is 6 more. The depth is compared with a fixed value, not with the ray.
    const cRay ray = m_cursors->GetCamera().GetPickRay(0, 0);
    const cVector3 origin = cGraphicsBase::GetWorld().GetTranslation();
    EXPECT_FLOAT_EQ(origin.x, ray.origin.x - 4);
    EXPECT_FLOAT_EQ(origin.y, ray.origin.y + 6);
    EXPECT_FLOAT_EQ(origin.z, -5);
    EXPECT_TRUE(m_graphics.GetDepthTest());
    EXPECT_TRUE(m_graphics.GetLighting());
}

} // namespace
