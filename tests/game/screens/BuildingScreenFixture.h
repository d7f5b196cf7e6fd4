// The build pages' world in small: a catalogue of a few build-button types, their
// preview scene "buildings", the current player's record and a cursor manager, over a
// headless scene whose root holds the screen's object.
#pragma once

#include "game/sim/BuildingFixture.h"

#include "core/NameRegistry.h"
#include "framework/CursorManager.h"

#include <string>
#include <vector>

// "hotel_button_0" 2 x 2, materials 5, workers 2, income_0 30 and max_people 4;
// "hotel_button_1" without its extras; "raiting_button_0" with 3 people; "raiting_button_1"
// without; "income_button_0" income 12; "help_button_1" materials 1; "no_preview" a type the
// preview scene lacks.
inline const char* const kBuildButtonCatalogueXml = R"(<catalogue><building_config>
  <building name="hotel_button_0" size="2, 2" income="0" materials="5" worker="2" periodicity_buy_time="0"
            income_0="30" max_people="4"/>
  <building name="hotel_button_1" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="raiting_button_0" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"
            people="3"/>
  <building name="raiting_button_1" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="income_button_0" size="1, 1" income="12" materials="0" worker="0" periodicity_buy_time="0"/>
  <building name="help_button_1" size="1, 1" income="0" materials="1" worker="0" periodicity_buy_time="0"/>
  <building name="no_preview" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"/>
</building_config></catalogue>)";

inline const char* const kBuildButtonPreviewsXml = R"(<resource type="scene_resource" name="buildings">
  <object name="hotel_button_0"><object name="lux"/><object name="info"/><object name="range_1"/>
    <object name="roof"/></object>
  <object name="hotel_button_1"/><object name="raiting_button_0"/><object name="income_button_0"/>
</resource>)";

class cBuildingScreenFixture : public cBuildingFixture
{
protected:
    cBuildingScreenFixture() : cBuildingFixture(kBuildButtonCatalogueXml) {}

    void SetUp() override
    {
        cBuildingFixture::SetUp();
        AddScene(kBuildButtonPreviewsXml);
        // A catalogue an earlier test left behind knows other types and scenes.
        if (cBuildingCatalogue* stale = cBuildingCatalogue::Get())
            DestroySingleton(stale);
        cBuildingCatalogue::Instance();
        record.MakeCurrent();
        m_cursors = new cCursorManager();
        screen = new cGameObject("game_panel", Root());
    }
    void TearDown() override
    {
        DestroySingleton(m_cursors);
        cBuildingFixture::TearDown();
    }

    // The cursor the last request names, once applied.
    std::string CursorShown()
    {
        m_cursors->Update(0.0f);
        return m_cursors->GetCurrentName();
    }
    void RequestCursorNamed(const std::string& name) { m_cursors->SetCursor(name); }

    cPlayerProgress record;
    cGameObject* screen = nullptr;

private:
    cCursorManager* m_cursors = nullptr;
};

// The screen's events as "build" and "cancel", in order.
class cBuildEventLog
{
public:
    void Listen(cGameObject& screen)
    {
        screen.SetEventHandler("on_build", MakeDelegate(this, &cBuildEventLog::OnBuild));
        screen.SetEventHandler("on_cancel_build", MakeDelegate(this, &cBuildEventLog::OnCancel));
    }
    std::string Joined() const
    {
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : ",") + line;
        return text;
    }
    std::vector<std::string> lines;

private:
    void OnBuild(DelegateWord) { lines.push_back("build"); }
    void OnCancel(DelegateWord) { lines.push_back("cancel"); }
};
