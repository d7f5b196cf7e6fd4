/*
 * Checks text objects, text buttons, menu items and property binders, mostly through their string
 * properties. A typical test creates a widget under the root, sets font_id and text, renders it so
 * that a layout exists, and then reads vertices, bounds, colours or properties. The mouse tests
 * aim the pointer inside or far outside the widget's frame and let the input pass do the rest. The
 * menu fixture near the end adds three items with selection markers and a log of their clicks,
 * which its tests compare as short strings.
 */
#include "SampleModels.h"
#include "TextWidgetFixture.h"

#include "framework/GameMenuItem.h"
#include "framework/GameText.h"
#include "framework/GameTextButton.h"
#include "framework/MemberBinders.h"
#include "graphics/model/GSceneData.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/model/GSceneWriter.h"

namespace {

using cTextWidgets = cTextWidgetFixture;

// Joins the lines with commas, so {"a", "b"} becomes "a,b". A comma is added when the text so far
// is not empty, which means that empty lines at the front leave no trace.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : ",") + line;
    return text;
}

TEST_F(cTextWidgets, AlignmentTakesTheHorizontalLetterThenTheVerticalOne)
{
    // The row "lc" gives its result as a bare 12: the l adds nothing, so this row pins the number
    // of the vertical part alone. "Center" gives 0 because a capital C is not taken for a c.
    struct
    {
        const char* text;
        int32_t alignment;
    } cases[] = {
        {"", 0}, {"left", 0}, {"x", 0}, {"c", TEXT_ALIGN_CENTER}, {"r", TEXT_ALIGN_RIGHT},
        {"cc", TEXT_ALIGN_CENTER + TEXT_ALIGN_MIDDLE}, {"rt", TEXT_ALIGN_RIGHT + TEXT_ALIGN_BOTTOM}, {"lc", 12},
        {"Center", 0},
    };
    auto* text = new cGameText("label", Root());
    // One object takes all the rows in turn, so a row also shows that the previous alignment is
    // replaced: "Center" follows "lc" and must bring 12 back to 0.
    for (const auto& c : cases) {
        text->SetPropertyByName("alignment", c.text);
        EXPECT_EQ(text->Text().GetAlignment(), c.alignment) << c.text;
    }
}

TEST_F(cTextWidgets, NothingIsLaidOutUntilAFontIsChosen)
{
    auto* text = new cGameText("label", Root());
    text->SetPropertyByName("text", "abc");
    // Text alone does not mark the layout as due, and rendering then yields no vertices. The font
    // chosen later is what makes the stored text due for layout.
    EXPECT_FALSE(text->Text().IsDirty());
    text->Render();
    EXPECT_EQ(text->Text().GetVertexCount(), 0u);

    text->SetPropertyByName("font_id", std::to_string(kFontId));
    EXPECT_TRUE(text->Text().IsDirty());
    text->Render();
    EXPECT_FALSE(text->Text().IsDirty());
    // A glyph is a quad of four vertices, so "abc" gives 3 * 4 = 12.
    EXPECT_EQ(text->Text().GetVertexCount(), 12u);
    // Setters only: the text properties read as nothing.
    EXPECT_EQ(text->GetPropertyByName("font_id"), "");
    EXPECT_EQ(text->GetPropertyByName("text"), "");
}

TEST_F(cTextWidgets, TheOwnerIsPickedByItsFrameAndTextAtTheEntryPoint)
{
    auto* text = new cGameText("label", Root());
    text->SetPropertyByName("font_id", std::to_string(kFontId));
    text->SetPropertyByName("text", "ab");
    text->Render();
    // The frame (the 1024 x 768 viewport) grown by half the text's extent both ways.
    const cBoundingBox frame = text->Text().GetFrameBox();
    const cBoundingBox& box = text->Transform().GetLocalBounds();
    // Two characters make the text 2 * kAdvance wide. The left edge is therefore expected one
    // kAdvance outside the frame, while max.x and max.y lie exactly on it.
    const float width = 2 * kAdvance;
    EXPECT_FLOAT_EQ(box.min.x, frame.min.x - width / 2);
    EXPECT_FLOAT_EQ(box.max.x, frame.max.x);
    EXPECT_FLOAT_EQ(box.max.y, frame.max.y);

    // Both rays start at z = -10 and end at z = 10. The first passes through (100, 200), inside
    // the 1024 x 768 frame; the second, at x = 2000, misses it on the right.
    const cCollisionShape& shape = text->Transform().CollisionShape();
    EXPECT_TRUE(shape.HitTest(cRay({100, 200, -10}, {0, 0, 20})));
    EXPECT_FALSE(shape.HitTest(cRay({2000, 200, -10}, {0, 0, 20})));
    cVector3 point;
    // The ray runs along +z, so it enters through the face with the lowest z and keeps the x and y
    // of its origin. The assertion stops the test on a miss, when the point would mean nothing.
    ASSERT_TRUE(shape.Intersect(cRay({100, 200, -10}, {0, 0, 20}), point));
    EXPECT_FLOAT_EQ(point.x, 100);
    EXPECT_FLOAT_EQ(point.y, 200);
    EXPECT_FLOAT_EQ(point.z, box.min.z);
}

TEST_F(cTextWidgets, AModelPartGivesTheFrameAndPlacesTheText)
{
    // The model makes a full round trip: it is written to bytes in memory and read back by the
    // resource, so the bounds compared below come from loaded data.
    cMemoryStream written;
    ASSERT_TRUE(WriteGScene(MakeEveryChunkModel(), written));
    auto* stream = new cMemoryStream(StreamOf(BytesOf(written)));
    cGSceneResource model("text_frame", cResourceSource(cCountedRef<cStream>(stream), "", "", false));
    // Registration has to precede the lookups by name: "text_frame.static" is the name of this
    // resource, a dot, and the name of a part.
    model.Register();
    cMeshInstance reference;
    ASSERT_TRUE(reference.BindByName("text_frame.static"));
    const cBoundingBox part = reference.GetPart()->bounds;

    auto* text = new cGameText("label", Root());
    text->SetModel("text_frame.static");
    EXPECT_EQ(text->Text().GetFrameBox().min, part.min);
    EXPECT_EQ(text->Text().GetFrameBox().max, part.max);
    EXPECT_EQ(text->Transform().GetLocalBounds().max, part.max);
    EXPECT_EQ(text->Text().GetTextBuffer()->Bounds().min, part.min);
    // The translation sits in the fourth row of the matrix. The extra parentheses around the
    // braced vector keep the macro from taking its commas as argument separators.
    const cMatrix4& local = text->Text().GetLocalTransform();
    EXPECT_EQ((cVector3{local.m[3][0], local.m[3][1], local.m[3][2]}), part.min);
    // An unknown part keeps the frame.
    text->SetModel("text_frame.missing");
    EXPECT_EQ(text->Text().GetFrameBox().max, part.max);
    // The text is deleted by hand because the model is a local of this test: left in the scene,
    // the text would outlive the model it takes its frame from.
    delete text;
    model.Unregister();
}

TEST_F(cTextWidgets, ShortTextKeepsALongTextOnOneLine)
{
    auto* text = new cGameText("label", Root());
    text->SetPropertyByName("font_id", std::to_string(kFontId));
    // Wider than the 1024-pixel frame: wrapped in two lines unless it is shortened.
    std::string words;
    // Twelve words of ten letters and a space make 132 characters.
    for (int i = 0; i < 12; ++i)
        words += "abcdefghij ";
    text->SetPropertyByName("text", words);
    text->Render();
    // The bottom edge tells the number of lines, each 10 high: 20 means the text wrapped once, and
    // the 10 after short_text means a single line.
    EXPECT_FLOAT_EQ(text->Text().GetTextBuffer()->Bounds().max.y, 20.0f);
    text->SetPropertyByName("short_text", "true");
    EXPECT_TRUE(text->Text().IsDirty());
    text->Render();
    EXPECT_FLOAT_EQ(text->Text().GetTextBuffer()->Bounds().max.y, 10.0f);
}

TEST_F(cTextWidgets, AppearingTextPlaysForAStepPerTwoVertices)
{
    auto* text = new cGameText("label", Root());
    text->SetPropertyByName("font_id", std::to_string(kFontId));
    text->SetPropertyByName("text", "ab");
    text->SetPropertyByName("anim_text", "true");
    text->SetPropertyByName("appear_text", "true");
    text->Render();
    // Two quads, eight vertices: four steps of 0.05 s.
    cTextVisual& visual = text->Text();
    // An update of 0.06 s is a little longer than a step. After three updates 0.18 s is still
    // short of the full 0.2 s, after four 0.24 s is past it, so rounding cannot tip the result.
    for (int step = 0; step < 4; ++step) {
        EXPECT_TRUE(visual.IsPlaying()) << step;
        EXPECT_TRUE(text->VisualTree().IsAnyAnimationPlaying()) << step;
        visual.Update(0.06f);
    }
    EXPECT_FALSE(visual.IsPlaying());
    // The finished run has switched the property off by itself, which is why it is set again
    // before the restart.
    EXPECT_EQ(text->GetPropertyByName("appear_text"), "false");

    text->SetPropertyByName("appear_text", "true");
    text->SetPropertyByName("anim_restart", "true");
    EXPECT_TRUE(visual.IsPlaying());
    // Without anim_text the text never counts as playing.
    text->SetPropertyByName("anim_text", "false");
    EXPECT_FALSE(visual.IsPlaying());
}

TEST_F(cTextWidgets, ATextButtonShowsTheHoverColourWhileHoveredAndEnabled)
{
    auto* button = new cGameTextButton("play", Root());
    button->SetPropertyByName("font_id", std::to_string(kFontId));
    button->SetPropertyByName("text", "play");
    // The layout made here gives the button the box that the mouse is tested against, so it must
    // come before the first step.
    button->Render();
    EXPECT_EQ(button->GetPropertyByName("color_s"), "2000ff00");
    EXPECT_EQ(button->GetPropertyByName("color_n"), "ffffffff");
    // This is "2000ff00" taken apart as alpha, red, green and blue: alpha 0x20 / 255 is about
    // 0.125, and green is full.
    const cColor hovered{0.0f, 1.0f, 0.0f, float(0x20) / 255.0f};
    const cColor white{1, 1, 1, 1};
    // The order of the rows matters, since one button goes through them all. The last row finds it
    // white from the row before, and the mouse coming back must not change that while it is
    // disabled.
    struct
    {
        const char* what;
        float x;
        bool enabled;
        cColor color;
    } steps[] = {
        {"hovered", 100, true, hovered},
        {"left", 5000, true, white},
        {"disabled keeps what it shows", 100, false, white},
    };
    for (const auto& step : steps) {
        // The enabled state is set before the mouse moves, so the input pass of this step already
        // sees it.
        button->SetEnabled(step.enabled);
        MouseAt(step.x, 100);
        Step(0.0f);
        const cColor& color = button->Transform().GetLocalColor();
        EXPECT_FLOAT_EQ(color.r, step.color.r) << step.what;
        EXPECT_FLOAT_EQ(color.g, step.color.g) << step.what;
        EXPECT_FLOAT_EQ(color.a, step.color.a) << step.what;
    }
}

// The binders against a probe with members of every kind.
class cBinderProbe
{
public:
    int32_t GetNumber() const { return number; }
    void SetNumber(int32_t value) { number = value; }
    bool GetFlag() const { return flag; }
    void SetFlag(bool value) { flag = value; }
    WideString GetWide() const { return wide; }
    void SetWide(const WideString& value) { wide = value; }
    std::string GetWord() const { return word; }
    void SetWord(const std::string& value) { word = value; }

    int32_t number = 0;
    bool flag = false;
    WideString wide;
    std::string word;
    // This member has no accessors because the colour binder takes its address and reads and
    // writes it directly.
    uint32_t colour = 0x2000FF00;
};

TEST_F(cTextWidgets, MemberAndColourBindersConvertBothWays)
{
    cGameObject* object = Add("probe");
    cBinderProbe probe;
    // A value stored as text before the binding lands in the member.
    object->SetPropertyByName("number", "12");
    BindIntMemberProperty(object, "number", &probe, &cBinderProbe::GetNumber, &cBinderProbe::SetNumber);
    EXPECT_EQ(probe.number, 12);
    BindBoolMemberProperty(object, "flag", &probe, &cBinderProbe::GetFlag, &cBinderProbe::SetFlag);
    BindWideTextMemberProperty(object, "wide", &probe, &cBinderProbe::GetWide, &cBinderProbe::SetWide);
    // A null setter makes the property read-only: the getter still answers, and a written value is
    // dropped.
    BindTextMemberProperty(object, "word", &probe, &cBinderProbe::GetWord, nullptr);
    BindColorProperty(object, "colour", &probe.colour);

    // Later rows build on earlier ones: "nothex" is rejected and so reads back the colour of the
    // row before. Number parsing stops at the first character that does not fit, so "-7x" gives
    // -7. Colours read back in lower case and without leading zeros, so "0000000A" becomes "a".
    struct
    {
        const char* name;
        const char* written;
        const char* read;
    } cases[] = {
        {"number", "-7x", "-7"},
        {"flag", "true", "true"},
        {"flag", "yes", "false"},
        {"wide", "gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F"},
        {"colour", "FF00ff00", "ff00ff00"},
        {"colour", "nothex", "ff00ff00"},
        {"colour", "0000000A", "a"},
        // No setter: writing changes nothing.
        {"word", "new", ""},
    };
    for (const auto& c : cases) {
        object->SetPropertyByName(c.name, c.written);
        EXPECT_EQ(object->GetPropertyByName(c.name), c.read) << c.name << " " << c.written;
    }
    // The property speaks UTF-8 and the member holds UTF-16: the six bytes written above become
    // four units, C3 BC turning into U+00FC and C3 9F into U+00DF.
    EXPECT_EQ(probe.wide, u"gr\u00FC\u00DF");
    EXPECT_EQ(probe.colour, 0xAu);
}

// A menu of three items, each with an object that marks it as selected. All are laid out and
// loaded before a test starts, and their clicks go to one log.
class cMenuItems : public cTextWidgetFixture
{
protected:
    void SetUp() override
    {
        cTextWidgetFixture::SetUp();
        menu = Add("menu");
        for (const char* name : {"first", "second", "third"})
            items.push_back(new cGameMenuItem(name, menu));
        // The first shows its selection by a child, the others by siblings.
        ownSelection = Add("selection", items[0]);
        // A sibling marker is tied to its item by name: the item's name followed by "_selection".
        for (const char* name : {"second_selection", "third_selection"})
            siblingSelections.push_back(Add(name, menu));
        for (cGameMenuItem* item : items) {
            item->SetPropertyByName("font_id", std::to_string(kFontId));
            item->SetPropertyByName("text", item->GetName());
            // The first render lays the text out and gives the item its box.
            item->Render();
            // This comes after the markers were added and the item got its box. From here on the
            // tests expect every marker to be hidden until something is selected.
            item->OnLoaded();
            clicks.Listen(item, {"on_click"});
        }
    }

    // Gives one digit per item in menu order, 1 for a visible marker, so "010" means that only the
    // second item shows as selected.
    std::string Shown() const
    {
        std::string shown;
        for (const cGameObject* selection : {ownSelection, siblingSelections[0], siblingSelections[1]})
            shown += selection->IsVisible() ? '1' : '0';
        return shown;
    }

    cGameObject* menu = nullptr;
    std::vector<cGameMenuItem*> items;
    cGameObject* ownSelection = nullptr;
    std::vector<cGameObject*> siblingSelections;
    cEventLog clicks;
};

TEST_F(cMenuItems, SelectingByPropertyDeselectsTheOthersWithoutEvents)
{
    EXPECT_EQ(Shown(), "000");
    items[1]->SetPropertyByName("menu_select", "true");
    EXPECT_EQ(Shown(), "010");
    // "checked" and "menu_select" act on the same state: selecting the first item by one name
    // clears what the second got by the other.
    items[0]->SetPropertyByName("checked", "true");
    EXPECT_EQ(Shown(), "100");
    EXPECT_EQ(items[1]->GetPropertyByName("menu_select"), "false");
    EXPECT_EQ(items[0]->GetPropertyByName("checked"), "true");
    EXPECT_TRUE(clicks.lines.empty());
}

TEST_F(cMenuItems, AReleaseOverAnItemSelectsItAndClicksEvenWhenSelected)
{
    // All items share the viewport frame; only the last one reached by the input pass
    // matters here, so the others are disabled.
    items[0]->SetEnabled(false);
    items[2]->SetEnabled(false);
    // The log is not cleared between steps, so each row lists all clicks so far. The fourth row
    // shows that an item needs no press of its own: a release over it is enough, even when it is
    // already selected.
    struct
    {
        const char* what;
        bool over;
        bool down;
        const char* clicks;
    } steps[] = {
        {"press over", true, true, ""},
        {"release over", true, false, "second:on_click"},
        {"press outside", false, true, "second:on_click"},
        {"release over after a press elsewhere", true, false, "second:on_click,second:on_click"},
        {"press over again", true, true, "second:on_click,second:on_click"},
        {"release outside", false, false, "second:on_click,second:on_click"},
    };
    for (const auto& step : steps) {
        MouseAt(step.over ? 100.0f : 5000.0f, 100);
        if (step.down)
            Press();
        else
            Release();
        EXPECT_EQ(Joined(clicks.lines), step.clicks) << step.what;
    }
    // The last release fell outside, and that leaves the selection as it was.
    EXPECT_EQ(Shown(), "010");
}

} // namespace
