// The in-level screen over a small "interface" of its own: every part the screen and
// its HUD look for, pages of a recording page type, tab buttons picked by a box, and
// stand-ins for the tool cursor and the goals window it hosts.
#pragma once

#include "framework/WidgetFixture.h"

#include "framework/GameForm.h"
#include "framework/ObjectFactory.h"
#include "screens/GamePage.h"
#include "screens/GameScreen.h"
#include "sim/BuildingCatalogue.h"
#include "sim/PlayerProgress.h"
#include "support/SceneFixtures.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

// Counts the refresh requests, refreshes and resets, and sums the time it is given.
class cRecordingPage : public cGamePage
{
public:
    using cGamePage::cGamePage;
    const char* PageType() const override { return "recording_page"; }
    void Update(float dt) override
    {
        // A refresh request arrives through Update as a special dt value. It is counted and
        // dropped here, so that value never gets into the time sum or the base page's Update.
        if (IsRefresh(dt)) {
            ++refreshRequests;
            return;
        }
        time += dt;
        cGamePage::Update(dt);
    }
    // Refresh and Reset replace the base versions without calling them, so the counters are their
    // whole effect.
    void Refresh() override { ++refreshes; }
    void Reset() override { ++resets; }

    int refreshRequests = 0;
    int refreshes = 0;
    int resets = 0;
    float time = 0.0f;
};

// Plays the named animations it knows for their length and reports that length.
class cTimedVisual : public cVisual
{
public:
    explicit cTimedVisual(std::map<std::string, float> lengths) : m_lengths(std::move(lengths)) {}
    void PlayAnimation(const std::string& name) override
    {
        const auto found = m_lengths.find(name);
        // An unknown name leaves the current animation, its clock and its playing state as they
        // were.
        if (found == m_lengths.end())
            return;
        m_name = name;
        m_time = 0.0f;
        m_playing = true;
    }
    void Update(float dt) override
    {
        m_time += dt;
        // The clock also runs while nothing plays, but PlayAnimation sets it back to zero. With a
        // length of 0.5, two updates of 0.3 give 0.3, still playing, then 0.6, which stops it.
        // Testing m_playing first matters: it is set only for names found in the map, so
        // operator[] never inserts an entry here.
        if (m_playing && m_time >= m_lengths[m_name])
            m_playing = false;
    }
    // Only the flag is cleared: the name stays current, so IsCurrentAnimation still holds while
    // IsAnimationPlaying does not. Playing the name again starts it from zero.
    void PauseAnimation() override { m_playing = false; }
    void SetAnimationPhase(float fraction) override { phase = fraction; }
    bool IsPlaying() const override { return m_playing; }
    bool IsAnimationPlaying(const std::string& name) const override { return m_playing && m_name == name; }
    bool IsCurrentAnimation(const std::string& name) const override { return m_name == name; }
    const std::string& GetAnimationName() const override { return m_name; }
    // Reports the length of the last known animation played, even after it has stopped, and 0 when
    // the current name is not in the map.
    float GetAnimationLength() const override
    {
        const auto found = m_lengths.find(m_name);
        return found == m_lengths.end() ? 0.0f : found->second;
    }

    // Stays at -1 until SetAnimationPhase is called, so a test can tell an untouched visual from
    // one set to phase 0. It does not move the clock.
    float phase = -1.0f;

private:
    std::map<std::string, float> m_lengths;
    std::string m_name;
    float m_time = 0.0f;
    bool m_playing = false;
};

// Keeps just the selected mode and a count of cancels. Nothing is ever carried, whatever the mode,
// and the object passed to Select is ignored.
class cFakeToolCursor : public iScreenToolCursor
{
public:
    void Init(cGameScreen&) override {}
    // Clears the mode as Cancel does, but is not counted in cancels.
    void Reset() override { mode = MODE_NONE; }
    void Select(int32_t newMode, cGameObject*) override { mode = newMode; }
    int32_t Mode() const override { return mode; }
    const BuildingConfig* Carried() const override { return nullptr; }
    void Cancel() override
    {
        mode = MODE_NONE;
        ++cancels;
    }
    void MoveCarried(const cVector3&) override {}
    cBoundingBox Box() const override { return {}; }

    int32_t mode = MODE_NONE;
    int cancels = 0;
};

// Sums the time of its two updates separately, so a test can see which of them the screen drives.
// A test sets visible itself, since opening the window does not change it.
class cFakeGoals : public iScreenGoals
{
public:
    void Init(cGameScreen&) override {}
    void Update(float dt) override { time += dt; }
    void UpdateGoalPanels(float dt) override { panelTime += dt; }
    void Reset() override { ++resets; }
    void SetAwardsHidden(bool hidden) override { awardsHidden = hidden; }
    bool IsFormVisible() const override { return visible; }
    // The callback is dropped and never invoked.
    void OpenWithCallback(const cDelegateRef&) override {}
    void SetTask(const std::string&, const std::string&, int32_t, int32_t, const std::string&) override {}
    void SetTaskProgress(const std::string&, int32_t) override {}
    // Stays false even after ForceComplete.
    bool IsComplete() const override { return false; }
    void ForceComplete() override {}
    void ShowRewards() override {}

    float time = 0.0f;
    float panelTime = 0.0f;
    int resets = 0;
    bool awardsHidden = false;
    bool visible = false;
};

inline std::string InterfaceXml()
{
    // Writes count empty elements numbered from 0: children("help_button_", 3, "button") gives
    // help_button_0, help_button_1 and help_button_2.
    auto children = [](const std::string& prefix, int count, const std::string& type = "object") {
        std::string xml;
        for (int i = 0; i < count; ++i)
            xml += "<" + type + " name=\"" + prefix + std::to_string(i) + "\"/>";
        return xml;
    };
    std::string xml = R"(<resource type="scene_resource" name="interface">
      <object name="line"><object name="gold"/><object name="silver"/><object name="bronze"/>
        <object name="cur_time"/><object name="goal_time"/><object name="plus"/><object name="minus"/></object>
      <object name="line_bound"/>
      <object name="small_money"/><object name="money_icon"><object name="money"/></object>
      <object name="income_progress"/><object name="income"/>
      <button name="remove"/><button name="menu"/>)";
    // The click sounds tab_0 to tab_5 must match the names SetUp hands to cWidgetSounds.
    for (int i = 0; i < 6; ++i)
        xml += "<button name=\"button_" + std::to_string(i) + "\" click_snd=\"tab_" + std::to_string(i) + "\"/>";
    xml += R"(<object name="back_0"><object name="tourist"><object name="tourist"/></object></object>
      <object name="back_1"><object name="bag_icon"><object name="bag"/></object><object name="bag_animated"/></object>
      <object name="back_2"/><object name="back_3"/>
      <object name="back_4"><object name="material_icon"><object name="material"/></object><object name="no_material"/></object>
      <object name="back_5"><object name="worker_icon"><object name="worker"/></object></object>)";
    // The recording_page element relies on SetUp registering that type name with the factory.
    // There are seven pages for six tab buttons, so page_6 has no button of its own number.
    xml += "<recording_page name=\"page_0\"><object name=\"build_info\"/>"
           "<object name=\"tourist_big_icon\"><object name=\"tourist\"/></object>" +
           children("hotel_button_", 4, "button") + "</recording_page>";
    xml += "<recording_page name=\"page_1\"><object name=\"rating_info\"/>"
           "<object name=\"bag_big_icon\"><object name=\"bag\"/></object><object name=\"bag_animated\"/>" +
           children("raiting_button_", 6, "button") + "</recording_page>";
    xml += "<recording_page name=\"page_2\"><object name=\"income_info\"/>" + children("income_button_", 6, "button") +
           "</recording_page>";
    xml += "<recording_page name=\"page_3\"><object name=\"support_info\"/>" + children("help_button_", 3, "button") +
           "</recording_page>";
    xml += R"(<recording_page name="page_4"><object name="material_big_icon"><object name="material"/></object>
        <object name="no_material"/></recording_page>
      <recording_page name="page_5"><object name="worker_big_icon"><object name="worker"/></object></recording_page>
      <recording_page name="page_6"><object name="hotel_info"/><object name="income_info"/></recording_page>
    </resource>)";
    return xml;
}

class cGameScreenFixture : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        // Has to happen before Build, whose scene names this type in its page elements.
        Manager()->Factory().Register("recording_page", &CreateObjectOf<cRecordingPage>);
        m_sounds = std::make_unique<cWidgetSounds>(
            std::vector<std::string>{"tab_0", "tab_1", "tab_2", "tab_3", "tab_4", "tab_5", "turn_complete"});
        record.MakeCurrent();
    }
    void TearDown() override
    {
        m_screenScene.reset();
        cWidgetFixture::TearDown();
        // Objects hold plain pointers to these visuals, so they are released only after the base
        // teardown.
        m_visuals.clear();
        m_sounds.reset();
        // The screen's updates make an empty catalogue, without content: a later test that
        // loads the content's would take it over and find no building types.
        if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
            DestroySingleton(catalogue);
    }

    // The screen over the scene, attached under the root with its transforms placed; not shown.
    cGameScreen* Build(const std::string& xml = InterfaceXml())
    {
        m_screenScene = CompileSceneXml(xml);
        // The scene is registered just while the screen is constructed, which is when the screen
        // looks it up by name. The fixture still owns it until TearDown.
        m_screenScene->Register();
        screen = new cGameScreen(Root());
        m_screenScene->Unregister();
        // A zero step lets the new objects settle without any time passing.
        Update(0.0f);
        Root()->UpdateTransforms(false, false);
        return screen;
    }
    // Built, with the stand-in parts attached, shown and working.
    cGameScreen* BuildShown()
    {
        Build();
        auto cursorPart = std::make_unique<cFakeToolCursor>();
        auto goalsPart = std::make_unique<cFakeGoals>();
        // The plain pointers are taken before the moves, which leave the unique_ptrs null. The
        // screen owns both parts from then on, so these pointers are good only as long as it keeps
        // them.
        cursor = cursorPart.get();
        goals = goalsPart.get();
        screen->AttachToolCursor(std::move(cursorPart));
        screen->AttachGoals(std::move(goalsPart));
        screen->Show();
        Update(0.0f);
        EXPECT_EQ(screen->GetState(), cGameForm::STATE_WORKING);
        return screen;
    }
    // The cast is unchecked: the page at this index must be a recording_page, as all those in
    // InterfaceXml are.
    cRecordingPage* Page(int index) const { return static_cast<cRecordingPage*>(screen->Page(index)); }
    // The path must exist in the scene, since the result is used without a null check; the same
    // goes for Visible.
    std::string Text(const std::string& path) const { return screen->FindByPath(path)->GetPropertyByName("text"); }
    bool Visible(const std::string& path) const { return screen->FindByPath(path)->IsVisible(); }
    // Animations of those lengths on the object, for the rest of the test.
    cTimedVisual* GiveAnimations(cGameObject* object, std::map<std::string, float> lengths)
    {
        // Each visual is held by its own unique_ptr, so the pointers given out stay valid when the
        // vector grows.
        m_visuals.push_back(std::make_unique<cTimedVisual>(std::move(lengths)));
        object->SetVisual(m_visuals.back().get());
        return m_visuals.back().get();
    }
    bool IsSoundPlaying(const std::string& name) { return m_sounds->IsPlaying(name); }

    cPlayerProgress record;
    // Set by Build, while cursor and goals stay null until BuildShown attaches them.
    cGameScreen* screen = nullptr;
    cFakeToolCursor* cursor = nullptr;
    cFakeGoals* goals = nullptr;

private:
    std::unique_ptr<cWidgetSounds> m_sounds;
    std::unique_ptr<cSceneResource> m_screenScene;
    std::vector<std::unique_ptr<cTimedVisual>> m_visuals;
};
