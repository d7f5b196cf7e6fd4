/*
 * Checks how scene descriptions become objects. XML text is compiled into records, the manager's
 * CreateObject turns a record and its subtree into objects through the factory, and Load or
 * LoadChildren fill objects that already exist. Results are read back as a text dump of the tree,
 * as child names, or as calls recorded by probes registered under "sprite". Those calls go through
 * a global pointer, as a probe made by the factory receives only a name and a parent; the fixture
 * sets the pointer for the length of each test.
 */
#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/SceneLoadObserver.h"
#include "framework/SceneManager.h"
#include "framework/SceneResource.h"

#include "framework/SceneFixture.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Points at the running test's m_calls between SetUp and TearDown. While it is null, Record drops
// its calls.
std::vector<std::string>* g_calls = nullptr;

void Record(const std::string& call)
{
    if (g_calls)
        g_calls->push_back(call);
}

// Tells which hooks loading reaches, in order.
class cProbeVisual : public cVisual
{
public:
    // The property's index is left out of the record, so tag="x" on the icon shows up as just
    // "property:x".
    bool SetProperty(int32_t, const std::string& text) override
    {
        Record("property:" + text);
        return false;
    }
    void SetModel(const std::string& name) override { Record("model:" + name); }
    void SetAnimSpeed(const std::string& name, float speed) override
    {
        char text[64];
        // With %g a whole speed prints without decimals, so speed="2" on "spin" is recorded as
        // "speed:spin=2". Text beyond 63 characters is cut off.
        std::snprintf(text, sizeof text, "speed:%s=%g", name.c_str(), speed);
        Record(text);
    }
};

class cProbeObject : public cGameObject
{
public:
    cProbeObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}
    void OnLoaded() override { Record("loaded:" + GetName()); }
    // Matches the name the probe is registered under, so dumped lines read "icon:sprite".
    const char* TypeName() const override { return "sprite"; }

private:
    cEmbeddedVisual<cProbeVisual> m_visual{*this};
};

// The state loading gives an object, one line per object, children indented.
void Dump(cGameObject& object, std::string& out, int depth = 0)
{
    const cTransformNode& node = object.Transform();
    const cVector3 at = node.GetWorldMatrix().GetTranslation();
    char line[256];
    // The empty string printed with width depth * 2 makes the indent. Position and colour are
    // world values, so they include what the parents contribute, while the two flags are the
    // object's own.
    std::snprintf(line, sizeof line, "%*s%s:%s v%d e%d (%g,%g,%g) %08X", depth * 2, "", object.GetName().c_str(),
                  object.TypeName(), object.IsVisible(), object.IsEnabled(), at.x, at.y, at.z,
                  PackArgb(node.GetWorldColor()));
    out += line;
    for (const char* property : {"hint", "tag"}) {
        const std::string value = object.GetPropertyByName(property);
        if (!value.empty())
            out += std::string(" ") + property + "=" + value;
    }
    // An object without a player adds nothing to its line. In the menu scene only the panel shows
    // a press length, printed by to_string with six decimals.
    if (cMotionPlayer* player = object.Motion().GetPlayer())
        out += " press=" + std::to_string(player->GetLength("press"));
    out += "\n";
    for (cGameObject* child : object.GetChildren())
        Dump(*child, out, depth + 1);
}

std::string Dump(cGameObject* object)
{
    std::string out;
    if (object)
        Dump(*object, out);
    return out;
}

const char* const kMenuXml = R"(<resource type="scene_resource" name="menu">
  <add_motion name="show" first="0" last="10" length="0.5"/>
  <object name="panel" local="1 0 0 0 1 0 0 0 1 10 20 30" color="0.5 1 1 1" hint="top" motion="Fade">
    <add_motion name="press" first="1" last="4" length="0.25" loop="true"/>
    <sprite name="icon" visible="0" model="Palm" tag="x">
      <animation name="spin" speed="2"/>
      <sprite name="kid" local="1 0 0 0 1 0 0 0 1 1 1 1"/>
    </sprite>
    <object name="off" enable="false" color="1 0 1 1"/>
  </object>
  <sprite/>
</resource>)";

class SceneLoadTest : public cSceneFixture
{
protected:
    void SetUp() override
    {
        // The base must run first, since registering the probe needs the manager it makes.
        cSceneFixture::SetUp();
        RegisterProbe();
        g_calls = &m_calls;
    }
    void TearDown() override
    {
        // Cleared before the manager goes, so nothing that happens while objects are destroyed is
        // recorded, and the pointer does not outlast m_calls.
        g_calls = nullptr;
        cSceneFixture::TearDown();
    }
    void RegisterProbe() { Manager()->Factory().Register("sprite", &CreateObjectOf<cProbeObject>); }
    // A scene manager whose shader check said so.
    void RestartManager(bool shadersAvailable)
    {
        // The old manager is destroyed before the next is made because it is a singleton. The new
        // one has a factory of its own, so the probe must be registered again.
        DestroyManager();
        m_manager = new cSceneManager(sSceneSetup{shadersAvailable});
        RegisterProbe();
    }

    std::vector<std::string> m_calls;
};

TEST_F(SceneLoadTest, CompiledWrittenAndReadBackLoadsTheSameTree)
{
    auto compiled = CompileSceneXml(kMenuXml);
    // The compiled scene is written to its stored form in memory and read back through a second
    // resource. Its records can be used only once Load has succeeded.
    cSceneResource read("menu", cResourceSource(cCountedRef<cStream>(new cMemoryStream(StreamOf(
                                                    StoredSceneForm(*compiled)))),
                                                "", "", false));
    ASSERT_TRUE(read.Load());

    const std::string fromXml = Dump(Manager()->CreateObject(compiled->Root(), Root()));
    // Forgets the calls of the first creation, so the list checked at the end belongs to the tree
    // made from the stored form alone.
    m_calls.clear();
    const std::string fromStoredForm = Dump(Manager()->CreateObject(read.Root(), Root()));
    EXPECT_EQ(fromStoredForm, fromXml);
    // The last three numbers of "local" are the translation: kid's 1 1 1 added to the panel's 10
    // 20 30 gives 11 21 31. The first number of "color" is alpha: the panel's 0.5 becomes 7F and
    // carries down, so "off" with 1 0 1 1 ends as 7F00FFFF. Hiding the icon leaves kid's own flag
    // at v1, and the sprite without a name comes out as "menu".
    EXPECT_EQ(fromXml, "menu:object v1 e1 (0,0,0) FFFFFFFF\n"
                       "  panel:object v1 e1 (10,20,30) 7FFFFFFF hint=top press=0.250000\n"
                       "    icon:sprite v0 e1 (10,20,30) 7FFFFFFF tag=x\n"
                       "      kid:sprite v1 e1 (11,21,31) 7FFFFFFF\n"
                       "    off:object v1 e0 (10,20,30) 7F00FFFF\n"
                       "  menu:sprite v1 e1 (0,0,0) FFFFFFFF\n");
    // Model, animation speeds, properties, the subtree, then OnLoaded.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"model:Palm", "speed:spin=2", "property:x", "loaded:kid",
                                                 "loaded:icon", "loaded:menu"}));
}

TEST_F(SceneLoadTest, ShaderRequirementsChooseRecordsWithTheirSubtrees)
{
    // A requirement that is neither must_be nor must_not_be, such as "sometimes", does not filter:
    // "always" is loaded with and without shaders.
    auto scene = CompileSceneXml(R"(<resource name="fx">
        <object name="always" shader_req="sometimes"/>
        <object name="with" shader_req="must_be"><object name="under_with"/></object>
        <object name="without" shader_req="must_not_be"><object name="under_without"/></object>
    </resource>)");
    for (bool shaders : {false, true}) {
        RestartManager(shaders);
        std::string names;
        cGameObject* loaded = Manager()->CreateObject(scene->Root(), nullptr);
        for (cGameObject* child : loaded->GetChildren())
            names += child->GetName() + (child->GetChildren().empty() ? "" : "/" + child->GetChildren()[0]->GetName()) + " ";
        EXPECT_EQ(names, shaders ? "always with/under_with " : "always without/under_without ") << shaders;
        // Made with no parent, so the test has to delete it itself, and does so before the next
        // round replaces the manager.
        delete loaded;
    }
}

TEST_F(SceneLoadTest, RecordsOfUnknownTypesAreLoggedAndSkipped)
{
    // "lost" is of a known type but sits under the unknown widget, so it goes with it. "after",
    // the widget's sibling, is still made.
    auto scene = CompileSceneXml(R"(<resource name="ui">
        <object name="box"><widget name="w"><object name="lost"/></widget><object name="after"/></object>
    </resource>)");
    cLogCapture log;
    cGameObject* loaded = Manager()->CreateObject(scene->Root(), Root());
    cGameObject* box = loaded->FindChild("box");
    ASSERT_TRUE(box);
    ASSERT_EQ(box->GetChildren().size(), 1u);
    EXPECT_EQ(box->GetChildren()[0]->GetName(), "after");
    EXPECT_EQ(log.Count("Parent: box"), 1);
    EXPECT_EQ(log.Count("Create object failed: w, widget"), 1);

    // CreateObject itself: an unknown type makes nothing, no record makes "empty".
    EXPECT_EQ(Manager()->CreateObject(scene->FindRecord("ui/box/w"), Root()), nullptr);
    EXPECT_EQ(log.Count("Create object failed"), 1);
    cGameObject* empty = Manager()->CreateObject(cSceneRecord(), Root());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetName(), "empty");
    EXPECT_EQ(empty->GetParent(), Root());

    // Types are those of the factory at the time of making: one registered after the
    // description was compiled is made, and a new manager's factory knows only its own.
    const auto childNames = [&] {
        std::string names;
        // No parent is given, so the tree is deleted here once its names are taken and does not
        // build up under the root.
        if (cGameObject* made = Manager()->CreateObject(scene->FindRecord("ui/box"), nullptr)) {
            for (cGameObject* child : made->GetChildren())
                names += child->GetName() + " ";
            delete made;
        }
        return names;
    };
    Manager()->Factory().Register("widget", &CreateObjectOf<cProbeObject>);
    EXPECT_EQ(childNames(), "w after ");
    // The new factory gets only "sprite" registered on top of its own types, so "widget" is
    // unknown again. The compiled scene belongs to the test and is used on across the restart.
    RestartManager(true);
    EXPECT_EQ(childNames(), "after ");
}

// The record an object is loaded from sets neither its name nor its flags; an empty
// description sets the identity and opaque white and creates nothing.
TEST_F(SceneLoadTest, LoadFillsAnExistingObjectOnly)
{
    auto scene = CompileSceneXml(R"(<resource name="nothing"/>)");
    cGameObject* holder = Add("holder");
    holder->SetVisible(false);
    holder->SetEnabled(false);
    // Starts from a shift of 5 and transparent black, so the 0 and FFFFFFFF checked below can only
    // come from the load.
    cMatrix4 moved = cMatrix4::Identity;
    moved.m[3][0] = 5.0f;
    holder->Transform().SetLocalMatrix(moved);
    holder->Transform().SetLocalColor(cColor(0, 0, 0, 0));
    holder->Load(scene->Root());
    EXPECT_EQ(holder->GetName(), "holder");
    EXPECT_FALSE(holder->IsVisible());
    EXPECT_FALSE(holder->IsEnabled());
    EXPECT_EQ(holder->Transform().GetWorldMatrix().GetTranslation().x, 0.0f);
    EXPECT_EQ(PackArgb(holder->Transform().GetWorldColor()), 0xFFFFFFFFu);
    EXPECT_TRUE(holder->GetChildren().empty());
    holder->Load(cSceneRecord()); // no record: nothing
    EXPECT_TRUE(holder->GetChildren().empty());
}

// The observer hears of the fills callers ask for, with their records, and of none of the
// children a fill makes; with no observer set loading goes on as before.
TEST_F(SceneLoadTest, ObserverHearsOfRequestedFillsOnly)
{
    auto scene = CompileSceneXml(R"(<resource name="ui">
        <object name="box"><object name="inner"/></object><object name="row"><object name="cell"/></object>
    </resource>)");
    struct cRecorder : iSceneLoadObserver
    {
        void OnSceneLoad(cGameObject& object, const cSceneRecord& record) override
        {
            // Writes the object's name, then the record's, so filling "holder" from the "row"
            // record reads "holder<row".
            heard.push_back(object.GetName() + "<" + std::string(record.Name()));
        }
        std::vector<std::string> heard;
    } recorder;
    SetSceneLoadObserver(&recorder);
    cGameObject* made = Manager()->CreateObject(scene->Root(), Root());
    Add("holder")->LoadChildren(scene->FindRecord("ui/row"));
    Add("other")->Load(scene->FindRecord("ui/box"));
    // The recorder is a local, so it must be unset before the test ends. The load after this also
    // shows that nothing more is heard.
    SetSceneLoadObserver(nullptr);
    Add("unheard")->Load(scene->Root());
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"ui<ui", "holder<row", "other<box"}));
    // The box was filled with "inner" although only "ui<ui" was heard for that creation, so nested
    // fills do happen, just unreported.
    EXPECT_EQ(made->FindChild("box")->GetChildren().size(), 1u);
}

} // namespace
