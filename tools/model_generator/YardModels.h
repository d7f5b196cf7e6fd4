// The models of the yard, the small level the resort simulation is tried on. They are
// drawn for a camera that looks along +z at the x/y plane: x to the right, y up, heights
// toward -z, one field cell 40 x 40 units. Faces take flat colours from the swatches of
// "yard_palette" and are listed from the ground up, so that they draw correctly in order.
#pragma once

#include "DemoModels.h"

#include <vector>

// "yard_buildings": per building type its look ("hq", "hotel", "beach_hotel",
// "garden_villa", "grand_hotel", "flower_garden", "palm_walk", "music_stage", "kiosk",
// "souvenir_shop", "seaside_cafe", "first_aid", "lifeguard", "plot", "cart",
// "info_booth"), the cell-type decorations
// "decor_beach" and "decor_garden", per footprint W x H of 1x1, 1x2 and 2x2 the ground
// slab "base_WxH" (a building's box and hover shape), the construction site "site_WxH",
// the hover outline "glow_WxH" and the selection outline "light_WxH"; the signs
// "sale_sign", "buy_button", "info_badge", "income_coin", "not_owned", "lux", "no_road",
// "level_marker", "repair_icon", "vacancy"; the popup "panel", the guide's "bubble" with its
// "ok_button", the marker "guide_flag"; covered areas "area_3x3", "area_5x5", "area_7x7",
// "area_5x4"; text frames "caption", "caption_small" and "caption_wide"; motion "pose",
// whose stretches the scenes pick by frames (listed with the track in YardModels.cpp).
// "yard_bars": "frame" and the fills "fill_build", "fill_sell", "fill_demolish",
// "fill_upgrade", "fill_repair" (from x = 0 to the right, moving stripes: clip "build"),
// motion "grow". "yard_roads": "road_0" to "road_15". "yard_field": "overlay" (the 640 x 480
// field), "lawn", "rim", "sea" (rows 10 and 11), "bay" (rows 9 to 11, beach on row 8), and
// the dressing around a level's field: "palm", "tree", "bush", "bench", "lamp".
// "yard_worker": the figure "dummy" (clip "walk"). "yard_people": the passers-by
// "stroller_1" to "stroller_5" (facing +y) and "suitcase" (clip "walk"), the still
// "guest" (the first passer-by, for the tourist meters), the swimmers
// "swimmer_0" to "swimmer_3" (clip "working"), "hanging", "click_area", "helicopter" (nose
// toward -x) and its "rotor" (clip "spin").
std::vector<sDemoModel> MakeYardModels();
