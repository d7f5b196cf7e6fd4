// The display can go under a running game (a logout, a dropped remote display). Xlib's own
// answer ends the process with exit(), whose exit hooks destroy the window over the dead
// connection and never return. Instead the game's exit save runs, and the process ends
// without touching the display again.
#pragma once

// The exit code of a game ended by the loss of its display.
constexpr int kDisplayLostExitCode = 1;

// What runs once the display is gone, before the process ends: on the thread that found it
// gone, from inside the window system's library, with whatever locks that thread holds.
// It must not touch the display (no window, no GL, no message box). Null: nothing runs.
void SetDisplayLostAction(void (*action)());

// Takes over the window system's report of a lost connection; the window calls it once it
// exists. Only X11 reports one: on other drivers it does nothing.
void WatchForDisplayLoss();
