/*
 * Drives a paged form with simulated arrow keys and mouse drags and checks which page it settles
 * on, how long the glide takes and where the strip stands. The pages hang under one strip that the
 * form moves along x, so page n is in view when the strip is at -100 * n. A drag moves the strip
 * directly, and its release picks a page and starts a glide towards it. Arrow keys are refused
 * during a drag or a glide, so helpers let a glide finish before the next key.
 */
#include "framework/WidgetFixture.h"
#include "menu/PagedForm.h"

#include <cmath>

namespace {

// Distance between neighbouring pages; the expected positions and durations below are worked out
// with it.
constexpr float kStripPageWidth = 100.0f;

// Four pages 100 apart under one strip, in a visible form.
class cPagedFormTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        m_form = new cPagedForm("paged", Root());
        m_form->SetVisible(true);
        m_strip = Add("strip", m_form);
        std::vector<cGameObject*> pages;
        for (int i = 0; i < 4; ++i) {
            cGameObject* page = Add("page_" + std::to_string(i), m_strip);
            // Element [3][0] of the matrix is the x translation. The pages get their places before
            // SetPages hands them to the form.
            page->Transform().LocalMatrix().m[3][0] = kStripPageWidth * float(i);
            pages.push_back(page);
        }
        m_form->SetPages(pages);
    }
    void TearDown() override
    {
        DestroyManager();
        cWidgetFixture::TearDown();
    }
    float StripX() const { return m_strip->Transform().GetLocalMatrix().m[3][0]; }
    // Lets any glide finish.
    void Settle() { Update(10.0f); }
    // A frame follows both the press and the release, so two taps in a row count as two separate
    // presses.
    void TapKey(uint8_t code)
    {
        Key(code, true);
        Frame();
        Key(code, false);
        Frame();
    }
    // Goes forward only and returns at once when the form is already at or past the page. The page
    // has to exist, or the loop would not end.
    void ShowPage(uint32_t page)
    {
        while (m_form->GetCurrentPage() < page) {
            TapKey(cPagedForm::kKeyRight);
            Settle();
        }
    }
    // Presses at x = 500 and moves through the offsets from there, one frame each.
    void Drag(const std::vector<float>& offsets)
    {
        // The button is still down when Drag returns; the caller ends the drag with Release. An
        // empty list gives a press without movement.
        MouseAt(500, 0);
        Press();
        for (float offset : offsets) {
            MouseAt(500 + offset, 0);
            Frame();
        }
    }

    cPagedForm* m_form = nullptr;
    cGameObject* m_strip = nullptr;
};

TEST_F(cPagedFormTest, ReleaseChoosesThePageByDisplacementAndLastDirection)
{
    const struct
    {
        const char* what;
        uint32_t from;
        std::vector<float> moves;
        uint32_t page;
        float duration;
    } cases[] = {
        {"right, still moving right: back one page", 1, {10, 30}, 0, 0.3f * 70 / 100},
        {"right, then back left: stays", 1, {30, 20}, 1, 0.15f},
        {"right past one page, then back: the page passed", 2, {150, 140}, 1, 0.3f * 40 / 100},
        {"right past the first page: first page", 1, {250}, 0, 0.3f * 150 / 100},
        {"right past the first, then back: first page", 1, {250, 240}, 0, 0.3f * 140 / 100},
        {"left, still moving left: next page", 1, {-30}, 2, 0.3f * 70 / 100},
        {"left over one and a half pages: two pages on", 1, {-150}, 3, 0.3f * 50 / 200},
        {"left, then back right: stays", 1, {-30, -20}, 1, 0.15f},
        {"left past the last page, still moving: stays", 2, {-250}, 2, 0.15f},
        {"left past the last, then back: last page", 2, {-250, -240}, 3, 0.3f * 140 / 100},
    };
    // A change of page takes 0.3 seconds times the distance left over the distance between the two
    // pages. Dragging 150 left from page 1 puts the strip at -250; page 3 is at -300, so 50 of 200
    // are left and the glide takes 0.075. Dragging 30 right leaves 70 of 100, which takes 0.21.
    // Staying on the page takes a fixed 0.15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowPage(c.from);
        ASSERT_FLOAT_EQ(StripX(), -kStripPageWidth * float(c.from));
        Drag(c.moves);
        EXPECT_TRUE(m_form->IsDragging());
        EXPECT_FLOAT_EQ(StripX(), -kStripPageWidth * float(c.from) + c.moves.back()) << "the strip follows the cursor";
        Release();
        EXPECT_FALSE(m_form->IsDragging());
        EXPECT_EQ(m_form->GetCurrentPage(), c.page) << "the page changes at the release";
        EXPECT_TRUE(m_form->IsAnimating());
        EXPECT_NEAR(m_form->GetAnimationDuration(), std::fabs(c.duration), 1e-5f);
        Settle();
        EXPECT_FALSE(m_form->IsAnimating());
        EXPECT_FLOAT_EQ(StripX(), -kStripPageWidth * float(c.page));
        // Back to page 0 for the next case.
        m_form->GoToPage(0, 0.01f);
        Settle();
    }
}

TEST_F(cPagedFormTest, GlideIsLinearAndAClickWithoutMovementStartsNone)
{
    TapKey(cPagedForm::kKeyRight);
    EXPECT_EQ(m_form->GetCurrentPage(), 1u) << "the page changes when the glide starts";
    EXPECT_FLOAT_EQ(m_form->GetAnimationDuration(), 0.3f);
    // A third of the 0.3 seconds, so a third of the way.
    Update(0.1f);
    EXPECT_NEAR(StripX(), -100.0f / 3.0f, 1e-3f);
    Update(0.1f);
    EXPECT_NEAR(StripX(), -200.0f / 3.0f, 1e-3f);
    // Runs 0.1 seconds past the end of the glide; the strip has to stop at the page and not beyond
    // it.
    Update(0.2f);
    EXPECT_FLOAT_EQ(StripX(), -100.0f);
    EXPECT_FALSE(m_form->IsAnimating());

    Drag({});
    Release();
    EXPECT_FALSE(m_form->IsAnimating());
    EXPECT_FLOAT_EQ(StripX(), -100.0f);
    EXPECT_EQ(m_form->GetCurrentPage(), 1u);
}

TEST_F(cPagedFormTest, ArrowKeysTurnOnlyWhileResting)
{
    TapKey(cPagedForm::kKeyLeft);
    EXPECT_FALSE(m_form->IsAnimating()) << "no page before the first";

    // Both arrows in one frame: the right one starts a glide, which refuses the left one.
    Key(cPagedForm::kKeyRight, true);
    Key(cPagedForm::kKeyLeft, true);
    Frame();
    Key(cPagedForm::kKeyRight, false);
    Key(cPagedForm::kKeyLeft, false);
    Frame();
    EXPECT_EQ(m_form->GetCurrentPage(), 1u);
    TapKey(cPagedForm::kKeyRight);
    EXPECT_EQ(m_form->GetCurrentPage(), 1u) << "refused during a glide";
    Settle();

    Drag({-5});
    TapKey(cPagedForm::kKeyRight);
    EXPECT_EQ(m_form->GetCurrentPage(), 1u) << "refused during a drag";
    EXPECT_TRUE(m_form->IsDragging());
    // This release may turn a page by itself, since the last movement was to the left. ShowPage
    // below goes on from whichever page results.
    Release();
    Settle();

    ShowPage(3);
    TapKey(cPagedForm::kKeyRight);
    EXPECT_FALSE(m_form->IsAnimating()) << "no page after the last";
    TapKey(cPagedForm::kKeyLeft);
    EXPECT_EQ(m_form->GetCurrentPage(), 2u);
}

TEST_F(cPagedFormTest, PressDuringAGlideStopsItAndTheReleaseMeasuresFromItsTarget)
{
    TapKey(cPagedForm::kKeyRight);
    Update(0.1f);
    // About -33.3, a third of the way to page 1.
    const float stopped = StripX();
    Drag({});
    EXPECT_FALSE(m_form->IsAnimating());
    Update(0.1f);
    EXPECT_FLOAT_EQ(StripX(), stopped) << "the strip stays where the press caught it";
    // Released without moving: the strip was left 66.7 short of page 1, so it glides on there.
    Release();
    EXPECT_EQ(m_form->GetCurrentPage(), 1u);
    // The page was already 1 when the glide began, so the release counts as staying and takes the
    // fixed time, not 0.3 * 66.7 / 100 = 0.2.
    EXPECT_FLOAT_EQ(m_form->GetAnimationDuration(), 0.15f);
    Settle();
    EXPECT_FLOAT_EQ(StripX(), -100.0f);
}

TEST_F(cPagedFormTest, ReleaseRestoresTheRayOfTheLastHeldFrame)
{
    Drag({-40});
    // No frame runs between this move and the release, so the form last saw the cursor at 500 - 40
    // = 460. Measured at 900 the drag would have gone right and not reached page 1.
    MouseAt(900, 7);
    Release();
    EXPECT_FLOAT_EQ(Manager()->GetMouseRay().origin.x, 460.0f);
    EXPECT_FLOAT_EQ(Manager()->GetMouseRay().origin.y, 0.0f);
    EXPECT_EQ(m_form->GetCurrentPage(), 1u) << "measured at the held position";
}

TEST_F(cPagedFormTest, WithoutPagesItIsAPlainForm)
{
    m_form->SetPages({});
    EXPECT_EQ(m_form->GetScroller(), nullptr);
    // Same inputs that turn pages in the other tests; without pages the strip must stay at 0.
    TapKey(cPagedForm::kKeyRight);
    Drag({-150});
    Release();
    EXPECT_FALSE(m_form->IsAnimating());
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
}

} // namespace
