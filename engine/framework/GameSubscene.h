// "subscene": takes its children from another scene description, named by its
// property "scene": a resource name (its root record), or a resource name, "/" and
// the path of a record inside it. Setting "scene" again adds the children again.
#pragma once

#include "framework/GameGeometry.h"

class cGameSubscene : public cGameGeometry
{
public:
    cGameSubscene(const std::string& name, cGameObject* parent);

    const char* TypeName() const override { return "subscene"; }
    void LoadScene(const std::string& reference);
};
