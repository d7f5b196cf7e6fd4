// A geometry object drawn over whatever came before it: its own model is drawn with the
// depth test off. Its children draw with their own settings.
#pragma once

#include "framework/GameGeometry.h"

class cIgnoreZ : public cGameGeometry
{
public:
    using cGameGeometry::cGameGeometry;

    const char* TypeName() const override { return "ignore_z"; }
    void Render() override;
};
