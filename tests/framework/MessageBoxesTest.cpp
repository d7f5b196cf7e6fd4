/*
 * Tests the three shared message boxes, Ok, yes/no and edit, which are created once and then shown
 * again and again with new texts and answers. The fixture registers a small scene for each box
 * before creating them, since they are built from these. A test shows a box with delegates to a
 * cAnswers object, feeds keys or clicks through the input pass, and compares the answers collected
 * in one log string. What runs through all of them is the box's state: an answer starts the
 * disappearing, after which keys do nothing but a new request is taken.
 */
#include "TextWidgetFixture.h"

#include "framework/GameEditBox.h"
#include "framework/GameText.h"
#include "framework/MessageBoxes.h"
#include "support/SceneFixtures.h"

namespace {

// The boxes' scenes; the Ok box's has no title, which is skipped.
constexpr const char* kScenes[] = {
    R"(<resource type="scene_resource" name="mb_ok"><object name="window_profile_small">
         <text name="text_window"/><button name="ok"/></object></resource>)",
    R"(<resource type="scene_resource" name="mb_yn"><object name="window_profile_small">
         <text name="text_title"/><text name="text_window"/><button name="yes"/><button name="no"/>
       </object></resource>)",
    R"(<resource type="scene_resource" name="edit_box"><object name="window_profile_small_q">
         <text name="text_title"/><text name="text_window"/><button name="ok"/><button name="cancel"/>
         <editbox name="edit_box" font_id="71"/></object></resource>)",
};

// Records the answers it receives as "<tag>:<answer>", and whether an argument came.
class cAnswers
{
public:
    // The log is held by reference, so several of these can write to one string and show the order
    // of answers among them.
    cAnswers(std::string& log, const char* tag) : m_log(log), m_tag(tag) {}
    void Ok(DelegateWord argument) { Note("ok", argument); }
    void Yes(DelegateWord argument) { Note("yes", argument); }
    void No(DelegateWord argument) { Note("no", argument); }
    void Accept(DelegateWord argument) { Note("accept", argument); }
    void Cancel(DelegateWord argument) { Note("cancel", argument); }
    void Edit(DelegateWord argument) { Note("edit", argument); }

private:
    // Joins the answers with commas, as in "first:yes,third:no". A nonzero argument would add
    // "(arg)", so the expected strings also check that answers come without one.
    void Note(const char* answer, DelegateWord argument)
    {
        m_log += (m_log.empty() ? "" : ",") + m_tag + ":" + answer + (argument ? "(arg)" : "");
    }
    std::string& m_log;
    std::string m_tag;
};

class cMessageBoxTest : public cTextWidgetFixture
{
protected:
    void SetUp() override
    {
        cTextWidgetFixture::SetUp();
        for (const char* xml : kScenes) {
            m_scenes.push_back(CompileSceneXml(xml));
            m_scenes.back()->Register();
        }
        // The scenes have to be registered by now, as the boxes are made from them.
        cMessageBoxes::Create();
        // The boxes arrive under the default camera with the next update.
        Manager()->Update(0.0f);
    }
    void TearDown() override
    {
        // The boxes and the rest of the scene go first, while the resources they were loaded from
        // are still registered.
        cTextWidgetFixture::TearDown();
        for (auto& scene : m_scenes)
            scene->Unregister();
    }
    // One key press read by the input pass, without an update: the box's state stays.
    void Press(uint8_t code)
    {
        // Takes two input passes: the first sees the key go down, the second sees it let go, so
        // that the next press counts as a new one.
        Key(code, true);
        Frame();
        Key(code, false);
        Frame();
    }
    // Two calls with the same object and method give equal delegates, which the test of dismissing
    // relies on.
    cDelegateRef Handler(cAnswers& answers, void (cAnswers::*method)(DelegateWord))
    {
        return MakeDelegate(&answers, method);
    }

    // Shared by all the answers of a test; SetUp does not touch it, as each test gets a fixture of
    // its own.
    std::string log;

private:
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};

TEST_F(cMessageBoxTest, TheBoxesHangUnderTheDefaultCameraAndStartHidden)
{
    for (cMessageBox* box : std::initializer_list<cMessageBox*>{cMessageBoxes::Ok(), cMessageBoxes::YesNo(),
                                                               cMessageBoxes::Edit()}) {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetParent(), Manager()->GetDefaultCamera());
        EXPECT_EQ(box->GetState(), cGameForm::STATE_HIDDEN);
        EXPECT_FALSE(box->IsVisible());
    }
    // A second call makes nothing new.
    cMessageBox* ok = cMessageBoxes::Ok();
    cMessageBoxes::Create();
    EXPECT_EQ(cMessageBoxes::Ok(), ok);
}

// A window brought near the viewer or given a late sort key (the options at an 800x600
// desktop, the transition shade) must not hide the box that takes all the input.
TEST_F(cMessageBoxTest, EachBoxIsDrawnAfterTheWindowsItBlocks)
{
    // Each case would put the window over the box by one means alone: nearness in z, or a later
    // sort key.
    const struct
    {
        float z;
        int32_t sortKey;
    } blockers[] = {{-1000.0f, 0}, {0.0f, 900}};
    for (const auto& blocker : blockers) {
        SCOPED_TRACE(blocker.sortKey);
        auto* window = new cGameObject("window", Manager()->GetDefaultCamera());
        // Neither the window nor the box has a picture of its own, and without this flag they
        // would not be put in the list.
        window->SetFlag(CollectWithoutVisual, true);
        window->SetSortKey(blocker.sortKey);
        cMatrix4 at = cMatrix4::Identity;
        at.SetTranslation({0.0f, 0.0f, blocker.z});
        window->Transform().SetLocalMatrix(at);
        cMessageBoxes::ShowOkPlain(u"Full screen only", u"");
        cOkMessageBox* box = cMessageBoxes::Ok();
        box->SetFlag(CollectWithoutVisual, true);
        // Collecting reads the world transforms, so the new position has to be passed down first.
        Root()->UpdateTransforms(false, false);

        cRenderList list;
        const cCamera* camera = nullptr;
        Root()->CollectRenderItems(list, camera);
        SortRenderList(list);
        const auto drawn = [&](const cGameObject* object) {
            return std::find_if(list.begin(), list.end(), [&](const RenderItem& item) { return item.object == object; });
        };
        ASSERT_NE(drawn(window), list.end());
        ASSERT_NE(drawn(box), list.end());
        // Position in the sorted list is the drawing order, so the box has to come later to lie on
        // top.
        EXPECT_GT(drawn(box), drawn(window));
        cMessageBoxes::HideAll();
        // Long enough for the box to finish disappearing, so that the next case starts from a
        // hidden box. The window needs one more update to be deleted.
        Manager()->Update(10.0f);
        window->DeleteLater();
        Manager()->Update(0.0f);
    }
}

TEST_F(cMessageBoxTest, AYesNoRequestWhileTheBoxIsUpIsDroppedButOneDuringItsDisappearingShowsIt)
{
    cAnswers first(log, "first"), second(log, "second"), third(log, "third");
    cMessageBoxes::ShowYesNo(u"Quit?", u"Really?", Handler(first, &cAnswers::Yes), Handler(first, &cAnswers::No));
    cYesNoMessageBox* box = cMessageBoxes::YesNo();
    EXPECT_EQ(box->GetState(), cGameForm::STATE_APPEARING);
    EXPECT_EQ(Manager()->GetCaptureTop(), box);
    // Dropped whole: the texts and both answers of the first request stay, as the Enter below
    // shows.
    cMessageBoxes::ShowYesNo(u"", u"", Handler(second, &cAnswers::Yes), Handler(second, &cAnswers::No));
    Press(kEnter);
    EXPECT_EQ(log, "first:yes");
    EXPECT_EQ(box->GetState(), cGameForm::STATE_DISAPPEARING);
    // The input is given back when the disappearing starts, not when it ends.
    EXPECT_EQ(Manager()->GetCaptureTop(), nullptr);
    // Disappearing: keys are ignored, a request is taken.
    Press(kEscape);
    EXPECT_EQ(log, "first:yes");
    // The box turns back from disappearing to appearing and takes the third pair of answers, so
    // Escape reaches the third and not the first.
    cMessageBoxes::ShowYesNo(u"", u"", Handler(third, &cAnswers::Yes), Handler(third, &cAnswers::No));
    EXPECT_EQ(box->GetState(), cGameForm::STATE_APPEARING);
    Press(kEscape);
    EXPECT_EQ(log, "first:yes,third:no");
}

// A question whose answer acts on something that goes is dismissed with it: unanswered,
// its answers let go, the input back to what lies under it. Another question stays.
TEST_F(cMessageBoxTest, AQuestionIsDismissedUnansweredByItsOwnAnswerOnly)
{
    cAnswers asked(log, "asked"), other(log, "other");
    cMessageBoxes::ShowYesNo(u"Pull it down?", u"", Handler(asked, &cAnswers::Yes), {});
    cYesNoMessageBox* box = cMessageBoxes::YesNo();
    // Three delegates that do not match: another object, the asked object with another function,
    // and an empty one. The question's own No is empty as well, and that must not count as a
    // match.
    cMessageBoxes::Dismiss(Handler(other, &cAnswers::Yes));
    cMessageBoxes::Dismiss(Handler(asked, &cAnswers::No));
    cMessageBoxes::Dismiss({});
    EXPECT_TRUE(box->IsUp()) << "not its answer";

    // An equal delegate made anew: the same object and function.
    cMessageBoxes::Dismiss(Handler(asked, &cAnswers::Yes));
    EXPECT_EQ(box->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(Manager()->GetCaptureTop(), nullptr);
    EXPECT_FALSE(box->HasAnswer(Handler(asked, &cAnswers::Yes))) << "nothing held of the gone subject";
    // A click that arrives late, while the box is still disappearing, has no delegate left to
    // call.
    box->OnYesClick(nullptr);
    Press(kEnter);
    EXPECT_EQ(log, "");
}

TEST_F(cMessageBoxTest, TheOkBoxAnswersOnceAndIgnoresEscape)
{
    cAnswers answers(log, "a");
    cMessageBoxes::ShowOk(u"Title", u"Body", Handler(answers, &cAnswers::Ok));
    cOkMessageBox* box = cMessageBoxes::Ok();
    auto* body = static_cast<cGameText*>(box->FindByPath(cOkMessageBox::kText));
    EXPECT_EQ(body->Text().GetText(), u"Body");
    // With a single answer there is nothing for Escape to refuse, so the box stays up and waits
    // for Enter.
    Press(kEscape);
    EXPECT_EQ(log, "");
    Press(kEnter);
    // A second Enter while it disappears, still visible, answers nothing.
    ASSERT_TRUE(box->IsVisible());
    Press(kEnter);
    EXPECT_EQ(log, "a:ok");

    // A click answers too; a plain box has no answer left from before.
    cMessageBoxes::ShowOkPlain(u"", u"Plain");
    // The box was shown again while disappearing, so the earlier answer had to be cleared: the
    // click closes the box but adds nothing to the log.
    box->FindByPath(cOkMessageBox::kOk)->FireEvent("on_click");
    EXPECT_EQ(log, "a:ok");
    EXPECT_EQ(box->GetState(), cGameForm::STATE_DISAPPEARING);

    Manager()->Update(0.0f);
    cMessageBoxes::ShowOkByTextIds("no/such/title", "no/such/text");
    // Ids without a text give an empty body and also replace the "Plain" shown before.
    EXPECT_EQ(body->Text().GetText(), u"");
    // Hiding is no answer: the box disappears and the log stays the same.
    cMessageBoxes::HideAll();
    EXPECT_EQ(box->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(log, "a:ok");
}

// A key let go before the frame that reads it still answers.
TEST_F(cMessageBoxTest, AKeyPressedAndReleasedBetweenTwoFramesAnswersTheBox)
{
    struct sCase
    {
        const char* box;
        uint8_t key;
        const char* answer;
    };
    cAnswers answers(log, "t");
    for (const sCase& tap : {sCase{"ok", kEnter, "t:ok"}, sCase{"yes/no", kEnter, "t:yes"},
                             sCase{"yes/no", kEscape, "t:no"}, sCase{"edit", kEnter, "t:accept"},
                             sCase{"edit", kEscape, "t:cancel"}}) {
        SCOPED_TRACE(std::string(tap.box) + " " + std::to_string(tap.key));
        // Hides the box of the previous round and lets it finish disappearing, so that each key
        // meets a freshly shown box.
        cMessageBoxes::HideAll();
        Manager()->Update(10.0f);
        const std::string box = tap.box;
        if (box == "ok") {
            cMessageBoxes::ShowOk(u"", u"", Handler(answers, &cAnswers::Ok));
        } else if (box == "yes/no") {
            cMessageBoxes::ShowYesNo(u"", u"", Handler(answers, &cAnswers::Yes), Handler(answers, &cAnswers::No));
        } else {
            cMessageBoxes::ShowEdit(u"", u"", "Ann", Handler(answers, &cAnswers::Accept),
                                    Handler(answers, &cAnswers::Cancel), Handler(answers, &cAnswers::Edit));
        }
        // Cleared after showing, because an edit box given a starting text such as "Ann" reports
        // an edit at once.
        log.clear();
        // Both events are queued before the one input pass, so at its end the key is already up
        // and only the press itself can give the answer.
        Key(tap.key, true);
        Key(tap.key, false);
        Frame();
        EXPECT_EQ(log, tap.answer);
    }

    // A name typed in Enter's own frame is the name Enter accepts.
    cMessageBoxes::HideAll();
    Manager()->Update(10.0f);
    cMessageBoxes::ShowEdit(u"", u"", "", Handler(answers, &cAnswers::Accept), Handler(answers, &cAnswers::Cancel),
                            Handler(answers, &cAnswers::Edit));
    log.clear();
    sInputEvent typed;
    typed.type = eInputEventType::Text;
    typed.text = "zoe";
    m_input->OnInputEvent(typed);
    Key(kEnter, true);
    Key(kEnter, false);
    Frame();
    // The order matters: the text reaches the field before Enter is handled. The box started
    // empty, so without the typed name Enter would have accepted nothing.
    EXPECT_EQ(log, "t:edit,t:accept");
    EXPECT_EQ(cMessageBoxes::Edit()->GetText(), u"zoe");
}

TEST_F(cMessageBoxTest, TheEditBoxAcceptsOnlyTextThatIsMoreThanBlanks)
{
    cAnswers answers(log, "e");
    cMessageBoxes::ShowEdit(u"Name", u"Your name?", "", Handler(answers, &cAnswers::Accept),
                            Handler(answers, &cAnswers::Cancel), Handler(answers, &cAnswers::Edit));
    cEditMessageBox* box = cMessageBoxes::Edit();
    cGameObject* accept = box->FindByPath(cEditMessageBox::kOk);
    auto* field = static_cast<cGameEditBox*>(box->FindByPath(cEditMessageBox::kField));
    // An empty starting text leaves both the box's own flag and its button disabled.
    EXPECT_FALSE(box->IsAcceptEnabled());
    EXPECT_FALSE(accept->IsEnabled());

    field->SetPropertyByName("text", "   ");
    EXPECT_FALSE(accept->IsEnabled());
    // Blanks are an edit like any other and get reported, yet the button stays disabled and Enter
    // adds no answer.
    EXPECT_EQ(log, "e:edit");
    Press(kEnter);
    EXPECT_EQ(log, "e:edit");

    field->SetPropertyByName("text", "  Ann ");
    EXPECT_TRUE(accept->IsEnabled());
    // The blanks at both ends are cut off: "  Ann " is handed out as "Ann".
    EXPECT_EQ(box->GetText(), u"Ann");
    Press(kEnter);
    EXPECT_EQ(log, "e:edit,e:edit,e:accept");

    cMessageBoxes::ShowEdit(u"", u"", "Bob", Handler(answers, &cAnswers::Accept), Handler(answers, &cAnswers::Cancel),
                            Handler(answers, &cAnswers::Edit));
    Press(kEscape);
    // The starting text "Bob" brings the third edit in the log, and Escape then cancels even
    // though the text could have been accepted.
    EXPECT_EQ(log, "e:edit,e:edit,e:accept,e:edit,e:cancel");
}

} // namespace
