#pragma once
// The executable's run: opens the profile, starts the game and steps it until the pilot is
// home, the time is up, the player closes the window or the application quits; then the
// game hears that it is quitting and the profile is closed.
//
// Headless, the fixed step runs as fast as the machine allows. In a window it runs in real
// time at 60 steps a second and a person plays with the mouse (the pilot only when asked).
#include <functional>
#include <string>

#include "Pilot.h"

struct RunOptions {
    double seconds = -1.0;  // not given: the pilot's limit, none in a window, else 5 s
    std::string prefsPath;  // empty: the default file
    std::string scene;
    unsigned seed = 0;
    bool seedGiven = false;
    bool pilot = true;
    bool window = false;
    // Headless, frames are paced to the wall clock (60 a second) instead of running as fast as
    // the machine allows, so that two games on one machine can meet in a match.
    bool realtime = false;
    std::string server;  // the game's server, by its base address; empty: none is asked
    // The store's sandbox approves purchases (a developer setting), signing their receipts with
    // this key; without it the store refuses every purchase.
    std::string storeSigningKey;
    std::string snapshotDir;  // empty: no snapshots
    double snapshotEvery = 1.0;  // simulated seconds between snapshots
    // With `scene`: one snapshot of that screen once it is up, then the run ends.
    bool snapshotScreen = false;
    Pilot::Options pilotOptions;
    // With `scene`: called once, before a step, when the screen named there is up.
    std::function<void()> onScreenUp;
    // Called before each step; tests act through it as a person would.
    std::function<void()> beforeStep;
};

// The process's exit status: 0 when the run ended as asked.
int RunGame(const RunOptions& options);
