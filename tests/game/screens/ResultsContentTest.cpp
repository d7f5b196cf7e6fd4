// The results window, the info popups and the tourist meter on the content folder's
// layouts: everything they look up is there, the meter's real figure stands in its row,
// and each is drawn as the game shows it.
#include "game/ContentScene.h"

#include "ScreenSetup.h"
#include "core/Random.h"
#include "core/TextConversion.h"
#include "framework/GameText.h"
#include "screens/HotelInfoPopup.h"
#include "screens/ResultsWindow.h"
#include "screens/TouristMeter.h"
#include "sim/PlayerProgress.h"
#include "support/GoldenImage.h"
#include "support/LogCapture.h"
#include "support/PlainScreenServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

class ResultsContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(m_content.OpenWithTexts());
        SetUpDefaultCamera();
        m_record.MakeCurrent();
        m_services = std::make_unique<cPlainScreenServices>(*m_content.scene->GetRoot());
        m_installed.emplace(m_services.get());
    }
    void TearDown() override
    {
        m_installed.reset();
        m_services.reset();
        m_content.DestroyScene();
        m_content.Close();
    }
    cGameObject* Camera() { return m_content.scene->GetDefaultCamera(); }
    void Frames(int count, float dt)
    {
        for (int frame = 0; frame < count; ++frame)
            m_content.scene->Update(dt);
    }
    // A meter the size of a hotel's, its lower left corner at (x, y).
    cTouristMeter* MakeMeter(float x, float y)
    {
        auto* meter = dynamic_cast<cTouristMeter*>(m_content.scene->Factory().Create(
            m_content.scene->Factory().FindType("touristmetr"), "no_tourist", Camera()));
        EXPECT_NE(meter, nullptr);
        meter->SetModel("yard_buildings.caption_small");
        meter->OnLoaded();
        cMatrix4 at = cMatrix4::Identity;
        at.SetTranslation({x + 40.0f, y + 8.0f, -500.0f});
        meter->Transform().SetLocalMatrix(at);
        return meter;
    }

    cContentScene m_content;
    cPlayerProgress m_record;
    std::unique_ptr<cPlainScreenServices> m_services;
    std::optional<cScopedScreenServices> m_installed;
};

TEST_F(ResultsContentTest, TheLayoutsHoldEverythingLookedUpAndTheirTexts)
{
    cLogCapture log;
    auto* window = new cResultsWindow("level_complete", Camera());
    m_content.scene->Update(0.0f);
    EXPECT_EQ(window->GetParent(), Camera());
    for (const char* path : {"gold", "silver", "bronze", "done", "ok", "line_4/time", "line_3/rp", "line_5/rp_sum",
                             "line_1/money", "line_5/money_sum", "line_2/bonus", "fireworks/burst_1/firework",
                             "fireworks/burst_2/firework", "fireworks/burst_3/firework"})
        EXPECT_NE(window->FindByPath(std::string("window_results/") + path), nullptr) << path;
    for (const char* medal : {"gold", "silver", "bronze"}) {
        const cGameObject* glint = window->FindByPath(std::string("window_results/") + medal + "/glint");
        ASSERT_NE(glint, nullptr) << medal;
        EXPECT_STREQ(glint->TypeName(), "flash") << medal;
    }
    for (const char* name : {"start", "show_1", "show_2", "show_3", "show_4", "show_5", "show_all"})
        EXPECT_GT(window->Motion().GetMaxNamedMotionLength(name), 0.0f) << name;
    for (const std::string& id : cContentScene::TextIdsOf("data/scenes/results.resource"))
        EXPECT_FALSE(TextManager::Instance()->GetText(id).empty()) << id;

    cTouristMeter* meter = MakeMeter(100.0f, 100.0f);
    ASSERT_NE(meter->Figure(), nullptr);
    EXPECT_FALSE(meter->Figure()->IsVisible());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ResultsContentTest, TheMeterDrawsItsFiguresWithoutTheDepthTestAndPutsItBack)
{
    cTouristMeter* meter = MakeMeter(100.0f, 100.0f);
    meter->SetPropertyByName("tourists", "20");
    m_content.scene->Update(0.0f);
    const std::vector<cVector3> row = meter->Positions();
    ASSERT_EQ(row.size(), 20u);
    EXPECT_NEAR(row.front().x, 180.0f, 0.01f) << "squeezed: from the right edge";
    EXPECT_GT(row.back().x, 100.0f);
    for (const bool before : {true, false}) {
        m_content.graphics->SetDepthTest(before);
        meter->Render();
        EXPECT_EQ(m_content.graphics->GetDepthTest(), before);
    }
}

// The row drawn by the meter in one go is the picture of its figures standing one by one,
// for a meter scaled as the yard's hotels scale theirs, whether the row fits or is squeezed.
TEST_F(ResultsContentTest, TheMeterDrawsThePictureOfItsFiguresStandingOneByOne)
{
    cTouristMeter* meter = MakeMeter(100.0f, 100.0f);
    cMatrix4 scaled = meter->Transform().GetLocalMatrix();
    scaled.m[0][0] = scaled.m[1][1] = 0.6f;
    meter->Transform().SetLocalMatrix(scaled);
    cSceneResourceHandle figureScene;
    ASSERT_TRUE(figureScene.SetByName("no_tourist"));
    for (const char* count : {"2", "9", "1", "30"}) {
        SCOPED_TRACE(count);
        meter->SetPropertyByName("tourists", count);
        meter->SetVisible(true);
        const TestImage byMeter = m_content.Draw();
        meter->SetVisible(false);
        auto* figures = new cGameObject("figures", Camera());
        meter->Figure()->UpdateTransforms(true, true);
        for (const cVector3& at : meter->Positions()) {
            auto* copy = new cGameObject("copy", figures);
            copy->Load(figureScene->Root());
            // The figure's own world matrix, only its fourth row (the translation) moved.
            cMatrix4 place = meter->Figure()->Transform().GetWorldMatrix();
            place.m[3][0] = at.x;
            place.m[3][1] = at.y;
            place.m[3][2] = at.z;
            copy->FindChild("tourist")->Transform().SetLocalMatrix(place);
        }
        const TestImage oneByOne = m_content.Draw();
        size_t lit = 0, differing = 0;
        for (size_t i = 0; i < byMeter.pixels.size(); ++i) {
            lit += (oneByOne.pixels[i] & 0xFFFFFFu) != 0 ? 1 : 0;
            differing += byMeter.pixels[i] != oneByOne.pixels[i] ? 1 : 0;
        }
        EXPECT_GT(lit, 20u);
        EXPECT_LE(differing, lit / 50);
        delete figures;
    }
}

// The columns of the picture with anything drawn, from the first to the last.
uint32_t LitWidth(const TestImage& image)
{
    uint32_t first = image.width, last = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            if ((image.At(x, y) & 0xFFFFFFu) != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return first <= last ? last - first + 1 : 0;
}

// A hotel scales its meter down; the figure standing in it is scaled with it.
TEST_F(ResultsContentTest, AScaledMeterDrawsItsFigureScaled)
{
    cTouristMeter* meter = MakeMeter(100.0f, 100.0f);
    meter->SetPropertyByName("tourists", "1");
    m_content.scene->Update(0.0f);
    const uint32_t full = LitWidth(m_content.Draw());
    ASSERT_GT(full, 10u);
    cMatrix4 scaled = meter->Transform().GetLocalMatrix();
    scaled.m[0][0] = scaled.m[1][1] = scaled.m[2][2] = 0.6f;
    meter->Transform().SetLocalMatrix(scaled);
    m_content.scene->Update(0.0f);
    EXPECT_NEAR(double(LitWidth(m_content.Draw())) / full, 0.6, 0.08);
}

TEST_F(ResultsContentTest, TheResultsWithEveryLineShown)
{
    // The fireworks behind the window draw their sparks at random: the same ones every run.
    RandomSeedWith(20260101);
    m_services->SetMedalTime(iLevelHudService::MEDAL_GOLD, 300.0f);
    m_services->SetMedalTime(iLevelHudService::MEDAL_SILVER, 600.0f);
    m_record.levelTime = 412.0f;
    auto* window = new cResultsWindow("level_complete", Camera());
    m_content.scene->Update(0.0f);
    cLevelInfo info;
    info.researchByMedal = {0, 2, 4, 6, 10};
    info.incomeByMedal = {0, 120, 180, 240, 320};
    window->SetLevelInfo(info);
    window->Show();
    Frames(30, 0.1f);
    ASSERT_EQ(window->Phase(), cResultsWindow::kLastPhase);
    Frames(5, 0.1f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(), "screen_results_show_all"));
}

// The window says in words which medal the time won, or that there was none.
TEST_F(ResultsContentTest, TheWindowNamesTheMedalWon)
{
    m_services->SetMedalTime(iLevelHudService::MEDAL_GOLD, 100.0f);
    m_services->SetMedalTime(iLevelHudService::MEDAL_SILVER, 200.0f);
    m_services->SetMedalTime(iLevelHudService::MEDAL_BRONZE, 300.0f);
    auto* window = new cResultsWindow("level_complete", Camera());
    m_content.scene->Update(0.0f);
    const std::pair<float, const char*> cases[] = {{50, "gold"}, {150, "silver"}, {250, "bronze"}, {350, "no medal"}};
    for (const auto& [time, word] : cases) {
        SCOPED_TRACE(word);
        m_record.levelTime = time;
        window->Show();
        Frames(30, 0.1f);
        std::string said;
        for (const char* medal : {"gold", "silver", "bronze", "done"}) {
            cGameObject* text = window->FindByPath(std::string("window_results/") + medal + "/medal");
            ASSERT_NE(text, nullptr) << medal;
            if (text->IsVisible() && text->GetParent()->IsVisible())
                said += WideToUtf8(static_cast<cGameText*>(text)->Text().GetText());
        }
        EXPECT_NE(said.find(word), std::string::npos) << said;
        window->Hide();
        Frames(10, 0.1f);
    }
}

TEST_F(ResultsContentTest, AHotelPopupAndASqueezedMeter)
{
    // Without a level around it the popup gets a hotel's figures by hand.
    auto* popup = new cHotelInfoPopup("hotel_popup", Camera(), nullptr);
    cMatrix4 at = cMatrix4::Identity;
    at.SetTranslation({300.0f, 400.0f, -500.0f});
    popup->Transform().SetLocalMatrix(at);
    popup->FindByPath("back/name")->SetPropertyByName("text_id", "hotel_button_0");
    popup->FindByPath("back/upgrade_3")->SetVisible(true);
    popup->FindByPath("back/upgrade_2")->SetVisible(true);
    popup->FindByPath("back/cur_income")->SetPropertyByName("text", "0/120");
    popup->FindByPath("back/tourist")->SetPropertyByName("text", "3 / 8");
    popup->Show();
    // Six figures 17 wide in a meter 80 wide: pushed together.
    cTouristMeter* meter = MakeMeter(600.0f, 400.0f);
    meter->SetPropertyByName("tourists", "6");
    Frames(10, 0.1f);
    EXPECT_TRUE(MatchesGoldenImage(m_content.Draw(200, 300, 500, 180), "screen_hotel_popup_and_meter"));
}

} // namespace
