// Small lookups shared by the menu screens.
#pragma once

#include <string>

class cGameObject;

// The object under which a menu scene's texts hang: from the menu (or its only child),
// down through direct "text_parent" children as far as they go.
cGameObject* FindTextParent(cGameObject* menu);

// What the player typed into the shared edit box, as UTF-8; empty when there is no box.
std::string GetEditBoxText();
