// What the field needs from the buildings it places and from the level that owns it.
// The level and the building implement these; tests implement them with plain objects.
#pragma once

#include "sim/FieldCell.h"

#include <cstdint>
#include <string>

class cGameObject;
struct cVector3;

class iFieldBuilding
{
public:
    virtual ~iFieldBuilding() = default;
    // The scene object of the building (a child of the level); the field deletes it at Init.
    virtual cGameObject& FieldObject() = 0;
    virtual CellRect& Cells() = 0;
    virtual bool IsPlayerOwn() const = 0;
    virtual void AddImprovement(const std::string& cellType) = 0;
    virtual void StartBuild() = 0;
    virtual void ShowRange() = 0;
    virtual void HideRange() = 0;
    virtual void AskDemolish() = 0;
};

class iFieldHost
{
public:
    virtual ~iFieldHost() = default;
    // The parent of every building and road the field creates.
    virtual cGameObject& LevelObject() = 0;
    // A building of the catalogue type, already a child of the level; null when none can be made.
    virtual iFieldBuilding* CreateBuilding(const std::string& typeName) = 0;
    // A building whose menu and work the level script defines, already a child of the
    // level; null when none can be made.
    virtual iFieldBuilding* CreateScriptedBuilding(const std::string& typeName) = 0;
    // The level script's "OnBuild" for a building placed to be built.
    virtual void OnBuild(iFieldBuilding& building) = 0;
    // The pad type of the building type the tool cursor carries; 0 when it carries none.
    virtual int32_t PlacingPadType() const = 0;
    // Draws the road set's piece with the device's current world transform.
    virtual void DrawRoadPiece(int32_t piece) = 0;
};

// Receives a route's points in walking order.
class iWaypointSink
{
public:
    virtual ~iWaypointSink() = default;
    virtual void AddPoint(const cVector3& point) = 0;
};
