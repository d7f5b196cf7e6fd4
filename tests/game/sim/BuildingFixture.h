// A headless scene with a small building catalogue, scene descriptions made from
// XML text, and the "clock" object type whose animations run for the lengths their
// speeds give, so that bars and building animations end when a test expects them.
#pragma once

#include "core/Singleton.h"
#include "framework/EmbeddedVisual.h"
#include "framework/PropertyBinding.h"
#include "framework/SceneManager.h"
#include "resource/XmlResource.h"
#include "sim/BuildingCatalogue.h"
#include "sim/FieldCell.h"
#include "sim/Level.h"
#include "sim/PlayerProgress.h"
#include "sim/ScreenServices.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

// One clip at a time; a clip lasts its speed in seconds (none: it does not play).
class cClockVisual : public cVisual
{
public:
    void SetAnimSpeed(const std::string& name, float speed) override { m_lengths[name] = speed; }
    void PlayAnimation(const std::string& name) override
    {
        m_name = name;
        m_time = 0;
        m_playing = Length() > 0;
    }
    void PauseAnimation() override { m_playing = false; }
    void ResumeAnimation() override { m_playing = m_time < Length(); }
    void Update(float dt) override
    {
        if (!m_playing)
            return;
        m_time += dt;
        m_playing = m_time < Length();
    }
    bool IsPlaying() const override { return m_playing; }
    bool IsAnimationPlaying(const std::string& name) const override { return m_playing && name == m_name; }
    bool IsCurrentAnimation(const std::string& name) const override { return name == m_name; }
    const std::string& GetAnimationName() const override { return m_name; }

private:
    float Length() const
    {
        const auto found = m_lengths.find(m_name);
        return found == m_lengths.end() ? 0.0f : found->second;
    }

    std::map<std::string, float> m_lengths;
    std::string m_name;
    float m_time = 0;
    bool m_playing = false;
};

class cClockObject : public cGameObject
{
public:
    cClockObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {}

private:
    cEmbeddedVisual<cClockVisual> m_clock{*this};
};

// An object whose local box is its property "box": min x, y, z, then max x, y, z.
class cPropertyBoxObject : public cGameObject
{
public:
    cPropertyBoxObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent)
    {
        BindPropertyCallbacks(this, "box", nullptr, [this](const std::string& text) {
            cBoundingBox box;
            std::sscanf(text.c_str(), "%f %f %f %f %f %f", &box.min.x, &box.min.y, &box.min.z, &box.max.x,
                        &box.max.y, &box.max.z);
            Transform().SetLocalBounds(box);
        });
    }
};

// Types: "lodge" 2 x 3 cells; "kiosk" 1 x 1, materials 7, 2 workers to build in 1 s,
// sold for 250 in that time, demolished by 1 worker in 0.5 s; "plot" without a size.
inline const char* const kTestCatalogueXml = R"(<catalogue><building_config>
  <building name="lodge" size="2, 3" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="kiosk" size="1, 1" income="5" materials="7" worker="2" periodicity_buy_time="0"
            building_time="1" demolish_time="0.5" demolish_worker="1" upgrade_cost_0="250"/>
  <building name="plot" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config></catalogue>)";

class cBuildingFixture : public ::testing::Test
{
protected:
    // Families with catalogues of their own pass them here.
    explicit cBuildingFixture(const char* catalogueXml = kTestCatalogueXml) : m_catalogueXml(catalogueXml) {}

    void SetUp() override
    {
        m_savedCellBox = FieldCellBox;
        m_manager = new cSceneManager(sSceneSetup{false});
        m_manager->Factory().Register("clock", &CreateObjectOf<cClockObject>);
        m_folder.WriteFile("building_config.xml", m_catalogueXml);
        m_catalogueText = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), m_folder / "building_config.xml", "", false));
        m_catalogueText->Register();
    }
    void TearDown() override
    {
        DestroySingleton(m_manager);
        if (cBuildingCatalogue* catalogue = cBuildingCatalogue::Get())
            DestroySingleton(catalogue);
        for (auto& scene : m_scenes)
            scene->Unregister();
        m_catalogueText->Unregister();
        FieldCellBox = m_savedCellBox;
    }

    void AddScene(const std::string& xml)
    {
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }
    // Takes the scene out of the registry, as content without it would be.
    void RemoveScene(const std::string& name)
    {
        for (auto& scene : m_scenes)
            if (scene->Name() == name)
                scene->Unregister();
    }
    cGameObject* Root() { return m_manager->GetRoot(); }
    static void SetCellSize(float width, float height)
    {
        FieldCellBox = cBoundingBox({-width / 2, -height / 2, 0}, {width / 2, height / 2, 0});
    }

    cSceneManager* m_manager = nullptr;

private:
    const char* m_catalogueXml;
    cBoundingBox m_savedCellBox;
    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_catalogueText;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};

// A level of the fixture's buildings run frame by frame, its workers in the current record.
class cLevelBuildingFixture : public cBuildingFixture
{
protected:
    static constexpr float kStep = 0.25f;

    using cBuildingFixture::cBuildingFixture;

    void SetWorkers(int32_t workers)
    {
        record.levelWorkers = workers;
        ScreenServices().Hud().SetWorkerTotals(workers - record.busyWorkers, workers);
    }
    // One frame of the level as its update drives it.
    void Step(float dt = kStep)
    {
        level->PollWaitingList();
        level->Update(dt);
        Root()->Update(dt);
        Root()->UpdateTransforms(false, false);
    }
    // Steps until the condition holds; false after the limit.
    bool StepUntil(const std::function<bool()>& condition, int32_t limit = 200)
    {
        for (int32_t i = 0; i < limit; ++i) {
            if (condition())
                return true;
            Step();
        }
        return condition();
    }

    cPlayerProgress record;
    cLevel* level = nullptr;
};
