/*
 * Builds a name list from generated scene text and checks how it spreads the names over pages.
 * When the names do not fit the container's rows, the form makes a clip area holding a strip with
 * one page per group of rows, while the buttons stay outside it; otherwise the rows stay directly
 * in the container and nothing scrolls. Every test starts with MakeList, which replaces the
 * registered scene and returns a new form.
 */
#include "framework/WidgetFixture.h"
#include "menu/PagedNameListForm.h"
#include "support/SceneFixtures.h"

#include <cmath>

namespace {

// From -40 to 60 is 100 wide, which becomes the distance between pages; kPagedListWidth has to
// match it. The box is off centre, so its width differs from twice its right edge.
const cBoundingBox kPagedListBox({-40, -60, 0}, {60, 60, 0});
constexpr float kPagedListWidth = 100.0f;

// A list container with a frame, the given number of rows (each with a logo) and its buttons.
std::string PagedListSceneXml(int rows)
{
    // The frame is a decoration that has to appear on every page, while the buttons must stay out
    // of them.
    std::string xml = R"(<resource type="scene_resource" name="paged_list"><object name="window_users">)"
                      R"(<object name="frame"/>)";
    for (int row = 0; row < rows; ++row)
        xml += "<object name=\"user_text_" + std::to_string(row) + "\"><object name=\"logo\"/></object>";
    return xml + R"(<button name="create"/><button name="delete"/><button name="ok"/></object></resource>)";
}

std::vector<WideString> ListedNames(int count)
{
    std::vector<WideString> names;
    for (int i = 0; i < count; ++i)
        names.push_back(Utf8ToWide("name" + std::to_string(i)));
    return names;
}

class cPagedNameListFormTest : public cWidgetFixture
{
protected:
    void TearDown() override
    {
        // The manager goes before the scene is unregistered and the base fixture is torn down.
        DestroyManager();
        if (m_scene)
            m_scene->Unregister();
        cWidgetFixture::TearDown();
    }
    cPagedNameListForm* MakeList(int rows, int names, const cBoundingBox& box = kPagedListBox)
    {
        // A test may build several lists, and the old scene has to be unregistered before the
        // assignment destroys it.
        if (m_scene)
            m_scene->Unregister();
        m_scene = CompileSceneXml(PagedListSceneXml(rows));
        m_scene->Register();
        auto* form = new cPagedNameListForm("list", Root());
        form->Load(m_scene->Root());
        m_container = form->FindDescendant("window_users");
        m_container->Transform().SetLocalBounds(box);
        const std::vector<WideString> all = ListedNames(names);
        // The first name is passed along with the list, or an empty string when there are none,
        // since front() needs a filled list. The last argument is the scene's own record of the
        // same container.
        form->SetTemplateAndInit(m_container, all, all.empty() ? WideString() : all.front(),
                                 m_scene->FindRecord("paged_list/window_users"));
        // The re-parent queue attaches the strip.
        Update(0.0f);
        return form;
    }
    cVector3 WorldPosition(cGameObject* object) { return object->Transform().GetWorldMatrix().GetTranslation(); }

    std::unique_ptr<cSceneResource> m_scene;
    // Belongs to the form of the latest MakeList call and dangles once that form is deleted.
    cGameObject* m_container = nullptr;
};

TEST_F(cPagedNameListFormTest, PagesHoldEveryRowsPerPageNamesRoundedUp)
{
    const struct
    {
        const char* what;
        int rows;
        int names;
        cBoundingBox box;
        size_t pages;
    } cases[] = {
        {"fewer names than rows", 5, 3, kPagedListBox, 0},
        {"as many names as rows", 5, 5, kPagedListBox, 0},
        {"7 names", 5, 7, kPagedListBox, 2},
        {"10 names", 5, 10, kPagedListBox, 2},
        {"11 names", 5, 11, kPagedListBox, 3},
        {"no rows", 0, 7, kPagedListBox, 0},
        {"an empty box", 5, 7, cBoundingBox(), 0},
    };
    // Pages are names divided by rows, rounded up: 11 names on 5 rows need 3. If everything fits
    // on one page the count is 0, not 1, as with 5 names on 5 rows. Without rows, or with an empty
    // box that gives no page width, there are no pages either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cPagedNameListForm* form = MakeList(c.rows, c.names, c.box);
        EXPECT_EQ(form->GetPages().size(), c.pages);
        EXPECT_EQ(form->GetRowsPerPage(), uint32_t(c.rows));
        cGameObject* clip = m_container->FindChild("pages_clip");
        // Counts whole pages: 11 names give 3 * 5 = 15 rows, of which the last four stay empty.
        const size_t rowCount = c.pages ? c.pages * size_t(c.rows) : size_t(c.rows);
        ASSERT_EQ(form->GetRows().size(), rowCount);
        for (const char* button : {"create", "delete", "ok"})
            EXPECT_EQ(m_container->FindChild(button)->GetParent(), m_container) << button;
        if (c.pages == 0) {
            EXPECT_EQ(clip, nullptr);
            EXPECT_EQ(form->GetScroller(), nullptr);
            EXPECT_EQ(m_container->FindDescendant("pages_parent"), nullptr);
            for (cGameObject* row : form->GetRows())
                EXPECT_EQ(row->GetParent(), m_container);
            // Deleted here as well as at the end of the loop, because continue skips that one.
            delete form;
            continue;
        }
        ASSERT_NE(clip, nullptr);
        EXPECT_STREQ(clip->TypeName(), "clip_rect");
        EXPECT_EQ(clip->Transform().GetLocalBounds().max.x, c.box.max.x);
        EXPECT_EQ(form->GetScroller(), form->GetPagesParent());
        EXPECT_EQ(form->GetPagesParent()->GetParent(), clip);
        for (size_t k = 0; k < c.pages; ++k) {
            cGameObject* page = form->GetPages()[k];
            EXPECT_EQ(page->GetName(), "page_" + std::to_string(k));
            EXPECT_FLOAT_EQ(page->Transform().GetLocalMatrix().m[3][0], kPagedListWidth * float(k));
            EXPECT_NE(page->FindChild("frame"), nullptr) << "every page has its decorations, page " << k;
            for (cGameObject* child : page->GetChildren())
                EXPECT_STRNE(child->TypeName(), "button");
        }
        // Row i is number i % 5 on page i / 5. With 11 names, row 10 is user_text_0 on page 2 and
        // shows name10; rows 11 to 14 exist but are disabled and have no text.
        for (size_t i = 0; i < rowCount; ++i) {
            cGameObject* row = form->GetRows()[i];
            SCOPED_TRACE(row->GetName());
            EXPECT_EQ(row->GetName(), "user_text_" + std::to_string(i % size_t(c.rows)));
            EXPECT_EQ(row->GetParent(), form->GetPages()[i / size_t(c.rows)]);
            const bool named = i < size_t(c.names);
            EXPECT_EQ(row->IsEnabled(), named);
            EXPECT_EQ(row->GetPropertyByName("text"), named ? "name" + std::to_string(i) : "");
        }
        delete form;
    }
}

TEST_F(cPagedNameListFormTest, TheStripTurnsUnderFixedButtons)
{
    cPagedNameListForm* form = MakeList(5, 11);
    form->Show();
    EXPECT_EQ(Manager()->GetCaptureTop(), form) << "modal while shown";
    const cVector3 ok = WorldPosition(m_container->FindChild("ok"));
    // With 5 rows per page, index 5 is the first row of page 1.
    cGameObject* sixth = form->GetRows()[5];
    const float sixthAtRest = WorldPosition(sixth).x;

    Key(cPagedForm::kKeyRight, true);
    Frame();
    Key(cPagedForm::kKeyRight, false);
    // One second is longer than the 0.3 second glide, so the strip is at rest afterwards.
    Update(1.0f);
    EXPECT_EQ(form->GetCurrentPage(), 1u);
    EXPECT_FLOAT_EQ(WorldPosition(sixth).x, sixthAtRest - kPagedListWidth) << "page 1 stands where page 0 stood";

    MouseAt(0, 0);
    Press();
    // Dragging 70 to the left and releasing while still moving that way turns to the next page,
    // from 1 to 2.
    MouseAt(-70, 0);
    Frame();
    Release();
    Update(1.0f);
    EXPECT_EQ(form->GetCurrentPage(), 2u);
    EXPECT_EQ(WorldPosition(m_container->FindChild("ok")), ok) << "buttons never move";

    form->Hide();
    EXPECT_NE(Manager()->GetCaptureTop(), form);
}

TEST_F(cPagedNameListFormTest, ASingleListIgnoresArrowsAndDrags)
{
    // Four names fit on five rows, so there are no pages. The key and the drag below are the same
    // that turn pages in the test above.
    cPagedNameListForm* form = MakeList(5, 4);
    form->Show();
    cGameObject* row = form->GetRows()[0];
    const cVector3 atRest = WorldPosition(row);
    Key(cPagedForm::kKeyRight, true);
    Frame();
    Key(cPagedForm::kKeyRight, false);
    MouseAt(0, 0);
    Press();
    MouseAt(-70, 0);
    Frame();
    Release();
    Update(1.0f);
    EXPECT_EQ(WorldPosition(row), atRest);
    EXPECT_EQ(form->GetCurrentPage(), 0u);
}

} // namespace
