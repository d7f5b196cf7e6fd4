#include "app/Win32Application.h"
#include "input/InputManager.h"
#include "platform/Joysticks.h"
#include "platform/SdlScanCodes.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fake event source: what the window would deliver between two frames.
sInputEvent Key(uint8_t code, bool down)
{
    sInputEvent event;
    event.type = down ? eInputEventType::KeyDown : eInputEventType::KeyUp;
    event.scanCode = code;
    return event;
}

sInputEvent Button(int button, bool down, bool inside = true)
{
    sInputEvent event;
    event.type = down ? eInputEventType::MouseButtonDown : eInputEventType::MouseButtonUp;
    event.button = button;
    event.inside = inside;
    return event;
}

sInputEvent Motion(int dx, int dy, bool inside = true)
{
    sInputEvent event;
    event.type = eInputEventType::MouseMotion;
    event.dx = dx;
    event.dy = dy;
    event.inside = inside;
    return event;
}

sInputEvent Wheel(int notches)
{
    sInputEvent event;
    event.type = eInputEventType::MouseWheel;
    event.wheel = notches * 120;
    return event;
}

sInputEvent Text(const std::string& text)
{
    sInputEvent event;
    event.type = eInputEventType::Text;
    event.text = text;
    return event;
}

sInputEvent Activation(bool active)
{
    // Not a window input event: the test applies it through OnActivation.
    sInputEvent event;
    event.type = eInputEventType::Text;
    event.scanCode = active ? 1 : 0;
    event.button = -2;
    return event;
}

void Feed(cInputState& input, const std::vector<sInputEvent>& events)
{
    for (const sInputEvent& event : events) {
        if (event.button == -2)
            input.OnActivation(event.scanCode != 0);
        else
            input.OnInputEvent(event);
    }
}

struct MouseFrame
{
    std::vector<sInputEvent> events;  // delivered before the frame's update
    std::string buttons;              // mouse bytes 0-3 after it: '1' down, '0' up
};

struct MouseCase
{
    const char* name;
    bool swap;
    std::vector<MouseFrame> frames;
};

class MouseLatchTest : public ::testing::TestWithParam<MouseCase>
{
};

TEST_P(MouseLatchTest, ButtonsAcrossFrames)
{
    cInputState input;
    input.SetSwapButtons(GetParam().swap);
    int frameNumber = 0;
    for (const MouseFrame& frame : GetParam().frames) {
        Feed(input, frame.events);
        input.Update(0.0f);
        std::string seen;
        for (int button = 0; button < 4; ++button)
            seen += input.GetMouse().IsDown(button) ? '1' : '0';
        EXPECT_EQ(seen, frame.buttons) << "frame " << frameNumber;
        ++frameNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MouseLatchTest,
    ::testing::Values(
        MouseCase{"ClickWithinOneFrame", false, {{{Button(0, true), Button(0, false)}, "1000"}, {{}, "0000"}}},
        MouseCase{"DoubleTapWithinOneFrame",
                  false,
                  {{{Button(2, true), Button(2, false), Button(2, true), Button(2, false)}, "0010"}, {{}, "0000"}}},
        // A held button stays latched; its release shows one frame later.
        MouseCase{"HeldThenReleased",
                  false,
                  {{{Button(1, true)}, "0100"}, {{}, "0100"}, {{Button(1, false)}, "0100"}, {{}, "0000"}}},
        MouseCase{"PressOutsideTheWindow", false, {{{Button(0, true, false), Button(0, false)}, "0000"}}},
        MouseCase{"WhileInactiveNothingLatches",
                  false,
                  {{{Activation(false), Button(0, true), Button(0, false)}, "0000"},
                   {{Button(3, true)}, "0000"},
                   // Active again: the button still held is latched from now on; its
                   // release shows a frame late, as every release does.
                   {{Activation(true)}, "0000"},
                   {{Button(3, false)}, "0001"},
                   {{}, "0000"}}},
        MouseCase{"LatchKeptWhileTheCursorIsOutside",
                  false,
                  {{{Button(0, true), Motion(0, 0, false), Button(0, false)}, "1000"},
                   {{}, "1000"},
                   {{Motion(0, 0, true)}, "1000"},
                   {{}, "0000"}}},
        MouseCase{"SwappedButtons", true, {{{Button(1, true), Button(1, false)}, "1000"}, {{}, "0000"}}},
        MouseCase{"FourthButtonAndOutOfRange", false, {{{Button(3, true), Button(7, true)}, "0001"}}}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

TEST(InputManagerTest, MotionAndWheelAreReportedOnceInDeviceUnits)
{
    cInputState input;
    input.OnInputEvent(Motion(3, -2));
    input.OnInputEvent(Motion(4, 1));
    input.OnInputEvent(Wheel(2));
    input.OnInputEvent(Wheel(-1));
    input.Update(0.0f);
    EXPECT_EQ(input.GetMouseMotionX(), 7.0f);
    EXPECT_EQ(input.GetMouseMotionY(), -1.0f);
    EXPECT_EQ(input.GetMouseWheel(), 120.0f);
    EXPECT_TRUE(input.GetMouse().changed);
    EXPECT_TRUE(input.HasChanged());

    input.Update(0.0f);
    EXPECT_EQ(input.GetMouseMotionX(), 0.0f);
    EXPECT_EQ(input.GetMouseWheel(), 0.0f);
    EXPECT_FALSE(input.GetMouse().changed);
    EXPECT_FALSE(input.HasChanged());
}

TEST(InputManagerTest, KeysAndTheSummaryAcrossFrames)
{
    cInputState input;
    const sInputRecord& keys = input.GetKeyboard();
    const sInputRecord& summary = input.GetKeyboardSummary();

    input.OnInputEvent(Key(0x36, true));  // right Shift
    input.OnInputEvent(Key(0x9C, true));  // keypad Enter
    input.Update(0.0f);
    EXPECT_TRUE(keys.WasPressed(0x36));
    EXPECT_EQ(keys.current[0x36], 0x80);
    EXPECT_EQ(summary.current[cInputState::SUMMARY_SHIFT], 1);
    EXPECT_EQ(summary.current[cInputState::SUMMARY_ENTER], 1);
    EXPECT_EQ(summary.current[cInputState::SUMMARY_ANY], 1);
    EXPECT_TRUE(summary.changed);

    input.OnInputEvent(Key(0x9C, false));
    input.Update(0.0f);
    EXPECT_TRUE(keys.WasReleased(0x9C));
    EXPECT_TRUE(keys.IsDown(0x36) && !keys.WasPressed(0x36));
    EXPECT_EQ(summary.current[cInputState::SUMMARY_ENTER], 0);
    EXPECT_TRUE(summary.changed);

    input.Update(0.0f);  // Shift still held: the summary stands still
    EXPECT_EQ(summary.current[cInputState::SUMMARY_SHIFT], 1);
    EXPECT_FALSE(summary.changed);
    EXPECT_FALSE(keys.changed);
    EXPECT_FALSE(input.HasChanged());

    input.OnInputEvent(Key(0x36, false));
    input.OnInputEvent(Key(0xB8, true));  // right Alt and right Ctrl
    input.OnInputEvent(Key(0x9D, true));
    input.Update(0.0f);
    EXPECT_EQ(summary.current[cInputState::SUMMARY_SHIFT], 0);
    EXPECT_EQ(summary.current[cInputState::SUMMARY_ALT], 1);
    EXPECT_EQ(summary.current[cInputState::SUMMARY_CTRL], 1);
}

TEST(InputManagerTest, EveryTapBetweenTwoFramesIsAPressInTheNext)
{
    struct sCase
    {
        const char* name;
        uint8_t code;
        int summaryByte;  // -1: none
    };
    for (const sCase& tap : {sCase{"Enter", 0x1C, cInputState::SUMMARY_ENTER},
                             sCase{"keypad Enter", 0x9C, cInputState::SUMMARY_ENTER}, sCase{"Escape", 0x01, -1},
                             sCase{"Backspace", 0x0E, -1}}) {
        SCOPED_TRACE(tap.name);
        cInputState input;
        input.Update(0.0f);
        // The second round taps again before the first frame's read: a second press, not a held key.
        for (int round = 0; round < 2; ++round) {
            input.OnInputEvent(Key(tap.code, true));
            input.OnInputEvent(Key(tap.code, false));
            input.Update(0.0f);
            EXPECT_TRUE(input.GetKeyboard().WasPressed(tap.code)) << "round " << round;
            if (tap.summaryByte >= 0) {
                EXPECT_TRUE(input.GetKeyboardSummary().WasPressed(tap.summaryByte)) << "round " << round;
            }
        }
        input.Update(0.0f);
        EXPECT_TRUE(input.GetKeyboard().WasReleased(tap.code));
        EXPECT_FALSE(input.GetKeyboardSummary().IsDown(cInputState::SUMMARY_ANY));
    }

    // The system's repeats of a held key are no new press.
    cInputState input;
    input.OnInputEvent(Key(0x1C, true));
    input.Update(0.0f);
    sInputEvent repeat = Key(0x1C, true);
    repeat.repeat = true;
    input.OnInputEvent(repeat);
    input.Update(0.0f);
    EXPECT_TRUE(input.GetKeyboard().IsDown(0x1C));
    EXPECT_FALSE(input.GetKeyboard().WasPressed(0x1C));
}

TEST(InputManagerTest, TypedTextIsWhatWasTypedSinceTheLastReadInOrderAndOnce)
{
    cInputState input;
    WideString text;
    input.Update(0.0f);
    EXPECT_FALSE(input.GetTypedText(text));

    // B tapped and let go between two frames, a shifted A held, Backspace with a
    // repeat of the system's, then a Cyrillic letter.
    sInputEvent backspaceRepeat = Key(0x0E, true);
    backspaceRepeat.repeat = true;
    for (const sInputEvent& event : {Key(0x30, true), Text("b"), Key(0x30, false), Key(0x2A, true), Key(0x1E, true),
                                     Text("\xC3\x84"), Key(0x0E, true), backspaceRepeat, Key(0x0E, false),
                                     Key(0x22, true), Text("\xD0\xBF")})
        input.OnInputEvent(event);
    input.Update(0.0f);
    EXPECT_TRUE(input.GetTypedText(text));
    EXPECT_EQ(text, u"b\u00C4\b\u043F");

    // Held keys type again only when the system repeats them.
    text = u"stale";
    input.Update(0.0f);
    EXPECT_FALSE(input.GetTypedText(text));
    EXPECT_TRUE(text.empty());
    input.OnInputEvent(Text("\xD0\xBF"));
    input.Update(0.0f);
    EXPECT_TRUE(input.GetTypedText(text));
    EXPECT_EQ(text, u"\u043F");
}

TEST(InputManagerTest, InitWiresDoubleClicksEventsAndTheMouseThread)
{
    cWin32Application* application = cWin32Application::Instance();
    cInputManager* input = cInputManager::Instance();
    ASSERT_TRUE(input->Init(false));
    EXPECT_EQ(GetInputEventListener(), input);
    const std::pair<int, int> cases[] = {{1, DOUBLE_CLICK_MIDDLE}, {2, DOUBLE_CLICK_RIGHT}, {0, DOUBLE_CLICK_LEFT}};
    for (const auto& [button, code] : cases) {
        sWindowEvent event;
        event.type = eWindowEventType::DoubleClick;
        event.button = button;
        application->HandleEvent(event);
        EXPECT_EQ(input->GetDoubleClickCode(), code) << button;
    }
    // With the mouse thread latching, a short click still shows in the next frame
    // and is released in the one after, however the thread and the frame interleave.
    // Earlier users of the shared manager may have left the window inactive, the cursor
    // outside or the button held.
    input->OnActivation(true);
    GetInputEventListener()->OnInputEvent(Motion(0, 0, true));
    GetInputEventListener()->OnInputEvent(Button(0, false));
    input->Update(0.0f);
    input->Update(0.0f);
    for (int round = 0; round < 50; ++round) {
        GetInputEventListener()->OnInputEvent(Button(0, true));
        GetInputEventListener()->OnInputEvent(Button(0, false));
        input->Update(0.0f);
        EXPECT_TRUE(input->GetMouse().WasPressed(0));
        EXPECT_TRUE(input->GetMouse().changed);
        input->Update(0.0f);
        EXPECT_TRUE(input->GetMouse().WasReleased(0));
    }
}

TEST(InputPlatformTest, SdlScancodesMapToSetOneCodes)
{
    // SDL scancodes are the USB usage numbers.
    const std::pair<int, uint8_t> cases[] = {
        {41, 0x01},  {42, 0x0E},  {40, 0x1C},  {88, 0x9C},  {224, 0x1D}, {228, 0x9D}, {225, 0x2A},
        {229, 0x36}, {226, 0x38}, {230, 0xB8}, {82, 200},   {80, 203},   {79, 205},   {81, 208},
        {58, 0x3B},  {64, 0x41},  {65, 0x42},  {66, 0x43},  {4, 0x1E},   {29, 0x2C},  {39, 0x0B},
        {44, 0x39},  {74, 0xC7},  {76, 0xD3},  {0, 0},      {-1, 0},     {9999, 0}};
    for (const auto& [sdl, code] : cases)
        EXPECT_EQ(ScanCodeFromSdl(sdl), code) << sdl;
}

TEST(InputPlatformTest, JoystickAxesScaleToTenWithADeadZone)
{
    const std::pair<int, float> cases[] = {{0, 0.0f}, {3000, 0.0f}, {-3276, 0.0f}, {32767, 10.0f}, {-32768, -10.0f}};
    for (const auto& [raw, scaled] : cases)
        EXPECT_FLOAT_EQ(ScaleJoystickAxis(raw), scaled) << raw;
    EXPECT_NEAR(ScaleJoystickAxis(16384), 4.444f, 0.01f);
}

// An input state reading every attached joystick, as the manager's Init with joysticks does.
class cJoystickInput : public cInputState
{
public:
    cJoystickInput() { SetJoystickCount(OpenJoysticks(kJoystickSlots)); }
    ~cJoystickInput() override { CloseJoysticks(); }
    int Count() const { return GetJoystickCount(); }
};

// SDL's virtual joysticks stand in for devices: of five, the first four are read each
// frame, axes in -10..10, buttons 0x80 while down, byte 255 for any of the first 16.
TEST(InputPlatformTest, TheFirstFourJoysticksAreReadEveryFrame)
{
    // SDL ignores joysticks while no window has focus, and a window of an earlier test may
    // still be open in this process: the test's devices count without focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    if (SDL_NumJoysticks() != 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        GTEST_SKIP() << "a joystick of the machine is attached: the slots would not be the test's";
    }
    for (int attached = 0; attached < 5; ++attached)
        ASSERT_EQ(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 20, 0), attached) << SDL_GetError();
    {
        cJoystickInput input;
        ASSERT_EQ(input.Count(), cInputState::kJoystickSlots);
        // Opening again gives the handles the input state holds.
        SDL_Joystick* first = SDL_JoystickOpen(0);
        SDL_Joystick* second = SDL_JoystickOpen(1);
        SDL_JoystickSetVirtualAxis(first, 0, 32767);
        SDL_JoystickSetVirtualAxis(first, 1, -32768);
        SDL_JoystickSetVirtualAxis(second, 0, 3000); // inside the dead zone
        SDL_JoystickSetVirtualButton(first, 3, SDL_PRESSED);
        SDL_JoystickSetVirtualButton(second, 17, SDL_PRESSED);
        input.Update(0.0f);
        EXPECT_FLOAT_EQ(input.GetJoystickX(0), 10.0f);
        EXPECT_FLOAT_EQ(input.GetJoystickY(0), -10.0f);
        EXPECT_FLOAT_EQ(input.GetJoystickX(1), 0.0f);
        EXPECT_TRUE(input.GetJoystick(0).WasPressed(3));
        EXPECT_EQ(input.GetJoystick(0).current[3], 0x80);
        EXPECT_TRUE(input.GetJoystick(0).IsDown(255));
        EXPECT_EQ(input.GetJoystick(1).current[17], 0x80);
        EXPECT_FALSE(input.GetJoystick(1).IsDown(255)) << "button 17 is not among the first 16";

        SDL_JoystickSetVirtualButton(first, 3, SDL_RELEASED);
        input.Update(0.0f);
        EXPECT_TRUE(input.GetJoystick(0).WasReleased(3));
        EXPECT_FALSE(input.GetJoystick(0).IsDown(255));
        SDL_JoystickClose(second);
        SDL_JoystickClose(first);
    }
    for (int index = 4; index >= 0; --index)
        SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

} // namespace

namespace {

[[noreturn]] void MakeTheManagerFirstAndTearDown()
{
    cInputManager::Instance()->Init(false);
    DestroyAllSingletons();
    std::fprintf(stderr, "torn down\n");
    std::_Exit(0);
}

} // namespace

// A fresh process, so the manager is the first singleton asked for: it must still
// outlive nothing it leaves at destruction.
TEST(InputManagerDeathTest, TeardownLeavesTheApplicationBeforeTheApplicationGoes)
{
    EXPECT_EXIT(MakeTheManagerFirstAndTearDown(), ::testing::ExitedWithCode(0), "torn down");
}
