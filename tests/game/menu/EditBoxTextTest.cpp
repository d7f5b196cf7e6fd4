/*
 * Checks that the edit box's text comes back trimmed and as UTF-8, and that asking before the
 * boxes exist gives an empty string.
 */
#include "framework/TextWidgetFixture.h"

#include "framework/MessageBoxes.h"
#include "menu/MenuTexts.h"
#include "support/SceneFixtures.h"

using cEditBoxTextTest = cTextWidgetFixture;

TEST_F(cEditBoxTextTest, IsTheTrimmedFieldAsUtf8AndEmptyWithoutTheBox)
{
    EXPECT_EQ(GetEditBoxText(), "");
    auto scene = CompileSceneXml(R"(<resource type="scene_resource" name="edit_box"><object name="window_profile_small_q">
        <text name="text_title"/><text name="text_window"/><button name="ok"/><button name="cancel"/>
        <editbox name="edit_box" font_id="71"/></object></resource>)");
    scene->Register();
    cMessageBoxes::Create();
    Manager()->Update(0.0f);
    // Outer spaces go, the one between the Hebrew letters and "ab" stays, and the two-byte letters
    // come back unchanged.
    cMessageBoxes::ShowEdit(u"", u"", " \xD7\x90\xD7\x91 ab ", {}, {}, {});
    EXPECT_EQ(GetEditBoxText(), "\xD7\x90\xD7\x91 ab");
    cMessageBoxes::HideAll();
    scene->Unregister();
}
