#include "TextWidgetFixture.h"

#include "framework/GameEditBox.h"
#include "text/ReorderRtlText.h"

#include <algorithm>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint8_t kKeyA = 0x1E;
constexpr uint8_t kKeyB = 0x30;

class cEditBoxes : public cTextWidgetFixture
{
protected:
    void SetUp() override
    {
        cTextWidgetFixture::SetUp();
        m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{"edit_key"});
    }
    void TearDown() override
    {
        cTextWidgetFixture::TearDown();
        m_sounds.reset();
    }

    cGameEditBox* MakeBox(const std::string& name, const char* alignment = "")
    {
        auto* box = new cGameEditBox(name, Root());
        box->SetPropertyByName("font_id", std::to_string(kFontId));
        box->SetPropertyByName("alignment", alignment);
        box->SetPropertyByName("sound", "edit_key");
        box->OnLoaded();
        events.Listen(box, {"on_change", "on_enter"});
        return box;
    }
    // One key pressed for a frame, then released for a frame.
    void Tap(uint8_t code, const std::string& text = "")
    {
        KeyWithText(code, text);
        Step(kFrame);
        Key(code, false);
        Step(kFrame);
    }
    size_t Sounds() const { return m_sounds->Player()->EffectCount(); }
    size_t Count(const std::string& line) const { return size_t(std::count(events.lines.begin(), events.lines.end(), line)); }

    cEventLog events;

private:
    std::unique_ptr<cWidgetSounds> m_sounds;
};

TEST_F(cEditBoxes, TypingStopsAtMaxLengthAndTheLastCharacterIsSilent)
{
    cGameEditBox* box = MakeBox("name");
    box->SetPropertyByName("max_length", "3");
    struct
    {
        const char* typed;
        const char16_t* text;
        size_t sounds;
    } steps[] = {
        {"a", u"a", 1}, {"b", u"ab", 2}, {"c", u"abc", 2}, {"d", u"abc", 2},
    };
    for (const auto& step : steps) {
        Tap(kKeyA, step.typed);
        EXPECT_EQ(box->GetText(), step.text) << step.typed;
        EXPECT_EQ(Sounds(), step.sounds) << step.typed;
    }
    EXPECT_EQ(Count("name:on_change"), 4u);
    EXPECT_EQ(box->GetPropertyByName("max_length"), "3");
}

TEST_F(cEditBoxes, CharactersWithoutGlyphsAndTheCaretCharacterAreDropped)
{
    cGameEditBox* box = MakeBox("name");
    Tap(kKeyA, "aZ_\xD7\x90");
    EXPECT_EQ(box->GetText(), u"a\u05D0");
}

TEST_F(cEditBoxes, HeldKeysRepeatEveryQuarterSecond)
{
    cGameEditBox* box = MakeBox("name");
    KeyWithText(kKeyA, "a");
    for (int frame = 0; frame <= 60; ++frame)
        Step(kFrame);
    Key(kKeyA, false);
    Step(kFrame);
    const size_t typed = box->GetText().size();
    EXPECT_GE(typed, 4u);
    EXPECT_LE(typed, 5u);

    // Backspace deletes on its press, then every 0.25 s while held.
    Key(kBackspace, true);
    for (int frame = 0; frame < 40; ++frame)
        Step(kFrame);
    EXPECT_EQ(box->GetText().size(), typed - 3);
    Key(kBackspace, false);
    Step(kFrame);
    // Released: the next key types at once.
    Tap(kKeyB, "b");
    EXPECT_EQ(box->GetText().back(), u'b');

    box->SetText(u"");
    const size_t before = events.lines.size();
    Tap(kBackspace);
    EXPECT_EQ(events.lines.size(), before);
}

TEST_F(cEditBoxes, EnterFiresOnceAndBlocksTypingWhileHeld)
{
    cGameEditBox* box = MakeBox("name");
    Key(kEnter, true);
    Step(kFrame);
    KeyWithText(kKeyA, "a");
    for (int frame = 0; frame < 30; ++frame)
        Step(kFrame);
    Key(kKeyA, false);
    Key(kEnter, false);
    Step(kFrame);
    EXPECT_EQ(Count("name:on_enter"), 1u);
    EXPECT_EQ(box->GetText(), u"");
}

// Reads the box's text when "on_change" arrives.
struct cChangeProbe
{
    void OnChange(cGameObject* object) { seen = object->GetPropertyByName("text"); }
    std::string seen;
};

TEST_F(cEditBoxes, WritingTheTextPropertyFiresOnChangeWithTheTextInPlace)
{
    cGameEditBox* box = MakeBox("name");
    cChangeProbe probe;
    box->SetEventHandler("on_change", MakeDelegate(&probe, &cChangeProbe::OnChange));
    box->SetPropertyByName("text", "caf\xC3\xA9");
    EXPECT_EQ(probe.seen, "caf\xC3\xA9");
    EXPECT_EQ(box->GetText(), u"caf\u00E9");
}

TEST_F(cEditBoxes, ACentredBoxMovesByHalfTheCaretSoItsTextStays)
{
    cGameEditBox* centred = MakeBox("centred", "c");
    cGameEditBox* left = MakeBox("left");
    cMatrix4 placed = cMatrix4::Identity;
    placed.SetTranslation({300, 200, 0});
    placed.m[0][0] = 2.0f;
    centred->Transform().SetLocalMatrix(placed);
    centred->OnLoaded();
    const float caret = centred->GetCaretWidth();
    EXPECT_GT(caret, 0.0f);
    EXPECT_EQ(left->GetCaretWidth(), 0.0f);

    // The caret turns on at the first update and off 0.5 s later.
    struct
    {
        float dt;
        bool caret;
        float centredX;
    } steps[] = {{0.01f, true, 300 + caret}, {0.3f, true, 300 + caret}, {0.3f, false, 300}, {0.6f, true, 300 + caret}};
    for (const auto& step : steps) {
        Manager()->Update(step.dt);
        EXPECT_EQ(centred->IsCaretVisible(), step.caret);
        EXPECT_FLOAT_EQ(centred->Transform().GetLocalMatrix().m[3][0], step.centredX);
        EXPECT_FLOAT_EQ(left->Transform().GetLocalMatrix().m[3][0], 0.0f);
        EXPECT_EQ(centred->Text().GetText(), step.caret ? u"_" : u"");
    }
}


// A scene record places the box, then gives its properties ("text" among them), then ends
// loading: the box stays where the record put it.
TEST_F(cEditBoxes, ATextGivenWhileLoadingLeavesTheBoxInItsPlace)
{
    auto* box = new cGameEditBox("name", Root());
    cMatrix4 placed = cMatrix4::Identity;
    placed.SetTranslation({300, 200, 0});
    box->Transform().SetLocalMatrix(placed);
    box->SetPropertyByName("font_id", std::to_string(kFontId));
    box->SetPropertyByName("text", "ab");
    box->OnLoaded();
    EXPECT_FLOAT_EQ(box->Transform().GetLocalMatrix().m[3][1], 200.0f);
    Manager()->Update(0.01f);
    EXPECT_TRUE(box->IsCaretVisible());
    EXPECT_FLOAT_EQ(box->Transform().GetLocalMatrix().m[3][0], 300.0f);
    EXPECT_FLOAT_EQ(box->Transform().GetLocalMatrix().m[3][1], 200.0f);
}
TEST_F(cEditBoxes, RightToLeftTextIsShownReorderedWithTheCaretAfterIt)
{
    cGameEditBox* box = MakeBox("name");
    box->SetText(u"ab \u05D0\u05D1");
    Manager()->Update(0.01f);
    ASSERT_TRUE(box->IsCaretVisible());
    EXPECT_EQ(box->Text().GetText(), u"\u05D1\u05D0ab _");
    EXPECT_EQ(box->GetText(), u"ab \u05D0\u05D1");
}

TEST(ReorderRtlTextTest, RightToLeftRunsAreReversedAndSoIsTheirOrder)
{
    struct
    {
        const char16_t* text;
        const char16_t* shown;
    } cases[] = {
        {u"", u""},
        {u"plain text", u"plain text"},
        {u"\u05D0\u05D1\u05D2", u"\u05D2\u05D1\u05D0"},
        // A space joins the run it follows.
        {u"\u05D0 \u05D1", u"\u05D1 \u05D0"},
        {u"ab \u05D0\u05D1 cd", u"cd \u05D1\u05D0ab "},
        {u"\uFB1D\uFB40x", u"x\uFB40\uFB1D"},
        {u"\u05FF\u0600", u"\u0600\u05FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReorderRtlText(c.text), c.shown);
}

TEST_F(cEditBoxes, EveryReachedBoxTakesTheKeys)
{
    cGameEditBox* first = MakeBox("first");
    cGameEditBox* second = MakeBox("second");
    cGameEditBox* hidden = MakeBox("hidden");
    hidden->SetVisible(false);
    Tap(kKeyA, "x");
    EXPECT_EQ(first->GetText(), u"x");
    EXPECT_EQ(second->GetText(), u"x");
    EXPECT_EQ(hidden->GetText(), u"");
}

} // namespace
