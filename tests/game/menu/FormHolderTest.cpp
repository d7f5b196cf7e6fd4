/*
 * Exercises the holder that builds a menu window on demand, and the search for the object that
 * texts are put under. Logged windows count their building, showing and deletion in the fixture's
 * log, so the tests can tell a reused window from a rebuilt one and see when it dies. Scene
 * updates are stepped by hand, because attaching and the disposal of an attached window wait for
 * them.
 */
#include "framework/SceneFixture.h"

#include "framework/GameForm.h"
#include "menu/FormHolder.h"
#include "menu/MenuTexts.h"

#include <memory>

namespace {

struct sWindowLog
{
    int built = 0;
    int shown = 0;
    int deleted = 0;
};

// Keeps a reference to the log and writes to it even while being destroyed, so the log must
// outlive the window.
class cLoggedForm : public cGameForm
{
public:
    cLoggedForm(const std::string& name, sWindowLog& log) : cGameForm(name, nullptr), m_log(log) { ++m_log.built; }
    ~cLoggedForm() override { ++m_log.deleted; }
    void Show() override
    {
        ++m_log.shown;
        cGameForm::Show();
    }

private:
    sWindowLog& m_log;
};

class cPlainForm : public cGameForm
{
public:
    using cGameForm::cGameForm;
};

class cFormHolderTest : public cSceneFixture
{
protected:
    cFormHolder::Factory Factory()
    {
        // The lambda captures the fixture, and the holder takes charge of the window it returns.
        return [this](const std::string& name) -> cGameForm* { return new cLoggedForm(name, log); };
    }

    sWindowLog log;
};

TEST_F(cFormHolderTest, BuildsOneWindowAttachesItThroughTheQueueAndDisposesOfItByParent)
{
    struct sCase
    {
        bool withParent;
        bool show;
    };
    for (const sCase& c : {sCase{true, true}, sCase{true, false}, sCase{false, true}, sCase{false, false}}) {
        SCOPED_TRACE(testing::Message() << "parent " << c.withParent << ", show " << c.show);
        // The log is shared by the four cases, so each starts from zero.
        log = {};
        cGameObject* menu = c.withParent ? Add("menu") : nullptr;
        auto holder = std::make_unique<cFormHolder>();
        holder->name = "options";
        holder->parent = menu;

        holder->Open(Factory(), c.show);
        cGameForm* form = holder->GetForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->GetName(), "options");
        EXPECT_EQ(log.shown, c.show ? 1 : 0);
        // Attached by the next scene update, never at once.
        EXPECT_EQ(form->GetParent(), nullptr);
        Manager()->Update(0.0f);
        EXPECT_EQ(form->GetParent(), menu);

        // A held window is neither rebuilt nor shown again.
        holder->Open(Factory(), true);
        // This Open asks to show, yet a window first opened hidden keeps a shown count of 0.
        EXPECT_EQ(holder->GetForm(), form);
        EXPECT_EQ(log.built, 1);
        EXPECT_EQ(log.shown, c.show ? 1 : 0);

        // Unattached it goes at once; attached, with the parent's next update and
        // without calling the holder back.
        holder.reset();
        EXPECT_EQ(log.deleted, c.withParent ? 0 : 1);
        Manager()->Update(0.0f);
        EXPECT_EQ(log.deleted, 1);
        delete menu;
    }
}

TEST_F(cFormHolderTest, AWindowTheSceneDeletedIsBuiltAnewAndBuildingIsNotReentered)
{
    cFormHolder holder;
    holder.name = "rate_menu";
    // A window whose construction opens the holder again: still one window.
    holder.Open(
        [&](const std::string& name) -> cGameForm* {
            // Were this inner call to build as well, the count below would be 2.
            holder.Open(Factory(), true);
            return new cLoggedForm(name, log);
        },
        false);
    EXPECT_EQ(log.built, 1);
    ASSERT_NE(holder.GetForm(), nullptr);

    // The window is deleted behind the holder's back; the holder must then report null, not a
    // dangling pointer.
    delete holder.GetForm();
    EXPECT_EQ(holder.GetForm(), nullptr);
    holder.Open(Factory(), false);
    // The log is not reset here, so 2 means one window more.
    EXPECT_EQ(log.built, 2);
    EXPECT_NE(holder.GetForm(), nullptr);
}

TEST_F(cFormHolderTest, OpenByTypeBuildsTheWindowWithTheHoldersName)
{
    cFormHolder holder;
    holder.name = "profile_menu";
    holder.Open<cPlainForm>(true);
    ASSERT_NE(holder.Get<cPlainForm>(), nullptr);
    EXPECT_EQ(holder.Get<cPlainForm>()->GetName(), "profile_menu");
    EXPECT_EQ(holder.Get<cPlainForm>()->GetState(), cGameForm::STATE_APPEARING);
}

TEST_F(cFormHolderTest, TheTextParentIsFoundFromTheMenuOrItsOnlyChild)
{
    struct sCase
    {
        // A parent must be listed before its children, since each path is looked up as it is
        // added.
        std::vector<std::string> tree; // paths under the menu
        std::string expected;          // "" is the menu itself
    };
    const sCase cases[] = {
        {{}, ""},
        {{"window"}, "window"},
        {{"a", "b"}, ""},
        {{"a", "text_parent"}, "text_parent"},
        {{"window", "window/text_parent", "window/text_parent/text_parent", "window/text_parent/x"},
         "window/text_parent/text_parent"},
        // Only direct children count.
        {{"a", "b", "a/text_parent"}, ""},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.expected);
        cGameObject* menu = Add("menu");
        for (const std::string& path : c.tree) {
            // "window/text_parent/x" splits into the parent "window/text_parent" and the name "x";
            // without a slash the parent is the menu.
            const size_t slash = path.rfind('/');
            cGameObject* parent = slash == std::string::npos ? menu : menu->FindByPath(path.substr(0, slash));
            Add(slash == std::string::npos ? path : path.substr(slash + 1), parent);
        }
        cGameObject* expected = c.expected.empty() ? menu : menu->FindByPath(c.expected);
        EXPECT_EQ(FindTextParent(menu), expected);
        delete menu;
    }
}

} // namespace
