/*
 * Checks when a rating request is answered and what the controller keeps between runs, then how
 * the product info object passes close requests on and changes the main menu. Answers arrive as
 * integer codes through delegates bound to a cResults, so a test compares the recorded list, order
 * included. The controller and the profile manager are singletons, so the rating fixture shuts the
 * manager down and resets the controller on both sides of each test. Stored state is fed in either
 * as raw block bytes or through a profile list that is saved and opened again.
 */
#include "config/UserDataFolder.h"
#include "framework/SceneFixture.h"
#include "support/ByteStreams.h"
#include "support/SceneFixtures.h"

#include "config/Config.h"
#include "framework/FrameworkHost.h"
#include "menu/RateController.h"
#include "menu/RatingForm.h"
#include "profile/ProfileManager.h"
#include "sim/PlayerProgress.h"
#include "sim/ProductInfo.h"
#include "sim/ProductInfoData.h"

#include <memory>
#include <vector>

namespace {

// Delegates hold a pointer to this object, so it must outlive whatever may still call them. Codes
// pile up until a test clears them.
class cResults
{
public:
    void Note(int32_t code) { codes.push_back(code); }
    std::vector<int32_t> codes;
};

// The controller, reset, as the profile list's global block 0 (taken over from whatever
// an earlier test registered there), in a per-user folder of its own.
class cRateTest : public cSceneFixture
{
protected:
    void SetUp() override
    {
        cSceneFixture::SetUp();
        cConfig::Instance()->SetValue("short_name", "pz");
        ASSERT_TRUE(cConfig::Instance()->Load());
        // The manager is shut down before its blocks change hands, so no list opened earlier is
        // live meanwhile. The first Unregister gives the id alone because the holder may be
        // another object; TearDown names the controller as well.
        Profiles()->Shutdown();
        cSaveBlockRegistry& blocks = Profiles()->GetSaveBlocks();
        blocks.Unregister(cRateController::kBlockId);
        blocks.Register(cRateController::kBlockId, cRateController::Instance(), true, false);
        Controller().ResetState();
    }
    void TearDown() override
    {
        Profiles()->Shutdown();
        Profiles()->GetSaveBlocks().Unregister(cRateController::kBlockId, cRateController::Instance());
        Controller().ResetState();
        cSceneFixture::TearDown();
    }
    static cProfileManager* Profiles() { return cProfileManager::Instance(); }
    static cRateController& Controller() { return *cRateController::Instance(); }
    cDelegateRef Recorder() { return MakeDelegate(&results, &cResults::Note); }
    // Goes straight to the controller's own reader, with no profile list or file involved.
    void Load(const Bytes& bytes)
    {
        cMemoryStream stream = StreamOf(bytes);
        Controller().LoadState(stream);
    }

    cResults results;

private:
    // As a member it is constructed before SetUp loads the config and destroyed only after
    // TearDown has shut the profiles down.
    cUserDataFolder m_user;
};

using cProductInfoTest = cSceneFixture;

TEST_F(cRateTest, TheBlockIsTheLevelThenTheRatedByteAndAShortOneReadsAsNeverRated)
{
    struct sCase
    {
        Bytes bytes;
        int32_t level;
        bool rated;
    };
    // The level is four bytes, lowest first, and any nonzero rated byte counts, as 0x07 shows.
    // Four bytes hold a whole level 5 but no rated byte, and the level is then dropped too: the
    // result is -1, not 5.
    const sCase cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x01}, -1, true},
        {{0x05, 0x00, 0x00, 0x00, 0x00}, 5, false},
        {{0x00, 0x00, 0x00, 0x00, 0x07}, 0, true},
        {{0x05, 0x00, 0x00, 0x00}, -1, false},
        {{}, -1, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes");
        // Rated and with a level before: a short block must not keep them.
        Load({0x09, 0x00, 0x00, 0x00, 0x01});
        Load(c.bytes);
        EXPECT_EQ(Controller().GetRequestLevel(), c.level);
        EXPECT_EQ(Controller().IsRated(), c.rated);
    }

    // Only the level follows the swap setting: 5 is written as 05 00 00 00 or as 00 00 00 05, and
    // the single rated byte stays last.
    Load({0x05, 0x00, 0x00, 0x00, 0x01});
    for (const auto& [swap, expected] : {std::pair{false, Bytes{0x05, 0x00, 0x00, 0x00, 0x01}},
                                         std::pair{true, Bytes{0x00, 0x00, 0x00, 0x05, 0x01}}}) {
        cByteSwapScope scope(swap);
        cMemoryStream written;
        Controller().SaveState(written);
        EXPECT_EQ(BytesOf(written), expected);
    }
}

TEST_F(cRateTest, RatedSurvivesARestartOfTheProfileList)
{
    Profiles()->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
    EXPECT_FALSE(Controller().IsRated());
    Controller().OnRateNow();
    ASSERT_TRUE(Profiles()->SaveProfileList());
    Profiles()->Shutdown();

    // Clears the flag in memory, so that the true read after the second Init can only have come
    // from the saved list.
    Controller().ResetState();
    Profiles()->Init(&CreateProgressRecord, &ProductInfoData(), 1, 1);
    EXPECT_TRUE(Controller().IsRated());
}

TEST_F(cRateTest, RequestsAreAnsweredWithoutAWindowUnlessRatedBusyOrNotAboveTheStoredLevel)
{
    Load({0x05, 0x00, 0x00, 0x00, 0x00});
    struct sCase
    {
        int32_t level;
        bool answered;
        int32_t storedAfter;
    };
    // The rows run in order on one stored level, starting at 5. Levels 3 and 5 are not above it
    // and get no answer; 6 is answered and stored, which is why the later 6 is refused. A request
    // of -1 skips the comparison and leaves the stored 6 alone.
    const sCase cases[] = {{3, false, 5}, {5, false, 5}, {6, true, 6}, {-1, true, 6}, {6, false, 6}, {9, true, 9}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.level);
        results.codes.clear();
        Controller().RequestRating("", Recorder(), c.level);
        EXPECT_EQ(results.codes, c.answered ? std::vector<int32_t>{cRateController::kAnsweredWithoutWindow}
                                            : std::vector<int32_t>{});
        EXPECT_EQ(Controller().GetRequestLevel(), c.storedAfter);
    }

    // A callback that asks again while answered is not heard twice.
    struct sAsker
    {
        cRateController* controller;
        cResults* results;
        void Ask(int32_t code)
        {
            results->Note(code);
            // Level -1 passes the level check, so only the controller being busy can stop this
            // inner request. Without that guard the callback would call itself without end.
            controller->RequestRating("", MakeDelegate(this, &sAsker::Ask), -1);
        }
    } asker{&Controller(), &results};
    results.codes.clear();
    Controller().RequestRating("", MakeDelegate(&asker, &sAsker::Ask), -1);
    EXPECT_EQ(results.codes, std::vector<int32_t>{cRateController::kAnsweredWithoutWindow});

    // Again -1, so that the rated flag is the only reason left for silence.
    Controller().OnRateNow();
    results.codes.clear();
    Controller().RequestRating("", Recorder(), -1);
    EXPECT_TRUE(results.codes.empty());
}

TEST_F(cRateTest, TheRatingWindowReportsItsButtonsAndAnswersWithoutItsScene)
{
    {
        // No rating scene is registered yet, so Show leaves the form hidden and reports at once
        // instead of leaving the caller waiting.
        cRatingForm form("rate_menu", nullptr);
        form.SetResultCallback(Recorder());
        form.Show();
        EXPECT_EQ(form.GetState(), cGameForm::STATE_HIDDEN);
        EXPECT_EQ(results.codes, std::vector<int32_t>{cRateController::kAnsweredWithoutWindow});
    }

    // The scene is named window_rating, not rate_menu as passed to the form's constructor.
    auto scene = CompileSceneXml(R"(<resource type="scene_resource" name="window_rating"><object name="window_rating">
        <object name="panel"><object name="rate_now"/><object name="cancel"/></object></object></resource>)");
    scene->Register();
    cRatingForm* form = new cRatingForm("rate_menu", Root());
    Manager()->Update(0.0f);
    EXPECT_EQ(form->GetParent(), Root());
    form->SetResultCallback(Recorder());
    results.codes.clear();
    form->Show();
    EXPECT_EQ(form->GetState(), cGameForm::STATE_APPEARING);
    form->FindDescendant("cancel")->FireEvent("on_click");
    EXPECT_EQ(form->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_FALSE(Controller().IsRated());
    // The same form is shown again with no new callback: the one set above survives the first
    // answer, so both codes land in one list.
    form->Show();
    form->FindDescendant("rate_now")->FireEvent("on_click");
    EXPECT_TRUE(Controller().IsRated());
    EXPECT_EQ(results.codes, (std::vector<int32_t>{cRateController::kCancel, cRateController::kRateNow}));
    scene->Unregister();
}

TEST_F(cProductInfoTest, PassesCloseRequestsOnAndHidesMoreGames)
{
    cFrameworkHost* host = cFrameworkHost::Get();
    ASSERT_NE(host, nullptr);
    cResults first, second;
    cProductInfo* info = cProductInfo::Instance();
    // The second install replaces the first, so one handler hears each request, with its value of
    // 1 or 0 unchanged.
    info->InstallCloseHandler(MakeDelegate(&first, &cResults::Note));
    info->InstallCloseHandler(MakeDelegate(&second, &cResults::Note));
    InvokeDelegate(host->GetCloseCallback(), 1);
    InvokeDelegate(host->GetCloseCallback(), 0);
    EXPECT_TRUE(first.codes.empty());
    EXPECT_EQ(second.codes, (std::vector<int32_t>{1, 0}));
    // Both recorders are locals, so the handler and the host's callback are emptied before they go
    // out of scope.
    info->InstallCloseHandler({});
    host->SetCloseCallback({});

    cGameObject* menu = Add("menu");
    // Placed one level down, so hiding it takes a search below the menu's direct children; its
    // parent's sibling must stay visible.
    cGameObject* moreGames = Add("more_games", Add("buttons", menu));
    cGameObject* other = Add("other", menu);
    info->HookMainMenu(menu);
    EXPECT_FALSE(moreGames->IsVisible());
    EXPECT_TRUE(other->IsVisible());
}

} // namespace
