// SDL's handlers of SIGINT and SIGTERM only ask the main loop to quit, and a loop stuck in
// one frame never reads the request. The watch stands behind those handlers: after a
// termination signal a thread of its own gives the main loop a grace time to read it, and
// ends the process with the signal when the loop has not. The game writes its files
// atomically, so ending it this way leaves nothing half-written.
#pragma once

// Takes over SIGINT and SIGTERM where a handler of the program is in place (SDL's, once
// its event subsystem is up), calling that handler first. Once per process; false when
// the watch could not be set up.
bool StartTerminationWatch(int graceMilliseconds);

// The main loop has read the quit request: the watch stands down until the next signal.
void AcknowledgeTermination();
