// The icon switcher as scenes make it: its pages, the "logo" property and the buttons
// stepping round the pages.
#include "framework/WidgetFixture.h"

#include "screens/GameWidgetTypes.h"
#include "screens/IconSwitcher.h"

#include "framework/SceneLoading.h"
#include "support/SceneFixtures.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class IconSwitcherTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        RegisterGameWidgetTypes(Manager()->Factory());
    }
    void TearDown() override
    {
        if (m_scene)
            m_scene->Unregister();
        cWidgetFixture::TearDown();
    }

    // A switcher of that many pages (the scene shows the first, or all), with its
    // buttons, and the attributes given.
    cIconSwitcher* Load(int pages, const std::string& attributes = "", bool allShown = false)
    {
        std::string xml = R"(<resource type="scene_resource" name="switcher"><icon_switcher name="logo" )" +
                          attributes + ">";
        for (int page = 1; page <= pages; ++page)
            xml += "<object name=\"logo_" + std::to_string(page) + "\"" + (page > 1 && !allShown ? " visible=\"false\"" : "") +
                   "/>";
        xml += R"(<object name="logo_9"/><button name="prev"/><button name="next"/></icon_switcher></resource>)";
        m_scene = CompileSceneXml(xml);
        m_scene->Register();
        auto* holder = new cGameObject("holder", Root());
        EXPECT_TRUE(LoadSceneInto(*holder, "switcher"));
        auto* switcher = dynamic_cast<cIconSwitcher*>(holder->FindChild("logo"));
        EXPECT_NE(switcher, nullptr);
        return switcher;
    }
    // The visible pages, by number.
    static std::vector<int> Shown(cIconSwitcher& switcher, int pages)
    {
        std::vector<int> shown;
        for (int page = 1; page <= pages; ++page)
            if (switcher.FindChild("logo_" + std::to_string(page))->IsVisible())
                shown.push_back(page);
        return shown;
    }
    static void Click(cIconSwitcher& switcher, const char* button) { switcher.FindChild(button)->FireEvent("on_click"); }

    std::unique_ptr<cSceneResource> m_scene;
};

TEST_F(IconSwitcherTest, TheButtonsStepRoundThePagesAndTheLogoPropertyFollows)
{
    cIconSwitcher* switcher = Load(3);
    ASSERT_NE(switcher, nullptr);
    EXPECT_STREQ(switcher->TypeName(), "icon_switcher");
    // Pages stop at the first missing number: "logo_9" is not one.
    EXPECT_EQ(switcher->GetLogo(), 0);
    EXPECT_EQ(Shown(*switcher, 3), std::vector<int>{1});

    const struct
    {
        const char* button;
        int32_t logo;
    } steps[] = {{"prev", 2}, {"next", 0}, {"next", 1}, {"next", 2}, {"next", 0}, {"prev", 2}, {"prev", 1}};
    for (const auto& step : steps) {
        Click(*switcher, step.button);
        EXPECT_EQ(switcher->GetPropertyByName("logo"), std::to_string(step.logo)) << step.button;
        EXPECT_EQ(Shown(*switcher, 3), std::vector<int>{step.logo + 1}) << step.button;
    }

    switcher->SetPropertyByName("logo", "1");
    EXPECT_EQ(Shown(*switcher, 3), std::vector<int>{2});
    // The same index again leaves pages changed from outside alone.
    switcher->FindChild("logo_3")->SetVisible(true);
    switcher->SetPropertyByName("logo", "1");
    EXPECT_EQ(Shown(*switcher, 3), (std::vector<int>{2, 3}));
    // An index outside the pages hides them all; "next" steps on round the pages.
    switcher->SetPropertyByName("logo", "7");
    EXPECT_TRUE(Shown(*switcher, 3).empty());
    Click(*switcher, "next");
    EXPECT_EQ(Shown(*switcher, 3), std::vector<int>{3});
}

TEST_F(IconSwitcherTest, ASceneLogoOfZeroKeepsTheScenesPagesAndNoPagesMeansButtonsDoNothing)
{
    // "logo"="0" is applied before the pages exist; the final selection of page 0 is then
    // no change, so the scene's visibility stays.
    const struct
    {
        const char* attributes;
        std::vector<int> shown;
    } cases[] = {{"", {1}}, {"logo=\"0\"", {1, 2}}, {"logo=\"1\"", {1}}};
    for (const auto& c : cases) {
        cIconSwitcher* switcher = Load(2, c.attributes, true);
        ASSERT_NE(switcher, nullptr);
        EXPECT_EQ(switcher->GetLogo(), 0) << c.attributes;
        EXPECT_EQ(Shown(*switcher, 2), c.shown) << c.attributes;
        m_scene->Unregister();
        m_scene.reset();
    }

    auto* empty = new cIconSwitcher("empty", Root());
    new cGameObject("prev", empty);
    new cGameObject("next", empty);
    empty->OnLoaded();
    for (const char* button : {"next", "prev", "next"}) {
        empty->FindChild(button)->FireEvent("on_click");
        EXPECT_EQ(empty->GetLogo(), 0) << button;
    }
}

} // namespace
