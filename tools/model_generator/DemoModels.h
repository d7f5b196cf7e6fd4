// The demo models of the content: original low-poly shapes made from arithmetic,
// so that every run writes the same bytes.
#pragma once

#include "graphics/model/GSceneRecords.h"

#include <string>
#include <vector>

struct sDemoModel
{
    std::string fileName;  // under content/data/models
    sGSceneContent content;
};

// "ground" (parts "grass", "sand"), "buildings" ("hut", "house", "tower", each with a
// collision footprint of its name), "palm" (the trunk and leaves as "dummy", motion "sway"),
// "walker" (a 3-bone skeleton with clips "walk" and "idle"), "water" (a flip-book, clip
// "flow", and the wide "sea" for moving water), "flag" ("pole" and the vertex-animated cloth
// "dummy", clip "wave"), "glint" (a "star" quad), "sky" (a "backdrop" quad), both upright
// facing -z, the screens' "ui", the menus' "menu", the panel's "panel", the script windows'
// "minigames" and the yard's models (YardModels.h).
std::vector<sDemoModel> MakeDemoModels();
