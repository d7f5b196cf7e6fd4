#include "framework/ModelVisual.h"
#include "framework/SceneManager.h"

#include "framework/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using EmbeddedModelVisualTest = cSceneFixture;

// The types drawn by a model of their own carry it from construction, and take it off
// themselves before they go (the sanitizer build would see a visual used after it).
TEST_F(EmbeddedModelVisualTest, ModelDrawnTypesOwnTheirModelVisual)
{
    for (const char* type : {"geometry", "button", "anim_button", "checkbox", "radio", "slider", "clip_rect"}) {
        const cObjectFactory& factory = Manager()->Factory();
        cGameObject* object = factory.Create(factory.FindType(type), std::string("probe_") + type, nullptr);
        ASSERT_NE(object, nullptr) << type;
        EXPECT_NE(dynamic_cast<cModelVisual*>(object->GetVisual()), nullptr) << type;
        delete object;
    }
}

} // namespace
