// A scene on a real offscreen device with the tile model "tiles" and the texture
// "tile" registered, and tile objects: scene objects whose visual draws one part
// of the tile model and which target objects may merge.
#pragma once

#include "GSceneBuilder.h"
#include "SampleModels.h"
#include "SceneFixture.h"
#include "framework/EmbeddedVisual.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/ScopedGraphics.h"
#include "graphics/TestTexture.h"
#include "support/ByteStreams.h"

#include "graphics/model/GSceneData.h"
#include "graphics/model/GSceneResource.h"
#include "graphics/model/GSceneWriter.h"
#include "graphics/model/MeshInstance.h"
#include "io/MemoryStream.h"

#include <memory>

// Draws its mesh instance tinted by the owner's world colour.
class cTileVisual : public cVisual
{
public:
    cMeshInstance* GetMeshInstance() const override { return &m_instance; }
    void Render() override { m_instance.Draw(1, 1, 1, 1); }
    // Mutable because GetMeshInstance is const in the interface and yet hands out a pointer
    // through which the instance can be changed.
    mutable cMeshInstance m_instance;
};

class cTileObject : public cGameObject
{
public:
    // The part is looked up by name, "plain" becoming "tiles.plain", so the tile model must be
    // registered first. Clearing NoMerge is what lets a target object merge this one.
    cTileObject(const std::string& name, cGameObject* parent, const std::string& part = "plain")
        : cGameObject(name, parent)
    {
        Mesh().BindByName("tiles." + part);
        SetFlag(NoMerge, false);
    }
    cMeshInstance& Mesh() { return m_visual.Visual().m_instance; }
    // Replaces the whole local matrix, so a rotation or scale set earlier is lost.
    void MoveTo(float x, float y, float z)
    {
        cMatrix4 m = cMatrix4::Identity;
        m.SetTranslation({x, y, z});
        Transform().SetLocalMatrix(m);
    }

private:
    cEmbeddedVisual<cTileVisual> m_visual{*this};
};

class cTileScene : public cGraphicsTestDevice
{
protected:
    // Objects of the tile type can be made only after this has run, because their constructor
    // looks up the model registered at its end.
    void SetUp() override
    {
        cGraphicsTestDevice::SetUp();
        m_scope = std::make_unique<cScopedGraphics>(&m_graphics);
        m_manager = new cSceneManager(sSceneSetup{false});
        m_texture = std::make_unique<cTestTexture>("tile");
        m_texture->Register();
        cMemoryStream written;
        ASSERT_TRUE(WriteGScene(MakeTileModel(), written));
        auto* stream = new cMemoryStream(StreamOf(BytesOf(written)));
        m_model = std::make_unique<cGSceneResource>("tiles",
                                                    cResourceSource(cCountedRef<cStream>(stream), "", "", false));
        m_model->Register();
    }
    void TearDown() override
    {
        // The manager goes first, and the scene's tiles with it, while the model and texture they
        // draw still exist. The rest follows in the reverse order of SetUp.
        DestroySingleton(m_manager);
        m_model->Unregister();
        m_model.reset();
        m_texture.reset();
        m_scope.reset();
        cGraphicsTestDevice::TearDown();
    }

    cGameObject* Root() { return m_manager->GetRoot(); }

    // Declared before the scope that is given its address, so that it is also destroyed after it.
    cGraphicsBase m_graphics;
    std::unique_ptr<cScopedGraphics> m_scope;
    cSceneManager* m_manager = nullptr;
    std::unique_ptr<cTestTexture> m_texture;
    std::unique_ptr<cGSceneResource> m_model;
};
