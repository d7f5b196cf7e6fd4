// Starting other programs, always with an argument vector and never through a shell,
// and what the running process has used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Starts arguments[0] (searched on PATH when it has no "/") with the given arguments, in
// the calling thread's folder, and does not wait for it. False when it could not be started.
bool SpawnProcess(const std::vector<std::string>& arguments);

// Waits for a process started by SpawnProcessAndWait; returns its exit code, or -1.
int SpawnProcessAndWait(const std::vector<std::string>& arguments);

bool IsExecutableFile(const std::string& path);

// The most memory the process has held resident at once so far, in bytes; 0 when unknown.
uint64_t PeakResidentBytes();
