// "building_page": a build-menu page whose direct children are build buttons named like
// the catalogue's types. A button shows enabled, disabled (short of materials or
// workers) or, for a type not on this level, hidden with its lock mark; a click takes the
// type up with the screen's tool cursor. A child with "ignore" = "true" is left alone.
// The refresh runs on every money change, so what it needs of each child ("ignore",
// "push", "lock") is read when the page is loaded, or again once its children change.
#pragma once

#include "screens/GamePage.h"

#include <vector>

class iBuildingScreenHost;

class cBuildingPage final : public cGamePage
{
public:
    cBuildingPage(const std::string& name, cGameObject* parent) : cGamePage(name, parent) {}

    // Binds the click of every child that is a catalogue type, hides every "push" mark
    // and reads the children's marks for the refresh.
    void OnLoaded() override;
    // A negative step is the screen's request to refresh.
    void Update(float dt) override;
    // Against the current in-level screen; nothing without one.
    void Refresh() override;
    void RefreshWith(iBuildingScreenHost& screen);
    const char* PageType() const override { return "building_page"; }
    const char* TypeName() const override { return "building_page"; }

    // The click of a build button: no building selected, the button's type taken up.
    static void PickWith(iBuildingScreenHost& screen, cGameObject* button);

private:
    struct sChild
    {
        cGameObject* object;
        cGameObject* push;
        cGameObject* lock;
        bool ignored;
    };

    void ReadChildren();
    bool ChildrenChanged() const;
    void OnBuildingButtonClick(cGameObject* sender);

    // The direct children in order, as last read.
    std::vector<sChild> m_children;
};
