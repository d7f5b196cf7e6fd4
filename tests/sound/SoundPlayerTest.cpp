/*
 * Checks how the sound player keeps its lists of music and effects: which sources are listed, in
 * what order and in which state. PlayMusic fades the old track out while the new one fades in, and
 * a stopped source stays listed until Update removes it. The tests therefore alternate player
 * calls, ticks and updates, and look at the lists in between.
 */
#include "SoundTestSupport.h"

#include <map>

namespace {

using State = cSoundSource::eState;

class SoundPlayerTest : public SoundManagerFixture
{
protected:
    // Makes the track on first use and returns the same resource for that name afterwards, so
    // tests can compare tracks by pointer.
    cSoundResource* Track(char name)
    {
        std::unique_ptr<cSoundResource>& track = m_tracks[name];
        if (!track)
            track = MakeSoundResource(MonoWav(5.0), std::string(1, name));
        return track.get();
    }

    // Owns the tracks until the fixture object is destroyed, which is after TearDown.
    std::map<char, std::unique_ptr<cSoundResource>> m_tracks;
};

TEST_F(SoundPlayerTest, MusicCrossfades)
{
    // Each step: an action, then the states of the listed tracks in the player's order.
    struct Step
    {
        const char* action; // "A" PlayMusic(A); "t0.6" ticks 0.6 s; "u" Update
        std::vector<std::pair<char, int>> music;
    };
    // When C starts, A is already fading out, so being stopped again ends it at once, while B only
    // begins its fade-out. A then stays listed as stopped until the "u" step.
    const std::vector<Step> steps = {
        {"A", {{'A', State::StateFadingIn}}},
        {"t1.4", {{'A', State::StatePlaying}}},
        {"A", {{'A', State::StatePlaying}}}, // the same track is not restarted
        {"B", {{'A', State::StateFadingOut}, {'B', State::StateFadingIn}}},
        {"A", {{'A', State::StateFadingOut}, {'B', State::StateFadingIn}}}, // A still counts as playing
        {"t0.6", {{'A', State::StateFadingOut}, {'B', State::StateFadingIn}}},
        {"C", {{'A', State::StateStopped}, {'B', State::StateFadingOut}, {'C', State::StateFadingIn}}},
        {"u", {{'B', State::StateFadingOut}, {'C', State::StateFadingIn}}},
        {"t1.4", {{'B', State::StateStopped}, {'C', State::StatePlaying}}},
        {"u", {{'C', State::StatePlaying}}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i << " " << step.action);
        if (step.action[0] == 't')
            Play(std::atof(step.action + 1));
        else if (step.action[0] == 'u')
            Player()->Update();
        else
            PlayMusic(Track(step.action[0]));
        const std::vector<cSoundSource*> sources = Player()->MusicSources();
        // Must be fatal: the loop below uses the same index for both lists.
        ASSERT_EQ(sources.size(), step.music.size());
        for (size_t k = 0; k < sources.size(); ++k) {
            EXPECT_EQ(sources[k]->Resource(), Track(step.music[k].first)) << k;
            EXPECT_EQ(sources[k]->State(), step.music[k].second) << step.music[k].first;
        }
    }
    const std::vector<cSoundSource*> sources = Player()->MusicSources();
    EXPECT_FLOAT_EQ(sources[0]->GetVolume(), 1.0f);
}

TEST_F(SoundPlayerTest, OldTrackFadesOverTheGivenTimeAndTheNewOneOverOneSecond)
{
    Player()->PlayMusic(Track('A'), 1.1f, 1.0f);
    // Lets the fade-in of A finish, so B replaces a track at full level.
    Play(1.2);
    Player()->PlayMusic(Track('B'), 0.4f, 0.5f);
    std::vector<cSoundSource*> sources = Player()->MusicSources();
    EXPECT_FLOAT_EQ(sources[0]->FadeTotal(), 0.4f);
    EXPECT_FLOAT_EQ(sources[1]->FadeTotal(), 1.0f);
    EXPECT_FLOAT_EQ(sources[1]->GetVolume(), 0.5f);
    EXPECT_TRUE(sources[1]->Reader() && sources[1]->IsPlaying());
}

TEST_F(SoundPlayerTest, EffectsOverlapAndStayListedUntilTheUpdateAfterTheyEnd)
{
    cSoundResource* click = Track('c');
    Player()->PlaySound(click);
    Player()->PlaySound(click);
    Player()->PlaySound(Track('l'), true);
    EXPECT_EQ(Player()->EffectCount(), 3u);
    EXPECT_EQ(m_manager->SoundCount(), 3u);

    // Stops both clicks with one call: after the update the manager's count has dropped from 3 to
    // 1, the looping effect.
    Player()->StopSound(click, 0.0f);
    EXPECT_TRUE(Player()->IsPlaying(click)) << "listed until the next update";
    Player()->Update();
    EXPECT_FALSE(Player()->IsPlaying(click));
    EXPECT_EQ(m_manager->SoundCount(), 1u);

    // Longer than the five-second track, so only looping can keep it listed.
    Play(8.0);
    Player()->Update();
    EXPECT_TRUE(Player()->IsPlaying(Track('l'))) << "a looping effect plays until stopped";
    Player()->ClearSounds();
    EXPECT_EQ(m_manager->SoundCount(), 0u);

    Player()->PlaySound(nullptr);
    // Four bytes that are no sound format. Like the null resource, they must leave no entry in
    // either list.
    std::unique_ptr<cSoundResource> silent = MakeSoundResource({'n', 'o', 'n', 'e'});
    Player()->PlaySound(silent.get());
    PlayMusic(silent.get());
    EXPECT_EQ(Player()->EffectCount(), 0u);
    EXPECT_EQ(Player()->MusicCount(), 0u);
}

} // namespace
