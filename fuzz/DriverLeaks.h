// The leak check and the GL driver: Mesa's shader compiler loses a little memory on some
// broken shaders, its own and out of the engine's reach. A block the driver allocates itself
// (a driver function the first of the stack's functions that is either the driver's or this
// program's) is left out of the check; a block of ours stays in it, also one allocated in a
// callback the driver makes (the GL debug messages), with driver frames below it. What the
// engine keeps in GL objects stays reachable from the context.
#pragma once

// Installs the allocation hook that tells the leak check so; call it once, before any
// driver is loaded.
void LeaveDriverAllocationsOutOfTheLeakCheck();
