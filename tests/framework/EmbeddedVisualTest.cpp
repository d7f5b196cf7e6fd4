/*
 * Creates one object of each listed type through the scene's factory and checks that its visual
 * has the expected class and names the object as owner, and that the visual is gone when
 * "on_delete" fires. The event handler is a static function, so what it sees during the
 * destruction comes back to the test through static fields, which are set anew for each type.
 */
#include "framework/ClearZVisual.h"
#include "framework/EmitterVisual.h"
#include "framework/ModelVisual.h"
#include "framework/ParticleVisual.h"
#include "framework/SceneManager.h"
#include "framework/SpriteVisual.h"
#include "framework/TextVisual.h"
#include "graphics/posteffect/TextureBlenderVisual.h"

#include "framework/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using EmbeddedVisualTest = cSceneFixture;

// Every instance has the same signature, so the table can hold it as a plain function pointer. A
// null visual gives false, since dynamic_cast of a null pointer is null.
template <class T>
bool Is(const cVisual* visual)
{
    return dynamic_cast<const T*>(visual) != nullptr;
}

struct sDeleteProbe
{
    // Set by the handler, so that an event that never came can't pass for a dropped visual.
    static inline bool fired = false;
    static inline const cVisual* visual = nullptr;
    static void Record(cGameObject* object)
    {
        fired = true;
        visual = object->GetVisual();
    }
};

// The types that carry a visual of their own have it from construction, and have taken
// it off themselves by the time the base destructor fires "on_delete" (their members,
// the visual among them, are gone by then).
TEST_F(EmbeddedVisualTest, TypesCarryTheirOwnVisualAndDropItBeforeTheyGo)
{
    // The post effect is made only where shaders are available.
    DestroyManager();
    // Replaced before the factory is read below, so that all the objects come from the manager
    // with the changed setup.
    m_manager = new cSceneManager(sSceneSetup{true});
    const struct
    {
        const char* type;
        bool (*isExpectedKind)(const cVisual*);
    } kCases[] = {
        {"geometry", &Is<cModelVisual>},       {"button", &Is<cModelVisual>},
        {"anim_button", &Is<cModelVisual>},    {"checkbox", &Is<cModelVisual>},
        {"radio", &Is<cModelVisual>},          {"slider", &Is<cModelVisual>},
        {"clip_rect", &Is<cModelVisual>},      {"flash", &Is<cModelVisual>},
        {"text", &Is<cTextVisual>},            {"editbox", &Is<cTextVisual>},
        {"menu_item", &Is<cTextVisual>},       {"button_text", &Is<cTextVisual>},
        {"camera_screen", &Is<cSpriteVisual>}, {"render_target", &Is<cSpriteVisual>},
        {"emitter", &Is<cEmitterVisual>},      {"psystem", &Is<cParticleVisual>},
        {"clear_z", &Is<cClearZVisual>},       {"posteffect", &Is<cTextureBlenderVisual>},
    };
    const cObjectFactory& factory = Manager()->Factory();
    for (const auto& c : kCases) {
        // No parent is given, so the test itself deletes the object.
        cGameObject* object = factory.Create(factory.FindType(c.type), std::string("probe_") + c.type, nullptr);
        ASSERT_NE(object, nullptr) << c.type;
        EXPECT_TRUE(c.isExpectedKind(object->GetVisual())) << c.type;
        EXPECT_EQ(object->GetVisual()->GetOwner(), object) << c.type;
        object->SetEventHandler("on_delete", MakeDelegate(&sDeleteProbe::Record));
        sDeleteProbe::fired = false;
        // Starts as a live visual: the null expected after the delete can then come only from the
        // handler.
        sDeleteProbe::visual = object->GetVisual();
        delete object;
        EXPECT_TRUE(sDeleteProbe::fired) << c.type;
        EXPECT_EQ(sDeleteProbe::visual, nullptr) << c.type;
    }
}

} // namespace
