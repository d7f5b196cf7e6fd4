// Where the global "using" finds a script's source by exact name. Script resources
// enter their bytes here while they exist; a resource registry can take over the
// whole lookup by installing its own finder.
#pragma once

#include <string>

// Copies the bytes of the script called name; false when there is none.
using ScriptSourceFinder = bool (*)(const std::string& name, std::string& bytes);

// The bytes must stay valid until they are unregistered. The last registration of a
// name wins.
void RegisterScriptSource(const std::string& name, const std::string* bytes);
// Removes the entry only when it still refers to these bytes.
void UnregisterScriptSource(const std::string& name, const std::string* bytes);

bool FindScriptSource(const std::string& name, std::string& bytes);
// Null restores the built-in registry lookup.
void SetScriptSourceFinder(ScriptSourceFinder finder);
