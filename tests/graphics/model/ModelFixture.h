// A device, a state layer and "gscene" resources made from models in memory,
// registered for the test and removed after it.
#pragma once

#include "GSceneBuilder.h"
#include "SampleModels.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/ScopedGraphics.h"
#include "support/ByteStreams.h"

#include "graphics/model/GSceneResource.h"
#include "graphics/model/GSceneWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline Bytes GSceneFileOf(const sGSceneContent& content)
{
    cMemoryStream stream;
    EXPECT_TRUE(WriteGScene(content, stream));
    return BytesOf(stream);
}

class cModelTest : public cGraphicsTestDevice
{
protected:
    void TearDown() override
    {
        for (auto& model : m_models)
            model->Unregister();
        m_models.clear();
        cGraphicsTestDevice::TearDown();
    }

    // Registers a "gscene" resource of that name reading the file's bytes.
    cGSceneResource* AddModel(const std::string& name, const Bytes& file)
    {
        auto* stream = new cMemoryStream(StreamOf(file));
        m_models.push_back(
            std::make_unique<cGSceneResource>(name, cResourceSource(cCountedRef<cStream>(stream), "", "", false)));
        m_models.back()->Register();
        return m_models.back().get();
    }
    cGSceneResource* AddModel(const std::string& name, const sGSceneContent& content)
    {
        return AddModel(name, GSceneFileOf(content));
    }

    cGraphicsBase m_graphics;
    cScopedGraphics m_registration{&m_graphics};
    std::vector<std::unique_ptr<cGSceneResource>> m_models;
};
