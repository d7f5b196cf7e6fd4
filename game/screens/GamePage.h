// The base of the build menu's pages. The screen asks a page to bring itself up to
// date by updating it with a negative time step; page types take that as the request,
// never as time.
#pragma once

#include "framework/GameGeometry.h"

class cGamePage : public cGameGeometry
{
public:
    // The time step that asks for a refresh.
    static constexpr float kRefresh = -1.0f;
    static bool IsRefresh(float dt) { return dt < 0.0f; }

    cGamePage(const std::string& name, cGameObject* parent) : cGameGeometry(name, parent) {}

    // A refresh request is no time: the subtree is not updated with it. Page types take
    // the request first, then pass the step on.
    void Update(float dt) override
    {
        if (!IsRefresh(dt))
            cGameGeometry::Update(dt);
    }

    // Every page, after the current one has been refreshed. A page's refresh request
    // covers its Refresh: the screen does not refresh that page again.
    virtual void Refresh() {}
    // At the start of each level.
    virtual void Reset() {}
    // "building_page", "construction_page", "material_page" or "worker_page".
    virtual const char* PageType() const = 0;

    // Whether the page has anything to offer: its tab and tab face show only then.
    bool available = true;
};
