#pragma once
// Every screen a person can reach, read from the game's own registry: each registered scene and
// each registered popup, with how to bring it up. A scene is loaded as it is; a popup is shown
// over the home screen as it stands, unless it needs something set up first (the data it shows,
// the round it belongs to), in which case it is opened the way the game opens it. A screen added
// to the registry is in the list without being named here.
//
// Used by the executable (--scene NAME shows any of them) and by the layout checks.
#include <functional>
#include <string>
#include <vector>

struct ScreenCase {
    std::string name;   // the scene's name, or the popup's template path ("Popups/UIPause")
    std::string scene;  // the scene it is looked at in
    bool popup = false;
    // What the game sets before it loads `scene` for this screen (the level a round plays).
    std::function<void()> prepare;
    // What brings it up, one action a second once the scene has settled (and, in a round, once
    // the ship is in play); the screen is looked at a second after the last.
    std::vector<std::function<void()>> actions;
};

// Every registered scene and popup, scenes first, each in name order. The game must be
// registered (scenes::RegisterGame).
std::vector<ScreenCase> CatalogScreens();
// The case of one scene or popup by its name; a popup also answers to its class name alone
// ("UIPause"). False when the registry has no such screen.
bool FindScreen(const std::string& name, ScreenCase& out);

// Brings one case up in a running game, driven once before each step.
class ScreenOpener {
public:
    explicit ScreenOpener(ScreenCase c) : case_(std::move(c)) {}
    // Called before each step; true once the screen is up and has settled.
    bool Step();
    const ScreenCase& screen() const { return case_; }
    // The scene that was active when it came up (another one when the scene moves on by itself).
    const std::string& shownIn() const { return shownIn_; }

private:
    ScreenCase case_;
    int since_ = -1;
    size_t done_ = 0;
    bool ready_ = false;
    std::string shownIn_;
};
