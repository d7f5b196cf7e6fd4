// The tool cursor over the catalogue's previews and a page of build buttons: the mode,
// the screen's events and the mouse cursor for each sequence of picks, the preview
// carried half transparent, the pushed button with its page, and the mended picks.
#include "BuildingScreenFixture.h"

#include "screens/BuildingToolCursor.h"
#include "support/LogCapture.h"

namespace {

class BuildingToolCursorTest : public cBuildingScreenFixture
{
protected:
    void SetUp() override
    {
        cBuildingScreenFixture::SetUp();
        page = new cGameObject("page_0", screen);
        // All three can be picked, but the last has no preview to carry. Each gets a hidden "push"
        // child, whose visibility later tells which button is held down.
        for (const char* name : {"hotel_button_0", "hotel_button_1", "no_preview"}) {
            auto* button = new cGameObject(name, page);
            new cGameObject("push", button);
            button->FindChild("push")->SetVisible(false);
        }
        cursor.Attach(*screen);
        events.Listen(*screen);
        // Set once the cursor is attached. Half of this box is (20, 10), which returns in the
        // world position checked after a move.
        Preview("hotel_button_0")->Transform().SetLocalBounds({{0, 0, 0}, {40, 20, 10}});
    }

    cGameObject* Button(const char* name) { return page->FindChild(name); }
    cGameObject* Preview(const char* name) { return screen->FindByPath(std::string("buildings/") + name); }
    // "0", "2", "3": Select of that kind without a button; "h", "g", "n": Select(1) of
    // "hotel_button_0", "hotel_button_1", "no_preview"; "c" Cancel; "r" Reset.
    void Run(const std::string& steps)
    {
        // Letters are picks and commands, and any other character is taken as a digit: '7' - '0'
        // selects kind 7. A new letter needs its own case, or it would be selected as a large
        // number.
        for (char step : steps) {
            switch (step) {
            case 'h': cursor.Select(1, Button("hotel_button_0")); break;
            case 'g': cursor.Select(1, Button("hotel_button_1")); break;
            case 'n': cursor.Select(1, Button("no_preview")); break;
            case 'c': cursor.Cancel(); break;
            case 'r': cursor.Reset(); break;
            default: cursor.Select(step - '0', nullptr); break;
            }
        }
    }

    cBuildingToolCursor cursor;
    cBuildEventLog events;
    cGameObject* page = nullptr;
};

TEST_F(BuildingToolCursorTest, KindAndModeGiveTheModeTheEventsAndTheCursor)
{
    struct Case
    {
        const char* steps;
        int32_t mode;
        const char* events;
        const char* cursor;
    };
    // Selecting kind 2 or 3 twice switches it off, so "33" ends in mode 0 with a "cancel", while
    // picking the same button twice stays in mode 1 and sends "build" again. A "cancel" comes only
    // when something was held: "n" sends none, "hn" does. Kind 7 sets the mode but sends no event
    // and asks for no cursor.
    const Case cases[] = {
        {"3", 3, "build", "demolish"},
        {"33", 0, "build,cancel", "cursor"},
        {"2", 2, "build", "road"},
        {"22", 0, "build,cancel", "cursor"},
        {"23", 3, "build,build", "demolish"},
        {"3c", 0, "build,cancel", "cursor"},
        // Nothing to put down: no event and no cursor asked for.
        {"c", 0, "", "untouched"},
        {"0", 0, "", "untouched"},
        {"h", 1, "build", "cursor"},
        {"hh", 1, "build,build", "cursor"},
        {"hc", 0, "build,cancel", "cursor"},
        {"h0", 0, "build,cancel", "cursor"},
        {"h3", 3, "build,build", "demolish"},
        {"3h", 1, "build,build", "cursor"},
        // Reset is silent.
        {"hr", 0, "build", "cursor"},
        // A type without a preview puts the tool down.
        {"n", 0, "", "cursor"},
        {"hn", 0, "build,cancel", "cursor"},
        {"3n", 0, "build,cancel", "cursor"},
        {"7", 7, "", "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // Clears what the case before left behind. The cursor name and the event list are set
        // last, so nothing from this clean-up is counted, and "untouched" remains only if the
        // steps ask for no cursor.
        cursor.Reset();
        cursor.Select(0, nullptr);
        RequestCursorNamed("untouched");
        events.lines.clear();
        Run(c.steps);
        EXPECT_EQ(cursor.Mode(), c.mode);
        EXPECT_EQ(events.Joined(), c.events);
        EXPECT_EQ(CursorShown(), c.cursor);
    }
}

TEST_F(BuildingToolCursorTest, InitHidesThePreviewsAndTheirPlacedBuildingParts)
{
    cGameObject* container = screen->FindChild("buildings");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Transform().GetLocalMatrix().GetTranslation(), cVector3(-1000, -1000, 1000));
    ASSERT_EQ(cursor.Previews().size(), 4u);
    for (cGameObject* preview : cursor.Previews())
        EXPECT_FALSE(preview->IsVisible()) << preview->GetName();
    cGameObject* hotel = Preview("hotel_button_0");
    // These parts are hidden one by one, while "roof" keeps its own flag although the preview
    // above it is hidden. A preview shown later therefore appears without them.
    for (const char* part : {"lux", "info", "range_1"})
        EXPECT_FALSE(hotel->FindChild(part)->IsVisible()) << part;
    EXPECT_TRUE(hotel->FindChild("roof")->IsVisible());
}

TEST_F(BuildingToolCursorTest, APickCarriesThePreviewAndPushesTheButtonUntilCancel)
{
    cGameObject* button = Button("hotel_button_0");
    // One pick changes several things that Cancel has to undo together: the carried preview and
    // its visibility, the button's pushed look, and the page, which is disabled meanwhile.
    cursor.Select(1, button);
    cGameObject* preview = Preview("hotel_button_0");
    EXPECT_EQ(cursor.CarriedPreview(), preview);
    EXPECT_TRUE(preview->IsVisible());
    EXPECT_EQ(preview->Transform().GetLocalColor().a, 0.5f);
    EXPECT_EQ(cursor.Box().max, cVector3(40, 20, 10));
    ASSERT_NE(cursor.Carried(), nullptr);
    EXPECT_EQ(cursor.Carried()->name, "hotel_button_0");
    EXPECT_TRUE(button->FindChild("push")->IsVisible());
    EXPECT_FALSE(page->IsEnabled());

    // Picked again: still pushed, the page still closed.
    cursor.Select(1, button);
    EXPECT_TRUE(button->FindChild("push")->IsVisible());
    EXPECT_FALSE(page->IsEnabled());

    // Over no cell the level moves it out of view, always at z -1200.
    Root()->UpdateTransforms(false, false);
    // World positions are worked out by UpdateTransforms, so one must follow the move before the
    // position is read. The preview lands at -1000 + 20 = -980 and -1000 + 10 = -990, off by half
    // its box, and the z asked for is replaced by -1200.
    cursor.MoveCarried({-1000, -1000, 1000});
    Root()->UpdateTransforms(false, false);
    EXPECT_EQ(preview->Transform().GetWorldMatrix().GetTranslation(), cVector3(-980, -990, -1200));

    cursor.Cancel();
    EXPECT_FALSE(preview->IsVisible());
    // Back at the resting place, so a later pick starts from the same state as the first.
    EXPECT_EQ(preview->Transform().GetLocalMatrix().GetTranslation(), cVector3(-1000, -1000, 1000));
    EXPECT_EQ(cursor.CarriedPreview(), nullptr);
    EXPECT_EQ(cursor.Carried(), nullptr) << "a type put down is not placed, nor asked for by the field";
    EXPECT_FALSE(button->FindChild("push")->IsVisible());
    EXPECT_TRUE(page->IsEnabled());
}

TEST_F(BuildingToolCursorTest, APickPutsTheEarlierPreviewAwayAndOneWithoutAPreviewLeavesNothingToPlace)
{
    cursor.Select(1, Button("hotel_button_0"));
    // A second pick without a Cancel between them has to hide the first preview and release the
    // first button itself.
    cursor.Select(1, Button("hotel_button_1"));
    EXPECT_FALSE(Preview("hotel_button_0")->IsVisible());
    EXPECT_TRUE(Preview("hotel_button_1")->IsVisible());
    EXPECT_TRUE(Button("hotel_button_1")->FindChild("push")->IsVisible());
    EXPECT_FALSE(Button("hotel_button_0")->FindChild("push")->IsVisible());

    // Capturing starts here, so only the message of this pick is counted, and there must be
    // exactly one.
    cLogCapture log;
    cursor.Select(1, Button("no_preview"));
    EXPECT_EQ(log.Count("\"no_preview\""), 1);
    // The failed pick ends like a Cancel: the earlier preview is put away, the box is empty and
    // the page is enabled again, so nothing stale could be placed.
    EXPECT_EQ(cursor.Mode(), 0);
    EXPECT_EQ(cursor.Carried(), nullptr);
    EXPECT_TRUE(cursor.Box().IsEmpty());
    EXPECT_FALSE(Preview("hotel_button_1")->IsVisible());
    EXPECT_FALSE(Button("no_preview")->FindChild("push")->IsVisible());
    EXPECT_TRUE(page->IsEnabled());
}

} // namespace
