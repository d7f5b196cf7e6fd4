// A scene manager of its own for each test (no shaders unless asked), and a
// visual that writes what happens to it into a shared log.
#pragma once

#include "core/Singleton.h"
#include "framework/EmbeddedVisual.h"
#include "framework/GameObject.h"
#include "framework/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class cSceneFixture : public ::testing::Test
{
protected:
    void SetUp() override { m_manager = new cSceneManager(sSceneSetup{false}); }
    void TearDown() override
    {
        if (m_manager)
            DestroySingleton(m_manager);
    }
    void DestroyManager()
    {
        DestroySingleton(m_manager);
        m_manager = nullptr;
    }

    cSceneManager* Manager() { return m_manager; }
    cGameObject* Root() { return m_manager->GetRoot(); }
    // A new object under the parent (the root when none is given).
    cGameObject* Add(const std::string& name, cGameObject* parent = nullptr)
    {
        return new cGameObject(name, parent ? parent : Root());
    }

    cSceneManager* m_manager = nullptr;
};

// Logs "render:<name>" and "update:<name>" with its owner's name.
class cLoggingVisual : public cVisual
{
public:
    explicit cLoggingVisual(std::vector<std::string>& log) : m_log(log) {}
    void Render() override { m_log.push_back("render:" + Name()); }
    void Update(float) override { m_log.push_back("update:" + Name()); }

private:
    std::string Name() const { return static_cast<const cGameObject*>(GetOwner())->GetName(); }
    std::vector<std::string>& m_log;
};

// An object with a logging visual of its own.
class cLoggingObject : public cGameObject
{
public:
    cLoggingObject(const std::string& name, cGameObject* parent, std::vector<std::string>& log)
        : cGameObject(name, parent), m_visual(*this, log)
    {
    }

private:
    cEmbeddedVisual<cLoggingVisual> m_visual;
};
