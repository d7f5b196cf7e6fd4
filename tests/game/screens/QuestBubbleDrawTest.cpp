// The quest bubble drawn headless from the real content, under the default camera as the
// quests attach it, against a golden image.
#include "game/ContentScene.h"
#include "ScreenSetup.h"

#include "graphics/text/DirectXGraphicsText.h"
#include "resource/XmlResource.h"
#include "screens/QuestBubble.h"
#include "support/GoldenImage.h"
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each bubble scene is built outside any scene tree, with no parent and no Show, since only its
// structure is checked.
TEST(QuestBubbleDrawTest, EveryBubbleSceneHoldsItsMessageAndNoButtons)
{
    cContentScene content;
    ASSERT_NO_FATAL_FAILURE(content.Open());
    for (const char* scene : {"common", "common_r", "common_l"}) {
        SCOPED_TRACE(scene);
        // The cast is unchecked and is needed only for ButtonCount; the unique_ptr deletes each
        // bubble before the next one is made.
        std::unique_ptr<cQuestBubble> bubble(static_cast<cQuestBubble*>(MakeQuestBubble(scene)));
        EXPECT_NE(bubble->FindByPath("back/message"), nullptr);
        EXPECT_NE(bubble->FindByPath("back/body"), nullptr);
        EXPECT_EQ(bubble->ButtonCount(), 0u) << "a click anywhere closes them";
    }
    content.Close();
}

TEST(QuestBubbleDrawTest, TheCommonBubbleShowsItsLineOnTheCreamBody)
{
    cContentScene content;
    ASSERT_NO_FATAL_FAILURE(content.Open());
    ASSERT_NO_FATAL_FAILURE(cContentScene::LoadEnglishTexts());
    cDirectXGraphicsText::Instance()->AddFont(0, "font_body");
    SetUpDefaultCamera();
    {
        // The inner block destroys the bubble before the English texts are removed and the content
        // is closed.
        std::unique_ptr<cMessageBubble> bubble(MakeQuestBubble("common"));
        bubble->SetParent(content.scene->GetDefaultCamera(), false);
        bubble->Show();
        bubble->SetMessage("guide_thanks", nullptr);
        // Three steps carry the bubble out of its appearing state, so the image is taken of a
        // settled one.
        for (int frame = 0; frame < 3; ++frame)
            content.scene->Update(1.0f);
        EXPECT_EQ(bubble->GetState(), cGameForm::STATE_WORKING);
        // The drawn area is centred across the 1024 wide screen: 312 + 400 / 2 = 512.
        EXPECT_TRUE(MatchesGoldenImage(content.Draw(312, 543, 400, 150), "screen_quest_bubble"));
    }
    cResourceManager::Instance()->RemoveGroup("localization.en");
    content.Close();
}

} // namespace
