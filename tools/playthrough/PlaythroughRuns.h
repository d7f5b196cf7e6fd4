// The two scripted runs of the game, each in a process of its own on the same per-user
// folder: the first plays from the logos through location1 to its medal and quits, the
// second starts again and finds the player and the medal kept.
#pragma once

class cGameApplication;
class cPlaythroughDriver;

void PlayFirstRun(cPlaythroughDriver& driver, cGameApplication& application);
void PlaySecondRun(cPlaythroughDriver& driver, cGameApplication& application);
