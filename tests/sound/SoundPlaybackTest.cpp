/*
 * Checks how sound sources take channels, fade, loop, end and follow the volume settings. Tests
 * get their sources from Start, which also lists them for release in TearDown, then move time with
 * Advance or Play and read back the state, the fade times and the gain set on the channel. Some
 * tests destroy the manager and create another one, with the configuration carrying the volumes
 * across. The last two let the worker thread tick in real time, so they wait with a deadline
 * instead of counting exact steps.
 */
#include "SoundTestSupport.h"
#include "config/Config.h"
#include "core/StringHelpers.h"
#include "support/LogCapture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using State = cSoundSource::eState;

// The two resources are members, so they are destroyed with the fixture object, after TearDown has
// released the sources that use them.
class SoundPlaybackTest : public SoundManagerFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first because the check below already needs m_manager. If that check
        // fails, the test body is skipped but TearDown still runs.
        SoundManagerFixture::SetUp();
        ASSERT_TRUE(m_manager->Device().IsDeviceReady()) << "the loopback extension is required";
    }
    void TearDown() override
    {
        for (cSoundSource* source : m_sources)
            cSoundManager::ReleaseSource(source);
        SoundManagerFixture::TearDown();
    }
    // A started source of the resource.
    cSoundSource* Start(cSoundResource* resource, bool loop, float fadeIn, bool music = false)
    {
        cSoundSource* source = m_manager->CreateSource(resource, music);
        EXPECT_NE(source, nullptr);
        source->SetLoop(loop);
        // Looping is set before this call, so the source already has it when playback begins.
        source->Restart(fadeIn);
        m_sources.push_back(source);
        return source;
    }
    // Gives -1 for a source without a channel. No real gain is negative, so a comparison then
    // fails plainly instead of following a null pointer.
    static float AlGain(cSoundSource* source)
    {
        return source->Channel() ? GetSourceGain(source->Channel()->source) : -1.0f;
    }

    // TearDown releases every entry, so a test that lets the manager destroy its sources must
    // empty this list first.
    std::vector<cSoundSource*> m_sources;
    std::unique_ptr<cSoundResource> m_long = MakeSoundResource(MonoWav(10.0), "long");
    // Two steps of 0.4 s are enough to pass the end of this one.
    std::unique_ptr<cSoundResource> m_short = MakeSoundResource(MonoWav(0.5), "short");
};

TEST_F(SoundPlaybackTest, ChannelsComeLastInFirstOutWithTheReadersFormat)
{
    cSoundImpl& device = m_manager->Device();
    ASSERT_GT(device.PoolSize(), 0);
    ASSERT_LE(device.PoolSize(), cSoundImpl::kMaxChannels);

    struct FormatCase
    {
        SoundBytes wav;
        int format;
        // Expected size of each channel block, which is one second of sound: in the last case
        // 22050 frames x 2 channels x 2 bytes = 88200.
        size_t block;
    };
    // Each wave holds just eight data bytes, so a block size taken from the length of the sound
    // would fail here.
    const std::vector<FormatCase> cases = {
        {MakeRiffWave({{"fmt ", PcmFormatBlock(1, 1, 8000, 8)}, {"data", SoundBytes(8)}}), 0x1100, 8000},
        {MakeRiffWave({{"fmt ", PcmFormatBlock(1, 1, 8000, 16)}, {"data", SoundBytes(8)}}), 0x1101, 16000},
        {MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 11025, 8)}, {"data", SoundBytes(8)}}), 0x1102, 22050},
        // The header's byte rate is not what sizes the blocks.
        {MakeRiffWave({{"fmt ", PcmFormatBlock(1, 2, 22050, 16, -1, 0xFFFFFFFF)}, {"data", SoundBytes(8)}}), 0x1103, 88200},
    };
    for (const FormatCase& entry : cases) {
        std::unique_ptr<cSoundResource> resource = MakeSoundResource(entry.wav);
        // This reference is held until the channel has been released for the second time, so the
        // reader's resource stays in use throughout.
        resource->AddRef();
        SoundChannel* channel = device.AcquireChannel(resource->Reader());
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->format, entry.format);
        for (const std::vector<uint8_t>& block : channel->blocks)
            EXPECT_EQ(block.size(), entry.block);
        device.ReleaseChannel(channel);
        EXPECT_EQ(device.AcquireChannel(resource->Reader()), channel) << "the channel released last comes first";
        device.ReleaseChannel(channel);
        cResourceManager::Release(resource.get());
    }
}

TEST_F(SoundPlaybackTest, WithoutDeviceEverySoundStopsSilently)
{
    DestroyManager();
    // The capture starts after the old manager is gone, so the counts below cover the new manager
    // alone.
    cLogCapture log;
    CreateManager(eAudioDeviceKind::None);
    EXPECT_FALSE(m_manager->Device().IsDeviceReady());
    EXPECT_EQ(m_manager->Device().PoolSize(), 0);
    EXPECT_EQ(log.Count("no audio device was found"), 1);
    EXPECT_EQ(log.Count("OpenALC error"), 0);
    cSoundSource* source = Start(m_short.get(), false, 0.0f);
    EXPECT_EQ(source->Channel(), nullptr);
    EXPECT_EQ(source->State(), State::StatePlaying) << "started, and stopped by its next update";
    Advance(0.2);
    EXPECT_EQ(source->State(), State::StateStopped);
}

// A reversed fade starts at the level already reached. In the second case 0.75 s of a 1 s fade-in
// gives level 0.75, so a 2 s fade-out has 0.75 x 2 = 1.5 s left. In the third, 1.5 s of a 2 s
// fade-out leaves level 0.25, so a 1 s fade-in still needs 0.75 s. A second Stop during a fade-out
// ends the sound at once and leaves the fade times as they stood.
TEST_F(SoundPlaybackTest, FadesTurnAroundFromWhereTheLevelStands)
{
    struct FadeCase
    {
        const char* name;
        float startFade;   // fade-in of the Restart
        float stopBefore;  // fade-out before the tick (negative: none)
        double tick;       // seconds ticked
        char action;       // 'S' Stop or 'P' Play
        float time;
        int state;
        float total;
        float remaining;
    };
    const std::vector<FadeCase> cases = {
        {"stop while playing", 0.0f, -1, 0.0, 'S', 0.5f, State::StateFadingOut, 0.5f, 0.5f},
        {"stop during fade-in", 1.0f, -1, 0.75, 'S', 2.0f, State::StateFadingOut, 2.0f, 1.5f},
        {"play during fade-out", 0.0f, 2.0f, 1.5, 'P', 1.0f, State::StateFadingIn, 1.0f, 0.75f},
        {"stop during fade-out ends it", 0.0f, 2.0f, 0.4, 'S', 1.0f, State::StateStopped, 2.0f, 1.6f},
        {"stop without fade", 0.0f, -1, 0.0, 'S', 0.0f, State::StateStopped, 0.0f, 0.0f},
        {"play while playing does nothing", 0.0f, -1, 0.0, 'P', 1.0f, State::StatePlaying, 0.0f, 0.0f},
    };
    for (const FadeCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        cSoundSource* source = Start(m_long.get(), true, entry.startFade);
        if (entry.stopBefore >= 0)
            source->Stop(entry.stopBefore);
        if (entry.tick > 0)
            Advance(entry.tick);
        if (entry.action == 'S')
            source->Stop(entry.time);
        else
            source->Play(entry.time);
        EXPECT_EQ(source->State(), entry.state);
        EXPECT_NEAR(source->FadeTotal(), entry.total, 1e-5);
        EXPECT_NEAR(source->FadeRemaining(), entry.remaining, 1e-5);
        // Stopping without a fade gives the channel back, so the cases do not use up the pool
        // while their sources wait for TearDown.
        source->Stop(0.0f);
    }
}

TEST_F(SoundPlaybackTest, FadeStepsSetTheGainPerTick)
{
    cSoundSource* source = Start(m_long.get(), true, 1.0f);
    source->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(AlGain(source), 0.0f);
    const float master = m_manager->GetMasterVolume(false);
    // The gain is master x volume x fade level. With a 1 s fade, 0.2 s gives level 0.2 and the
    // next step 0.4; the 0.8 s step would reach 1.2 and is held at 1.
    Play(0.2);
    EXPECT_NEAR(AlGain(source), master * 0.8f * 0.2f, 1e-4);
    source->SetVolume(0.5f);
    EXPECT_NEAR(AlGain(source), master * 0.8f * 0.2f, 1e-4) << "a fade takes the new volume at its next step";
    Play(0.2);
    EXPECT_NEAR(AlGain(source), master * 0.5f * 0.4f, 1e-4);
    Play(0.8);
    EXPECT_NEAR(AlGain(source), master * 0.5f, 1e-4) << "the step past the fade's end does not overshoot";
    Play(0.2);
    EXPECT_EQ(source->State(), State::StatePlaying);
    EXPECT_NEAR(AlGain(source), master * 0.5f, 1e-4);

    // Of the 0.5 s, the first step leaves 0.1 s and the second uses that up while still fading
    // out. The third finds no time left, stops the source and frees its channel.
    source->Stop(0.5f);
    Play(0.4);
    EXPECT_EQ(source->State(), State::StateFadingOut);
    Play(0.2);
    EXPECT_EQ(source->State(), State::StateFadingOut) << "the step that uses up the time still plays";
    Play(0.2);
    EXPECT_EQ(source->State(), State::StateStopped);
    EXPECT_EQ(source->Channel(), nullptr);
}

TEST_F(SoundPlaybackTest, SoundsEndAfterTheirDataAndLoopsGoOn)
{
    const int free = m_manager->Device().FreeChannelCount();
    cSoundSource* once = Start(m_short.get(), false, 0.0f);
    cSoundSource* looped = Start(m_short.get(), true, 0.0f);
    EXPECT_EQ(m_manager->Device().FreeChannelCount(), free - 2);
    Play(0.4);
    EXPECT_EQ(once->State(), State::StatePlaying);
    Play(0.4);
    EXPECT_EQ(once->State(), State::StateStopped) << "stopped at the first tick after its buffer played out";
    // Ten times the length of the sound, so the looped source must have started over many times.
    Play(5.0);
    EXPECT_EQ(looped->State(), State::StatePlaying);
    EXPECT_TRUE(IsSourcePlaying(looped->Channel()->source));
    // The ended source has returned its channel without being released; the looped one still holds
    // its own.
    EXPECT_EQ(m_manager->Device().FreeChannelCount(), free - 1);
}

TEST_F(SoundPlaybackTest, ExhaustedPoolLeavesTheNewSoundSilent)
{
    const int pool = m_manager->Device().PoolSize();
    std::vector<cSoundSource*> playing;
    for (int i = 0; i < pool; ++i)
        playing.push_back(Start(m_long.get(), true, 0.0f));
    // The loop above has taken every channel, so this start finds none. Like a start without a
    // device, it is stopped by the next tick.
    cSoundSource* extra = Start(m_long.get(), true, 0.0f);
    EXPECT_EQ(extra->Channel(), nullptr);
    Advance(0.2);
    EXPECT_EQ(extra->State(), State::StateStopped);
    for (cSoundSource* source : playing)
        ASSERT_EQ(source->State(), State::StatePlaying) << "no playing sound is taken over";
    // No time passes between this Stop and the Restart below, so the channel has to be back in the
    // pool when Stop returns.
    playing.front()->Stop(0.0f);
    extra->Restart(0.0f);
    EXPECT_NE(extra->Channel(), nullptr) << "a released channel serves the next start";
}

TEST_F(SoundPlaybackTest, MasterVolumesFollowTheConfigurationInWholePercents)
{
    cConfig* config = cConfig::Instance();
    cSoundSource* effect = Start(m_long.get(), true, 0.0f);
    effect->SetVolume(0.5f);
    config->SetValue("sound_volume", "0.5");
    EXPECT_EQ(m_manager->GetMasterVolume(false), 0.5f);
    // Master 0.5 x source volume 0.5. No tick is needed: the changed setting reaches a playing
    // source at once.
    EXPECT_FLOAT_EQ(AlGain(effect), 0.25f);

    cSoundSource* music = Start(m_long.get(), true, 0.0f, true);
    config->SetValue("music_volume", "0.7");
    // The float nearest to 0.7 lies slightly below it, so cutting to whole percents gives 69, not
    // 70.
    EXPECT_FLOAT_EQ(m_manager->GetMasterVolume(true), 0.69f) << "the gain takes whole percents, truncated";
    EXPECT_FLOAT_EQ(AlGain(music), 0.69f);
    EXPECT_EQ(config->GetValue("music_volume"), "0.700000") << "the setting keeps what was set";
    EXPECT_FLOAT_EQ(AlGain(effect), 0.25f) << "only the music list changes";

    m_manager->SetSoundVolumePercent(40);
    EXPECT_EQ(config->GetValue("sound_volume"), "0.400000");
    EXPECT_FLOAT_EQ(AlGain(effect), 0.2f);
    // Values above 100 are held at 100.
    m_manager->SetSoundVolumePercent(250);
    EXPECT_EQ(m_manager->GetMasterVolume(false), 1.0f);
    // The configuration outlives the manager, so both volumes are set to 0.7 to keep this test's
    // values from carrying over.
    config->SetValue("music_volume", "0.7");
    config->SetValue("sound_volume", "0.7");
}

// Each restart reads the text the last run left in the store: a volume must come back
// as it was set, however often the game starts. Texts from a damaged file are clamped.
TEST_F(SoundPlaybackTest, VolumeSettingsSurviveRestartsUnchanged)
{
    struct VolumeCase
    {
        const char* text;
        const char* kept;
        // Gain after the whole-percent cut. Floats just below their decimal lose a percent (0.04
        // gives 0.03), while 0.05 lies just above and keeps its 5.
        float gain;
    };
    // The odd texts show the limits: "nan" falls back to 0.7, "1e30" and "inf" become 1, and
    // "-0.5" becomes 0.
    const VolumeCase cases[] = {
        {"0.7", "0.700000", 0.69f},   {"0.69", "0.690000", 0.68f}, {"0.04", "0.040000", 0.03f},
        {"0.05", "0.050000", 0.05f},  {"0.5", "0.500000", 0.5f},   {"1", "1.000000", 1.0f},
        {"0", "0.000000", 0.0f},      {"0.333", "0.333000", 0.33f}, {"nan", "0.700000", 0.69f},
        {"1e30", "1.000000", 1.0f},   {"inf", "1.000000", 1.0f},   {"-0.5", "0.000000", 0.0f},
    };
    cConfig* config = cConfig::Instance();
    for (const VolumeCase& entry : cases) {
        SCOPED_TRACE(entry.text);
        config->SetValue("music_volume", entry.text);
        config->SetValue("sound_volume", entry.text);
        // Several starts are needed to expose a drift. If the cut gain were written back as the
        // setting, 0.7 would become 0.69 at one start and 0.68 at the next.
        for (int start = 0; start < 4; ++start) {
            DestroyManager();
            CreateManager(eAudioDeviceKind::Loopback);
            EXPECT_EQ(config->GetValue("music_volume"), entry.kept) << "start " << start;
            EXPECT_EQ(config->GetValue("sound_volume"), entry.kept) << "start " << start;
            EXPECT_FLOAT_EQ(m_manager->GetMasterVolume(true), entry.gain);
            EXPECT_FLOAT_EQ(m_manager->GetMasterVolume(false), entry.gain);
        }
    }
    config->SetValue("music_volume", "0.7");
    config->SetValue("sound_volume", "0.7");
}

TEST_F(SoundPlaybackTest, FocusLossFreezesFadesUntilItReturns)
{
    cSoundSource* source = Start(m_long.get(), true, 1.0f, true);
    Play(0.2);
    const float gain = AlGain(source);
    m_manager->OnActivation(false);
    EXPECT_TRUE(IsSourcePaused(source->Channel()->source));
    // Longer than the 0.8 s the fade has left, so a fade that kept running would be over by now.
    // After the return, 0.2 s more leaves 0.6 s.
    Play(1.0);
    EXPECT_NEAR(source->FadeRemaining(), 0.8f, 1e-5);
    EXPECT_FLOAT_EQ(AlGain(source), gain);
    m_manager->OnActivation(true);
    EXPECT_TRUE(IsSourcePlaying(source->Channel()->source));
    Play(0.2);
    EXPECT_NEAR(source->FadeRemaining(), 0.6f, 1e-5);
}

TEST_F(SoundPlaybackTest, ClockStepBackTicksWithNoTime)
{
    cSoundSource* source = Start(m_long.get(), true, 1.0f);
    Advance(-5.0);
    EXPECT_NEAR(source->FadeRemaining(), 1.0f, 1e-6);
    // Counted from the earlier time the clock stepped back to, leaving 1.0 - 0.25 = 0.75 s.
    // Measured from the time before the step, this advance would still count as nothing.
    Advance(0.25);
    EXPECT_NEAR(source->FadeRemaining(), 0.75f, 1e-6);
}

TEST_F(SoundPlaybackTest, ReleaseAfterTheManagerIsGoneDoesNothing)
{
    Player()->PlaySound(m_short.get());
    cSoundSource* source = Start(m_long.get(), true, 0.0f);
    // The manager destroys its sources, so TearDown must not find this pointer in the list.
    m_sources.clear();
    DestroyManager();
    EXPECT_FALSE(cSoundManager::IsAlive());
    cSoundManager::ReleaseSource(source); // gone with the manager: must not be touched
    EXPECT_FALSE(cSoundManager::RemoveSource(source));
    DestroySingleton(m_player); // its destructor releases its effects
    // Cleared so that the fixture keeps no pointer to the destroyed player.
    m_player = nullptr;
    // Both counts are back at zero: each reference was given up once, although the releases came
    // after the manager's end.
    EXPECT_EQ(m_short->RefCount(), 0);
    EXPECT_EQ(m_long->RefCount(), 0);
}

// There is no fixture here, so the test destroys both singletons itself, the player first while
// the manager still exists.
TEST(SoundWorkerTest, WorkerThreadTicksSourcesAndStopsPromptly)
{
    sSoundSetup setup;
    setup.device = eAudioDeviceKind::Default;
    auto* manager = new cSoundManager(setup);
    std::unique_ptr<cSoundResource> resource = MakeSoundResource(MonoWav(2.0));
    auto* player = new cSoundPlayer();
    // Looped, so the two-second sound does not run out by itself before StopSound asks for the
    // fade-out.
    player->PlaySound(resource.get(), true, 0.3f, 1.0f);
    // The game thread goes on with its frames while the worker ticks: a second of play,
    // then the fade-out, waited for generously (a busy machine may hold the worker back).
    for (int frame = 0; frame < 100 && player->IsPlaying(resource.get()); ++frame) {
        player->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    player->StopSound(resource.get(), 0.3f);
    // The deadline turns a stuck worker into a failed check instead of an endless wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (player->IsPlaying(resource.get()) && std::chrono::steady_clock::now() < end) {
        player->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(player->IsPlaying(resource.get())) << "the worker faded it out and the player dropped it";
    DestroySingleton(player);
    DestroySingleton(manager);
    EXPECT_EQ(resource->RefCount(), 0);
}

// The game may hand the worker a new tick while the worker ticks.
using SoundTickThreadTest = SoundManagerFixture;

TEST_F(SoundTickThreadTest, TheTickIsReplacedWhileTheWorkerThreadRuns)
{
    struct sTicks
    {
        // Atomic because the worker thread counts while the test thread reads.
        std::atomic<int> count{0};
        void Tick() { ++count; }
    } first, second;
    cSoundImpl& device = m_manager->Device();
    device.Resume();
    const auto start = std::chrono::steady_clock::now();
    // Generous: a busy machine may hold the worker back; three ticks end the wait.
    while (first.count + second.count < 3 && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        // Two replacements per pass make it likelier that one falls in the middle of a tick.
        device.SetTickDelegate(MakeDelegate(&first, &sTicks::Tick));
        device.SetTickDelegate(MakeDelegate(&second, &sTicks::Tick));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The delegate points at a local object, so the thread must be stopped before first and second
    // go out of scope.
    device.StopThread();
    // Just the sum is checked, since chance decides which of the two receives a tick.
    EXPECT_GE(first.count + second.count, 3);
}

} // namespace
