// Story dialogs opened by scripts: the stepping of lines and commands, clicks, the time
// that stands still under another window, the flag other screens read and the callback.
#include "DialogFixture.h"

#include "framework/ModalForm.h"
#include "support/LogCapture.h"

#include <algorithm>

namespace {

// Plays story dialogs frame by frame and checks which entry they have reached, who speaks, the
// window's state and what the script was told. A test writes its entries as XML for Start, opens
// the dialog with a script's show_dialog and takes the window from Last; Animate can then give it
// motions of known length. Start has to come before NewScript, because it registers the command
// the script reports through. StepIndex counts the entries already taken, so 1 means the first is
// being shown. Checks empties the log it returns, so a later call sees only newer callbacks.
const char* const kSound = "dlg_sound";
const char* const kMusic = "dlg_music";

// Nothing is escaped here, so a quote, an ampersand or a less-than sign in either value would
// break the XML.
std::string Entry(const std::string& name, const std::string& text)
{
    return "<e name=\"" + name + "\" text=\"" + text + "\"/>";
}

std::string Dialog(const std::string& name, const std::vector<std::string>& entries)
{
    std::string xml = "<dialog name=\"" + name + "\">";
    for (const std::string& entry : entries)
        xml += entry;
    return xml + "</dialog>";
}

class DialogFormTest : public cDialogFixture
{
protected:
    // Speakers whose "show" and "hide" take half a second; the window's own "wave" one second.
    void Animate(cDialogForm* form)
    {
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_NE(form, nullptr);
        for (const char* speaker : {"host", "guest"}) {
            m_visuals.push_back(std::make_unique<cScriptedVisual>(std::map<std::string, float>{{"show", 0.5f}, {"hide", 0.5f}}));
            form->FindChild(speaker)->SetVisual(m_visuals.back().get());
        }
        // This one goes on the window itself, because "@animation@wave" plays there and not on a
        // speaker.
        m_visuals.push_back(std::make_unique<cScriptedVisual>(std::map<std::string, float>{{"wave", 1.0f}}));
        form->SetVisual(m_visuals.back().get());
    }
    cScriptedVisual& Visual(cDialogForm* form, const char* speaker)
    {
        // The cast holds only after Animate has put a scripted visual on that speaker.
        return *static_cast<cScriptedVisual*>(form->FindChild(speaker)->GetVisual());
    }
    std::string Text(cDialogForm* form, const char* speaker)
    {
        return form->FindByPath(std::string(speaker) + "/text")->GetPropertyByName("text");
    }
    void TearDown() override
    {
        // The visuals go after the windows that show them.
        cDialogFixture::TearDown();
        m_visuals.clear();
        m_sounds.reset();
    }

    // The windows get plain pointers to these, so they must live until the windows are gone.
    // Holding them by unique_ptr keeps their addresses when the vector grows.
    std::vector<std::unique_ptr<cScriptedVisual>> m_visuals;
    std::unique_ptr<cWidgetSounds> m_sounds;
};

TEST_F(DialogFormTest, CommandsInARowStepInOneUpdateAndSpeakersTakeTurns)
{
    m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{kSound, kMusic});
    // The padded " command " still counts as a command, since names are trimmed when the table is
    // read.
    Start(Dialog("talk", {Entry("command", "@animation@nod"), Entry(" command ", std::string("@sound@") + kSound),
                          Entry("command", std::string("@music@") + kMusic), Entry("host", "Hello"),
                          Entry("host", "Welcome"), Entry("guest", "Thanks")}),
          {"talk"});
    cScriptInterface* script = NewScript("a");
    Run(script, "show_dialog('talk', 'done')");
    cDialogForm* form = Last();
    Animate(form);
    EXPECT_TRUE(m_dialogs->IsDialogOnScreen());
    EXPECT_FALSE(m_dialogs->IsLevelCovered()) << "the level's clock runs while a dialog speaks";

    Step(0.1f);
    // Commands that need no waiting do not end the update: animation, sound, music and the first
    // spoken line make 4 of the 6 entries.
    EXPECT_EQ(form->StepIndex(), 4u);
    EXPECT_EQ(m_sounds->Player()->MusicCount(), 1u);
    EXPECT_EQ(form->Speaker(), form->FindChild("host"));
    EXPECT_EQ(Text(form, "host"), "Hello");

    // The same speaker's next line replaces the text without playing "show" again.
    Step(10.5f);
    // The long step outlasts the pause of "Hello" but moves on by one line only, not through
    // "Welcome" to the guest.
    EXPECT_EQ(Text(form, "host"), "Welcome");
    // Kept by reference, so the checks after the next step see the motions added by then.
    const std::vector<std::string>& host = Visual(form, "host").played;
    EXPECT_EQ(std::count(host.begin(), host.end(), "show"), 1);
    EXPECT_TRUE(Checks().empty());

    // The last line's turn hides the first speaker, shows the second, and ends the
    // dialog in the same frame: off screen and called back once.
    Step(10.5f);
    EXPECT_EQ(Text(form, "guest"), "Thanks");
    const std::vector<std::string>& guest = Visual(form, "guest").played;
    // "hide" comes from the change of speaker, "disappear" from the whole window closing after it.
    EXPECT_EQ(std::vector<std::string>(host.end() - 2, host.end()), (std::vector<std::string>{"hide", "disappear"}));
    EXPECT_EQ(std::vector<std::string>(guest.end() - 2, guest.end()), (std::vector<std::string>{"show", "disappear"}));
    EXPECT_EQ(form->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
    Step(0.1f);
    EXPECT_EQ(form->GetState(), cGameForm::STATE_CLOSED);
    // A window shown again calls back again when hidden, but the second Hide adds nothing. The
    // first "a done" has already been taken out of the log, so the one found here is new.
    form->Show();
    form->Hide();
    form->Hide();
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
}

TEST_F(DialogFormTest, AClickStepsOnlyOnceTheSpeakerHasAppearedOrAClickIsAwaited)
{
    // The scene has no object "nobody": that line has no speaker, yet it still takes its turn and
    // its pause.
    Start(Dialog("talk", {Entry("host", "One"), Entry("nobody", "Two"), Entry("guest", "Three"),
                          Entry("command", "@wait_click"), Entry("host", "Four")}),
          {"talk"});
    Run(NewScript("a"), "show_dialog('talk', 'done')");
    cDialogForm* form = Last();
    Animate(form);
    Step(0.1f);
    ASSERT_EQ(form->StepIndex(), 1u);

    // The speaker's "show" still plays: the click is ignored.
    Step(0.1f, true);
    EXPECT_EQ(form->StepIndex(), 1u);
    // The host's "show" lasts 0.5 s; with the 0.1 s before, this step takes it past its end, so
    // the next click counts.
    Step(0.5f);
    Step(0.1f, true);
    EXPECT_EQ(form->StepIndex(), 2u);
    EXPECT_EQ(form->Speaker(), nullptr);

    // Without a speaker the pause cannot be shortened.
    Step(0.1f);
    Step(0.1f, true);
    EXPECT_EQ(form->StepIndex(), 2u);
    Step(10.5f);
    EXPECT_EQ(form->StepIndex(), 3u);

    // A click ends the line and the wait for a click holds until the next one.
    Step(1.0f);
    Step(0.1f, true);
    // The second before the click let the guest's "show" finish. The fourth entry taken is the
    // wait for a click itself.
    EXPECT_EQ(form->StepIndex(), 4u);
    // Twice as long as any pause above, to show that time alone never ends this wait.
    Step(20.0f);
    EXPECT_EQ(form->StepIndex(), 4u);
    Step(0.1f, true);
    // "Four" is the last entry, so the click that brings it up also closes the window in that
    // frame.
    EXPECT_EQ(form->StepIndex(), 5u);
    EXPECT_EQ(form->GetState(), cGameForm::STATE_DISAPPEARING);
}

TEST_F(DialogFormTest, AWaitHoldsWhileTheNamedAnimationPlays)
{
    Start(Dialog("talk", {Entry("command", "@animation@wave"), Entry("command", "@wait"), Entry("host", "Done")}),
          {"talk"});
    Run(NewScript("a"), "show_dialog('talk', 'done')");
    cDialogForm* form = Last();
    Animate(form);
    Step(0.1f);
    // Both commands were taken in one update; 2 means the wait is reached and holding, not that it
    // is over.
    EXPECT_EQ(form->StepIndex(), 2u);
    Step(0.5f);
    EXPECT_EQ(form->StepIndex(), 2u);
    // The two half seconds complete the 1.0 s of "wave", and the same update goes on to the last
    // line.
    Step(0.5f);
    EXPECT_EQ(form->StepIndex(), 3u);
}

TEST_F(DialogFormTest, ASoundLineStartsItsSoundAndAWaitLastsItsLengthInGameTime)
{
    // The sounds last 0.1 s.
    m_sounds = std::make_unique<cWidgetSounds>(std::vector<std::string>{kSound});
    Start(Dialog("talk", {Entry("command", std::string("@sound@") + kSound), Entry("command", "@wait"), Entry("host", "Done")}),
          {"talk"});
    Run(NewScript("a"), "show_dialog('talk', 'done')");
    cDialogForm* form = Last();
    Animate(form);
    Step(0.01f);
    EXPECT_TRUE(m_sounds->IsPlaying(kSound));
    EXPECT_EQ(form->StepIndex(), 2u);
    // Its playback ends at once: the wait still counts the sound's length.
    m_sounds->Player()->ClearSounds();
    Step(0.06f);
    EXPECT_EQ(form->StepIndex(), 2u);
    // 0.06 + 0.03 = 0.09 s is still short of the sound's 0.1 s; the next 0.02 s makes 0.11 and
    // ends the wait.
    Step(0.03f);
    EXPECT_EQ(form->StepIndex(), 2u);
    Step(0.02f);
    EXPECT_EQ(form->StepIndex(), 3u);
}

TEST_F(DialogFormTest, TimeStandsStillUnderAnotherModalWindow)
{
    Start(Dialog("talk", {Entry("host", "Hello"), Entry("guest", "Bye")}), {"talk"});
    Run(NewScript("a"), "show_dialog('talk', 'done')");
    cDialogForm* form = Last();
    Animate(form);
    Step(0.1f);
    ASSERT_EQ(form->StepIndex(), 1u);

    auto* above = new cModalForm("above", Root());
    above->Show();
    for (int frame = 0; frame < 3; ++frame)
        Step(10.5f, true);
    // Neither the 31.5 s nor the three clicks reached the dialog beneath.
    EXPECT_EQ(form->StepIndex(), 1u);
    above->Hide();
    // A frame without time follows the hide, so the dialog's pause gains nothing from it; the full
    // pause passes in the next step.
    Step(0.0f);
    Step(10.5f);
    EXPECT_EQ(form->StepIndex(), 2u);
}

TEST_F(DialogFormTest, AnUnknownWordIsSkippedAndLoggedAndCommandsAloneCloseAtOnce)
{
    // "no word" does not begin with '@', so its word is empty and is logged as such. The "@wait"
    // finds nothing playing and holds nothing up.
    Start(Dialog("talk", {Entry("command", "@dance@now"), Entry("command", "no word"), Entry("command", "@wait")}),
          {"talk"});
    cLogCapture log;
    Run(NewScript("a"), "show_dialog('talk', 'done')");
    cDialogForm* form = Last();
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(log.Count("unknown command word \"dance\""), 1);
    EXPECT_EQ(log.Count("unknown command word \"\""), 1);
    EXPECT_EQ(form->GetState(), cGameForm::STATE_DISAPPEARING);
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
}

TEST_F(DialogFormTest, TheFlagHoldsWhileAnyWindowShowsAndCloseAllCallsNoOne)
{
    Start(Dialog("short", {Entry("host", "Hi")}) + Dialog("long", {Entry("host", "Hi"), Entry("host", "Again")}),
          {"short", "long"});
    cScriptInterface* script = NewScript("a");
    // The second dialog opens above the first, and time stands still for the one beneath. So
    // "long" runs through both its lines while "short", whose single line would end it in one
    // step, stays open: one callback, and the flag still set.
    Run(script, "show_dialog('short', 'done') show_dialog('long', 'done')");
    ASSERT_EQ(m_dialogs->OpenWindows().size(), 2u);
    Step(0.1f);
    Step(10.5f);
    EXPECT_EQ(Checks(), std::vector<std::string>{"a done"});
    EXPECT_TRUE(m_dialogs->IsDialogOnScreen());

    m_dialogs->CloseAll();
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_TRUE(m_dialogs->OpenWindows().empty());
    // More frames are run to catch a callback that comes late, after the windows are gone.
    for (int frame = 0; frame < 3; ++frame)
        Step(10.5f);
    EXPECT_TRUE(Checks().empty());
    EXPECT_TRUE(Manager()->GetDefaultCamera()->GetChildren().empty());
}

TEST_F(DialogFormTest, RefusedDialogsOpenNothing)
{
    // The dialog is in the table, but the empty list registers no scene for it.
    Start(Dialog("sceneless", {Entry("host", "Hi")}), {});
    cLogCapture log;
    // All three calls share one chunk, so the log for "sceneless" also shows that the refusal
    // before it did not stop the script.
    Run(NewScript("a"), "show_dialog('missing', 'done') show_dialog('sceneless', 'done') show_dialog()");
    EXPECT_TRUE(m_dialogs->OpenWindows().empty());
    EXPECT_FALSE(m_dialogs->IsDialogOnScreen());
    EXPECT_EQ(log.Count("no story dialog \"missing\""), 1);
    EXPECT_EQ(log.Count("\"sceneless\" has no scene"), 1);
    Step(10.5f);
    EXPECT_TRUE(Checks().empty());
}

TEST_F(DialogFormTest, AScriptGoneMeanwhileIsNeverCalledNotEvenByItsSuccessor)
{
    Start(Dialog("talk", {Entry("host", "Hi")}), {"talk"});
    cScriptInterface* first = NewScript("first");
    Run(first, "show_dialog('talk', 'done')");
    // EndScript also takes the state off the fixture's list, or TearDown would destroy it a second
    // time.
    EndScript(first);
    // Freed memory is reused at once: the new state very likely takes the old address.
    cScriptInterface* second = NewScript("second");
    // A last line ends the dialog in the frame it is stepped.
    Step(0.1f);
    EXPECT_EQ(Last()->GetState(), cGameForm::STATE_DISAPPEARING);
    // Both states define "done" with their own name in the report, so an empty log rules out a
    // call to either.
    EXPECT_TRUE(Checks().empty());
    (void)second;
}

} // namespace
