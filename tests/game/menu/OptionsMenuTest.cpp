/*
 * Runs the options window against a real graphics device, config store and cursor manager, and
 * reads the results back from them. A test usually writes config keys, builds the menu from
 * generated scene text, shows it, clicks controls through the input manager and compares the keys,
 * the cursor mode, the device mode and the number of device resets. Config, device and application
 * window outlive a single test, so the fixture records the keys and the texture mode in SetUp and
 * writes them back in TearDown. Key order matters throughout: Show itself rewrites some keys, so
 * the values under test have to be written before it.
 */
#include "framework/WidgetFixture.h"

#include "config/Config.h"
#include "framework/CursorManager.h"
#include "framework/MessageBoxes.h"
#include "graphics/GraphicsSingleton.h"
#include "graphics/TextureFormatMode.h"
#include "menu/OptionsMenu.h"
#include "support/BoxHitShape.h"
#include "support/SceneFixtures.h"
#include "support/TestVideoMode.h"
#include "text/TextManager.h"

#include <set>

namespace {

// SetUp saves these keys and TearDown writes them back. A test that changes another key has to add
// it here, or the changed value stays for the tests that run after it.
const char* const kOptionKeys[] = {"sound_volume", "music_volume",    "video.window", "video.width",
                                   "video.height", "hardware_cursor", "system_cursor"};
// Reaches 4 units to each side, while neighbours in the row of boxes stand 20 apart: the box at x
// = 40 ends at 44 and the next begins at 56, so a click hits one box at most.
const cBoundingBox kOptionsHitBox({-4, -4, -10}, {4, 4, 10});

// The first nine numbers are the identity rotation and the last three the position, relative to
// the parent object.
std::string PlacedAt(int x, int y)
{
    return "local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " 0\"";
}

// The buttons are children of the slider, so their offsets add to its place: with the slider at y
// = 100, plus is at y = 120 and minus at y = 80, clear of the track between them.
std::string SliderXml(const std::string& name, int x)
{
    return "<slider name=\"" + name + "\" " + PlacedAt(x, 100) + "><object name=\"track\" object=\"tracker\"/>" +
           "<object name=\"knob\" object=\"button\"/><button name=\"plus\" " + PlacedAt(0, 20) + "/>" +
           "<button name=\"minus\" " + PlacedAt(0, -20) + "/></slider>";
}

// The options scene with the cursor boxes asked for; every control sits at a place of its
// own, the sliders' tracks above the row of boxes and buttons.
std::string OptionsSceneXml(const std::set<std::string>& cursorBoxes)
{
    std::string xml = R"(<resource type="scene_resource" name="options"><object name="window_options">)";
    xml += SliderXml("sound", 0) + SliderXml("music", 40);
    int x = 40;
    for (const char* box : {"fullscreen", "hardware_cursor", "system_cursor", "color_cursor", "low_quality"}) {
        // Boxes without "cursor" in their name are written in any case; the three cursor boxes
        // need to be in the set.
        if (std::string(box).find("cursor") == std::string::npos || cursorBoxes.count(box))
            xml += "<checkbox name=\"" + std::string(box) + "\" " + PlacedAt(x, 0) + "/>";
        // The place advances for a box that was left out too, so a control has the same x in every
        // variant of the scene: system_cursor is at 80 and help at 140 whichever boxes were asked
        // for.
        x += 20;
    }
    for (const char* button : {"help", "to_main_menu", "close", "vqx_of"}) {
        xml += "<button name=\"" + std::string(button) + "\" " + PlacedAt(x, 0) + "/>";
        x += 20;
    }
    return xml + "</object></resource>";
}

// Needed by the small desktop test alone, which reads the title of the message box after a click.
const char* const kOptionsOkBoxXml = R"(<resource type="scene_resource" name="mb_ok"><object name="window_profile_small">
    <object name="text_title"/><object name="text_window"/><button name="ok"/></object></resource>)";

// Counts the device's resets and notes whether the window was on screen during each.
class cOptionsResetWatch : public cDeviceResource
{
public:
    // Counting starts at construction, so a test does its own preparing Reset calls before it
    // creates the watch.
    cOptionsResetWatch() { DeviceResourceList::Add(this); }
    void OnLostDevice() override
    {
        ++resets;
        // Overwritten by each reset, so after several it tells about the last one; with no reset
        // it keeps the value the test gave it.
        shownDuringReset = cWin32Application::Instance()->GetWindow()->IsShown();
    }
    int resets = 0;
    bool shownDuringReset = false;
};

// Owns the scenes and the cursor manager of one test and offers the steps the tests share. The
// device is created once for the suite and put back to its windowed mode after each test.
class OptionsMenuTest : public cWidgetFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed)); }

    void SetUp() override
    {
        cWidgetFixture::SetUp();
        m_graphics = cDirectXGraphics::Instance();
        // Large enough for a windowed game; the small desktop test replaces it before building its
        // menu.
        UseDesktop(1920, 1080);
        m_textureMode = GetTextureFormatMode();
        // The saving has to come before SetKeys below, which already overwrites two of these keys.
        for (const char* key : kOptionKeys)
            m_savedKeys.emplace_back(key, cConfig::Instance()->GetValue(key));
        // With both keys false the expected cursor mode is Drawn, which gives the tests a known
        // start whatever the stored config says.
        SetKeys({{"hardware_cursor", "false"}, {"system_cursor", "false"}});
        m_cursors = new cCursorManager();
    }
    void TearDown() override
    {
        DestroySingleton(m_cursors);
        for (const auto& [key, value] : m_savedKeys)
            cConfig::Instance()->SetValue(key, value);
        // A test may have left an 800 by 600 desktop, so the large one is restored before the
        // device is reset to kWindowed.
        UseDesktop(1920, 1080);
        m_graphics->Reset(kWindowed);
        SetTextureFormatMode(m_textureMode);
        cWidgetFixture::TearDown();
        // Either pointer may be null: m_scene until Build has run, m_okScene in the tests that
        // open no message box.
        for (cSceneResource* scene : {m_scene.get(), m_okScene.get()})
            if (scene)
                scene->Unregister();
    }

    void UseDesktop(int32_t width, int32_t height)
    {
        // The two modes offered are the sizes between which the low quality box switches.
        m_graphics->SetDesktop(TestDesktop(width, height, {{1024, 768, 60, 32}, {800, 600, 60, 32}}));
    }
    static void SetKeys(const std::vector<std::pair<const char*, const char*>>& keys)
    {
        for (const auto& [key, value] : keys)
            cConfig::Instance()->SetValue(key, value);
    }
    static std::string Key(const char* key) { return cConfig::Instance()->GetValue(key); }

    // The window built from the scene, joined under the root and clickable, not shown.
    cOptionsMenu* Build(const std::set<std::string>& cursorBoxes = {"system_cursor"})
    {
        // Build can run several times in one test. The old scene has to be unregistered before the
        // assignment below destroys it and before another scene named "options" is registered.
        if (m_scene)
            m_scene->Unregister();
        m_scene = CompileSceneXml(OptionsSceneXml(cursorBoxes));
        m_scene->Register();
        auto* menu = new cOptionsMenu("options", Root());
        // The menu joins its parent during an update, not in its constructor. A step of zero
        // seconds does this without advancing time.
        Update(0.0f);
        EXPECT_EQ(menu->GetParent(), Root());
        // The scene text gives no sizes, so these buttons would offer a click nothing to hit. The
        // shape is passed by address, hence a fixture member and not a local of Build. The buttons
        // to_main_menu and vqx_of get none, so a test has to fire their events directly.
        for (const char* path : {"sound/plus", "sound/minus", "music/plus", "music/minus", "close", "help"})
            menu->FindByPath(std::string("window_options/") + path)->Transform().CollisionShape().SetCustom(&m_hitBox);
        // Checkboxes get plain local bounds instead of a custom shape. The type name is turned
        // into a string so that the text is compared and not the pointers.
        for (cGameObject* control : menu->FindByPath("window_options")->GetChildren())
            if (control->TypeName() == std::string("checkbox"))
                control->Transform().SetLocalBounds(kOptionsHitBox);
        for (const char* name : {"sound", "music"}) {
            cGameObject* slider = Slider(menu, name);
            // The track is 10 wide and the knob 2. Both bounds are set before OnLoaded is called
            // on the slider; keep that order when changing the sizes.
            slider->FindChild("track")->Transform().SetLocalBounds({{0, -1, 0}, {10, 1, 0}});
            slider->FindChild("knob")->Transform().SetLocalBounds({{-1, -1, 0}, {1, 1, 0}});
            slider->OnLoaded();
        }
        return menu;
    }
    // A click through the input manager at the object's place, wherever the window's depth is.
    void Click(cGameObject* object)
    {
        // Brings the world matrices up to date first, because the place to click is read from one
        // of them.
        Root()->UpdateTransforms(false, false);
        const cVector3 at = object->Transform().GetWorldMatrix().GetTranslation();
        // The ray starts at z = -5000 and spans 10000, so it passes through everything down to z =
        // 5000, including the shown window at -1000.
        Manager()->SetMouseRay({at.x, at.y, -5000.0f}, {0.0f, 0.0f, 10000.0f});
        // One frame runs with the new ray before the button goes down.
        Frame();
        Press();
        Release();
    }
    static std::string Checked(cOptionsMenu* menu, const char* path)
    {
        // The property is text, so callers compare with "true" and "false".
        return menu->FindByPath(path)->GetPropertyByName("checked");
    }
    static cGameObject* Slider(cOptionsMenu* menu, const char* name)
    {
        return menu->FindByPath(std::string("window_options/") + name);
    }

    cDirectXGraphics* m_graphics = nullptr;
    // Created with new in SetUp and destroyed by DestroySingleton in TearDown.
    cCursorManager* m_cursors = nullptr;
    std::unique_ptr<cSceneResource> m_scene;
    std::unique_ptr<cSceneResource> m_okScene;
    std::vector<std::pair<std::string, std::string>> m_savedKeys;
    int32_t m_textureMode = 0;
    // Shared by the buttons that Build makes clickable, so it has to live as long as the menu.
    cBoxHitShape m_hitBox;
};

TEST_F(OptionsMenuTest, PlusAndMinusStepTheSliderByTenWithinTheRangeAndWriteTheVolume)
{
    cOptionsMenu* menu = Build();
    menu->Show();
    // A step is 10 percent, limited to 0 and 100: 95 plus 10 gives 100, and 5 minus 10 gives 0.
    // The key receives the result divided by 100 with six decimals, so 45 minus 10 is stored as
    // 0.350000.
    const struct
    {
        const char* slider;
        int start;
        const char* button;
        const char* cur;
        const char* key;
        const char* volume;
    } cases[] = {
        {"sound", 95, "plus", "100", "sound_volume", "1.000000"},
        {"sound", 100, "plus", "100", "sound_volume", "1.000000"},
        {"sound", 45, "minus", "35", "sound_volume", "0.350000"},
        {"music", 5, "minus", "0", "music_volume", "0.000000"},
        {"music", 0, "minus", "0", "music_volume", "0.000000"},
        {"music", 69, "plus", "79", "music_volume", "0.790000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slider << " " << c.start << " " << c.button);
        cGameObject* slider = Slider(menu, c.slider);
        // Sets the start directly, so a row does not depend on where the previous row left the
        // slider.
        slider->SetPropertyByName("cur", std::to_string(c.start));
        Click(slider->FindChild(c.button));
        EXPECT_EQ(slider->GetPropertyByName("cur"), c.cur);
        EXPECT_EQ(Key(c.key), c.volume);
    }
}

TEST_F(OptionsMenuTest, ShowRewritesTheVolumesFromTheSlidersWholePercentsAndPinsTheWindowsDepth)
{
    cOptionsMenu* menu = Build();
    // The fraction becomes a whole percent that is cut, not rounded: 0.555 gives 55 and is written
    // back as 0.550000. Values such as 0.69 have no exact binary form and must still come out as
    // 69, not 68. Too large a value is limited to 100 and text that is no number counts as 0.
    const struct
    {
        const char* stored;
        const char* cur;
        const char* rewritten;
    } cases[] = {
        {"0.69", "69", "0.690000"}, {"0.7", "70", "0.700000"}, {"0.555", "55", "0.550000"},
        {"1.5", "100", "1.000000"}, {"junk", "0", "0.000000"}, {"0.53", "53", "0.530000"}, {"0.59", "59", "0.590000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SetKeys({{"sound_volume", c.stored}, {"music_volume", c.stored}});
        menu->Show();
        for (const char* slider : {"sound", "music"})
            EXPECT_EQ(Slider(menu, slider)->GetPropertyByName("cur"), c.cur);
        EXPECT_EQ(Key("sound_volume"), c.rewritten);
        EXPECT_EQ(Key("music_volume"), c.rewritten);
    }
    // No update has run since Show, so the window is still at the start of its appearing.
    EXPECT_EQ(menu->GetState(), cGameForm::STATE_APPEARING);
    EXPECT_FLOAT_EQ(menu->Transform().GetWorldZ(), -1000.0f);
}

TEST_F(OptionsMenuTest, ShowRewritesTheCursorKeysBoxByBoxAndTheCursorFollows)
{
    using Boxes = std::set<std::string>;
    // Each box shows the key as its own step read it, which a later step may change.
    const struct
    {
        Boxes boxes;
        const char* hardware;
        const char* system;
        const char* hardwareAfter;
        const char* systemAfter;
        const char* shown[3];  // hardware, system, colour box
    } cases[] = {
        {{"hardware_cursor", "system_cursor", "color_cursor"}, "true", "true", "true", "false",
         {"true", "false", "false"}},
        {{"hardware_cursor", "system_cursor"}, "true", "true", "false", "false", {"true", "false", nullptr}},
        {{"color_cursor"}, "true", "true", "false", "true", {nullptr, nullptr, "true"}},
        {{"color_cursor"}, "false", "false", "true", "false", {nullptr, nullptr, "false"}},
        {{"hardware_cursor"}, "true", "true", "true", "false", {"true", nullptr, nullptr}},
        {{"system_cursor"}, "true", "true", "false", "true", {nullptr, "true", nullptr}},
        {{}, "true", "true", "true", "true", {nullptr, nullptr, nullptr}},
    };
    // In the same order as the entries of shown, since the loop below uses one index for both.
    const char* const boxPaths[] = {cOptionsMenu::kHardwareCursor, cOptionsMenu::kSystemCursor,
                                    cOptionsMenu::kColorCursor};
    // The first row, step by step: the hardware box shows true and sets the system key to false;
    // the system box then shows false and sets the hardware key to false; the colour box shows the
    // system key, false, and sets the hardware key to its opposite, true. The end is hardware true
    // and system false, although the hardware key was off in between. Changing the order of the
    // steps in Show would change these results.
    for (const auto& c : cases) {
        std::string names;
        for (const std::string& box : c.boxes)
            names += box + " ";
        SCOPED_TRACE(names + c.hardware + " " + c.system);
        cOptionsMenu* menu = Build(c.boxes);
        // Written after Build, so nothing done to the keys during construction can alter what Show
        // reads.
        SetKeys({{"hardware_cursor", c.hardware}, {"system_cursor", c.system}});
        menu->Show();
        EXPECT_EQ(Key("hardware_cursor"), c.hardwareAfter);
        EXPECT_EQ(Key("system_cursor"), c.systemAfter);
        // A null entry stands for a box this row's scene does not contain, so there is nothing to
        // look up.
        for (size_t box = 0; box < 3; ++box)
            if (c.shown[box]) {
                EXPECT_EQ(Checked(menu, boxPaths[box]), c.shown[box]) << boxPaths[box];
            }
        // The hardware key wins when both are true, as in the row without boxes, where Show leaves
        // both keys alone.
        const cCursorManager::eMode mode = Key("hardware_cursor") == "true" ? cCursorManager::eMode::Hardware
                                           : Key("system_cursor") == "true" ? cCursorManager::eMode::System
                                                                            : cCursorManager::eMode::Drawn;
        EXPECT_EQ(m_cursors->GetMode(), mode);
        // The deletion is carried out by the update, so the old menu is gone before the next row
        // builds another under the same root.
        menu->DeleteLater();
        Update(0.0f);
    }
}

TEST_F(OptionsMenuTest, TheSystemCursorBoxSwitchesTheCursorManagersArrow)
{
    cOptionsMenu* menu = Build();
    menu->Show();
    cGameObject* box = menu->FindByPath(cOptionsMenu::kSystemCursor);
    // The first click checks the box and the second clears it. The hardware key stays false all
    // along, so clearing the system key leads back to the drawn cursor.
    Click(box);
    EXPECT_EQ(Key("system_cursor"), "true");
    EXPECT_EQ(m_cursors->GetMode(), cCursorManager::eMode::System);
    Click(box);
    EXPECT_EQ(Key("system_cursor"), "false");
    EXPECT_EQ(m_cursors->GetMode(), cCursorManager::eMode::Drawn);
}

TEST_F(OptionsMenuTest, TheFullscreenBoxResetsTheDeviceOnlyForAChangeOfMode)
{
    const struct
    {
        const char* window;
        const char* shown;
        // Written behind the window's back after it was shown, as a profile switch would.
        const char* windowLater;
        const char* windowAfter;
        int resets;
        bool windowedAfter;
    } cases[] = {
        {"true", "false", "true", "false", 1, false},
        {"false", "true", "false", "true", 1, true},
        {"true", "false", "false", "false", 0, true},
    };
    // The box shows the opposite of video.window. In the last row it starts unchecked in a window,
    // then the key turns to "false" elsewhere. The click asks for full screen, finds the key
    // saying so already and resets nothing, so the device stays windowed although the key reads
    // "false".
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " then " << c.windowLater);
        SetKeys({{"video.window", c.window}});
        // Brings the device into the mode of this row's key; without it the device would keep the
        // mode the previous row ended in.
        ASSERT_TRUE(m_graphics->Reset(m_graphics->GetInitialMode()));
        cOptionsMenu* menu = Build();
        menu->Show();
        EXPECT_EQ(Checked(menu, cOptionsMenu::kFullscreen), c.shown);
        SetKeys({{"video.window", c.windowLater}});
        cOptionsResetWatch watch;
        Click(menu->FindByPath(cOptionsMenu::kFullscreen));
        // The box flips in each row, also in the one where no reset follows.
        EXPECT_NE(Checked(menu, cOptionsMenu::kFullscreen), c.shown);
        EXPECT_EQ(Key("video.window"), c.windowAfter);
        EXPECT_EQ(watch.resets, c.resets);
        EXPECT_EQ(m_graphics->GetCurrentMode().windowed, c.windowedAfter);
        menu->DeleteLater();
        Update(0.0f);
    }
}

TEST_F(OptionsMenuTest, LowQualitySwitchesSizeTexturesAndHardwareCursorHidingOnlyAWindow)
{
    // The window has to be on screen beforehand, or a hidden window during a reset would prove
    // nothing.
    cWin32Application::Instance()->GetWindow()->Show();
    SetKeys({{"video.window", "false"}, {"video.width", "1024"}, {"video.height", "768"}});
    ASSERT_TRUE(m_graphics->Reset(m_graphics->GetInitialMode()));
    m_graphics->SetHighQualityTextures(true);
    // Read back from the device rather than written as a constant, so the later comparison fits
    // whichever format high quality gives.
    const int32_t highQuality = GetTextureFormatMode();
    cOptionsMenu* menu = Build();
    menu->Show();
    EXPECT_EQ(Checked(menu, cOptionsMenu::kLowQuality), "false");

    const struct
    {
        const char* window;
        // Written behind the window's back before the click, as a profile switch would.
        const char* width;
        const char* height;
        const char* checkedAfter;
        int resets;
        const char* widthAfter;
        bool shownDuringReset;
    } cases[] = {
        {"false", "1024", "768", "true", 1, "800", true},
        {"false", "800", "600", "false", 1, "1024", true},
        {"true", "1024", "768", "true", 1, "800", false},
        {"true", "800", "600", "false", 1, "1024", false},
        // The box asks for the size there is already: nothing happens.
        {"true", "800", "600", "true", 0, "800", true},
    };
    // One menu serves all the rows, so each click flips the box as the row before left it:
    // checked, unchecked, checked, unchecked, checked. Checked asks for 800 by 600 and unchecked
    // for 1024 by 768. The window is hidden during the reset when video.window is "true" and stays
    // on screen when it is "false".
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " " << c.width << " -> " << c.checkedAfter);
        SetKeys({{"video.window", c.window}, {"video.width", c.width}, {"video.height", c.height}});
        cOptionsResetWatch watch;
        // Preset to true so that the last row, where no reset touches the flag, still finds the
        // value it expects.
        watch.shownDuringReset = true;
        Click(menu->FindByPath(cOptionsMenu::kLowQuality));
        EXPECT_EQ(Checked(menu, cOptionsMenu::kLowQuality), c.checkedAfter);
        EXPECT_EQ(watch.resets, c.resets);
        EXPECT_EQ(watch.shownDuringReset, c.shownDuringReset);
        EXPECT_TRUE(cWin32Application::Instance()->GetWindow()->IsShown());
        EXPECT_EQ(Key("video.width"), c.widthAfter);
        // Without a reset the device keeps the 1024 width of the row before while the key already
        // reads 800, so the checks below would not hold.
        if (c.resets == 0)
            continue;
        const bool low = std::string(c.widthAfter) == "800";
        EXPECT_EQ(Key("video.height"), low ? "600" : "768");
        EXPECT_EQ(m_graphics->GetCurrentMode().width, low ? 800 : 1024);
        EXPECT_EQ(m_graphics->GetCurrentMode().windowed, std::string(c.window) == "true");
        EXPECT_EQ(GetTextureFormatMode(), low ? TEXTURE_FORMAT_DXT3 : highQuality);
        // Low quality turns the hardware cursor on and high quality turns it off. The system key
        // is false here, so off means the drawn cursor.
        EXPECT_EQ(Key("hardware_cursor"), low ? "true" : "false");
        EXPECT_EQ(m_cursors->GetMode(), low ? cCursorManager::eMode::Hardware : cCursorManager::eMode::Drawn);
    }
}

TEST_F(OptionsMenuTest, OnASmallDesktopTheFullscreenBoxStaysCheckedAndItsClickTellsWhy)
{
    // Registered before the message boxes are created, so that a scene named mb_ok can be found by
    // then.
    m_okScene = CompileSceneXml(kOptionsOkBoxXml);
    m_okScene->Register();
    cMessageBoxes::Create();
    TextManager::Instance()->SetText("default", "default", "window_mode_title", u"Full screen only");
    // Has to precede Build: the box is expected to be disabled before Show is called.
    UseDesktop(800, 600);
    SetKeys({{"video.window", "true"}});
    cOptionsMenu* menu = Build();
    cGameObject* box = menu->FindByPath(cOptionsMenu::kFullscreen);
    EXPECT_FALSE(box->IsEnabled());
    // The key asks for a window, yet the answer is full screen, because the desktop is no larger
    // than 800 by 600. The key itself is left at "true", as checked after the click.
    EXPECT_TRUE(cOptionsMenu::IsFullscreen());
    menu->Show();
    EXPECT_EQ(Checked(menu, cOptionsMenu::kFullscreen), "true");

    cOptionsResetWatch watch;
    // A disabled box still takes the click, which opens the message instead of changing the box,
    // the key or the device.
    Click(box);
    EXPECT_EQ(Checked(menu, cOptionsMenu::kFullscreen), "true");
    EXPECT_EQ(Key("video.window"), "true");
    EXPECT_EQ(watch.resets, 0);
    ASSERT_TRUE(cMessageBoxes::Ok()->IsUp());
    EXPECT_EQ(cMessageBoxes::Ok()->FindByPath(cOkMessageBox::kTitle)->GetPropertyByName("text"), "Full screen only");

    // A click elsewhere tells nothing.
    cMessageBoxes::HideAll();
    // Ten seconds let the hiding finish, so that IsUp below tells about the next click alone.
    Update(10.0f);
    Click(menu->FindByPath("window_options/help"));
    EXPECT_FALSE(cMessageBoxes::Ok()->IsUp());
}

TEST_F(OptionsMenuTest, TheButtonsFireTheirEventsAndCloseHidesTheWindowFirst)
{
    cOptionsMenu* menu = Build();
    cEventLog events;
    events.Listen(menu, {"back_to_mmenu", "help", "close"});
    menu->Show();
    // The row for close comes last, because it starts the window's disappearing, which is checked
    // after the loop.
    const struct
    {
        const char* button;
        const char* event;
    } cases[] = {{"help", "Options Menu:help"},
                 {"to_main_menu", "Options Menu:back_to_mmenu"},
                 {"vqx_of", nullptr},
                 {"close", "Options Menu:close"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        events.lines.clear();
        menu->FindByPath(std::string("window_options/") + c.button)->FireEvent("on_click");
        // The whole log is compared, so an event fired twice or an extra one fails too. For vqx_of
        // none of the three events listened to may arrive.
        EXPECT_EQ(events.lines, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
    EXPECT_EQ(menu->GetState(), cGameForm::STATE_DISAPPEARING);
}

} // namespace
