// A small research lab over a catalogue of its own and the current player's record, every
// research locked as the map's first show leaves them. Items stand 100 apart along x and
// answer clicks in a box around them.
#pragma once

#include "framework/WidgetFixture.h"

#include "CurrentPlayer.h"
#include "config/UserDataFolder.h"
#include "resource/XmlResource.h"
#include "sim/BuildingCatalogue.h"
#include "support/SceneFixtures.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

// "quick" instant; "slow" 307 s; "other" 60 s; "after" needs "slow"; "plain" has no hint;
// "hotel_button_2#3" and the figures of its type; "route_1" for the map.
inline const char* const kLabCatalogueXml = R"(<catalogue>
  <building_config>
    <building name="hotel_button_2" size="2, 2" income="0" materials="0" worker="0" periodicity_buy_time="0"
              income_3="7" income_0="2" max_people="6"/>
    <building name="income_button_1" size="1, 1" income="45" materials="0" worker="0" periodicity_buy_time="0"/>
    <building name="raiting_button_1" size="1, 1" income="0" materials="0" worker="0" periodicity_buy_time="0"
              people="9"/>
  </building_config>
  <researches>
    <research building="quick" money_time="50" money_fast="0"/>
    <research building="slow" time="307" money_time="100" money_fast="30"/>
    <research building="other" time="60" money_time="20" money_fast="10"/>
    <research building="after" money_time="5" building_0="slow"/>
    <research building="plain" money_time="5"/>
    <research building="hotel_button_2#3" time="90" money_time="40" money_fast="15"/>
    <research building="route_1" time="10" money_time="0" money_fast="400"/>
  </researches>
</catalogue>)";

// One item button of the lab scene. The hint is the kind of info record its popup uses, and an
// empty one makes an item without a popup.
inline std::string LabItemXml(const std::string& name, const std::string& hint, float x)
{
    // The nine leading numbers are an identity rotation and scale, the last three the position, so
    // x = 200 puts the item at (200, 0, 0).
    return "<button name=\"" + name + "\" hint=\"" + hint + "\" local=\"1 0 0 0 1 0 0 0 1 " + std::to_string(x) +
           R"( 0 0"><object name="cost"/><object name="done" visible="false"/></button>)";
}

// The texts every info record has; the figures are the kind's.
inline std::string LabInfoXml(const std::string& kind, const std::string& figures)
{
    // The kind becomes the record's name, "hotel" giving "hotel_info", which has to match the hint
    // written into the items.
    return "<object name=\"" + kind + R"(_info"><object name="name"/><object name="desc"/>)" + figures +
           R"(<object name="text_time"/><object name="time"/><object name="research_process"/>)"
           R"(<object name="another_research"/><object name="cost"/></object>)";
}

inline std::string LabSceneXml()
{
    // The six items stand at x = 100 to 600 and the finish button at y = -200, so a click box
    // around one does not reach another. "route_1" gets no item, as it is bought from the map.
    // Only "slow" and "other" have pictures, so a test that runs another timed research has none
    // to look for.
    return R"(<resource type="scene_resource" name="research_lab"><object name="back">)" +
           LabItemXml("quick", "bonus", 100) + LabItemXml("slow", "hotel", 200) + LabItemXml("other", "income", 300) +
           LabItemXml("after", "raiting", 400) + LabItemXml("plain", "", 500) +
           LabItemXml("hotel_button_2#3", "hotel", 600) +
           R"(<object name="rp"/><object name="research_progress"/><object name="left"/><object name="time"/>
           <object name="name"/><button name="back"/></object><button name="buy" local="1 0 0 0 1 0 0 0 1 0 -200 0"/>
           <object name="pictures"><object name="slow"/><object name="other"/></object>)" +
           LabInfoXml("bonus", "") + LabInfoXml("hotel", R"(<object name="income"/><object name="tourists"/>)") +
           LabInfoXml("income", R"(<object name="income"/>)") + LabInfoXml("raiting", R"(<object name="bag"/>)") +
           "</resource>";
}

// Sets up everything a research lab reads, but leaves creating the lab to the test, so the record
// can be given its points first.
class cResearchLabFixture : public cWidgetFixture
{
protected:
    void SetUp() override
    {
        cWidgetFixture::SetUp();
        // Fills in record, which the loop over the researches below writes to; the assertion
        // leaves SetUp if that failed.
        ASSERT_NO_FATAL_FAILURE(StartCurrentPlayer("rl", record));
        m_folder.WriteFile("building_config.xml", kLabCatalogueXml);
        m_catalogueText = std::make_unique<cXmlResource>(
            "building_config", cResourceSource(cCountedRef<cStream>(), m_folder / "building_config.xml", "", false));
        // The catalogue is built from the resource registered under this name, so file, resource
        // and registration all come before its constructor.
        m_catalogueText->Register();
        m_catalogue = new cBuildingCatalogue();
        // Gives every research an explicit locked entry, "route_1" included. Tests unlock by play
        // or by setting single flags.
        for (const auto& [name, research] : m_catalogue->Researches())
            record->unlockFlags[name] = false;
        AddScene(LabSceneXml());
        AddScene(R"(<resource type="scene_resource" name="research_buy_bubble"><object name="research">
            <object name="time"/><object name="money"/><object name="no_money"/></object></resource>)");
        for (const char* sfx :
             {"research_sfx", "no_stars", "no_stars_big", "research_available_sfx", "research_available_big_sfx"})
            AddScene(std::string(R"(<resource type="scene_resource" name=")") + sfx + R"("><object name="spark"/></resource>)");
    }
    void TearDown() override
    {
        // The player's profile is closed first, then the widgets' fixture, and only then the
        // catalogue and scenes they were built on.
        cProfileManager::Instance()->Shutdown();
        cWidgetFixture::TearDown();
        // The catalogue goes before the XML resource it was made from, the reverse of SetUp.
        DestroySingleton(m_catalogue);
        m_catalogueText->Unregister();
        for (auto& scene : m_scenes)
            scene->Unregister();
    }
    void AddScene(const std::string& xml)
    {
        // The vector owns the compiled scene and keeps it alive for as long as it is registered;
        // TearDown unregisters each one before the vector is destroyed.
        m_scenes.push_back(CompileSceneXml(xml));
        m_scenes.back()->Register();
    }

    // Borrowed from the current player, not owned here; tests change it directly to set points,
    // wealth or a running research.
    cPlayerProgress* record = nullptr;
    cBuildingCatalogue* m_catalogue = nullptr;

private:
    cUserDataFolder m_user;
    cTempFolder m_folder;
    std::unique_ptr<cXmlResource> m_catalogueText;
    std::vector<std::unique_ptr<cSceneResource>> m_scenes;
};
