#include "SceneFixture.h"

#include "framework/MotionPlayer.h"

#include <cmath>

namespace {

// Keys at frames 0, 10 and 20 moving along x; two colour keys only.
struct cTrackFixture : ::testing::Test
{
    float times[3] = {0, 10, 20};
    cVector3 positions[3] = {{0, 0, 0}, {10, 0, 0}, {30, 0, 0}};
    cQuaternion colors[2] = {{1, 1, 1, 0}, {1, 1, 1, 1}};
    sMotionTrack track{times, 3, positions, 3, nullptr, 0, nullptr, 0, colors, 2};
    cTransformNode node;

    std::unique_ptr<cMotionPlayer> MakePlayer()
    {
        cMatrix4 base = cMatrix4::Identity;
        base.m[3][0] = 100.0f;
        node.SetLocalMatrix(base);
        auto player = std::make_unique<cMotionPlayer>(node, &track);
        player->AddMotion("walk", {0, 20, 2.0f, false});
        player->AddMotion("back", {20, 0, 2.0f, false});
        player->AddMotion("spin", {0, 20, 2.0f, true});
        player->AddMotion("blink", {10, 10, 0.0f, true});
        return player;
    }
    // Positions are relative to the captured base at x = 100.
    float X() const { return node.GetLocalMatrix().m[3][0] - 100.0f; }
};

TEST_F(cTrackFixture, PlaysForwardAndBackwardThroughTheKeys)
{
    auto player = MakePlayer();
    struct
    {
        const char* motion;
        std::vector<float> xs; // after Play, then after each step of 0.5 s
        bool playingAtEnd;
    } cases[] = {
        {"walk", {0, 5, 10, 20, 30}, false},
        {"back", {30, 20, 10, 5, 0}, false},
        {"spin", {0, 5, 10, 20, 0}, true},
    };
    for (const auto& c : cases) {
        player->Play(c.motion);
        EXPECT_NEAR(X(), c.xs[0], 1e-4f) << c.motion;
        for (size_t i = 1; i < c.xs.size(); ++i) {
            player->Advance(0.5f);
            EXPECT_NEAR(X(), c.xs[i], 1e-4f) << c.motion << " step " << i;
        }
        EXPECT_EQ(player->IsPlaying(), c.playingAtEnd) << c.motion;
    }
    // A finished forward motion rests at its length, a backward one at 0.
    player->Play("walk");
    player->Advance(5.0f);
    EXPECT_EQ(player->GetTime(), 2.0f);
    player->Play("back");
    player->Advance(5.0f);
    EXPECT_EQ(player->GetTime(), 0.0f);
}

TEST_F(cTrackFixture, SetTimeCountsInTheDirectionOfPlay)
{
    auto player = MakePlayer();
    player->Play("back");
    player->Stop();
    player->SetTime(0.5f);
    EXPECT_NEAR(X(), 20.0f, 1e-4f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(player->GetElapsed(), 0.5f, 1e-6f);
}

TEST_F(cTrackFixture, LoopingMotionIsNotRestartedButOthersAre)
{
    auto player = MakePlayer();
    player->Play("spin");
    player->Advance(0.5f);
    player->Play("spin");
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    player->Play("walk");
    player->Advance(0.5f);
    player->Play("walk");
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    player->Play("unknown");
    EXPECT_EQ(player->GetCurrentName(), "walk");
    EXPECT_EQ(player->GetLength("unknown"), 0.0f);
}

// A looping motion of length 0 shows its pose and stops; no time wraps by 0.
TEST_F(cTrackFixture, ZeroLengthMotionShowsItsFirstPoseAndStops)
{
    auto player = MakePlayer();
    player->Play("blink");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    player->SetTime(0.5f);
    EXPECT_EQ(player->GetTime(), 0.0f);
    EXPECT_TRUE(std::isfinite(node.GetLocalMatrix().m[3][0]));
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
}

TEST_F(cTrackFixture, ShortChannelsStopContributingAndBaseScaleStays)
{
    cMatrix4 scaled = cMatrix4::Identity;
    scaled.m[0][0] = 2.0f;
    scaled.m[3][0] = 100.0f;
    auto player = MakePlayer();
    player->CaptureBase(scaled);
    player->Play("walk");
    player->Advance(0.5f);
    EXPECT_NEAR(node.GetLocalColor().a, 0.5f, 1e-5f);
    EXPECT_NEAR(node.GetLocalMatrix().m[0][0], 2.0f, 1e-5f);
    player->Advance(0.5f);
    EXPECT_NEAR(node.GetLocalColor().a, 1.0f, 1e-5f);
    // Past the second key the colour keys have run out: the colour stays while the
    // position goes on (relative to the base, unscaled).
    player->Advance(0.5f);
    player->Advance(0.25f);
    EXPECT_NEAR(node.GetLocalColor().a, 1.0f, 1e-5f);
    EXPECT_NEAR(X(), 25.0f, 1e-3f);
}

TEST(MotionPlayer, WithoutTrackNothingMoves)
{
    cTransformNode node;
    cMotionPlayer player(node, nullptr);
    player.AddMotion("walk", {0, 20, 2.0f, false});
    player.Play("walk");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(node.GetLocalMatrix().m[3][0], 0.0f);
}

TEST_F(cSceneFixture, MotionControllerBroadcastsOverTheSubtree)
{
    float times[2] = {0, 10};
    cVector3 positions[2] = {{0, 0, 0}, {10, 0, 0}};
    sMotionTrack track{times, 2, positions, 2};
    cGameObject* parent = Add("parent");
    cGameObject* hidden = Add("hidden", parent);
    hidden->SetVisible(false);
    for (cGameObject* object : {parent, hidden}) {
        auto player = std::make_unique<cMotionPlayer>(object->Transform(), &track);
        player->AddMotion("appear", {0, 10, object == parent ? 1.0f : 3.0f, false});
        object->Motion().SetPlayer(std::move(player));
    }
    EXPECT_EQ(parent->Motion().GetMotionName(), "");
    parent->Motion().PlayMotion("appear");
    EXPECT_EQ(parent->Motion().GetMotionName(), "appear");
    EXPECT_EQ(Add("still")->Motion().GetMotionName(), "");
    EXPECT_FLOAT_EQ(parent->Motion().GetMaxMotionLength(), 3.0f);
    Manager()->Update(0.5f);
    // The hidden child is not updated, and does not count as playing.
    EXPECT_FLOAT_EQ(parent->Motion().GetMaxMotionTime(), 0.5f);
    Manager()->Update(1.0f);
    EXPECT_FALSE(parent->Motion().IsAnyMotionPlaying());
    // The motion that ended stays the current one, so a sign shown by it can be told to hide.
    EXPECT_EQ(parent->Motion().GetMotionName(), "appear");
    EXPECT_TRUE(hidden->Motion().IsMotionPlaying("appear"));
    parent->Motion().SetMotionLength("appear", 4.0f);
    EXPECT_FLOAT_EQ(parent->Motion().GetMaxNamedMotionLength("appear"), 4.0f);
}

} // namespace
