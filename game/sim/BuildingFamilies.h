// The creators of the building families, in the order the catalogue registers them.
#pragma once

class cBuildingFactory;

void RegisterBuildingFamilies(cBuildingFactory& factory);
