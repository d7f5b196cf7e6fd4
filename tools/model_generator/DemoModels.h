// The demo models of the content: original low-poly shapes made from arithmetic,
// so that every run writes the same bytes.
#pragma once

#include "graphics/model/GSceneRecords.h"

#include <string>
#include <vector>

struct sDemoModel
{
    // Under content/data/models, or for a test fixture under tests/game/data/demo_scenes/models.
    std::string fileName;
    sGSceneContent content;
    // Only the tests' demo island shows it.
    bool testFixture = false;
};

// The tests' demo island: "ground" (parts "grass", "sand"), "buildings" ("hut", "house",
// "tower", each with a collision footprint of its name), "palm" (the trunk and leaves as
// "dummy", motion "sway"), "walker" (a 3-bone skeleton with clips "walk" and "idle"),
// "water" (a flip-book, clip "flow", and the wide "sea" for moving water), "flag" ("pole"
// and the vertex-animated cloth "dummy", clip "wave") and "glint" (a "star" quad, upright
// facing -z). The game's: the screens' "ui", the menus' "menu", the panel's "panel", the
// script windows' "minigames" and the yard's models (YardModels.h).
std::vector<sDemoModel> MakeDemoModels();
