/*
 * Checks how a subscene object fills itself when its "scene" property is set. The fixture compiles
 * one small scene and keeps it registered while a test runs; a reference names the whole resource
 * or, after a slash, one record inside it, and the children of what it names are built under the
 * subscene. The tests read the outcome back as a string of child names and from the captured log.
 */
#include "SceneFixture.h"

#include "framework/GameSubscene.h"
#include "support/LogCapture.h"
#include "support/SceneFixtures.h"

namespace {

const char* const kPartsXml = R"(<resource type="scene_resource" name="parts">
  <object name="a"/>
  <object name="group">
    <object name="x"/>
    <object name="y" visible="0"/>
  </object>
  <no_such_type name="odd"/>
</resource>)";

class cGameSubsceneTest : public cSceneFixture
{
protected:
    void SetUp() override
    {
        cSceneFixture::SetUp();
        m_parts = CompileSceneXml(kPartsXml);
        cSceneResource::TypeRegistry().Register(m_parts.get());
    }
    void TearDown() override
    {
        // The scene goes before its resource is unregistered, the reverse of the order in SetUp.
        cSceneFixture::TearDown();
        cSceneResource::TypeRegistry().Unregister(m_parts.get());
    }
    // Puts a space after each name and marks invisible children, so group gives "x y(hidden) " and
    // an object without children an empty string.
    static std::string Children(cGameObject* object)
    {
        std::string names;
        for (cGameObject* child : object->GetChildren())
            names += child->GetName() + (child->IsVisible() ? "" : "(hidden)") + " ";
        return names;
    }

    std::unique_ptr<cSceneResource> m_parts;
};

TEST_F(cGameSubsceneTest, SceneReferenceLoadsTheChildrenOfTheNamedRecord)
{
    const struct
    {
        const char* reference;
        const char* children;
        // Expected log lines: an unresolved reference logs one missing subscene, while a record of
        // unknown type logs one failure and its siblings still load.
        int missing, failed;
    } cases[] = {
        {"parts", "a group ", 0, 1},
        {"parts/group", "x y(hidden) ", 0, 0},
        {"parts/nothing", "", 1, 0},
        {"nothing", "", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reference);
        cLogCapture log;
        cGameObject* sub = Manager()->Factory().Create(Manager()->Factory().FindType("subscene"), "sub", Root());
        ASSERT_NE(sub, nullptr);
        EXPECT_STREQ(sub->TypeName(), "subscene");
        sub->SetPropertyByName("scene", c.reference);
        EXPECT_EQ(Children(sub), c.children);
        EXPECT_EQ(log.Count(std::string("missing subscene: ") + c.reference + " in object: sub"), c.missing);
        EXPECT_EQ(log.Count("Create object failed: odd, no_such_type"), c.failed);
        delete sub;
    }
}

TEST_F(cGameSubsceneTest, SettingTheSceneAgainAddsTheChildrenAgain)
{
    auto* sub = new cGameSubscene("sub", Root());
    Add("own", sub);
    sub->SetPropertyByName("scene", "parts/group");
    sub->SetPropertyByName("scene", "parts/group");
    EXPECT_EQ(Children(sub), "own x y(hidden) x y(hidden) ");
    EXPECT_EQ(sub->FindChild("x")->Transform().GetWorldMatrix().GetTranslation(), (cVector3{0, 0, 0}));
}

} // namespace
