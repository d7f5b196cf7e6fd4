// The credits window: a press or Escape closes it and lets go of the scene's input, with or
// without its scene.
#include "screens/CreditsForm.h"

#include "framework/SceneManager.h"
#include "framework/WidgetFixture.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CreditsFormTest : public cWidgetFixture
{
protected:
    void UpdateFor(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            Update(0.1f);
    }
};

TEST_F(CreditsFormTest, APressClosesTheCreditsAndGivesTheInputBack)
{
    auto scene = CompileSceneXml(
        R"(<resource type="scene_resource" name="credits_kzt"><object name="page"><object name="title"/></object></resource>)");
    scene->Register();
    for (const char* name : {"credits_kzt", "credits_missing"}) {
        SCOPED_TRACE(name);
        auto* credits = new cCreditsForm(name, Root());
        EXPECT_EQ(cCreditsForm::Existing(), credits);
        EXPECT_EQ(credits->FindByPath("page/title") != nullptr, std::string(name) == "credits_kzt");
        credits->Show();
        UpdateFor(2);
        EXPECT_EQ(Manager()->GetCaptureTop(), credits);
        // Moving the mouse or holding a button pressed before does nothing.
        Frame();
        EXPECT_EQ(credits->GetState(), cGameForm::STATE_WORKING);
        Press();
        EXPECT_EQ(credits->GetState(), cGameForm::STATE_DISAPPEARING);
        EXPECT_NE(Manager()->GetCaptureTop(), credits);
        Release();
        UpdateFor(3);
        EXPECT_EQ(credits->GetState(), cGameForm::STATE_CLOSED);
        EXPECT_FALSE(credits->IsVisible());
        // Shown again, the same window closes again, by Escape as by a press.
        credits->Show();
        UpdateFor(2);
        Key(0x01, true);
        Frame();
        EXPECT_EQ(credits->GetState(), cGameForm::STATE_DISAPPEARING);
        Key(0x01, false);
        Frame();
        UpdateFor(3);
        EXPECT_EQ(credits->GetState(), cGameForm::STATE_CLOSED);
        delete credits;
        EXPECT_EQ(cCreditsForm::Existing(), nullptr);
    }
    scene->Unregister();
}

} // namespace
