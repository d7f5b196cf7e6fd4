// Small lookups shared by the menu screens.
#pragma once

#include "core/Delegate.h"
#include "core/TextConversion.h"

#include <string>

class cGameObject;

// The object under which a menu scene's texts hang: from the menu (or its only child),
// down through direct "text_parent" children as far as they go.
cGameObject* FindTextParent(cGameObject* menu);

// What the player typed into the shared edit box, as UTF-8; empty when there is no box.
std::string GetEditBoxText();

// The localised text of the id; empty without a text manager.
const WideString& MenuText(const char* id);

enum class eNamePrompt
{
    NEW_PLAYER,        // opened afresh: the boy box and the picture start from their defaults
    NEW_PLAYER_AGAIN,  // reopened by an answer: they keep what the player chose
    RENAME,
};

// The name prompt in the shared edit box. A new player's prompt shows the boy box and the
// picture switcher beside the name; a rename asks for the name alone, under its own title.
// Nothing when the box is up already.
void ShowNamePrompt(eNamePrompt kind, const std::string& initial, const cDelegateRef& onAccept,
                    const cDelegateRef& onCancel);

// The Ok box telling the player that a name cannot be taken; its answer asks again.
void ShowNameConflict(const cDelegateRef& askAgain);
