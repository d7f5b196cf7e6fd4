// The process-wide current folder and a stack to come back to earlier ones.
// Main thread only: the current folder affects every relative path in the process.
#pragma once

#include <string>

std::string GetCurrentFolder();
bool SetCurrentFolder(const std::string& path);
// Remembers the current folder, then makes the path current. False when the path could not
// be entered (the folder stays as it was); the caller pops all the same.
bool PushCurrentFolder(const std::string& path);
// Makes the last remembered folder current again; with none remembered nothing changes.
void PopCurrentFolder();
