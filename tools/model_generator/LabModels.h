// The models of the research lab, in screen units as the menu models.
#pragma once

#include "DemoModels.h"

// "lab": 64 x 64 pictures, one a cell of the research sheet: "hotel", "income", "rating",
// "bonus", "material", "people", "time", "postcard", and the item marks "done", "no_stars" and "avail".
sDemoModel MakeLabModel();
