// Plays the yard content by itself for the tests: a road is laid,
// every building type of the yard is placed and built by walking workers, then one
// building is sold and another demolished, while a text line shows the counters.
#pragma once

#include "framework/GameObject.h"
#include "sim/ScreenServices.h"

#include <memory>
#include <string>
#include <vector>

class cBuilding;
class iFieldBuilding;
class cLevel;
class cPlainScreenServices;

class cYardDemo : public cGameObject
{
public:
    // The level "yard" under the parent, shown, with the demo as its child; null
    // when the yard cannot be built.
    static cYardDemo* Start(cGameObject& parent);

    void Update(float dt) override;

    enum ePhase
    {
        PHASE_BUILDING,
        PHASE_SELLING,
        PHASE_DEMOLISHING,
        PHASE_DONE,
    };
    ePhase Phase() const { return m_phase; }
    cLevel& Level() { return m_level; }
    cPlainScreenServices& Services() { return *m_services; }

private:
    explicit cYardDemo(cLevel& level);
    void LayOut();
    // Built by workers, or standing at once.
    cBuilding* Place(int32_t column, int32_t row, const std::string& type, bool standing);
    bool AllBuilt() const;

    cLevel& m_level;
    std::unique_ptr<cPlainScreenServices> m_services;
    const cScopedScreenServices m_installed;
    std::vector<cBuilding*> m_buildings;
    cBuilding* m_sold = nullptr;
    cBuilding* m_demolished = nullptr;
    // Compared only: the building is deleted once it has left the field.
    const iFieldBuilding* m_demolishedSite = nullptr;
    ePhase m_phase = PHASE_BUILDING;
};
