// The game's own object types, registered after the engine's: a later registration of
// the same name wins.
#pragma once

class cObjectFactory;

void RegisterGameWidgetTypes(cObjectFactory& factory);
