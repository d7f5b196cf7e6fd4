#include "MenuModels.h"

#include "MeshBuilder.h"

#include <string>

sDemoModel MakeMenuModel()
{
    cGSceneBuilder b;
    AddCentredPicture(b, "backdrop", 1024.0f, 768.0f, "menu_backdrop");
    AddCentredPicture(b, "panel", 512.0f, 384.0f, "menu_panel");
    AddCentredArea(b, "button", 200.0f, 48.0f, "menu_button", 0.0f, 0.0f, 0.5f, 0.5f);
    AddCentredArea(b, "button_small", 40.0f, 40.0f, "menu_button", 0.0f, 0.0f, 0.5f, 0.5f);
    AddCentredArea(b, "check", 32.0f, 32.0f, "menu_check", 0.0f, 0.0f, 0.25f, 0.5f);
    // The ticked box alone, for marks that show something done rather than a choice.
    AddCentredArea(b, "tick", 32.0f, 32.0f, "menu_check", 0.75f, 0.0f, 1.0f, 0.5f);
    // The slider track and knob, and a white field, from the shared UI sheet (256 x 256).
    AddCentredArea(b, "track", 240.0f, 12.0f, "ui_sheet", 0.0f, 208.0f / 256, 200.0f / 256, 220.0f / 256);
    AddCentredArea(b, "knob", 28.0f, 28.0f, "ui_sheet", 208.0f / 256, 200.0f / 256, 240.0f / 256, 232.0f / 256);
    AddCentredArea(b, "field", 320.0f, 40.0f, "ui_sheet", 172.0f / 256, 44.0f / 256, 196.0f / 256, 68.0f / 256);
    // The list's ground, the panel's plain middle: it also gives the list its bounds.
    AddCentredArea(b, "list", 380.0f, 190.0f, "menu_panel", 0.3f, 0.3f, 0.7f, 0.7f);
    AddCentredArea(b, "row", 360.0f, 34.0f, "ui_sheet", 92.0f / 256, 4.0f / 256, 164.0f / 256, 28.0f / 256);
    for (int logo = 0; logo < 4; ++logo)
        AddCentredArea(b, "logo_" + std::to_string(logo + 1), 48.0f, 48.0f, "player_logos", 0.25f * float(logo), 0.0f,
                       0.25f * float(logo + 1), 1.0f);
    // The website badge in its two looks, and the credits' ground.
    AddCentredPicture(b, "website_a", 128.0f, 64.0f, "logo_a");
    AddCentredPicture(b, "website_na", 128.0f, 64.0f, "logo_na");
    AddCentredPicture(b, "credits", 560.0f, 560.0f, "credits_scroll");
    // Only their bounds count: the frames in which texts are laid out.
    AddCentredPicture(b, "label", 360.0f, 40.0f, "ui_sheet");
    // A line as wide as a popup's ground, so popups need not stretch a label to fit a sentence.
    AddCentredPicture(b, "label_wide", 620.0f, 40.0f, "ui_sheet");
    AddCentredPicture(b, "title", 480.0f, 56.0f, "ui_sheet");
    return {"menu.gscene", b.content};
}
