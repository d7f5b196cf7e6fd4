// A stand-in for a running copy of the game: the single-instance probe holding the lock in
// a folder. It exits 0 once a later start asks it to come forward.
#pragma once

#include "support/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

// The probe's command line: on the folder, run as the user of that number when one is given
// (the test runs as root).
std::vector<std::string> LockProbe(const std::string& folder, const std::string& user = {});
// That command started through the launcher's (empty: directly).
std::vector<std::string> Launched(std::vector<std::string> launcher, const std::vector<std::string>& command);
// Starts the probe on the folder (through the launcher's command when one is given) and
// waits until it holds the lock, at most that long; null when it ended or did not get there
// in time. A probe still running when its owner lets it go is ended then, so a failed check
// never leaves it behind.
std::unique_ptr<cChildProcess> StartLockHolder(const std::string& folder, int milliseconds,
                                               const std::string& user = {}, const sChildOptions& options = {},
                                               const std::vector<std::string>& launcher = {});
// The command that starts a program in a process namespace of its own, with its own /proc,
// as sandboxed and container launches do (the program ends with it); empty where this
// machine cannot make one.
std::vector<std::string> InOwnPidNamespace();
