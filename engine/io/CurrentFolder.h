// The current folder that relative paths resolve against, and a stack to come back to
// earlier ones. Each thread has its own, starting at the process's working directory, so
// the main thread scanning a folder or rotating logs never moves the loading thread's
// paths; the process's working directory itself is never changed here.
#pragma once

#include <string>

// The calling thread's current folder, absolute.
std::string GetCurrentFolder();
// Makes the folder (relative to the current one) current for the calling thread, with links
// resolved. False when it is no folder (nothing changes then).
bool SetCurrentFolder(const std::string& path);
// Remembers the current folder, then makes the path current. False when the path could not
// be entered (the folder stays as it was); the caller pops all the same.
bool PushCurrentFolder(const std::string& path);
// Makes the folder last remembered by this thread current again; with none nothing changes.
void PopCurrentFolder();
