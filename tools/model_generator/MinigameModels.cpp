#include "MinigameModels.h"

#include "MeshBuilder.h"

#include <string>

sDemoModel MakeMinigameModel()
{
    cGSceneBuilder b;
    AddCentredPicture(b, "postcard", 600.0f, 375.0f, "postcard");
    AddCentredPicture(b, "beach", 800.0f, 600.0f, "ispy_beach");
    // ispy_finds.png is 512 x 128: the finds along the top, their silhouettes below.
    for (int find = 0; find < 8; ++find) {
        const float u0 = float(find) / 8.0f, u1 = float(find + 1) / 8.0f;
        AddCentredArea(b, "find_" + std::to_string(find), 64.0f, 64.0f, "ispy_finds", u0, 0.0f, u1, 0.5f);
        AddCentredArea(b, "contour_" + std::to_string(find), 64.0f, 64.0f, "ispy_finds", u0, 0.5f, u1, 1.0f);
    }
    // card_sheet.png is 256 x 192: four cards of 64 x 96 in each of two rows, the back first.
    for (int card = 0; card < 7; ++card) {
        const float u0 = float(card % 4) / 4.0f, v0 = float(card / 4) / 2.0f;
        AddCentredArea(b, card == 0 ? std::string("card_back") : "face_" + std::to_string(card), 80.0f, 120.0f,
                "card_sheet", u0, v0, u0 + 0.25f, v0 + 0.5f);
    }
    AddCentredPicture(b, "sparkle", 96.0f, 96.0f, "glint");
    return {"minigames.gscene", b.content};
}
