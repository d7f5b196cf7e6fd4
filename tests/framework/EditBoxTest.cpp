#include "TextWidgetFixture.h"

#include "framework/GameEditBox.h"
#include "text/ReorderRtlText.h"

#include <algorithm>
#include <optional>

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
        m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{"edit_key", "edit_refused"});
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
        box->SetPropertyByName("refused_sound", "edit_refused");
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
    static sInputEvent KeyEvent(uint8_t code, bool down)
    {
        sInputEvent event;
        event.type = down ? eInputEventType::KeyDown : eInputEventType::KeyUp;
        event.scanCode = code;
        return event;
    }
    static sInputEvent TextEvent(const std::string& text)
    {
        sInputEvent event;
        event.type = eInputEventType::Text;
        event.text = text;
        return event;
    }
    size_t Sounds() const { return m_sounds->Player()->EffectCount(); }
    bool Refused() { return m_sounds->IsPlaying("edit_refused"); }
    void StopRefused() { m_sounds->Stop("edit_refused"); }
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
    EXPECT_EQ(Count("name:on_change"), 3u);
    EXPECT_EQ(box->GetPropertyByName("max_length"), "3");
}

TEST_F(cEditBoxes, CharactersWithoutGlyphsAndTheCaretCharacterAreRefusedAudibly)
{
    cGameEditBox* box = MakeBox("name");
    Tap(kKeyA, "a");
    ASSERT_FALSE(Refused());
    const size_t changes = Count("name:on_change");
    for (const char* refused : {"Z", "_", "\xD0\xB4"}) {
        Tap(kKeyB, refused);
        EXPECT_EQ(box->GetText(), u"a") << refused;
        EXPECT_TRUE(Refused()) << refused;
        StopRefused();
    }
    EXPECT_EQ(Count("name:on_change"), changes);
    Tap(kKeyA, "bZ\xD7\x90");
    EXPECT_EQ(box->GetText(), u"ab\u05D0");
    EXPECT_TRUE(Refused());
}

// Keys as a quick typist presses them: each held 100 ms, the next one going down before
// or as the last comes up, several in one slow frame.
TEST_F(cEditBoxes, EveryTypedCharacterArrivesOnceWhateverTheTiming)
{
    const std::string word = "fulldisk";
    struct
    {
        const char* timing;
        int framesBetweenPresses;  // 0: the whole word between two frames
        int framesHeld;
    } timings[] = {{"one key a frame", 1, 1}, {"10 keys a second", 6, 6}, {"rolled over", 3, 6},
                   {"slow frame", 0, 0}, {"held past the pause", 20, 18}};
    for (const auto& timing : timings) {
        cGameEditBox* box = MakeBox(timing.timing);
        box->SetPropertyByName("max_length", "30");
        std::vector<std::vector<sInputEvent>> frames(word.size() * 20 + 40);
        for (size_t k = 0; k < word.size(); ++k) {
            const uint8_t code = uint8_t(0x10 + k);  // a key of its own, held while the next goes down
            const size_t down = k * size_t(timing.framesBetweenPresses);
            frames[down].push_back(KeyEvent(code, true));
            frames[down].push_back(TextEvent(word.substr(k, 1)));
            frames[down + size_t(timing.framesHeld)].push_back(KeyEvent(code, false));
        }
        for (const std::vector<sInputEvent>& events : frames) {
            Frame(events);
            Update(kFrame);
        }
        EXPECT_EQ(box->GetText(), u"fulldisk") << timing.timing;
        box->SetVisible(false);
    }
}

TEST_F(cEditBoxes, BackspaceDeletesOnEveryPressAndEveryQuarterSecondWhileHeld)
{
    cGameEditBox* box = MakeBox("name");
    box->SetText(u"abcdefgh");
    // Two presses between two frames, then the typing goes on after them.
    Frame({KeyEvent(kBackspace, true), KeyEvent(kBackspace, false), KeyEvent(kBackspace, true),
           KeyEvent(kBackspace, false), KeyEvent(kKeyA, true), TextEvent("x")});
    Update(kFrame);
    EXPECT_EQ(box->GetText(), u"abcdefx");
    Key(kKeyA, false);
    Step(kFrame);

    // Held: once on the press, then every 0.25 s; the system's own repeats add nothing.
    Key(kBackspace, true);
    sInputEvent repeat = KeyEvent(kBackspace, true);
    repeat.repeat = true;
    for (int frame = 0; frame < 40; ++frame) {
        Frame({repeat});
        Update(kFrame);
    }
    EXPECT_EQ(box->GetText(), u"abcd");
    Key(kBackspace, false);
    Step(kFrame);
    Tap(kKeyB, "b");
    EXPECT_EQ(box->GetText(), u"abcdb");

    box->SetText(u"");
    const size_t before = events.lines.size();
    Tap(kBackspace);
    EXPECT_EQ(events.lines.size(), before);
}

// The game's loop on a clock: each frame reads the events that came since the last one,
// runs the input pass, then the update with the time since the last frame (at most
// 0.1 s). After a slow frame the press is read with that frame's whole step behind it;
// a hold repeats only once it has lasted the pause.
TEST_F(cEditBoxes, ABackspaceHeldShorterThanThePauseDeletesOneCharacter)
{
    const struct
    {
        double hold;
        const char16_t* left;
    } holds[] = {{0.06, u"abcdefg"}, {0.1, u"abcdefg"}, {0.2, u"abcdefg"}, {0.7, u"abcde"}};
    for (const auto& h : holds) {
        SCOPED_TRACE(h.hold);
        cGameEditBox* box = MakeBox("name");
        box->SetText(u"abcdefgh");
        // Frames every 20 ms, but one takes 100 ms; the key goes down just before the
        // frame after it.
        std::vector<double> frames{0.0, 0.02, 0.12};
        while (frames.back() < 1.5)
            frames.push_back(frames.back() + 0.02);
        const double down = 0.119;
        const double up = down + h.hold;
        bool pressed = false;
        bool released = false;
        for (size_t i = 1; i < frames.size(); ++i) {
            std::vector<sInputEvent> events;
            if (!pressed && down <= frames[i]) {
                events.push_back(KeyEvent(kBackspace, true));
                pressed = true;
            }
            if (!released && up <= frames[i]) {
                events.push_back(KeyEvent(kBackspace, false));
                released = true;
            }
            Frame(events);
            Update(float(std::min(frames[i] - frames[i - 1], 0.1)));
        }
        EXPECT_EQ(box->GetText(), h.left);
        box->SetVisible(false);
    }
}

TEST_F(cEditBoxes, EnterFiresOnceAndBlocksTypingWhileHeld)
{
    cGameEditBox* box = MakeBox("name");
    // What was typed before Enter in the same frame is part of the name.
    Frame({KeyEvent(kKeyA, true), TextEvent("z"), KeyEvent(kKeyA, false), KeyEvent(kEnter, true)});
    Update(kFrame);
    EXPECT_EQ(Count("name:on_enter"), 1u);
    EXPECT_EQ(box->GetText(), u"z");
    KeyWithText(kKeyA, "a");
    for (int frame = 0; frame < 30; ++frame)
        Step(kFrame);
    Key(kKeyA, false);
    Key(kEnter, false);
    Step(kFrame);
    EXPECT_EQ(Count("name:on_enter"), 1u);
    EXPECT_EQ(box->GetText(), u"z");
}

TEST_F(cEditBoxes, AnEnterTappedBetweenTwoFramesFiresOnce)
{
    MakeBox("name");
    Frame({KeyEvent(kEnter, true), KeyEvent(kEnter, false)});
    Update(kFrame);
    Step(kFrame);
    EXPECT_EQ(Count("name:on_enter"), 1u);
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
    centred->SetText(u"ab");
    const float caret = centred->GetCaretWidth();
    EXPECT_GT(caret, 0.0f);
    EXPECT_EQ(left->GetCaretWidth(), 0.0f);

    // The caret turns on at the first update and off 0.5 s later; the text is drawn
    // in the same place either way.
    struct
    {
        float dt;
        bool caret;
        float centredX;
    } steps[] = {{0.01f, true, 300 + caret}, {0.3f, true, 300 + caret}, {0.3f, false, 300}, {0.6f, true, 300 + caret}};
    std::optional<float> drawnX;
    for (const auto& step : steps) {
        Manager()->Update(step.dt);
        EXPECT_EQ(centred->IsCaretVisible(), step.caret);
        EXPECT_FLOAT_EQ(centred->Transform().GetLocalMatrix().m[3][0], step.centredX);
        EXPECT_FLOAT_EQ(left->Transform().GetLocalMatrix().m[3][0], 0.0f);
        EXPECT_EQ(centred->Text().GetText(), step.caret ? u"ab_" : u"ab");
        // Where the first letter is drawn: the draw's world (the alignment offset included)
        // applied to the laid-out text's left edge.
        centred->Render();
        const cMatrix4& world = cGraphicsBase::GetWorld();
        const float x = world.m[3][0] + world.m[0][0] * centred->Text().GetTextBuffer()->Bounds().min.x;
        if (!drawnX)
            drawnX = x;
        EXPECT_FLOAT_EQ(x, *drawnX) << "caret " << step.caret;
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
