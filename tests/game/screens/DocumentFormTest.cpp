// A document a script shows: presses inside and outside the page, its ok button, and the
// callback made once as the page starts to hide.
#include "ScriptWindowFixture.h"

#include "support/LogCapture.h"

namespace {

// A page with its ok button at (okX, 0).
std::string PostcardXml(const std::string& name, float okX)
{
    return "<resource type=\"scene_resource\" name=\"" + name +
           "\"><object name=\"back\"><button name=\"ok\" local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(okX) +
           " 0 0\"/></object></resource>";
}

class DocumentFormTest : public cScriptWindowFixture
{
protected:
    // The document of that layout, shown by the script, with its page (100 wide) and its ok
    // pickable.
    cDocumentForm* Open(const std::string& layout, float okHalf = 5.0f)
    {
        Run(script, "show_document('" + layout + "', 'done')");
        cDocumentForm* document = LastAs<cDocumentForm>();
        if (!document)
            return nullptr;
        if (cGameObject* page = document->FindChild("back")) {
            Pickable(page, 50.0f);
            if (cGameObject* ok = page->FindChild("ok"))
                Pickable(ok, okHalf);
        }
        Animate(document, {{"disappear", 0.5f}});
        Step(0.0f);
        return document;
    }
};

TEST_F(DocumentFormTest, APressInsideKeepsThePageAndOneOutsideHidesItAtOnceCallingBackOnce)
{
    AddLayout(PostcardXml("postcard", 40.0f));
    cDocumentForm* document = Open("postcard");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetParent(), Manager()->GetDefaultCamera());
    EXPECT_EQ(document->GetState(), cGameForm::STATE_WORKING);
    EXPECT_TRUE(m_dialogs->IsDialogOnScreen());

    ClickAt(0.0f, 0.0f);
    EXPECT_EQ(document->GetState(), cGameForm::STATE_WORKING);
    EXPECT_TRUE(Checks().empty());

    // Hidden and called back on the press itself, while the disappearing has just begun.
    MouseAt(200.0f, 0.0f);
    Press();
    EXPECT_EQ(document->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
    Release();
    for (int frame = 0; frame < 3; ++frame)
        Step(0.5f, true);
    EXPECT_EQ(document->GetState(), cGameForm::STATE_CLOSED);
    EXPECT_TRUE(Checks().empty());
    // Closed windows stay in the scene until the manager deletes them.
    EXPECT_EQ(m_dialogs->OpenWindows().size(), 1u);
}

TEST_F(DocumentFormTest, OkClosesOnItsClickAndAnOkOutsideThePageCallsBackOnlyOnce)
{
    struct sCase
    {
        const char* layout;
        float okX;
        float okHalf;
        float pressX;
        // Whether the press itself hides the page (outside its own shape).
        bool hiddenOnPress;
    };
    const sCase cases[] = {
        {"inside", 40.0f, 5.0f, 40.0f, false},
        {"sticking_out", 60.0f, 20.0f, 70.0f, true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.layout);
        AddLayout(PostcardXml(c.layout, c.okX));
        cDocumentForm* document = Open(c.layout, c.okHalf);
        ASSERT_NE(document, nullptr);
        MouseAt(c.pressX, 0.0f);
        Press();
        Update(0.0f);
        EXPECT_EQ(document->GetState() == cGameForm::STATE_DISAPPEARING, c.hiddenOnPress);
        Release();
        Update(0.0f);
        EXPECT_EQ(document->GetState(), cGameForm::STATE_DISAPPEARING);
        EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
    }
}

TEST_F(DocumentFormTest, APageWithoutItsPartsStillCloses)
{
    struct sCase
    {
        const char* layout;
        const char* xml;
        const char* logged;
        // Whether a press in the middle closes it.
        bool closesInside;
    };
    const sCase cases[] = {
        {"no_page", R"(<resource type="scene_resource" name="no_page"><object name="page"/></resource>)",
         "no page \"back\"", true},
        {"no_ok", R"(<resource type="scene_resource" name="no_ok"><object name="back"/></resource>)",
         "no button \"back/ok\"", false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.logged);
        AddLayout(c.xml);
        cLogCapture log;
        cDocumentForm* document = Open(c.layout);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(log.Count(c.logged), 1);
        ClickAt(0.0f, 0.0f);
        EXPECT_EQ(document->GetState() == cGameForm::STATE_DISAPPEARING, c.closesInside);
        ClickAt(200.0f, 0.0f);
        EXPECT_EQ(document->GetState(), cGameForm::STATE_DISAPPEARING);
        EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
    }
}

} // namespace
