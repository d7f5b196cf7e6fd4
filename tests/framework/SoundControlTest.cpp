#include "sound/SoundTestSupport.h"
#include "support/LogCapture.h"

#include "framework/GameSoundControl.h"
#include "framework/NamedSound.h"
#include "framework/SceneManager.h"

#include <memory>

namespace {

// Key times 0, 10, 20, 30 played over 3 s: the motion's frame is 10 x seconds.
const float kKeyTimes[] = {0.0f, 10.0f, 20.0f, 30.0f};

class SoundControlTest : public SoundManagerFixture
{
protected:
    void SetUp() override
    {
        SoundManagerFixture::SetUp();
        m_scene = new cSceneManager(sSceneSetup{false});
        for (const char* name : {"click", "splash", "wave"}) {
            m_sounds.push_back(MakeSoundResource(MonoWav(0.2), name));
            m_sounds.back()->Register();
        }
        m_control = new cGameSoundControl("sounds", m_scene->GetRoot());
        sMotionTrack track;
        track.times = kKeyTimes;
        track.timeCount = 4;
        auto player = std::make_unique<cMotionPlayer>(m_control->Transform(), &track);
        player->AddMotion("run", {0.0f, 30.0f, 3.0f, false});
        m_control->Motion().SetPlayer(std::move(player));
    }
    void TearDown() override
    {
        // The cues and then the player's sources let go of the sounds before they go.
        DestroySingleton(m_scene);
        SoundManagerFixture::TearDown();
        for (auto& sound : m_sounds)
            sound->Unregister();
        m_sounds.clear();
    }
    // Effects started by the update, cleared before it.
    size_t PlayedBy(float dt)
    {
        Player()->ClearSounds();
        m_scene->Update(dt);
        return Player()->EffectCount();
    }

    cSceneManager* m_scene = nullptr;
    std::vector<std::unique_ptr<cSoundResource>> m_sounds;
    cGameSoundControl* m_control = nullptr;
};

TEST_F(SoundControlTest, CuesAreReadFromTheNumberedProperties)
{
    m_control->SetPropertyByName("sound1", "15,click");
    m_control->SetPropertyByName("sound2", "30,  splash ,loop");
    m_control->SetPropertyByName("sound3", "45");
    m_control->SetPropertyByName("sound5", "60,wave");
    m_control->OnLoaded();
    const std::vector<SoundCue>& cues = m_control->Cues();
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_EQ(cues[0].time, 15.0f);
    EXPECT_FALSE(cues[0].loop);
    EXPECT_EQ(cues[0].sound.Get(), m_sounds[0].get());
    EXPECT_EQ(cues[1].time, 30.0f);
    EXPECT_TRUE(cues[1].loop);
    // "splash " (the space before the comma kept) names no sound.
    EXPECT_EQ(cues[1].sound.Get(), nullptr);
    EXPECT_EQ(cues[2].time, 0.0f);
    EXPECT_EQ(cues[2].sound.Get(), nullptr);

    EXPECT_EQ(ParseSoundCue("30, splash,loop").sound.Get(), m_sounds[1].get());
    EXPECT_EQ(ParseSoundCue("12.5,wave").time, 12.5f);
}

TEST_F(SoundControlTest, CuesPlayWhenTheKeyTimePassesThemNeverAtFrameZero)
{
    m_control->SetPropertyByName("sound1", "0,wave");
    m_control->SetPropertyByName("sound2", "15,click");
    m_control->SetPropertyByName("sound3", "20,splash,loop");
    m_control->OnLoaded();
    m_control->Motion().PlayMotion("run");

    const struct
    {
        float dt;
        size_t played;
        const char* why;
    } steps[] = {
        {0.0f, 0, "the first update only arms"},
        {0.5f, 0, "frame 5, key 0: a cue at frame 0 never plays"},
        {1.0f, 0, "frame 15, key 10: the cue at 15 lies past the key"},
        {0.6f, 2, "frame 21, key 20: the cues at 15 and 20"},
        {0.5f, 0, "frame 26, still key 20"},
    };
    for (const auto& s : steps)
        EXPECT_EQ(PlayedBy(s.dt), s.played) << s.why;

    // Playing again from the start plays the cues again once the key time passes them.
    m_control->Motion().PlayMotion("run");
    EXPECT_EQ(PlayedBy(0.5f), 0u);
    EXPECT_EQ(PlayedBy(1.2f), 0u);
    EXPECT_EQ(PlayedBy(0.6f), 2u);
    EXPECT_TRUE(Player()->IsPlaying(m_sounds[0].get()));
    EXPECT_TRUE(Player()->IsPlaying(m_sounds[1].get()));
}

// A sound named by content: found, it is set without a word; missing, one error line
// names the sound and whoever named it; no name at all is no fault.
TEST(NamedSoundTest, AMissingNamedSoundIsLoggedWithWhoNamedIt)
{
    std::unique_ptr<cSoundResource> click = MakeSoundResource(MonoWav(0.1), "named_click");
    click->Register();
    const struct
    {
        const char* name;
        bool found;
        int errorLines;
    } cases[] = {{"named_click", true, 0}, {"no_such_click", false, 1}, {"", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cLogCapture log;
        cSoundHandle handle;
        EXPECT_EQ(SetNamedSound(handle, c.name, "hotel_1"), c.found);
        EXPECT_EQ(bool(handle), c.found);
        EXPECT_EQ(log.Lines().size(), size_t(c.errorLines));
        EXPECT_EQ(log.Count(std::string("\"") + c.name + "\" named by \"hotel_1\" is missing"), c.errorLines);
    }
    click->Unregister();
}

} // namespace
