// Documents and minigames driven as the game drives them: layouts compiled from XML, a
// script state "a" that opens them and reports its callback "done" through "check", scripted
// visuals for the animations the windows wait on, and picking boxes placed in world units.
#pragma once

#include "DialogFixture.h"

#include "screens/CardGame.h"
#include "screens/DocumentForm.h"
#include "screens/HiddenObjectGame.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class cScriptWindowFixture : public cDialogFixture
{
protected:
    void SetUp() override
    {
        cDialogFixture::SetUp();
        Start("", {});
        script = NewScript("a");
    }
    void TearDown() override
    {
        // Visuals and shapes go after the windows that use them.
        cDialogFixture::TearDown();
        m_visuals.clear();
        m_boxes.clear();
        for (auto& layout : m_layouts)
            layout->Unregister();
    }

    void AddLayout(const std::string& xml)
    {
        m_layouts.push_back(CompileSceneXml(xml));
        m_layouts.back()->Register();
    }
    // The last window opened, as its kind.
    template <class Window>
    Window* LastAs() const
    {
        return m_dialogs->OpenWindows().empty() ? nullptr : dynamic_cast<Window*>(m_dialogs->OpenWindows().back());
    }
    // The object's visual, knowing these animations and their lengths.
    cScriptedVisual* Animate(cGameObject* object, std::map<std::string, float> animations)
    {
        m_visuals.push_back(std::make_unique<cScriptedVisual>(std::move(animations)));
        object->SetVisual(m_visuals.back().get());
        return m_visuals.back().get();
    }
    // Picked within half a unit of its origin each way, in its own space.
    void Pickable(cGameObject* object, float half = 0.5f)
    {
        m_boxes.push_back(std::make_unique<cBoxShape>(cBoundingBox({-half, -half, -1.0f}, {half, half, 1.0f})));
        object->Transform().CollisionShape().SetCustom(m_boxes.back().get());
    }
    // A frame with a press at (x, y), then the input pass that reads its release, so that
    // the next press counts.
    void ClickAt(float x, float y, float dt = 0.0f)
    {
        MouseAt(x, y);
        Step(dt, true);
        Frame();
    }
    // A button's whole click at (x, y): press, release, each frame followed by its update.
    void ClickButtonAt(float x, float y)
    {
        MouseAt(x, y);
        Press();
        Update(0.0f);
        Release();
        Update(0.0f);
    }

    cScriptInterface* script = nullptr;

private:
    std::vector<std::unique_ptr<cSceneResource>> m_layouts;
    std::vector<std::unique_ptr<cScriptedVisual>> m_visuals;
    std::vector<std::unique_ptr<cBoxShape>> m_boxes;
};
