// The small scenes the island map loads beside its own, as its tests, fuzz target and
// benchmark build them: the medals, the glow of a new location, the route price popup and
// a goals popup.
#pragma once

#include <string>

inline const char* const kIslandMapSideScenes[] = {
    R"(<resource type="scene_resource" name="cup"><object name="passed"/><object name="bronze"/>
         <object name="silver"/><object name="gold"/></resource>)",
    R"(<resource type="scene_resource" name="level_sfx"><object name="glow"/></resource>)",
    R"(<resource type="scene_resource" name="route_bubble"><object name="window">
         <object name="money"/><object name="no_money"/></object></resource>)",
};

// The goals popup "goals": three rows, the first two with a money, a people (first only)
// and a building criterion offering the two types, the first also with the location to
// finish first (location1 or location2), the third with money alone.
inline std::string IslandMapGoalsSceneXml(const std::string& firstType, const std::string& secondType)
{
    const std::string buildings = "<object name=\"building\"><object name=\"" + firstType + "\"/><object name=\"" +
                                  secondType + "\"/></object>";
    const std::string head = R"(<object name="complete_back"/><object name="check"/><object name="criteria">)";
    const std::string money = R"(<object name="money"><object name="text"/></object>)";
    return R"(<resource type="scene_resource" name="goals"><object name="root"><object name="slot_1">)" + head +
           money + R"(<object name="people"><object name="text"/></object>)" + buildings +
           R"(<object name="level"><object name="location1"/><object name="location2"/></object>)" +
           R"(</object></object><object name="slot_2">)" + head + money + buildings +
           R"(</object></object><object name="slot_3">)" + head + money + "</object></object></object></resource>";
}
