/*
 * Checks how camera objects set up a view and a projection, and which camera a drawn object ends
 * up with. The fixture builds a small scene under Root(), and the tests write properties as text,
 * run updates and compare matrices with ones computed here. For the collection tests, Collect
 * walks a subtree and maps object names to cameras, so sibling order and nesting can be read from
 * the result. Settings reach the projection through an update, while collection is run directly,
 * after the transforms it depends on.
 */
#include "WidgetFixture.h"

#include "framework/GameCamera.h"
#include "framework/GameClipRect.h"
#include "framework/GameGeometry.h"
#include "graphics/DirectXGraphics.h"

namespace {

class cGameCameraTest : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        // Gives the default projection its aspect: 1024 / 768 = 4/3, the value the first test
        // expects of cameras whose "aspect" is unset or ignored.
        cDirectXGraphics::Instance()->SetDesignRect(0, 0, 1024, 768);
    }
    void TearDown() override
    {
        // The scene goes first, while the base fixture is still set up and m_visual, which the
        // drawn objects point to, still exists.
        DestroyManager();
        cWidgetFixture::TearDown();
    }
    // An object with something to draw.
    cGameObject* Drawn(const std::string& name, cGameObject* parent)
    {
        cGameObject* object = Add(name, parent);
        object->SetVisual(&m_visual);
        return object;
    }
    // The camera each drawn object is collected with, by name.
    std::map<std::string, const cCamera*> Collect(cGameObject* top)
    {
        cRenderList list;
        // Collection starts without a camera, so an object reached before one would be recorded
        // with nullptr.
        const cCamera* camera = nullptr;
        top->CollectRenderItems(list, camera);
        // Keyed by name: two items of the same name would leave the later one's camera, so drawn
        // objects in one tree need distinct names. An object that was not collected has no entry,
        // which count() can tell from an entry holding nullptr.
        std::map<std::string, const cCamera*> cameras;
        for (const RenderItem& item : list)
            cameras[item.object->GetName()] = item.camera;
        return cameras;
    }
    static cMatrix4 Perspective(float fov, float aspect, float zNear, float zFar)
    {
        cMatrix4 m;
        // SetPerspective takes height over width, so the usual width over height is inverted here:
        // 4/3 goes in as 0.75.
        m.SetPerspective(fov, 1.0f / aspect, zNear, zFar);
        return m;
    }
    // Compares with an absolute tolerance, since the two matrices may be computed along different
    // paths; a failure names the row and column.
    static void ExpectMatrix(const cMatrix4& actual, const cMatrix4& expected)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5f) << r << "," << c;
    }
    // The offset lands in row 3 (m[3][0] to m[3][2]), which is where the view tests read it back.
    static cMatrix4 Translation(float x, float y, float z)
    {
        cMatrix4 m = cMatrix4::Identity;
        m.SetTranslation({x, y, z});
        return m;
    }

    // Shared by the objects made with Drawn; as a fixture member it outlives the scene destroyed
    // in TearDown.
    cScriptedVisual m_visual;
};

// Reports a model part to draw (or not) through a mesh instance of its own.
class cGeometryVisual : public cVisual
{
public:
    // The answer is fixed at construction, so a test needs a new visual for each value.
    explicit cGeometryVisual(bool needsRestore) : m_needsRestore(needsRestore) {}
    bool NeedsRestore() const override { return m_needsRestore; }

private:
    bool m_needsRestore;
};

TEST_F(cGameCameraTest, ProjectionComesFromTheSettingsOnlyAfterOneWasWritten)
{
    auto* camera = new cGameCamera("plain", Root());
    auto* ex = new cGameCameraEx("ex", Root());
    // Never written: the defaults, with the design rectangle's aspect.
    ExpectMatrix(camera->Camera().GetProjection(), Perspective(1.5707964f, 4.0f / 3.0f, 1, 1000));

    for (cGameCamera* c : {camera, static_cast<cGameCamera*>(ex)}) {
        c->SetPropertyByName("fov", "1.0");
        c->SetPropertyByName("znear", "2");
        c->SetPropertyByName("zfar", "500");
        c->SetPropertyByName("aspect", "2");
    }
    // The properties are compared after an update, which brings the written settings into the
    // projection.
    Update(0.01f);
    // The plain camera ignores "aspect"; camera_ex uses it.
    ExpectMatrix(camera->Camera().GetProjection(), Perspective(1.0f, 4.0f / 3.0f, 2, 500));
    ExpectMatrix(ex->Camera().GetProjection(), Perspective(1.0f, 2.0f, 2, 500));

    // camera_ex bends its projection by the extra matrix.
    ex->extraProjection = Translation(0.5f, 0, 0);
    // extraProjection is a plain field, so a setting is written again, with its old value, before
    // the update that has to rebuild the projection.
    ex->SetPropertyByName("zfar", "500");
    Update(0.01f);
    cMatrix4 expected;
    // The perspective is the receiver and the extra matrix the argument. Matrix products do not
    // commute, so swapping them would expect a different projection.
    Perspective(1.0f, 2.0f, 2, 500).MultiplyTo(expected, ex->extraProjection);
    ExpectMatrix(ex->Camera().GetProjection(), expected);

    // Ortho takes every setting of the scene's default camera.
    Manager()->GetDefaultCamera()->Camera().SetOrthoOffCenter(0, 0, 1024, 768, 1, 5000);
    // The earlier fov, znear 2 and zfar 500 are still set. The match with the default camera's 1
    // to 5000 range shows that "ortho" overrides the depth range as well as the shape.
    camera->SetPropertyByName("ortho", "true");
    Update(0.01f);
    ExpectMatrix(camera->Camera().GetProjection(), Manager()->GetDefaultCamera()->Camera().GetProjection());
}

TEST_F(cGameCameraTest, SettingsAreWriteOnlyExceptTheOffset)
{
    auto* camera = new cGameCamera("c", Root());
    for (const char* name : {"fov", "znear", "zfar", "aspect", "ortho", "zenable"}) {
        camera->SetPropertyByName(name, "1");
        EXPECT_EQ(camera->GetPropertyByName(name), "") << name;
    }
    // Twelve numbers fill four rows of three: the scaled axes (1, 2, 3 on the diagonal), then the
    // position 10, 20, 30.5. The fourth column is not in the text, so m[3][3] has to be filled in
    // as 1. Reading back prints six decimals.
    camera->SetPropertyByName("offset", "1 0 0 0 2 0 0 0 3 10 20 30.5");
    EXPECT_EQ(camera->GetPropertyByName("offset"),
              "1.000000 0.000000 0.000000 0.000000 2.000000 0.000000 0.000000 0.000000 3.000000 10.000000 "
              "20.000000 30.500000");
    EXPECT_EQ(camera->GetOffset().m[3][3], 1.0f);
}

TEST_F(cGameCameraTest, PlainCameraUsesItsLocalMatrixAndCameraExItsWorldMatrix)
{
    cGameObject* rig = Add("rig");
    auto* camera = new cGameCamera("plain", rig);
    auto* ex = new cGameCameraEx("ex", rig);
    camera->Transform().SetLocalMatrix(Translation(0, 0, -10));
    ex->Transform().SetLocalMatrix(Translation(0, 0, -10));
    camera->OnLoaded();
    ex->OnLoaded();
    // The rig moves after both cameras were loaded, so a world matrix kept from loading would not
    // pass. The world position becomes (100, 0, -10), whose inverse holds (-100, 0, 10); the local
    // one (0, 0, -10) gives (0, 0, 10).
    rig->Transform().SetLocalMatrix(Translation(100, 0, 0));
    Update(0.01f);
    Update(0.01f);
    // The view is the inverse of the camera's transform.
    EXPECT_FLOAT_EQ(camera->Camera().GetView().m[3][0], 0.0f);
    EXPECT_FLOAT_EQ(camera->Camera().GetView().m[3][2], 10.0f);
    EXPECT_FLOAT_EQ(ex->Camera().GetView().m[3][0], -100.0f);
    EXPECT_FLOAT_EQ(ex->Camera().GetView().m[3][2], 10.0f);
}

TEST_F(cGameCameraTest, CameraGovernsItsLaterSiblingsUntilTheNextCamera)
{
    cGameObject* screen = Add("screen");
    Drawn("first", screen);
    auto* camera = new cGameCamera("camera1", screen);
    Drawn("between", screen);
    auto* second = new cGameCamera("camera2", screen);
    Drawn("after", screen);
    // Loading is run for camera1 alone. The order changes from first, camera1, between, camera2,
    // after to camera1, first, between, camera2, after, so "first" gains a camera and camera2
    // keeps its place.
    camera->OnLoaded();
    EXPECT_EQ(screen->GetChildren().front(), camera) << "a loaded camera moves to the front";

    auto cameras = Collect(screen);
    EXPECT_EQ(cameras["first"], &camera->Camera());
    EXPECT_EQ(cameras["between"], &camera->Camera());
    EXPECT_EQ(cameras["after"], &second->Camera());
}

TEST_F(cGameCameraTest, ClipRectangleClipsItsSubtreeAndRestoresTheCamera)
{
    cGameObject* screen = Add("screen");
    auto* camera = new cGameCamera("camera", screen);
    camera->Camera().SetOrthoOffCenter(0, 0, 1024, 768, 1, 5000);
    auto* clip = new cGameClipRect("list", screen);
    clip->Transform().SetLocalBounds(cBoundingBox({100, 50, 0}, {300, 250, 0}));
    // Moves the box from x 100..300 to 110..310 in the world. The camera spans 1024 × 768 units
    // and so does the viewport in pixels, so the scissor's left and right are expected at 110 and
    // 310.
    clip->Transform().SetLocalMatrix(Translation(10, 20, 0));
    Drawn("row", clip);
    Drawn("sibling", screen);
    // The scissor is computed from the world box, so the world matrices must be current before
    // collecting.
    Root()->UpdateTransforms(false, false);

    auto cameras = Collect(screen);
    const cCamera* clipCamera = &clip->GetClipCamera()->Camera();
    // The clip rectangle clips by means of a camera of its own, kept as its first child so that it
    // governs "row". It takes over the outer camera's projection, and "sibling", which comes after
    // the subtree, gets the outer camera back.
    EXPECT_EQ(clip->GetChildren().front(), clip->GetClipCamera());
    EXPECT_EQ(clip->GetClipCamera()->GetName(), "list");
    EXPECT_EQ(cameras["row"], clipCamera);
    EXPECT_EQ(cameras["sibling"], &camera->Camera());
    EXPECT_TRUE(clipCamera->IsScissorEnabled());
    ExpectMatrix(clipCamera->GetProjection(), camera->Camera().GetProjection());
    // The scissor is the screen rectangle of the world box.
    sGfxViewport viewport{0, 0, 1024, 768, 0.0f, 1.0f};
    const sGfxRect rect = clipCamera->ProjectScissorBox(viewport);
    EXPECT_NEAR(rect.left, 110, 1);
    EXPECT_NEAR(rect.right, 310, 1);
}

TEST_F(cGameCameraTest, GeometryWithoutAPartToDrawStillCollectsItsChildren)
{
    const struct
    {
        const char* what;
        bool hasVisual, needsRestore;
        bool collected;
    } cases[] = {
        {"no visual", false, false, false},
        {"a model without a mesh part", true, false, false},
        {"a model still to restore", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* geometry = new cGameGeometry("geometry", Root());
        cGeometryVisual visual(c.needsRestore);
        if (c.hasVisual)
            geometry->SetVisual(&visual);
        Drawn("child", geometry);
        EXPECT_FALSE(geometry->HasFlag(NoMerge));
        auto cameras = Collect(geometry);
        EXPECT_EQ(cameras.count("geometry"), c.collected ? 1u : 0u);
        EXPECT_EQ(cameras.count("child"), 1u);
        // Deleted before the loop's local visual goes out of scope, as the geometry points to it;
        // the next case then starts without an old "geometry" under Root().
        delete geometry;
    }
}

TEST_F(cGameCameraTest, CopyFromTakesEverySetting)
{
    cCamera source;
    source.SetPerspective(0.7f, 1.5f, 3, 300);
    source.SetTransform(Translation(1, 2, 3));
    source.SetScissorRect(true, sGfxRect{1, 2, 3, 4});
    cCamera copy;
    copy.CopyFrom(source);
    ExpectMatrix(copy.GetProjection(), source.GetProjection());
    ExpectMatrix(copy.GetView(), source.GetView());
    EXPECT_TRUE(copy.IsScissorEnabled());
    // Compared exactly: the far distance is a setting of its own beside the matrix, and the copy
    // must carry it unchanged.
    EXPECT_EQ(copy.GetFarDistance(), 300.0f);
}

} // namespace
