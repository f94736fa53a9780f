#pragma once
// What a person needs of a screen in the portrait window, checked on the frame as drawn now:
// every visible button lies on the screen, clear of the others, shows a caption or a picture and
// takes a click at its middle; every visible text fits its box (no word broken, nothing past its
// box or the screen, nothing drawn over another text) and no raw language key is shown; and no
// layout built since the last look named a part its screen lacks.
//
// "Visible" is what a touch can reach and an eye can read: what is drawn after the last element
// covering the whole screen (a popup's dimmed backdrop) and inside the scroll view that clips it.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace screencheck {

std::string PathOf(engine::GameObject* g);

// The faults of the frame as drawn now, one line each (empty when there are none).
std::vector<std::string> InspectFrame();

// The visible buttons, back to front, with the middle of each on the screen.
struct VisibleButton {
    engine::GameObject* object;
    float x, y;  // screen pixels from the bottom-left
};
std::vector<VisibleButton> VisibleButtons();

// A visible button whose name says it leads back (back, close, home, exit, cancel, no, later).
bool LooksLikeAWayBack(engine::GameObject* button);

}  // namespace screencheck
