// The live picture a window pins up: what it shows of its source, the right way up and
// shrunk onto its card, and that it takes the picture only while it is itself drawn.
#include "game/ContentScene.h"

#include "ScreenSetup.h"
#include "screens/LevelPreview.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A coin high on the left, and the photo (a quarter of the screen) low on the right,
// covering 640..896 across and 96..288 up.
const char* const kSceneXml = R"(<resource type="scene_resource" name="preview_test">
  <object name="source">
    <geometry name="coin" model="panel.coin" shader="unlit" alpha_blend="true" local="3 0 0 0 3 0 0 0 1 200 600 -10"/>
  </object>
  <level_preview name="preview" model="panel.photo" local="0.25 0 0 0 0.25 0 0 0 1 768 192 -20"/>
</resource>)";

// A point on the coin beside its mark, (176, 612) up from the bottom left; in the photo
// at (640 + 176 / 4, 96 + 612 / 4). Picture rows run down from the top of the screen.
constexpr uint32_t kCoinX = 176, kCoinRow = 768 - 612;
constexpr uint32_t kPhotoCoinX = 684, kPhotoCoinRow = 768 - 249;
// Where that point would be in a photo upside down: 96 + (768 - 612) / 4 up.
constexpr uint32_t kFlippedCoinRow = 768 - 135;

cGameObject* sSource = nullptr;
int sLookups = 0;

cGameObject* TestSource()
{
    ++sLookups;
    return sSource;
}

bool Lit(uint32_t pixel)
{
    return (pixel & 0xFFFFFFu) != 0;
}

// Each channel within a few steps: the photo is the picture shrunk and filtered.
bool Close(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (difference > 40 || difference < -40)
            return false;
    }
    return true;
}

class LevelPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.Open());
        SetUpDefaultCamera();
        m_layout = CompileSceneXml(kSceneXml);
        ASSERT_NE(m_layout, nullptr);
        cGameObject* camera = m_content.scene->GetDefaultCamera();
        ASSERT_NE(camera, nullptr);
        m_root = m_content.scene->CreateObject(m_layout->Root(), camera);
        ASSERT_NE(m_root, nullptr);
        m_preview = dynamic_cast<cLevelPreview*>(camera->FindDescendant("preview"));
        ASSERT_NE(m_preview, nullptr);
        m_preview->SetSourceLookup(&TestSource);
        sSource = camera->FindDescendant("source");
        sLookups = 0;
    }
    void TearDown() override
    {
        sSource = nullptr;
        m_content.DestroyScene();
        m_layout.reset();
        m_content.Close();
    }

    cContentScene m_content;
    std::unique_ptr<cSceneResource> m_layout;
    cGameObject* m_root = nullptr;
    cLevelPreview* m_preview = nullptr;
};

TEST_F(LevelPreviewTest, ThePhotoShowsItsSourceShrunkTheRightWayUp)
{
    const TestImage image = m_content.Draw();
    const uint32_t coin = image.At(kCoinX, kCoinRow);
    ASSERT_TRUE(Lit(coin));
    EXPECT_TRUE(Close(image.At(kPhotoCoinX, kPhotoCoinRow), coin))
        << std::hex << image.At(kPhotoCoinX, kPhotoCoinRow) << " against " << coin;
    EXPECT_FALSE(Lit(image.At(kPhotoCoinX, kFlippedCoinRow)));
}

TEST_F(LevelPreviewTest, NothingOfASourceThatIsGoneOrHidden)
{
    const struct
    {
        const char* name;
        bool hidden;
        bool gone;
    } cases[] = {{"hidden", true, false}, {"gone", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cGameObject* source = sSource;
        source->SetVisible(!c.hidden);
        if (c.gone)
            sSource = nullptr;
        const TestImage image = m_content.Draw();
        EXPECT_FALSE(Lit(image.At(kPhotoCoinX, kPhotoCoinRow)));
        source->SetVisible(true);
        sSource = source;
    }
}

// The picture is taken while the preview is drawn, and only then: a closed window costs
// nothing. A source holding the preview does not picture the picture again.
TEST_F(LevelPreviewTest, ThePictureIsTakenOnlyWhileThePreviewIsDrawn)
{
    m_preview->SetVisible(false);
    m_content.Draw();
    EXPECT_EQ(sLookups, 0);
    m_preview->SetVisible(true);
    m_content.Draw();
    EXPECT_EQ(sLookups, 1);

    sSource = m_content.scene->GetDefaultCamera();
    const TestImage image = m_content.Draw();
    EXPECT_EQ(sLookups, 2);
    EXPECT_TRUE(Close(image.At(kPhotoCoinX, kPhotoCoinRow), image.At(kCoinX, kCoinRow)));
}

} // namespace
