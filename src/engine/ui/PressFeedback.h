#pragma once
// A control's press feedback: pressed, it sinks a little; let go, it springs back. The motion
// is the scale curve of the clips "ButtonPress" and "ButtonRelease" (resources/clips/), taken
// as a share of the control's own scale, on the unscaled clock (a paused round's buttons too).
namespace engine {

class GameObject;

namespace press_feedback {

void Press(GameObject* control);
void Release(GameObject* control);
// The controls still moving.
int Moving();

}  // namespace press_feedback
}  // namespace engine
