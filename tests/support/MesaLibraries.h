// Keeps Mesa's EGL library and its software driver loaded for the whole process.
#pragma once

// Mesa's EGL library and its software driver keep allocations for the whole process
// and are unloaded whenever the last window closes; the leak checker would then find
// those blocks held by a module that is gone. Held loaded from the start, they stay
// reachable. Safe to call more than once; false when either could not be loaded.
bool HoldMesaLibraries();
