// A build page of catalogue buttons refreshed against a screen whose build states the
// test sets: what each state shows, the page's availability, the ignored child, the
// pushed mark kept while the tool cursor holds the page, and a click taking a type up.
#include "BuildingScreenFixture.h"

#include "framework/HintController.h"
#include "screens/BuildingPage.h"
#include "screens/BuildingShopHost.h"
#include "screens/BuildingToolCursor.h"

#include <map>

namespace {

// Answers CanBuild from a map the test fills. As the tests read the states, 0 is a button shown
// and enabled, 1 one shown but disabled, and 2 one hidden with its lock showing. The page methods
// do nothing, as the page under test is called directly.
class cPageTestScreen final : public iBuildingScreenHost
{
public:
    explicit cPageTestScreen(cGameObject& screen) : m_hints(new cHintController("hint_manager", &screen))
    {
        m_cursor.Attach(screen);
    }
    cGameObject* Page(int32_t) override { return nullptr; }
    int32_t CurrentPage() const override { return 0; }
    void SelectPageExclusive(int32_t) override {}
    cHintController* Hints() override { return m_hints; }
    int32_t CanBuild(const cGameObject& button) const override
    {
        const auto found = states.find(button.GetName());
        // A name missing from the map counts as 2. That covers "no_preview" in these tests, and
        // "hotel_button_2" when it is added late.
        return found == states.end() ? 2 : found->second;
    }
    iScreenToolCursor* ToolCursor() override { return &m_cursor; }

    std::map<std::string, int32_t> states;
    cBuildingToolCursor m_cursor;

private:
    cHintController* m_hints;
};

class BuildingPageTest : public cBuildingScreenFixture
{
protected:
    void SetUp() override
    {
        cBuildingScreenFixture::SetUp();
        host = std::make_unique<cPageTestScreen>(*screen);
        page = new cBuildingPage("page_0", screen);
        for (const char* name : {"hotel_button_0", "hotel_button_1", "no_preview", "build_info"}) {
            auto* button = new cGameObject(name, page);
            new cGameObject("push", button);
            new cGameObject("lock", button);
            host->Hints()->WatchObject(button, cHintSource{});
        }
        // Marks this child before the page loads; refreshes must then leave its visible and
        // enabled flags alone.
        page->FindChild("build_info")->SetPropertyByName("ignore", "true");
        page->OnLoaded();
    }
    cGameObject* Button(const char* name) { return page->FindChild(name); }
    // False means either a disabled entry or no entry at all for the button.
    bool HintEnabled(cGameObject* button)
    {
        for (const HintEntry& entry : host->Hints()->Entries())
            if (entry.object == button)
                return entry.enabled;
        return false;
    }

    std::unique_ptr<cPageTestScreen> host;
    cBuildingPage* page = nullptr;
};

TEST_F(BuildingPageTest, EachBuildStateShowsItsButtonAndThePageIsAvailableWhileOneIsOffered)
{
    struct Case
    {
        int32_t state0, state1;
        bool available;
    };
    // State 1 still counts as offered: {2, 1} keeps the page available, and only {2, 2} turns it
    // off. "no_preview" is in state 2 throughout, so it never tips the result.
    const Case cases[] = {{0, 1, true}, {2, 1, true}, {2, 0, true}, {2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state0) + " " + std::to_string(c.state1));
        host->states = {{"hotel_button_0", c.state0}, {"hotel_button_1", c.state1}};
        // Starts from the opposite value, so a refresh that fails to write the flag is caught.
        page->available = !c.available;
        page->RefreshWith(*host);
        EXPECT_EQ(page->available, c.available);
        for (const auto& [name, state] : host->states) {
            cGameObject* button = Button(name.c_str());
            SCOPED_TRACE(name);
            EXPECT_EQ(button->IsVisible(), state != 2);
            // The enabled flag is checked just for visible buttons; what it holds on a hidden one
            // is left open.
            if (state != 2) {
                EXPECT_EQ(button->IsEnabled(), state == 0);
            }
            EXPECT_EQ(button->FindChild("lock")->IsVisible(), state == 2);
            // A button short of something still explains itself.
            EXPECT_EQ(HintEnabled(button), state != 2);
        }
    }
}

TEST_F(BuildingPageTest, AnIgnoredChildKeepsItsStateAndAPushedMarkStaysWhileThePageIsHeld)
{
    cGameObject* info = Button("build_info");
    info->SetVisible(true);
    info->SetEnabled(false);
    // "build_info" has no state here, so CanBuild would give 2 for it. Were it refreshed like the
    // others, it would be hidden; staying visible shows that it was skipped.
    host->states = {{"hotel_button_0", 0}, {"hotel_button_1", 0}};
    page->RefreshWith(*host);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_FALSE(info->IsEnabled());
    EXPECT_TRUE(info->FindChild("lock")->IsVisible());

    // A click takes the type up: the page is held and its mark survives a refresh.
    cBuildingPage::PickWith(*host, Button("hotel_button_0"));
    EXPECT_EQ(host->m_cursor.Mode(), 1);
    EXPECT_FALSE(page->IsEnabled());
    page->RefreshWith(*host);
    EXPECT_TRUE(Button("hotel_button_0")->FindChild("push")->IsVisible());

    // After Cancel the cursor no longer holds the page, so a mark switched on by hand must be
    // cleared by the next refresh.
    host->m_cursor.Cancel();
    Button("hotel_button_1")->FindChild("push")->SetVisible(true);
    page->RefreshWith(*host);
    EXPECT_FALSE(Button("hotel_button_1")->FindChild("push")->IsVisible());
}

TEST_F(BuildingPageTest, ChildrenAddedOrRemovedAfterLoadingAreRefreshedAsTheyAreNow)
{
    host->states = {{"hotel_button_0", 0}, {"hotel_button_1", 1}};
    page->RefreshWith(*host);
    // Added after OnLoaded and without a "push" child, so the refresh has to find it among the
    // current children and cope with the missing mark.
    auto* late = new cGameObject("hotel_button_2", page);
    auto* lock = new cGameObject("lock", late);
    // Hidden first, so that seeing it afterwards proves the refresh reached the new button.
    lock->SetVisible(false);
    // The first refresh has already worked on this button. A page that kept pointers to its
    // children from then would now use a deleted object.
    delete Button("hotel_button_0");
    host->states = {{"hotel_button_1", 0}};
    page->RefreshWith(*host);
    EXPECT_FALSE(late->IsVisible());
    EXPECT_TRUE(lock->IsVisible());
    EXPECT_TRUE(Button("hotel_button_1")->IsEnabled());
    // One button in state 0 is enough, although the late one is in state 2.
    EXPECT_TRUE(page->available);
}

TEST_F(BuildingPageTest, LoadingHidesThePushMarks)
{
    // No refresh has run yet, so the marks can only have been hidden by OnLoaded in SetUp. The
    // ignored "build_info" is included.
    for (cGameObject* button : page->GetChildren())
        EXPECT_FALSE(button->FindChild("push")->IsVisible()) << button->GetName();
}

} // namespace
