// A scene object that knows its building type: its footprint in whole cells of the
// field and the progress bar of a timed process.
#pragma once

#include "framework/GameGeometry.h"
#include "math/BoundingBox.h"
#include "sim/FieldCell.h"

#include <string>

class cSceneResource;
struct BuildingConfig;

class cPlaceable : public cGameGeometry
{
public:
    // Named by its type; the config is the catalogue's record of that name, or none.
    cPlaceable(const std::string& typeName, cGameObject* parent);

    // Fits the object's box to whole cells: the config's size, else the model's size.
    void OnLoaded() override;
    // Holds a finished bar while the in-level screen is busy, and ends the process
    // once the running bar has played out.
    void Update(float dt) override;

    // A new bar from the scene's root record (none: an empty bar) whose "build"
    // animation and motion last the duration; it waits for StartProgressBar.
    void ShowProgressBar(const cSceneResource* barScene, float duration);
    void StartProgressBar();
    // Deletes the bar at once.
    virtual void RemoveProgressBar();

    const BuildingConfig* GetConfig() const { return m_config; }
    const cBoundingBox& Footprint() const { return m_footprint; }
    // The footprint moved to where the object stands now (its world translation); kept
    // while the object stays there.
    const cBoundingBox& PlacedFootprint() const
    {
        const cVector3 at = Transform().GetWorldMatrix().GetTranslation();
        if (m_placedValid && at.x == m_placedAt.x && at.y == m_placedAt.y && at.z == m_placedAt.z)
            return m_placedFootprint;
        return PlaceFootprint(at);
    }
    cGameObject* ProgressObject() const { return m_progress; }
    bool IsBarRunning() const { return m_barRunning; }
    // Its animations held while the screen is busy during a process.
    bool IsPaused() const { return m_paused; }

protected:
    // The bar has played out.
    virtual void OnProcessDone() {}

    CellRect m_cells;

private:
    const cBoundingBox& PlaceFootprint(const cVector3& at) const;

    cBoundingBox m_footprint;
    mutable cBoundingBox m_placedFootprint;
    mutable cVector3 m_placedAt;
    mutable bool m_placedValid = false;
    cGameObject* m_progress = nullptr;
    // The in-level screen's busy state as last seen while a bar was shown.
    bool m_paused = false;
    bool m_barRunning = false;
    const BuildingConfig* m_config;
};
