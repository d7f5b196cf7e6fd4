/*
 * Tests the loading form: how progress drives its "loading" animation, how logo windows are shown
 * before it, and how its loader builds screens on a thread of its own. The tests either set
 * progress and the finished mark by hand or pass a step that the loader runs after Start and
 * Resume. Such a step builds objects without a parent and hands them to the scene manager's queue,
 * and the main thread's updates attach them to the root. Clip objects with fixed lengths stand in
 * for pictures, so the times and phases can be worked out exactly.
 */
#include "TextWidgetFixture.h"
#include "framework/EmbeddedVisual.h"
#include "framework/GameEmitter.h"
#include "framework/GameLight.h"
#include "framework/GamePostEffect.h"
#include "framework/GameSoundControl.h"
#include "framework/GameText.h"
#include "framework/LoadingForm.h"
#include "framework/LogoWindow.h"
#include "framework/SceneLoading.h"
#include "framework/SceneManager.h"
#include "graphics/GraphicsSingleton.h"
#include "graphics/particles/EmitterResource.h"
#include "graphics/particles/EmitterWriter.h"
#include "io/MemoryStream.h"
#include "support/SceneFixtures.h"
#include "support/TestVideoMode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Clips of fixed lengths whose time runs while playing and follows a set phase.
class cClipVisual : public cVisual
{
public:
    explicit cClipVisual(std::map<std::string, float> clips) : m_clips(std::move(clips)) {}

    // An unknown name changes nothing: the clip that was current stays so, with its time and
    // playing state.
    void PlayAnimation(const std::string& name) override
    {
        if (!m_clips.count(name))
            return;
        m_name = name;
        m_time = 0;
        m_playing = true;
    }
    // The time stops at the clip's length, and the update that reaches it also ends the playing. A
    // clip of length zero therefore stops at its first update.
    void Update(float dt) override
    {
        if (!m_playing)
            return;
        m_time = std::min(m_time + dt, Length());
        m_playing = m_time < Length();
    }
    void PauseAnimation() override { m_playing = false; }
    // Moves the time without starting or stopping the clip: 0.5 of a 4 s clip puts it at 2 s. Each
    // phase is also recorded, so that tests can see the last one set and how many there were.
    void SetAnimationPhase(float fraction) override
    {
        phases.push_back(fraction);
        m_time = fraction * Length();
    }
    float GetAnimationLength() const override { return Length(); }
    float GetAnimationTime() const override { return m_time; }
    bool IsPlaying() const override { return m_playing; }
    bool IsAnimationPlaying(const std::string& name) const override { return m_playing && m_name == name; }
    bool IsCurrentAnimation(const std::string& name) const override { return m_name == name; }
    const std::string& GetAnimationName() const override { return m_name; }

    std::vector<float> phases;

private:
    // Gives zero before a clip has been chosen, which keeps the time at zero for whatever phase is
    // set.
    float Length() const
    {
        const auto found = m_clips.find(m_name);
        return found == m_clips.end() ? 0.0f : found->second;
    }

    std::map<std::string, float> m_clips;
    std::string m_name;
    float m_time = 0;
    bool m_playing = false;
};

// An object showing clips.
class cClipObject : public cGameObject
{
public:
    cClipObject(const std::string& name, cGameObject* parent, std::map<std::string, float> clips)
        : cGameObject(name, parent), m_clip(*this, std::move(clips))
    {
    }
    cClipVisual& Clip() { return m_clip.Visual(); }

private:
    cEmbeddedVisual<cClipVisual> m_clip;
};

// A loader whose steps the test supplies; without one it only counts.
class cTestLoader : public cLoadingForm
{
public:
    using Step = std::function<void(cTestLoader&)>;

    cTestLoader(cGameObject* parent, Step step = {}) : cLoadingForm(parent), m_step(std::move(step)) {}
    // Stops the loader here and not only in the base: m_step is destroyed right after this body,
    // and a step still running would use it.
    ~cTestLoader() override { Stop(); }

    void LoadStep() override
    {
        ++steps;
        if (m_step)
            m_step(*this);
    }
    void OnLoaderFinished() override { ++finishedCalls; }

    using cLoadingForm::SetFinished;
    using cLoadingForm::SetProgress;

    // Atomic because the loading thread counts while the main thread may read, as
    // CloseDuringLoading does in its wait.
    std::atomic<int> steps{0};
    int finishedCalls = 0;

private:
    Step m_step;
};

// One loader step: the next "screen" built off the scene and shown once the main thread
// attaches it; the last of the given count finishes the loading.
void BuildScreenStep(cTestLoader& loader, int screens)
{
    // LoadStep has already counted this step, so the first screen is "screen1". With 6 screens the
    // progress runs 1/6, 2/6 and so on up to 1 at the sixth, which also finishes the loading.
    const int built = loader.steps;
    // Created without a parent, so that the loading thread fills a tree the live scene does not
    // know yet; only the queued reparenting joins the two.
    auto* screen = new cGameForm("screen" + std::to_string(built), nullptr);
    LoadSceneInto(*screen, "screen");
    cSceneManager* manager = cSceneManager::Get();
    manager->QueueReparent(screen, manager->GetRoot(), MakeDelegate(screen, &cGameForm::ShowWhenAttached));
    loader.SetProgress(float(built) / screens);
    if (built == screens)
        loader.SetFinished();
}

// Adds helpers that advance the scene in steps: one up to a limit until an object has gone, the
// other for a given time.
class LoadingFormTest : public cWidgetFixture
{
protected:
    // Updates until the object of that name has gone from under the root, at most frames times.
    bool UpdateUntilGone(const std::string& name, int frames, float dt = 1.0f / 60.0f)
    {
        for (int frame = 0; frame < frames; ++frame) {
            if (!Root()->FindChild(name))
                return true;
            Update(dt);
        }
        return !Root()->FindChild(name);
    }
    void UpdateFor(float seconds, float dt)
    {
        // The small margin keeps rounding from adding an update: 3 s in steps of 0.25 s are 12
        // updates.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            Update(dt);
    }
};

TEST_F(LoadingFormTest, ProgressHoldsTheLoadingAnimationUntilTheLoaderHasFinished)
{
    // No step is given, so progress and the finished mark come from the test alone.
    auto* form = new cTestLoader(Root());
    auto* bar = new cClipObject("bar", form, {{"loading", 4.0f}});
    cEventLog events;
    events.Listen(form, {"on_complete"});
    form->Start(false, {});
    EXPECT_FALSE(form->IsVisible());
    form->SetProgress(0.5f);
    Update(0.25f);
    EXPECT_EQ(form->GetState(), cGameForm::STATE_WORKING);

    // The animation runs in real time up to the progress, and waits there.
    UpdateFor(3.0f, 0.25f);
    EXPECT_FLOAT_EQ(bar->Clip().phases.back(), 0.5f);
    EXPECT_FALSE(bar->Clip().IsPlaying());
    form->SetProgress(1.0f);
    // The remaining half of the clip takes 2 s, just the time given here.
    UpdateFor(2.0f, 0.25f);
    EXPECT_FLOAT_EQ(bar->Clip().phases.back(), 1.0f);
    // Only a finished loader lets the form go.
    EXPECT_EQ(form->GetState(), cGameForm::STATE_WORKING);
    EXPECT_EQ(form->finishedCalls, 0);

    form->SetFinished();
    Update(0.25f);
    EXPECT_EQ(form->finishedCalls, 1);
    EXPECT_EQ(events.lines, std::vector<std::string>{"loading:on_complete"});
    EXPECT_TRUE(UpdateUntilGone("loading", 10));
    // The form completes once: the updates in which it goes away add no second event.
    EXPECT_EQ(events.lines.size(), 1u);
}

TEST_F(LoadingFormTest, FullProgressOrNoAnimationLetsTheFormGoAtOnce)
{
    const struct
    {
        const char* what;
        // The clips of the bar under the form; one without "loading" gives the form nothing to
        // wait for.
        std::map<std::string, float> clips;
        bool finishedBeforeShow;
        // The last phase the bar is expected to get; a negative value means that none is checked.
        float phase;
    } cases[] = {
        {"shown at full progress", {{"loading", 4.0f}}, true, 1.0f},
        {"loading animation without length", {{"loading", 0.0f}}, false, 0.0f},
        {"no loading animation", {{"idle", 2.0f}}, false, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* form = new cTestLoader(Root());
        auto* bar = new cClipObject("bar", form, c.clips);
        cEventLog events;
        events.Listen(form, {"on_complete"});
        // Progress and the finished mark may come before Start; a single update must then be
        // enough to complete.
        if (c.finishedBeforeShow) {
            form->SetProgress(1.0f);
            form->SetFinished();
        }
        form->Start(false, {});
        Update(0.1f);
        if (!c.finishedBeforeShow) {
            // The first update must not let the form go by itself, even with no animation to wait
            // for: the loader has not finished yet.
            EXPECT_EQ(form->GetState(), cGameForm::STATE_WORKING);
            form->SetProgress(1.0f);
            form->SetFinished();
            Update(0.1f);
        }
        EXPECT_EQ(events.lines.size(), 1u);
        // Dividing the time by the length of an empty clip would give 0/0, and a NaN phase would
        // pass on into the picture.
        for (float phase : bar->Clip().phases)
            EXPECT_FALSE(std::isnan(phase));
        if (c.phase >= 0.0f) {
            ASSERT_FALSE(bar->Clip().phases.empty());
            EXPECT_EQ(bar->Clip().phases.back(), c.phase);
        }
        EXPECT_TRUE(UpdateUntilGone("loading", 10));
    }
}


// Records the windows that enter a state, in order.
struct cStateLog
{
    // The callback is bound to this log, so the log has to live as long as a watched form can
    // still enter the state.
    void Watch(cGameForm* form, uint32_t state) { form->SetCallbackOnStateEntering(MakeDelegate(this, &cStateLog::On), state); }
    void On(cGameObject* form) { names.push_back(form->GetName()); }
    std::vector<std::string> names;
};

// A logo picture whose scene plays "fadein", "working" and "disappear" for set times.
class cLogoPicture : public cClipObject
{
public:
    // Left alone, the three clips take 2.5 s together; the tests choose their waiting times by
    // this.
    cLogoPicture(const std::string& name, cGameObject* parent)
        : cClipObject(name, parent, {{"appear", 1.0f}, {"working", 1.0f}, {"disappear", 0.5f}})
    {
    }
};

// Gives each logo name a scene with one picture called "logo", so that a logo window loads a clip
// object whose phases the tests can read.
class LogoChainTest : public LoadingFormTest
{
protected:
    void SetUp() override
    {
        LoadingFormTest::SetUp();
        // Must be registered before a logo scene is loaded, since the scenes name this type and
        // Picture casts to it unchecked.
        Manager()->Factory().Register("picture", &CreateObjectOf<cLogoPicture>);
        for (const char* name : {"logo_a", "logo_b", "logo_c"}) {
            m_scenes.push_back(CompileSceneXml(std::string(R"(<resource type="scene_resource" name=")") + name +
                                               R"("><picture name="logo"/></resource>)"));
            m_scenes.back()->Register();
        }
    }
    void TearDown() override
    {
        for (auto& scene : m_scenes)
            scene->Unregister();
        LoadingFormTest::TearDown();
    }

    cLogoWindow* Logo(const std::string& name)
    {
        // Logo windows are looked up under the default camera, not the root. The result is null
        // once the window has gone.
        return dynamic_cast<cLogoWindow*>(Manager()->GetDefaultCamera()->FindChild(name));
    }
    cClipVisual& Picture(const std::string& name)
    {
        // The logo has to exist and its scene to be loaded: neither lookup is checked here.
        return static_cast<cLogoPicture*>(Logo(name)->FindChild("logo"))->Clip();
    }

    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};

TEST_F(LogoChainTest, LogosShowLastFirstAndEachOneShowsTheOneBeforeIt)
{
    auto* form = new cTestLoader(Root());
    cStateLog shown;
    shown.Watch(form, cGameForm::STATE_APPEARING);
    form->Start(false, {{"logo_a", ""}, {"logo_b", ""}, {"logo_c", ""}});
    // An update of zero length brings the logo windows under the camera without advancing a clip.
    Update(0.0f);
    for (const char* name : {"logo_a", "logo_b", "logo_c"}) {
        ASSERT_NE(Logo(name), nullptr) << name;
        // Logo_c is already showing when it gets watched, so its appearing is not recorded and the
        // log begins with logo_b.
        shown.Watch(Logo(name), cGameForm::STATE_APPEARING);
        // The z of the translation, found in the last row of the matrix.
        EXPECT_EQ(Logo(name)->Transform().GetLocalMatrix().m[3][2], -1000.0f);
    }
    EXPECT_TRUE(Logo("logo_c")->IsVisible());
    EXPECT_FALSE(Logo("logo_b")->IsVisible());
    EXPECT_EQ(form->GetPropertyByName("logo_end"), "false");

    // Three logos of 2.5 s each take 7.5 s, so 10 s cover the chain and the appearing of the form
    // after logo_a.
    UpdateFor(10.0f, 0.1f);
    EXPECT_EQ(shown.names, (std::vector<std::string>{"logo_b", "logo_a", "loading"}));
    EXPECT_EQ(Logo("logo_b")->GetPropertyByName("logo_end"), "true");
    EXPECT_EQ(form->GetPropertyByName("logo_end"), "true");
    EXPECT_FALSE(Logo("logo_a")->IsVisible());

    // The loader ends only once loading is over and no logo shows.
    form->SetProgress(1.0f);
    form->SetFinished();
    EXPECT_TRUE(UpdateUntilGone("loading", 20));
    Update(0.0f);
    EXPECT_EQ(Logo("logo_a"), nullptr);
}

TEST_F(LogoChainTest, AClickSkipsALogoOnlyAfterItsDelayAndMirrorsTheFadeIn)
{
    auto* form = new cTestLoader(Root());
    form->Start(false, {{"logo_a", ""}});
    Update(0.0f);
    cLogoWindow* logo = Logo("logo_a");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetState(), cGameForm::STATE_APPEARING);

    // Only a quarter of a second has passed, so the click falls within the delay and the fade-in
    // goes on.
    Update(0.25f);
    Press();
    Release();
    EXPECT_EQ(logo->GetState(), cGameForm::STATE_APPEARING);

    // 0.75 s of the 1 s fade-in: the fade-out starts a quarter of the way in.
    Update(0.5f);
    Press();
    Release();
    EXPECT_EQ(logo->GetState(), cGameForm::STATE_DISAPPEARING);
    ASSERT_FALSE(Picture("logo_a").phases.empty());
    EXPECT_FLOAT_EQ(Picture("logo_a").phases.back(), 0.25f);
    // The next window in the chain appears as soon as the logo begins to disappear, not after it
    // has closed.
    EXPECT_EQ(form->GetState(), cGameForm::STATE_APPEARING);

    // A further click during the fade-out must not set the phase again, which would make the
    // picture jump.
    const size_t phases = Picture("logo_a").phases.size();
    Press();
    Release();
    EXPECT_EQ(Picture("logo_a").phases.size(), phases);
    EXPECT_EQ(logo->GetState(), cGameForm::STATE_DISAPPEARING);
}

TEST_F(LogoChainTest, ALogoOutlivingItsLoadingFormShowsNothing)
{
    auto* form = new cTestLoader(Root());
    form->Start(false, {{"logo_a", ""}});
    Update(0.0f);
    // The logo would show this form when it ends, so with the form deleted it must not reach for
    // it.
    delete form;
    UpdateFor(5.0f, 0.1f);
    ASSERT_NE(Logo("logo_a"), nullptr);
    // The 5 s are twice the length of the logo's clips, so it has run to its end. It is closed but
    // still hangs under the camera.
    EXPECT_EQ(Logo("logo_a")->GetState(), cGameForm::STATE_CLOSED);
    EXPECT_EQ(Root()->FindChild("loading"), nullptr);
}

TEST_F(LoadingFormTest, LoaderThreadBuildsScreensWhileTheMainThreadRenders)
{
    // The main thread draws real frames here, so a graphics device is needed.
    ASSERT_TRUE(EnsureGraphicsSingleton(kWindowed));
    auto scene = CompileSceneXml(R"(<resource type="scene_resource" name="screen">
  <object name="panel"><object name="title"/><object name="icon" local="1 0 0 0 1 0 0 0 1 5 6 7"/></object>
  <emitter name="sparkle" emitter="none"/>
</resource>)");
    scene->Register();
    constexpr int kScreens = 6;
    auto* form = new cTestLoader(Root(), [](cTestLoader& loader) {
        BuildScreenStep(loader, kScreens);
    });
    cEventLog events;
    events.Listen(form, {"on_complete"});
    form->Start(false, {});
    form->Resume();
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    // Bounded, so that a loader that gets stuck fails the check below instead of running forever.
    for (int frame = 0; frame < 3000 && Root()->FindChild("loading"); ++frame) {
        Update(1.0f / 60.0f);
        ASSERT_TRUE(graphics->BeginFrame());
        Manager()->Render();
        graphics->EndFrame();
    }
    EXPECT_EQ(Root()->FindChild("loading"), nullptr);
    EXPECT_EQ(events.lines.size(), 1u);
    for (int i = 1; i <= kScreens; ++i) {
        auto* screen = dynamic_cast<cGameForm*>(Root()->FindChild("screen" + std::to_string(i)));
        ASSERT_NE(screen, nullptr) << i;
        // A screen that is no longer hidden shows that the callback queued with it ran on
        // attaching. The path lookup then shows that nested records came along as well.
        EXPECT_NE(screen->GetState(), cGameForm::STATE_HIDDEN);
        EXPECT_NE(screen->FindByPath("panel/icon"), nullptr);
    }
    scene->Unregister();
}

// A hide asked for while the loader still queues screens waits for the loader's end:
// closing at once would stop the loading thread inside the scene update that its next
// queueing waits for.
TEST_F(LoadingFormTest, AHideAskedForWhileLoadingWaitsForTheLoadingThread)
{
    constexpr int kScreens = 30;
    // Written by the main thread and read by the loading thread. The step holds it by reference,
    // so the loader has to end before the test returns.
    std::atomic<bool> hideAsked{false};
    auto* form = new cTestLoader(Root(), [&hideAsked](cTestLoader& loader) {
        const int step = loader.steps;
        // Steps 1 to 30 each queue one object; later steps only wait for the hide.
        if (step <= kScreens) {
            auto* screen = new cGameObject("screen" + std::to_string(step), nullptr);
            cSceneManager::Get()->QueueReparent(screen, cSceneManager::Get()->GetRoot(), cDelegateRef());
        }
        // However quick the loader, it finishes only after the hide was asked for.
        if (step < kScreens)
            return;
        // The sleep keeps the waiting steps from spinning at full speed until the flag is set.
        if (!hideAsked) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
        loader.SetProgress(1.0f);
        loader.SetFinished();
    });
    cEventLog events;
    events.Listen(form, {"on_complete"});
    form->Start(false, {});
    form->Resume();
    Update(0.01f);
    form->Hide();
    // Set after the call to Hide, so the loader cannot finish before the hide has been asked for.
    hideAsked = true;
    EXPECT_EQ(form->GetState(), cGameForm::STATE_WORKING);
    EXPECT_TRUE(UpdateUntilGone("loading", 3000, 0.01f));
    EXPECT_EQ(events.lines, std::vector<std::string>{"loading:on_complete"});
    // The hide must not cost a queued object: all 30 have to arrive under the root.
    for (int i = 1; i <= kScreens; ++i)
        EXPECT_NE(Root()->FindChild("screen" + std::to_string(i)), nullptr) << i;
}

// The player closes the window while a loader that never finishes builds screens: the
// loader stops, the form goes without completing and the game quits, with nothing leaked.
void CloseDuringLoading(cSceneManager* manager)
{
    cGameObject* root = manager->GetRoot();
    auto* form = new cTestLoader(root, [](cTestLoader& loader) {
        auto* screen = new cGameForm("screen", nullptr);
        cSceneManager::Get()->QueueReparent(screen, cSceneManager::Get()->GetRoot(), cDelegateRef());
        loader.SetProgress(0.5f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    cEventLog events;
    events.Listen(form, {"on_complete"});
    form->Start(false, {});
    form->Resume();
    // The updates go on while waiting, because they attach what the loader queues. After 20 steps
    // the loader is certain to be at work when the window closes.
    while (form->steps < 20)
        manager->Update(0.01f);
    // Calls the same callback that the application holds for the closing of its window.
    InvokeDelegate(cWin32Application::Instance()->GetCloseCallback(), 0);
    // Taken before the next update, so the form has to be gone by the time the callback returns.
    const bool gone = root->FindChild("loading") == nullptr;
    manager->Update(0.01f);
    // The exit code carries the result out of the process: 0 only if the form went at once, no
    // completion was reported and the application is quitting.
    std::exit(gone && events.lines.empty() && cWin32Application::Instance()->IsQuitting() ? 0 : 1);
}

TEST_F(LoadingFormTest, ClosingTheWindowDuringLoadingStopsTheLoadingThreadAndQuits)
{
    // The function runs in a child process, since it ends in an exit and leaves the application
    // quitting, which later tests must not see.
    EXPECT_EXIT(CloseDuringLoading(Manager()), ::testing::ExitedWithCode(0), "");
}

// Screens of every kind the game builds on the loading thread (a scene light, a post
// effect, an emitter, a sound control, a text), each with a twin that the loader deletes
// at once, while the main thread runs the input pass with a capture that comes and
// goes, updates and renders. Meant for ThreadSanitizer (tools/tsan.sh); in other
// builds it shows that every screen arrives whole.
class LoadingThreadTest : public cTextWidgetFixture
{
protected:
    void SetUp() override
    {
        cTextWidgetFixture::SetUp();
        // The sound control in the scene below names this sound, so it has to exist before a
        // screen is loaded.
        m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{"click"});
        // The fixture's scene checks for no shaders; the object needs none to be built.
        Manager()->Factory().Register("posteffect", &CreateObjectOf<cGamePostEffect>);
        cCountedRef<cStream> stream(new cMemoryStream());
        sEmitterFile file;
        auto desc = std::make_unique<cEmitterDesc>();
        desc->emitterModifiers.push_back(MakeModifier(0, PARTICLE_RATE, std::vector<ScalarKey>{{0, 20}, {2, 20}}));
        file.descriptions.push_back(std::move(desc));
        file.sequenceName = "puff";
        file.loop = true;
        ASSERT_TRUE(WriteEmitterFile(*stream, file));
        // Writing leaves the stream at its end; the resource reads it from the beginning.
        stream->Seek(0, STREAM_SEEK_BEGIN);
        m_puff = std::make_unique<cEmitterResource>("puff", cResourceSource(stream, "", "", false));
        m_puff->Register();
        // The record named "puff" refers to the emitter resource registered just above.
        m_scene = CompileSceneXml(R"(<resource type="scene_resource" name="screen">
  <scene_light name="lamp" diffuse="1 0.8 0.5"/>
  <posteffect name="haze" effect="pe_hblur, pe_vblur"><object name="under"/></posteffect>
  <emitter name="puff" emitter="puff"/>
  <sound_control name="cues" sound1="15, click"/>
  <text name="title" font_id="71" text="loading"/>
</resource>)");
        m_scene->Register();
    }
    void TearDown() override
    {
        // The screens let go of the sounds, the emitter and the scene before they go.
        cTextWidgetFixture::TearDown();
        m_sounds.reset();
        m_scene->Unregister();
        m_puff->Unregister();
    }

    std::unique_ptr<cWidgetSounds> m_sounds;
    std::unique_ptr<cEmitterResource> m_puff;
    std::unique_ptr<cSceneResource> m_scene;
};

TEST_F(LoadingThreadTest, BuildsAndDeletesEffectsSoundsAndTextsWhileTheMainThreadRenders)
{
    constexpr int kScreens = 8;
    auto* form = new cTestLoader(Root(), [](cTestLoader& loader) {
        // The twin has no parent and is never queued, so both its building and its deletion take
        // place on the loading thread.
        auto* twin = new cGameObject("twin", nullptr);
        LoadSceneInto(*twin, "screen");
        delete twin;
        BuildScreenStep(loader, kScreens);
    });
    form->Start(false, {});
    form->Resume();
    // A window of the main thread's own that takes and gives back the input.
    cGameObject* modal = Add("modal");
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    for (int frame = 0; frame < 3000 && Root()->FindChild("loading"); ++frame) {
        // Taken on even frames and given back on odd ones, so the input capture keeps changing
        // while the loader builds and deletes objects.
        modal->SetInputCapture(frame % 2 == 0);
        Frame();
        Update(1.0f / 60.0f);
        ASSERT_TRUE(graphics->BeginFrame());
        Manager()->Render();
        graphics->EndFrame();
    }
    ASSERT_EQ(Root()->FindChild("loading"), nullptr);
    // Draws one more frame after the form has gone, so that the checks below read what a complete
    // frame leaves, for the last screen too.
    ASSERT_TRUE(graphics->BeginFrame());
    Manager()->Render();
    graphics->EndFrame();
    // Between frames the text's frame is the viewport every frame leaves behind.
    const cBoundingBox viewport = graphics->GetViewportBox();
    for (int i = 1; i <= kScreens; ++i) {
        SCOPED_TRACE(i);
        cGameObject* screen = Root()->FindChild("screen" + std::to_string(i));
        ASSERT_NE(screen, nullptr);
        auto* lamp = dynamic_cast<cGameLight*>(screen->FindChild("lamp"));
        ASSERT_NE(lamp, nullptr);
        // A light holds its entry only while it is known to the scene's lights, so one built on
        // the loading thread must have it after being attached.
        ASSERT_NE(lamp->Entry(), nullptr);
        EXPECT_TRUE(lamp->Entry()->collected);
        EXPECT_NE(dynamic_cast<cGamePostEffect*>(screen->FindChild("haze")), nullptr);
        EXPECT_NE(dynamic_cast<cGameEmitter*>(screen->FindChild("puff")), nullptr);
        EXPECT_NE(dynamic_cast<cGameSoundControl*>(screen->FindChild("cues")), nullptr);
        auto* title = dynamic_cast<cGameText*>(screen->FindChild("title"));
        ASSERT_NE(title, nullptr);
        const cBoundingBox& frame = title->Text().GetFrameBox();
        EXPECT_EQ(frame.min.x, viewport.min.x);
        EXPECT_EQ(frame.min.y, viewport.min.y);
        EXPECT_EQ(frame.max.x, viewport.max.x);
        EXPECT_EQ(frame.max.y, viewport.max.y);
    }
    // None of the eight twins may have found its way into the live scene.
    EXPECT_EQ(Root()->FindChild("twin"), nullptr);
}

} // namespace
