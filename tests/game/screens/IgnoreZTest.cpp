/*
 * Draws an object of the type "ignore_z" with a probe as its visual, and checks that the depth
 * test is off during the draw and back at its former value afterwards.
 */
#include "screens/GameWidgetTypes.h"
#include "screens/IgnoreZ.h"

#include "framework/ObjectFactory.h"
#include "graphics/DirectXGraphics.h"
#include "graphics/GraphicsSingleton.h"
#include "graphics/Visual.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Notes the depth-test switch each time it is drawn.
class cDepthProbe : public cVisual
{
public:
    void Render() override { depthTestSeen.push_back(cDirectXGraphics::Instance()->GetDepthTest()); }
    std::vector<bool> depthTestSeen;
};

TEST(IgnoreZTest, ItsModelDrawsWithoutTheDepthTestWhichIsThenPutBack)
{
    ASSERT_TRUE(EnsureGraphicsSingleton(VideoMode{0, 0, 1024, 768, 32, true}));
    cObjectFactory factory;
    RegisterGameWidgetTypes(factory);
    std::unique_ptr<cGameObject> object(factory.Create(factory.FindType("ignore_z"), "over", nullptr));
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->TypeName(), "ignore_z");

    cDepthProbe probe;
    object->SetVisual(&probe);
    cDirectXGraphics* graphics = cDirectXGraphics::Instance();
    // Starting with the test off as well shows that the former value is restored, not simply
    // switched on.
    for (const bool before : {true, false}) {
        graphics->SetDepthTest(before);
        object->Render();
        EXPECT_EQ(graphics->GetDepthTest(), before);
    }
    EXPECT_EQ(probe.depthTestSeen, (std::vector<bool>{false, false}));
    // The probe is declared after the object and so destroyed before it; the object must let go of
    // it first.
    object->SetVisual(nullptr);
}

} // namespace
